/*
 * Gives the upload questions their common behaviour, split between free functions, which work on
 * any element or document passed in, and a base class that forwards its own fields to them. The
 * stored caption and model path stay raw in the fields; the getters resolve them against the
 * document at each call. HTML output goes from GetHTML2 through the shared helper back to the
 * element's own GetHTML. The zone names must be set by NommeZonesUpload before ZonesUpload hands
 * them on.
 */
#include "survey/questions/uploadcommun.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/tobjlangue.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/blocupload.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/textesquestions.h"

#include <memory>

// The unique_ptr frees the question if a setter throws; after release the caller owns it and must
// delete it.
TVultarQuestion* QuestionVultarUpload(const QString& Titre)
{
    auto question = std::make_unique<TVultarWideText>();
    question->FTitre.SetText(Titre);
    question->NbrRep = 1;
    question->Champ = 255;
    return question.release();
}

// Two sources are tried in turn. The document's general translation gives the starting text; the
// caption's own translation then replaces it, but only when the document is translating and its
// active language is not the reference one. A language missing from the list keeps the first text.
QString CaptionTraduiteUpload(const IDocumentDV* Document, const QString& Caption,
                              const TObjLangue& Traductions)
{
    QString texte = TraduitTexteDocument(Document, Caption);
    if (Document && Document->Traduire() && Traductions.Count() > 0 &&
        Document->LangueActive() != Document->LangueReference()) {
        const int i = Traductions.IndexOfLangueExt(Document->LangueActive());
        if (i >= 0)
            texte = Traductions.GetChaine(i);
    }
    return texte;
}

void CopieFichiersModeleUpload(const QString& Modele, const QString& Dossier, TCopiesRessources& Copies)
{
    if (Modele.isEmpty() || !FileExists(Modele))
        return;
    TStringList fichiers;
    if (!AjouteFichiersModele(fichiers, Modele, false))
        return;
    // A file that the model names but that is absent from the disk is skipped, and the others are
    // still copied.
    for (int i = 0; i < fichiers.Count(); ++i)
        if (FileExists(fichiers[i]))
            Copies.CopieDans(fichiers[i], Dossier, false);
}

int GetHTML2Upload(TObjetDV& Element, TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, bool InTableau,
                   int Index)
{
    // The element learns its page and position before the bounds are checked, so this happens even
    // when nothing is written.
    Element.SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count()) {
        TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
        Element.GetHTML(Sender, corps, InTableau);
        if (!InTableau && !Element.AffichageConditionnel())
            Element.AjouteSautsDeLigne(corps);
    }
    return Index;
}

void ChangeLangueUpload(const IDocumentDV* Document, qint32 LangueID, const TObjLangue& Traductions,
                        QString& Caption, QString& Modele)
{
    const int i = Traductions.IndexOfLangueID(LangueID);
    if (i >= 0)
        Caption = Traductions.GetChaine(i);
    // The path is renewed even if no caption translation was found. The call is given the
    // document, not LangueID.
    Modele = GetCheminFichierLangueActive(Document, Modele);
}

TDVUploadCommun::TDVUploadCommun(TObject* AOwner)
    : TObjetDVBase(AOwner), FTradCaptionCharger(std::make_unique<TObjLangue>()),
      FExtensions(std::make_unique<TDVExtensions>())
{
}

TDVUploadCommun::~TDVUploadCommun() = default;

void TDVUploadCommun::InitUpload()
{
    FCaptionCharger = SCaptionChargerUpload;
    FTradCaptionCharger->Clear();
    FModeleUpload.clear();
    FUseModeleUpload = false;
    FNomPredefini.clear();
    FUseNomPredefini = false;
}

// Both texts are written even when their flags are off, so the number of fields is constant.
// LitFinSousBloc reads them in this same order.
void TDVUploadCommun::EcritFinSousBloc(TStream& Bloc) const
{
    StreamWriteBool(Bloc, FUseModeleUpload);
    StreamWriteUnicodeStr(Bloc, FModeleUpload);
    StreamWriteBool(Bloc, FUseNomPredefini);
    StreamWriteUnicodeStr(Bloc, FNomPredefini);
}

