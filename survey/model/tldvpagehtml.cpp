/*
 * Gathers what the pages of one generation need and decides which files are written. The shared
 * parts, settings and pages are filled first; the flag methods then scan the pages, and the list
 * methods merge their scripts, bodies and styles. GenereHTML comes last and goes through the start
 * and end pages, the script file, the custom styles and then the pages or the whole document. A
 * merged list is a member refilled at each call, so an earlier reference sees the new content;
 * only the style blocks are kept, until Init.
 */
#include "survey/model/tldvpagehtml.h"

#include "base/pathfunctions.h"
#include "base/tlistint.h"
#include "base/tparsercss.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tobjetdv.h"

#include <QFile>
#include <utility>
#include <vector>

namespace {

// Pages beyond this number never get a file of their own.
constexpr int MaxPageGeneree = 255;

// The zero size keeps the element from taking room on the page; Init puts this text back in
// Comapgnon_HTML_IE.
const QString ObjetCompagnon = QStringLiteral(
    "<Object ID=\"AgentControl\" Width=0 Height=0 ClassID=\"CLSID:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F\" "
    "CodeBase=\"#VERSION=2,0,0,0\"></Object>");

} // namespace

TLDVPageHTML::TLDVPageHTML()
{
    Init();
}

TLDVPageHTML::~TLDVPageHTML() = default;

int TLDVPageHTML::Add(std::unique_ptr<TDVPageHTML> DVPage)
{
    // The page gets its colour and parent before the move, which leaves DVPage empty. The colour
    // is a copy, so changing the list's colour later does not reach pages already added.
    DVPage->BodyBackGround = BodyBackGround;
    DVPage->FParent = this;
    return FPages.Add(std::move(DVPage));
}

void TLDVPageHTML::Init()
{
    // The merged lists are cleared with the shared parts; FFeuillesCSSInt must be among them,
    // because FeuillesCSSInt reuses whatever it still holds. Pages, PageCount, TitreDoc, Charset
    // and the event handler are not reset.
    for (TStringList* liste : {&Entete,
                               &SeparateurDePage,
                               &Title,
                               &JavascriptsAndCSS,
                               &Body,
                               &EnteteHTML,
                               &Formulaire,
                               &PiedDePage,
                               &FinDocument,
                               &LstFichEditFin,
                               &LstFichEditAcceuil,
                               &SeparateurDePageImpression,
                               &JavasScriptExterne,
                               &PagebreakHtm,
                               &LstFichEditDVS,
                               &VarGlobale,
                               &ModeleCSSCustomized,
                               &ZonesIdent,
                               &FFichierJvsInt,
                               &FFichierCSSInt,
                               &FFeuillesCSSInt,
                               &FTSLjvs,
                               &FTSLHTML,
                               &FListe_PageBreak})
        liste->Clear();
    SeparateurDePage.Add(QStringLiteral("<HR>"));
    SeparateurDePageImpression.Add(QStringLiteral("<p style=\"page-break-before:always\"></p>"));
    DocumentEntier = false;
    FichierHTML.clear();
    Fichier.clear();
    NomFichierJavacript.clear();
    PageFin.clear();
    PageAccueil.clear();
    IsQuestObligatoire = false;
    IsTestCondJvs = false;
    FctOnlyOrExclude = false;
    FctControlReponse = false;
    IsOnBeforeUnLoadPage = false;
    IsInit_AideSaisie = false;
    IsDocSubmit = false;
    IsOnLoadPage = false;
    IsVerifTableau = false;
    IsGetPWD = false;
    IsCtrlGen = false;
    IsCtrlRep = false;
    Compagnon = false;
    IsOnUnLoadPage = false;
    IsActionValidPage = false;
    IsActionOnLoadPage = false;
    IsActionOnUnLoadPage = false;
    ModeleHTML.clear();
    NomCompagnon.clear();
    FichierCompagnon.clear();
    Comapgnon_HTML_IE = ObjetCompagnon;
    IsADeployer = true;
    Sommaire = nullptr;
    FSavePage = nullptr;
    IsModApercuElements = false;
    ElementsApercu = nullptr;
    UseGoogleAnalytics = false;
}

void TLDVPageHTML::SetSavePage(TObjetDV* Value)
{
    FSavePage = InheritsFrom(Value, QStringLiteral("TDVSavePage")) ? Value : nullptr;
}

// The caller names the flag by member pointer, so one scan serves the flag methods below. The
// pages are read afresh each time, and a list without pages gives false.
bool TLDVPageHTML::AnyPage(bool TDVPageHTML::*flag) const
{
    for (const auto& page : FPages)
        if ((*page).*flag)
            return true;
    return false;
}

