#pragma once
// The respondent's answers, scores and correct answers for a list of
// questions, laid into the author's HTML template; named constants of the
// sheet are filled in too.
#include "platform/tstringlist.h"
#include "survey/elements/tdvtrifiche.h"

class TDVTriFicheScore : public TDVTriFicheCommun
{
public:
    DECLARE_CLASS_NAME(TDVTriFicheScore, TDVCstmTri)
    using TDVTriFicheCommun::TDVTriFicheCommun;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // The filled template's body lines.
    void GenereModele(TStringList& TSL);

    TStringList Constantes; // name=value
};
