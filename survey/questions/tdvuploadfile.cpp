#include "survey/questions/tdvuploadfile.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/blocupload.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/questions/uploadcommun.h"

TDVUploadFile::TDVUploadFile(TObject* AOwner)
    : TObjetDVBase(AOwner), FTradCaptionCharger(std::make_unique<TObjLangue>()),
      FExtensions(std::make_unique<TDVExtensions>())
{
}

TDVUploadFile::~TDVUploadFile() = default;

void TDVUploadFile::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FCaptionCharger = SCaptionChargerUpload;
    FTradCaptionCharger->Clear();
    FExtensions->IniExtensionsFichier();
    FModeleUpload.clear();
    FUseModeleUpload = false;
    FNomPredefini.clear();
    FUseNomPredefini = false;
    LeTexte(STypeUploadFile);
}

void TDVUploadFile::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    TMemoryStream bloc;
    StreamWriteUnicodeStr(bloc, FCaptionCharger);
    FExtensions->SaveToStream(bloc);
    StreamWriteBool(bloc, FUseModeleUpload);
    StreamWriteUnicodeStr(bloc, FModeleUpload);
    StreamWriteBool(bloc, FUseNomPredefini);
    StreamWriteUnicodeStr(bloc, FNomPredefini);
    EcritSousBlocUpload(Flx, bloc);
}

void TDVUploadFile::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream bloc;
    if (!LitSousBlocUpload(Flx, bloc))
        return;
    TLecteurChampsQuestion l(bloc);
    l.Unicode(FCaptionCharger);
    if (!l.Reste()) {
        FExtensions->IniExtensionsFichier();
        return;
    }
    FExtensions->LoadFromStream(bloc);
    l.Bool(FUseModeleUpload);
    l.Unicode(FModeleUpload);
    l.Bool(FUseNomPredefini);
    l.Unicode(FNomPredefini);
}

TStringList& TDVUploadFile::GetInformations()
{
    TObjetDVBase::GetInformations();
    FInformations.Add(QStringLiteral("Q%1 : %2").arg(NoVulQuestion()).arg(STypeUploadFile));
    return FInformations;
}

QString TDVUploadFile::GetTypeObjet() const
{
    return STypeUploadFile;
}

TLObjLangue* TDVUploadFile::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDVBase::GetListeObjLangue();
    AjouteTraductionQuestion(*liste, DocumentDV(), *FTradCaptionCharger, FCaptionCharger);
    return liste;
}

TVultarQuestion* TDVUploadFile::GetVultarQuestion() const
{
    return QuestionVultarUpload(STypeUploadFile);
}

QString TDVUploadFile::ModeleUpload() const
{
    return GetCheminFichierDocument(DocumentDV(), FModeleUpload);
}

QString TDVUploadFile::CaptionCharger() const
{
    return CaptionTraduiteUpload(DocumentDV(), FCaptionCharger, *FTradCaptionCharger);
}

void TDVUploadFile::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVUploadFile::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                            bool InTableau, int& Index)
{
    return GetHTML2Upload(*this, Sender, PHtm, IdxPHtm, InTableau, Index);
}

void TDVUploadFile::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = GetNameHTML();
    FZoneUpld = u"upld_" + nom;
    FZoneFile = u"file_" + nom;
    FZoneFlashFile = u"flash_" + nom;
    FZoneFlashLabel = u"label_" + nom;
    FZoneFlash = u"zoneflash_" + nom;
    FZoneUpldOk = u"zoneOk_" + nom;
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    TDVPageHTML* page = PageQuestionEnCours(*this);
    if (page)
        page->UseUploadZone = true;
    const QString modele = ModeleUpload();
    if (FUseModeleUpload && !FModeleUpload.isEmpty() && FileExists(modele)) {
        TZonesUpload zones;
        zones.Nom = nom;
        zones.ZoneUpld = FZoneUpld;
        zones.ZoneFile = FZoneFile;
        zones.ZoneFlashFile = FZoneFlashFile;
        zones.ZoneFlashLabel = FZoneFlashLabel;
        zones.ZoneFlash = FZoneFlash;
        zones.ZoneUpldOk = FZoneUpldOk;
        zones.PourImage = false;
        EcritBlocModeleUpload(*this, modele, zones, pages, TSL);
    }
    if (page) {
        page->UseListeInit_Perso = true;
        page->ListeInit_Perso.Add(
            QStringLiteral("TabObjUpld.AddElement(\"%1\",%2, [])").arg(nom, FExtensions->ExtensionJSON()));
        page->ListeInit_Perso.Add(QStringLiteral("ShowZoneUpldImage(\"%1\")").arg(nom));
    }
    TSL.Add(QStringLiteral("<br>"));
}

void TDVUploadFile::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    if (FUseModeleUpload)
        AjouteModeleUpload(*this, ModeleUpload(), TSL);
}

void TDVUploadFile::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetIsUploadFile(true);
    if (FUseNomPredefini)
        FNomPredefini = MajReferencesCrochets(FNomPredefini, IODV, QStringLiteral("QVS"));
}

void TDVUploadFile::ChangePath(const QString& Rep, bool IsCopyFile)
{
    TObjetDVBase::ChangePath(Rep, IsCopyFile);
    if (FUseModeleUpload)
        DeplaceFichierUpload(ModeleUpload(), Rep, IsCopyFile, FModeleUpload);
}

void TDVUploadFile::CopierFichierAttache(const QString& Path)
{
    TObjetDVBase::CopierFichierAttache(Path);
    if (FUseModeleUpload)
        CopieFichiersModeleUpload(*this, ModeleUpload(), Path);
}

int TDVUploadFile::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    ChangeLangueUpload(DocumentDV(), LangueID, *FTradCaptionCharger, FCaptionCharger, FModeleUpload);
    return resultat;
}

void TDVUploadFile::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVUploadFile*>(&Source);
    if (!s || !CopieChampsQuestion(TypeCopie))
        return;
    FTradCaptionCharger->Assign(*s->FTradCaptionCharger);
    FCaptionCharger = s->CaptionCharger();
    FExtensions->Assign(*s->FExtensions);
    FUseModeleUpload = s->FUseModeleUpload;
    FModeleUpload = s->ModeleUpload();
    FUseNomPredefini = s->FUseNomPredefini;
    FNomPredefini = s->FNomPredefini;
}
