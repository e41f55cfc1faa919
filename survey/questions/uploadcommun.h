#pragma once
// What the picture and the file upload questions do alike: their classic
// question, the translated button caption, and the files of their HTML
// model.
#include "base/tobjlangue.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvextensionitem.h"

#include <memory>
#include <QString>

class IDocumentDV;
class TCopiesRessources;
class TLecteurChampsQuestion;
class TObjetDV;
class TLDVPageHTML;
class TObject;
class TObjLangue;
class TStream;
class TStringList;
class TVultarQuestion;
struct TZonesUpload;

// A wide text of 255 characters, titled by the kind name.
TVultarQuestion* QuestionVultarUpload(const QString& Titre);
QString CaptionTraduiteUpload(const IDocumentDV* Document, const QString& Caption,
                              const TObjLangue& Traductions);
// Copies the files the model refers to into `Dossier`, keeping files that
// are there already.
void CopieFichiersModeleUpload(const QString& Modele, const QString& Dossier, TCopiesRessources& Copies);
// Straight into the page body: the element's output, then its line breaks
// unless it sits in a table or is shown under a condition. Index unchanged.
int GetHTML2Upload(TObjetDV& Element, TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, bool InTableau,
                   int Index);
// A new reference language: the caption takes its translation when there is
// one, the model the file of that language.
void ChangeLangueUpload(const IDocumentDV* Document, qint32 LangueID, const TObjLangue& Traductions,
                        QString& Caption, QString& Modele);

// The fields and the behaviour both upload questions share. It is not
// registered and never built alone: each question keeps TObjetDVBase as the
// parent the registry and its files know.
class TDVUploadCommun : public TObjetDVBase
{
public:
    ~TDVUploadCommun() override;

    // The question's line names its kind, the type each question gives.
    TStringList& GetInformations() override;
    TLObjLangue* GetListeObjLangue() override;
    TVultarQuestion* GetVultarQuestion() const override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    int ChangeLangueReference(qint32 LangueID) override;
    bool IsObligatoire() const override { return false; }
    // An upload is never compulsory: there is nothing to set.
    void SetIsObligatoire(bool) override {}

    QString ModeleUpload() const;
    void SetModeleUpload(const QString& Value) { FModeleUpload = Value; }
    // In the active language when a translation exists.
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

protected:
    explicit TDVUploadCommun(TObject* AOwner);

    // The shared fields as a new question has them; the allowed extensions
    // are each question's own.
    void InitUpload();
    // The sub-block's last fields: the model and the predefined name, each
    // after its flag.
    void EcritFinSousBloc(TStream& Bloc) const;
    void LitFinSousBloc(TLecteurChampsQuestion& Lecteur);
    // The document learns it holds an upload; a predefined name follows the
    // renumbered questions.
    void ActualiseUpload(TInfoObjetDV& IODV);
    void CopieChampsUpload(const TDVUploadCommun& Source);
    // The page zones both questions name after the element's HTML name.
    void NommeZonesUpload(const QString& Nom);
    // Those zones as the model block takes them.
    TZonesUpload ZonesUpload(const QString& Nom) const;

    QString FZoneUpld;
    QString FZoneFile;
    QString FZoneFlashFile;
    QString FZoneFlashLabel;
    QString FZoneFlash;
    QString FCaptionCharger;
    std::unique_ptr<TObjLangue> FTradCaptionCharger;
    std::unique_ptr<TDVExtensions> FExtensions;
    QString FModeleUpload;
    bool FUseModeleUpload = false;
    QString FNomPredefini;
    bool FUseNomPredefini = false;
};
