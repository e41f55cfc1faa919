#pragma once
// A picture the respondent of a generated page sends: shown back on the
// page, its kind checked against the allowed extensions, its measures
// handed to four elements of the document. The answer is the file name, a
// text of up to 255 characters.
#include "base/tobjlangue.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvextensionitem.h"
#include "survey/questions/tdvinfoimgsaveitems.h"

#include <memory>

class TDVDebCalque;

class TDVUploadImage : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVUploadImage, TObjetDVBase)
    explicit TDVUploadImage(TObject* AOwner);
    ~TDVUploadImage() override;

    // Its fields sit in a sub-block of their own, preceded by its size; a
    // size past the bytes left is a read error, raised before anything is
    // allocated.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    TVultarQuestion* GetVultarQuestion() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void ChangePath(const QString& Rep, bool IsCopyFile) override;
    void CopierFichierAttache(const QString& Path) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsObligatoire() const override { return false; }
    // An upload is never compulsory: there is nothing to set.
    void SetIsObligatoire(bool) override {}

    // Resolved as a file of the document.
    QString ImageFile() const;
    void SetImageFile(const QString& Value) { FImageFile = Value; }
    QString ModeleUpload() const;
    void SetModeleUpload(const QString& Value) { FModeleUpload = Value; }
    // In the active language when a translation exists.
    QString CaptionCharger() const;
    void SetCaptionCharger(const QString& Value) { FCaptionCharger = Value; }
    TObjLangue& TradCaptionCharger() { return *FTradCaptionCharger; }
    TPlaceImageHoriz PosImageFile() const { return FPosImageFile; }
    void SetPosImageFile(TPlaceImageHoriz Value) { FPosImageFile = Value; }
    qint32 Hauteur() const { return FHauteur; }
    void SetHauteur(qint32 Value) { FHauteur = Value; }
    qint32 Largeur() const { return FLargeur; }
    void SetLargeur(qint32 Value) { FLargeur = Value; }
    TDVExtensions& Extensions() { return *FExtensions; }
    TDVInfoImgSaveItems& InfoImage() { return *FInfoImage; }
    void SetInfoImage(const TDVInfoImgSaveItems& Value) { FInfoImage->Assign(Value); }
    bool UseModeleUpload() const { return FUseModeleUpload; }
    void SetUseModeleUpload(bool Value) { FUseModeleUpload = Value; }
    bool UseNomPredefini() const { return FUseNomPredefini; }
    void SetUseNomPredefini(bool Value) { FUseNomPredefini = Value; }
    const QString& NomPredefini() const { return FNomPredefini; }
    void SetNomPredefini(const QString& Value) { FNomPredefini = Value; }

    // Page zones, named again at each generation.
    const QString& Image() const { return FImage; }
    const QString& NomImage() const { return FNomImage; }
    const QString& ZoneDivImg() const { return FZoneDivImg; }

private:
    void NommeZones();
    // The layer the question's first link on its page opens, when it is
    // shown as a popup layer.
    TDVDebCalque* CiblePopup() const;

    QString FImage;
    QString FNomImage;
    QString FZoneImg;
    QString FZoneImg_1;
    QString FZoneUpld;
    QString FZoneDivImg;
    QString FZoneDivImg_1;
    QString FZoneFile;
    QString FZoneFlashFile;
    QString FZoneFlashLabel;
    QString FZoneFlash;
    QString FModeleUpload;
    bool FUseModeleUpload = false;
    std::unique_ptr<TDVInfoImgSaveItems> FInfoImage;
    std::unique_ptr<TDVExtensions> FExtensions;
    qint32 FHauteur = 0;
    qint32 FLargeur = 0;
    TPlaceImageHoriz FPosImageFile = TPlaceImageHoriz::thLeft;
    QString FImageFile;
    QString FCaptionCharger;
    std::unique_ptr<TObjLangue> FTradCaptionCharger;
    QString FNomPredefini;
    bool FUseNomPredefini = false;
};
