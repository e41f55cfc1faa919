#pragma once
// The summary a mobile device shows of the records already entered on it,
// with a button to start a new entry. Here it is stored, copied and offered
// for translation; the device draws it.
#include "base/tobjlangue.h"
#include "survey/model/tobjetdv.h"

enum class TPositionBtn : quint8 {
    tpbTop = 0,
    tpbBottom = 1,
    tpbMiddle = 2,
    tpbReserve1 = 3,
    tpbReserve2 = 4,
    tpbReserve3 = 5,
    tpbReserve4 = 6,
    tpbReserve5 = 7,
    tpbReserve6 = 8,
};
enum class TOrdreAffichage : quint8 { toaCroissant = 0, toaDecroissant = 1 };

class TDVRecapData : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVRecapData, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    // A translation record longer than the bytes left is a read error.
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // Keeps the listed, filter and image elements in step with the document.
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;
    // Adds the three texts that are not blank, aligned with the document's
    // languages.
    TLObjLangue* GetListeObjLangue() override;

    // In the document's active language.
    QString Label1() const;
    QString Label2() const;
    QString CaptionBtnDataEntry() const;
    void SetLabel1(const QString& Value) { FLabel1 = Value; }
    void SetLabel2(const QString& Value) { FLabel2 = Value; }
    void SetCaptionBtnDataEntry(const QString& Value) { FCaptionBtnDataEntry = Value; }
    TObjLangue& Label1Trad() { return FLabel1Trad; }
    TObjLangue& Label2Trad() { return FLabel2Trad; }
    TObjLangue& CaptionBtnDataEntryTrad() { return FCaptionBtnDataEntryTrad; }

    // Recomputed from the references (-1 for none).
    qint32 DataQuestionIndex();
    qint32 FiltreIndex();
    qint32 ImageIndex();

    // Not owned.
    TObjetDV* DataQuestion = nullptr;
    TObjetDV* Filtre = nullptr;
    TObjetDV* Image = nullptr;
    QString DataReponse;
    bool ShowDataNonSynchroniser = true;
    bool Modifier = true;
    bool Supprimer = true;
    bool UseAllData = true;
    TPositionBtn PositionBtnDataEntry = TPositionBtn::tpbBottom;
    TOrdreAffichage OrdreAffichage = TOrdreAffichage::toaCroissant;

private:
    QString FLabel1;
    QString FLabel2;
    QString FCaptionBtnDataEntry;
    TObjLangue FLabel1Trad;
    TObjLangue FLabel2Trad;
    TObjLangue FCaptionBtnDataEntryTrad;
    qint32 FDataQuestionIndex = -1;
    qint32 FFiltreIndex = -1;
    qint32 FImageIndex = -1;
};
