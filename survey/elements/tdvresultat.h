#pragma once
// A page of results: for each theme part the respondent went through, the
// score against the theme's threshold with a pass or fail message; the
// script can go into an HTML page of the author's.
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"

#include <QList>

class TDVResultat : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVResultat, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    // The result script of the themes gathered by the last generation.
    void GenJavascript(TStringList& TSL) const;

    double BaseScore = 100.0; // not stored
    QString PageHTMLExt;
    QString MessageValider;    // at or above the threshold
    QString MessageNonValider; // below it
    // Per theme: its text and threshold, and the total of its choice
    // questions; rebuilt at every generation.
    TStringList TSLTheme;
    QList<double> Seuils;
    QList<double> TotalTheme;
};
