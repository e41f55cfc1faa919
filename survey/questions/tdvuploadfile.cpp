/*
 * Stores, copies and renders an upload question for documents. Page generation names the zones
 * from the question's HTML name, expands the HTML model if there is one, then queues script lines
 * on the current page. FUseModeleUpload governs the model everywhere: whether it is written,
 * whether its files are listed as attachments and whether they are copied. SaveStream and
 * LoadStream must keep the same field order, since nothing in the block names its fields.
 */
#include "survey/questions/tdvuploadfile.h"
#include "survey/model/copiesressources.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/blocupload.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/questions/uploadcommun.h"

TDVUploadFile::TDVUploadFile(TObject* AOwner) : TDVUploadCommun(AOwner) {}

TDVUploadFile::~TDVUploadFile() = default;

void TDVUploadFile::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    InitUpload();
    FExtensions->IniExtensionsFichier();
    LeTexte(STypeUploadFile);
}

void TDVUploadFile::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    // The fields are gathered in memory first because the block's size goes ahead of its bytes in
    // the outer stream.
    TMemoryStream bloc;
    StreamWriteUnicodeStr(bloc, FCaptionCharger);
    FExtensions->SaveToStream(bloc);
    EcritFinSousBloc(bloc);
    EcritBlocNiveau(Flx, bloc);
}

void TDVUploadFile::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream bloc;
    if (!LitBlocNiveau(Flx, bloc))
        return;
    TLecteurChampsQuestion l(bloc);
    l.Unicode(FCaptionCharger);
    // A block that stops after the caption has no extension list to read, so the default list for
    // documents is set instead.
    if (!l.Reste()) {
        FExtensions->IniExtensionsFichier();
        return;
    }
    FExtensions->LoadFromStream(bloc);
    LitFinSousBloc(l);
}

QString TDVUploadFile::GetTypeObjet() const
{
    return STypeUploadFile;
}

void TDVUploadFile::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = GetNameHTML();
    NommeZonesUpload(nom);
    FZoneUpldOk = u"zoneOk_" + nom;
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    TDVPageHTML* page = PageQuestionEnCours(*this);
    if (page)
        page->UseUploadZone = true;
    const QString modele = ModeleUpload();
    // A switch left on with an empty model name, or with a file that is not on disk, writes no
    // zone.
    if (FUseModeleUpload && !FModeleUpload.isEmpty() && FileExists(modele)) {
        TZonesUpload zones = ZonesUpload(nom);
        zones.ZoneUpldOk = FZoneUpldOk;
        zones.PourImage = false;
        EcritBlocModeleUpload(*this, modele, zones, pages, TSL);
    }
    if (page) {
        page->UseListeInit_Perso = true;
        // The entry is queued before the call that refers to it by the same name. Both values go
        // through one arg call, so a percent sign in the first is not taken for a placeholder.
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
        AjouteFichiersModeleQuestion(ModeleUpload(), DocumentDV(), AllFiles(), IsRecupFichierInterne(), TSL);
}

void TDVUploadFile::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    ActualiseUpload(IODV);
}

void TDVUploadFile::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    if (FUseModeleUpload)
        CopieFichiersModeleUpload(ModeleUpload(), Path, Copies);
}

void TDVUploadFile::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVUploadFile*>(&Source);
    // The base part has already been copied at this point, even when the source is another kind of
    // question.
    if (!s || !CopieChampsQuestion(TypeCopie))
        return;
    CopieChampsUpload(*s);
}