bool TLDVPageHTML::UseCurseurs() const
{
    return AnyPage(&TDVPageHTML::UseCurseurs);
}
bool TLDVPageHTML::UseBarreDefilement() const
{
    return AnyPage(&TDVPageHTML::UseBarredeDefilement);
}
bool TLDVPageHTML::UseCallRecalcul() const
{
    return AnyPage(&TDVPageHTML::UseCallRecalcul);
}
bool TLDVPageHTML::UseTagCloud() const
{
    return AnyPage(&TDVPageHTML::UseTagCloud);
}
bool TLDVPageHTML::UseTimer() const
{
    return AnyPage(&TDVPageHTML::UseTimer);
}
bool TLDVPageHTML::UseUploadZone() const
{
    return AnyPage(&TDVPageHTML::UseUploadZone);
}
bool TLDVPageHTML::UseImageMAP() const
{
    return AnyPage(&TDVPageHTML::UseImageMAP);
}
bool TLDVPageHTML::UseInit_MapValues() const
{
    return AnyPage(&TDVPageHTML::UseInit_MapValues);
}
bool TLDVPageHTML::UseEditModifValeur() const
{
    return AnyPage(&TDVPageHTML::UseEditModifValeur);
}
bool TLDVPageHTML::IsSaveNumPageDansQuest() const
{
    return AnyPage(&TDVPageHTML::IsSaveNumPageDansQuest);
}
bool TLDVPageHTML::UseAfficheScore() const
{
    return AnyPage(&TDVPageHTML::UseAfficheScore);
}
bool TLDVPageHTML::UseFlash() const
{
    return AnyPage(&TDVPageHTML::UseFlash);
}
bool TLDVPageHTML::UseListeSelectRepQuali() const
{
    return AnyPage(&TDVPageHTML::UseListeSelectRepQuali);
}
bool TLDVPageHTML::UseListPerso() const
{
    return AnyPage(&TDVPageHTML::UseListeInit_Perso);
}
bool TLDVPageHTML::UseEyeTracker() const
{
    return AnyPage(&TDVPageHTML::UseEyeTracker);
}
bool TLDVPageHTML::UseRepartition() const
{
    return AnyPage(&TDVPageHTML::UseRepartition);
}
bool TLDVPageHTML::UseSelectByHTML() const
{
    return AnyPage(&TDVPageHTML::UseSelectByHTML);
}
bool TLDVPageHTML::UseAutoSubmit() const
{
    return AnyPage(&TDVPageHTML::UseAutoSubmit);
}
bool TLDVPageHTML::UsePNG() const
{
    return AnyPage(&TDVPageHTML::UsePNG);
}
bool TLDVPageHTML::UseClavierVirtuel() const
{
    return AnyPage(&TDVPageHTML::UseClavierVirtuel);
}
bool TLDVPageHTML::UseSequenceImage() const
{
    return AnyPage(&TDVPageHTML::UseSequenceImage);
}
bool TLDVPageHTML::UseTabHTML() const
{
    return AnyPage(&TDVPageHTML::UseTabHTML);
}
bool TLDVPageHTML::UsePopupUpldImage() const
{
    return AnyPage(&TDVPageHTML::UsePopupUpldImage);
}
bool TLDVPageHTML::UseRangeDatePlanner() const
{
    return AnyPage(&TDVPageHTML::UseRangeDatePlanner);
}
bool TLDVPageHTML::UseOrdonneHTML() const
{
    return AnyPage(&TDVPageHTML::UseOrdonneHTML);
}
bool TLDVPageHTML::UseAffichageConditionCalque() const
{
    return AnyPage(&TDVPageHTML::UseAffichageConditionCalque);
}

bool TLDVPageHTML::IsVerifAvtSubmit() const
{
    // The plain settings are tested first; the two page scans at the end run only when all of them
    // are false.
    return IsQuestObligatoire || IsTestCondJvs || IsVerifTableau || IsCtrlRep || IsCtrlGen ||
           IsActionValidPage || IsDocSubmit || IsSaveNumPageDansQuest() || UseRepartition();
}

bool TLDVPageHTML::IsAnnulerPerso() const
{
    return UseCurseurs() || UseImageMAP() || UseBarreDefilement();
}

