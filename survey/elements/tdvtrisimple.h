#pragma once
// A tabulation of questions whose statistics the serving component computes
// from a hidden field of the page.
#include "base/tlistint.h"
#include "survey/elements/tdvcstmtri.h"

class TDVTriSimple : public TDVCstmTri
{
public:
    DECLARE_CLASS_NAME(TDVTriSimple, TDVCstmTri)
    using TDVCstmTri::TDVCstmTri;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TTypeDeGraphe TypeDeGraphe = TTypeDeGraphe::tgNone;
    // Absolute indexes of the tabulated question elements.
    TListInt ListQuest;
};
