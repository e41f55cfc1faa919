#pragma once
// A picture the respondent of a generated page sends: shown back on the
// page, its kind checked against the allowed extensions, its measures
// handed to four elements of the document. The answer is the file name, a
// text of up to 255 characters.
#include "survey/questions/tdvinfoimgsaveitems.h"
#include "survey/questions/uploadcommun.h"

#include <memory>

class TDVDebCalque;

class TDVUploadImage : public TDVUploadCommun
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
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // Resolved as a file of the document.
    QString ImageFile() const;
    void SetImageFile(const QString& Value) { FImageFile = Value; }
    TPlaceImageHoriz PosImageFile() const { return FPosImageFile; }
    void SetPosImageFile(TPlaceImageHoriz Value) { FPosImageFile = Value; }
    qint32 Hauteur() const { return FHauteur; }
    void SetHauteur(qint32 Value) { FHauteur = Value; }
    qint32 Largeur() const { return FLargeur; }
    void SetLargeur(qint32 Value) { FLargeur = Value; }
    TDVInfoImgSaveItems& InfoImage() { return *FInfoImage; }
    void SetInfoImage(const TDVInfoImgSaveItems& Value) { FInfoImage->Assign(Value); }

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
    QString FZoneDivImg;
    QString FZoneDivImg_1;
    std::unique_ptr<TDVInfoImgSaveItems> FInfoImage;
    qint32 FHauteur = 0;
    qint32 FLargeur = 0;
    TPlaceImageHoriz FPosImageFile = TPlaceImageHoriz::thLeft;
    QString FImageFile;
};