// Pages are taken in order and, without duplicates, the first spelling of a name stays: a.css and
// b.css on page 1, then B.css and c.css on page 2, give a.css, b.css, c.css.
void TLDVPageHTML::RebuildMerged(TStringList& dest, TStringList TDVPageHTML::*liste, bool sansDoublon)
{
    dest.Clear();
    for (const auto& page : FPages) {
        const TStringList& lignes = (*page).*liste;
        for (int i = 0; i < lignes.Count(); ++i)
            if (!sansDoublon || dest.IndexOf(lignes[i]) < 0)
                dest.Add(lignes[i]);
    }
}

const TStringList& TLDVPageHTML::FichierCSSInt()
{
    RebuildMerged(FFichierCSSInt, &TDVPageHTML::FichierCSSInt, true);
    return FFichierCSSInt;
}

const TStringList& TLDVPageHTML::FichierJvsInt()
{
    RebuildMerged(FFichierJvsInt, &TDVPageHTML::FichierJvsInt, true);
    return FFichierJvsInt;
}

const TStringList& TLDVPageHTML::TSLHTML()
{
    // Repeats are kept: body and script lines such as a closing tag or brace rightly occur many
    // times, and dropping them would break the text.
    RebuildMerged(FTSLHTML, &TDVPageHTML::CorpsHTML, false);
    return FTSLHTML;
}

const TStringList& TLDVPageHTML::TSLJvs()
{
    RebuildMerged(FTSLjvs, &TDVPageHTML::Jvs, false);
    return FTSLjvs;
}

const TStringList& TLDVPageHTML::Liste_PageBreak()
{
    RebuildMerged(FListe_PageBreak, &TDVPageHTML::FListe_PageBreak, false);
    return FListe_PageBreak;
}

const TStringList& TLDVPageHTML::FeuillesCSSInt()
{
    // A result once built is returned as it is, so the pages must be complete before the first
    // call; an empty result is worked out again.
    if (FFeuillesCSSInt.Count() > 0)
        return FFeuillesCSSInt;
    // One merged rule set per media, in the order the media first appear.
    std::vector<std::pair<QString, std::unique_ptr<TDVStyleObj>>> parMedia;
    for (const auto& page : FPages) {
        const TLDVStylesCSS& styles = page->StyleCSSInt();
        for (int i = 0; i < styles.Count(); ++i) {
            TDVStyleCSSitem* item = styles.Items(i);
            const QString media = item->Media();
            size_t j = 0;
            // The search ignores case and ends at the size when the media is new. Styles for
            // screen, print and Screen thus give two sets, the first holding the first and third
            // styles.
            while (j < parMedia.size() && parMedia[j].first.compare(media, Qt::CaseInsensitive) != 0)
                ++j;
            if (j == parMedia.size())
                parMedia.emplace_back(media, std::make_unique<TDVStyleObj>());
            parMedia[j].second->AddStyle(item->Style());
        }
    }
    for (const auto& [media, regles] : parMedia) {
        // A parser per media keeps the rules of one out of the block of another, and a media with
        // no parsed rule adds no block.
        TParserCSS parser;
        parser.Duplicate = false;
        parser.Media = media;
        parser.Parse(regles->TextCSS());
        if (parser.Count() > 0)
            FFeuillesCSSInt.Add(parser.TextHTML());
    }
    return FFeuillesCSSInt;
}

void TLDVPageHTML::EncodeTexteHTML(TStringList& TSL, const QString& Encodage)
{
    // The name utf-8 in small letters matches too; any other encoding leaves the lines untouched.
    // Only the white space around each line goes, no characters are converted.
    if (!Encodage.contains(QLatin1String("UTF-8"), Qt::CaseInsensitive))
        return;
    for (int i = 0; i < TSL.Count(); ++i)
        TSL.Put(i, TSL[i].trimmed());
}

void TLDVPageHTML::DoOnCreatePageHTML(int Page, int Count)
{
    // An empty std::function throws when called, hence the test. The handler gets the list itself
    // and can still change settings before the page is written.
    if (OnCreatePageHTML)
        OnCreatePageHTML(*this, Page, Count);
}

void TLDVPageHTML::GetMetaSansCache(TStringList& TSL)
{
    TSL.Add(QStringLiteral("<meta http-equiv=\"cache-control\" content=\"no-cache\">"));
    TSL.Add(QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\">"));
    TSL.Add(QStringLiteral("<meta http-equiv=\"expires\" content=\"0\">"));
}

