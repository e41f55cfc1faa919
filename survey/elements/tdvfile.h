/*
 * Declares an element that adds no field to TObjetDV and overrides no stream method, so it is
 * saved and loaded just as its base is. The overrides cover the label set at creation and the HTML
 * forms of the input.
 */
#pragma once
// A file input with which the respondent sends a file along with the page.
#include "survey/model/tobjetdv.h"

class TDVFile : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFile, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
};
