/*
 * Declares an element whose whole content is a list of HTML lines; page output runs from GetHTML2
 * through GetHTML to GetRepresentSaisieHTML, which supplies the lines.
 */
#pragma once
// A fragment of HTML written into the page as the author typed it.
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"

class TDVObjetHTML : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVObjetHTML, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    // Both flags are ignored by this class: the lines go out alone, with no label or row added.
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // Gives the list itself, so an edit made through it shows in the next output and the next
    // save.
    TStringList& TexteObjetHTML() { return FTexteObjetHTML; }
    const TStringList& TexteObjetHTML() const { return FTexteObjetHTML; }

private:
    TStringList FTexteObjetHTML;
};