void TLDVPageHTML::GetJvsActionCompagnon(TStringList& TSL) const
{
    const std::pair<TTypeActionPage, const char*> fonctions[] = {
        {TTypeActionPage::tapLoadPage, "function Compagnon_Onload(NoPage) {"},
        {TTypeActionPage::tapUnLoadPage, "function Compagnon_OnUnload(NoPage) {"},
        {TTypeActionPage::tapValidPage, "function Compagnon_ValidPage(NoPage) {"},
    };
    // Each function is built apart and written only if some page has lines for its event. With
    // load actions on page 2 alone, only Compagnon_Onload appears, holding a single NoPage==2
    // block.
    for (const auto& [action, entete] : fonctions) {
        TStringList fonction;
        for (const auto& page : FPages) {
            TStringList lignes;
            page->ListActionCompagnon().GetHTML(action, lignes);
            if (lignes.Count() == 0)
                continue;
            fonction.Add(QStringLiteral(" if (NoPage==%1) {").arg(page->NoPage));
            fonction.Add(QStringLiteral("    if (!  (Compagnon.visible) )"));
            fonction.Add(QStringLiteral("       Compagnon.show()"));
            fonction.AddStrings(lignes);
            fonction.Add(QStringLiteral("  }"));
        }
        if (fonction.Count() == 0)
            continue;
        TSL.Add(QString());
        TSL.Add(QString::fromLatin1(entete));
        TSL.AddStrings(fonction);
        TSL.Add(QStringLiteral("}"));
    }
}

void TLDVPageHTML::GenereJavascriptExterne()
{
    if (NomFichierJavacript.isEmpty() || JavasScriptExterne.Count() == 0)
        return;
    // The script goes beside the pages, and any folder in its own name is dropped: out/q.htm and
    // js/a.js give out/a.js.
    const QString fichier = ExtractFilePath(FichierHTML) + ExtractFileName(NomFichierJavacript);
    EcritFichierGenere(fichier, GetUTF8SansBOM()->GetBytes(JavasScriptExterne.Text()));
}

QString TLDVPageHTML::NomFichierPage(int N) const
{
    // A page alone keeps the plain name when deployed and takes _1 otherwise, whatever N is; with
    // three pages, page 2 takes _2.
    if (Count() == 1)
        return IsADeployer ? FichierHTML : AjouteSuffixeNom(FichierHTML, QStringLiteral("_1"));
    return AjouteSuffixeNom(FichierHTML, QStringLiteral("_%1").arg(N));
}

bool TLDVPageHTML::IsDernierePage(int N) const
{
    // PageCount is set from outside and does not follow Add or Delete, so a single page is
    // recognised by Count instead.
    return Count() == 1 || N == PageCount;
}

bool TLDVPageHTML::GenereHTML(int Page, const TListInt* ListePage)
{
    // Here Fichier only opens the way, and Init empties it; the page names are built from
    // FichierHTML.
    if (Fichier.isEmpty())
        return false;
    if (Page <= 0) {
        if (!PageAccueil.trimmed().isEmpty())
            GenerePageExtreme(PageAccueil.trimmed(), LstFichEditAcceuil, QStringLiteral("_start"));
        if (!PageFin.trimmed().isEmpty())
            GenerePageExtreme(PageFin.trimmed(), LstFichEditFin, QStringLiteral("_last"));
    }
    // These two steps run for every Page value, a single page included.
    GenereJavascriptExterne();
    AppliqueStylesPersonnalises(ModeleHTML);
    const auto pageOuEffacement = [this](int N) {
        if (GetItem(N - 1)->IsGenereHTML) {
            GenerePageHTML(N);
            return;
        }
        // A page not to be generated must not leave the file of an earlier run behind, so an old
        // one is removed. N counts from 1, the list from 0.
        const QString ancien = AjouteSuffixeNom(FichierHTML, QStringLiteral("_%1").arg(N));
        if (FileExists(ancien))
            QFile::remove(ResolveExistingPath(ancien));
    };
    // The value -2 skips the page files and raises no page event here.
    if (Page == -2) {
        GenereDocumentEntier(ListePage);
    } else if (Page == -1 || Page == 0) {
        for (int i = 1; i <= Count(); ++i) {
            // The event comes before the page, also for one that is then skipped, so a handler
            // sees each number from 1 to Count.
            DoOnCreatePageHTML(i, Count());
            pageOuEffacement(i);
        }
        if (DocumentEntier)
            GenereDocumentEntier(ListePage);
    } else if (Page >= 1 && Page <= Count() && Page <= MaxPageGeneree) {
        // The event names the page being written (it used to say page 1
        // whatever the page).
        DoOnCreatePageHTML(Page, Count());
        pageOuEffacement(Page);
        // Without a list, the whole document is not limited to the one page asked for.
        if (DocumentEntier)
            GenereDocumentEntier(nullptr);
    }
    // True does not prove that a page was written: 300 matches no branch above and still ends
    // here.
    return true;
}
