#pragma once
// A zone of the page hidden or shown by its own display conditions: the
// elements up to its end marker are written inside the zone, which starts
// hidden and is shown by the page initialisation when its condition holds.
#include "survey/model/tobjetdv.h"

#include <memory>

class TLAffCondItem;

class TDVMasqueZone : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVMasqueZone, TObjetDV)
    explicit TDVMasqueZone(TObject* AOwner);
    ~TDVMasqueZone() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;

    TLAffCondItem& LstAffCond() { return *FLstAffCond; }

private:
    // Made before the inherited constructor runs: `Init` empties it.
    std::unique_ptr<TLAffCondItem> FLstAffCond;
};

class TDVFinMasqueZone : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinMasqueZone, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
};