void TDVUploadCommun::LitFinSousBloc(TLecteurChampsQuestion& Lecteur)
{
    Lecteur.Bool(FUseModeleUpload);
    Lecteur.Unicode(FModeleUpload);
    Lecteur.Bool(FUseNomPredefini);
    Lecteur.Unicode(FNomPredefini);
}

TStringList& TDVUploadCommun::GetInformations()
{
    TObjetDVBase::GetInformations();
    FInformations.Add(QStringLiteral("Q%1 : %2").arg(NoVulQuestion()).arg(GetTypeObjet()));
    return FInformations;
}

TVultarQuestion* TDVUploadCommun::GetVultarQuestion() const
{
    return QuestionVultarUpload(GetTypeObjet());
}

TLObjLangue* TDVUploadCommun::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDVBase::GetListeObjLangue();
    // The raw caption is passed here, not CaptionCharger(), whose result changes with the active
    // language.
    AjouteTraductionQuestion(*liste, DocumentDV(), *FTradCaptionCharger, FCaptionCharger);
    return liste;
}

QString TDVUploadCommun::ModeleUpload() const
{
    return GetCheminFichierDocument(DocumentDV(), FModeleUpload);
}

QString TDVUploadCommun::CaptionCharger() const
{
    return CaptionTraduiteUpload(DocumentDV(), FCaptionCharger, *FTradCaptionCharger);
}

void TDVUploadCommun::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVUploadCommun::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                              bool InTableau, int& Index)
{
    return GetHTML2Upload(*this, Sender, PHtm, IdxPHtm, InTableau, Index);
}

void TDVUploadCommun::ActualiseUpload(TInfoObjetDV& IODV)
{
    IODV.ObjInfoStructureDV().SetIsUploadFile(true);
    // With the flag off the name is left as typed, references included.
    if (FUseNomPredefini)
        FNomPredefini = MajReferencesCrochets(FNomPredefini, IODV, QStringLiteral("QVS"));
}

int TDVUploadCommun::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    ChangeLangueUpload(DocumentDV(), LangueID, *FTradCaptionCharger, FCaptionCharger, FModeleUpload);
    return resultat;
}

// Caption and model are read through the source's getters, so the copy holds the text in the
// source's active language and the path as the source's document resolves it. The zone names are
// not copied.
void TDVUploadCommun::CopieChampsUpload(const TDVUploadCommun& Source)
{
    FTradCaptionCharger->Assign(*Source.FTradCaptionCharger);
    FCaptionCharger = Source.CaptionCharger();
    FExtensions->Assign(*Source.FExtensions);
    FUseModeleUpload = Source.FUseModeleUpload;
    FModeleUpload = Source.ModeleUpload();
    FUseNomPredefini = Source.FUseNomPredefini;
    FNomPredefini = Source.FNomPredefini;
}

// For the name "Q3" the zones are upld_Q3, file_Q3, flash_Q3, label_Q3 and zoneflash_Q3.
void TDVUploadCommun::NommeZonesUpload(const QString& Nom)
{
    FZoneUpld = u"upld_" + Nom;
    FZoneFile = u"file_" + Nom;
    FZoneFlashFile = u"flash_" + Nom;
    FZoneFlashLabel = u"label_" + Nom;
    FZoneFlash = u"zoneflash_" + Nom;
}

// The zones come from the fields, not from Nom, so Nom should be the name last given to
// NommeZonesUpload.
TZonesUpload TDVUploadCommun::ZonesUpload(const QString& Nom) const
{
    TZonesUpload zones;
    zones.Nom = Nom;
    zones.ZoneUpld = FZoneUpld;
    zones.ZoneFile = FZoneFile;
    zones.ZoneFlashFile = FZoneFlashFile;
    zones.ZoneFlashLabel = FZoneFlashLabel;
    zones.ZoneFlash = FZoneFlash;
    return zones;
}
