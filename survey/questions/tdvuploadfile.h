#pragma once
// A document the respondent of a generated page sends, its kind checked
// against the allowed extensions. The answer is the file name, a text of up
// to 255 characters. Without its HTML model it writes no upload zone.
#include "base/tobjlangue.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvextensionitem.h"

#include <memory>

class TDVUploadFile : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVUploadFile, TObjetDVBase)
    explicit TDVUploadFile(TObject* AOwner);
    ~TDVUploadFile() override;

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

    QString ModeleUpload() const;
    void SetModeleUpload(const QString& Value) { FModeleUpload = Value; }
    QString CaptionCharger() const;
    void SetCaptionCharger(const QString& Value) { FCaptionCharger = Value; }
    TObjLangue& TradCaptionCharger() { return *FTradCaptionCharger; }
    TDVExtensions& Extensions() { return *FExtensions; }
    bool UseModeleUpload() const { return FUseModeleUpload; }
    void SetUseModeleUpload(bool Value) { FUseModeleUpload = Value; }
    bool UseNomPredefini() const { return FUseNomPredefini; }
    void SetUseNomPredefini(bool Value) { FUseNomPredefini = Value; }
    const QString& NomPredefini() const { return FNomPredefini; }
    void SetNomPredefini(const QString& Value) { FNomPredefini = Value; }

private:
    QString FZoneUpldOk;
    QString FZoneFlashLabel;
    QString FZoneFlashFile;
    QString FZoneFile;
    QString FZoneUpld;
    QString FZoneFlash;
    QString FCaptionCharger;
    std::unique_ptr<TObjLangue> FTradCaptionCharger;
    std::unique_ptr<TDVExtensions> FExtensions;
    QString FModeleUpload;
    bool FUseModeleUpload = false;
    QString FNomPredefini;
    bool FUseNomPredefini = false;
};
