// Page generation of the whole document: the walk that lets every element
// write into its page, the document-level script of the pages and the two
// rewrites of the welcome page.
#include "survey/document/tldvnode.h"

#include "base/format.h"
#include "base/logfile.h"
#include "base/pathfunctions.h"
#include "base/textfunctions.h"
#include "base/tlist2int.h"
#include "platform/fichiercompagnon.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/jvsliaisons.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tdv_generator.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tdvelementsapercu.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tlmsglanguesjvs.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/model/tobjetdv.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Clears the generation flag on every way out of the generation.
class TGenerationEnCours
{
public:
    // The guard writes false when it goes, not the value it found, so two guards on the same flag
    // must not be nested: the inner one would lower it for the outer.
    explicit TGenerationEnCours(bool& drapeau) : FDrapeau(drapeau) { FDrapeau = true; }
    ~TGenerationEnCours() { FDrapeau = false; }

private:
    // Held by reference: the flag must outlive the guard, which is the case for a member of the
    // document guarded by a local.
    bool& FDrapeau;
};

// True for the three print modes. GenereHTML2 sets IsAImprimer from it and tests
// tmuEditionImpressionPapier once more on its own for IsEditionImpression.
bool EstModImpressionGeneration(TTypeModUtilisation m)
{
    return m == TTypeModUtilisation::tmuImpression || m == TTypeModUtilisation::tmuImpressionPapier ||
           m == TTypeModUtilisation::tmuEditionImpressionPapier;
}

bool EstClasseGeneration(const TObjetDV* e, const char* nom)
{
    // Exact comparison of the name the element gives, so a derived class that reports another name
    // does not match. A null element gives false, which lets callers pass the result of GetObjetDV
    // directly.
    return e && e->ClassName() == QLatin1String(nom);
}

// The four elements that receive the questions per theme; only a summary of
// them opens the first page.
bool EstElementParTheme(const TObjetDV* e)
{
    return EstClasseGeneration(e, "TDVQualiTheme") || EstClasseGeneration(e, "TDVSommaire") ||
           EstClasseGeneration(e, "TDVFrame") || EstClasseGeneration(e, "TDVCadre");
}

// The companion actions of the options, handed to one page.
void DonneActionsCompagnon(TOptionDoc& options, TDVPageHTML& page)
{
    page.ListActionCompagnon().Assign(options.ActionsCompagnon());
}

} // namespace

// Shortcut without page list, target folder, resource address or generator class: the pages take
// the path of GetFichierHTML. The second argument has no effect.
void TLDVNode::GenereHTML(int Page, bool /*Apercu*/)
{
    GenereHTML2(Page, nullptr, QString(), QString(), nullptr);
}

// The handler is optional. GenereHTML2 passes the index of the element being walked and the full
// element count, closing element included, so the last index reported is the count minus two.
void TLDVNode::DoOnProgressPreview(int Index, int MaxElement)
{
    if (OnProgressPreview)
        OnProgressPreview(this, Index, MaxElement);
}

// Copies the options into a local TLDVPageHTML, walks the elements so that each writes into its
// page, calls the emitters for the parts the pages share, and lets the page list generate the
// result. The order matters: the shared parts depend on flags that are settled during the walk or
// by the document script.
void TLDVNode::GenereHTML2(int Page, const TListInt* ListePageTLI, const QString& Path,
                           const QString& RefUrlResource, const TDV_GeneratorClass& GeneratorClass)
{
    // A generator class replaces the whole generation below. A page number under 1 stands for the
    // entire document, any other for that one page.
    if (GeneratorClass) {
        std::unique_ptr<TDV_Generator> generateur = GeneratorClass(this);
        if (Page < 1)
            generateur->Execute();
        else
            generateur->Execute(Page);
        return;
    }
    TOptionDoc& options = OptionDoc();
    // With locked HTML no element is asked to write: the document is just cut into pages, and none
    // of the state below is touched.
    if (options.LockHTML) {
        DecoupePagesHTML();
        return;
    }
    // A document without a file name, or whose file is not on disk, generates nothing and reports
    // nothing here.
    if (Fichier().isEmpty() || !FileExists(Fichier()))
        return;

    // Holds the temporary links for the length of the generation: AjouteLiaisonsTemporaires fills
    // it, each GetHTML2 call receives it and the guard below empties the document of them. It is
    // declared before the guard because the guard refers to it until its own destruction.
    QList<TObject*> travail;
    // The temporary links go whatever happens to the generation: they would
    // otherwise be saved with the document.
    struct TRetraitLiaisons
    {
        TLDVNode& Document;
        QList<TObject*>& Liste;
        ~TRetraitLiaisons() { Document.RetireLiaisonsTemporaires(Liste); }
    } retrait{*this, travail};

    SignaleQuestionsConserveesNonMontrees();
    // Declared after the links guard, so on the way out the flag is lowered first and the
    // temporary links are removed afterwards, in the reverse order of declaration.
    TGenerationEnCours enCours(FEnGenerationHTML);
    // This list belongs to the document and survives from one generation to the next, so the
    // records of the previous run have to go before the walk adds new ones.
    ElementsApercu().Clear();
    options.SetRefUrlResource(RefUrlResource);
    ChoisitLangueMessagesGeneration();

    TLDVPageHTML pages;
    const TTypeModUtilisation mode = options.ModDravenhol;
    const TTypeExploitation exploitation = options.ParamExploit();
    pages.Charset = options.EncodageHTML();
    // Response controls also need the load event of the page, hence the second flag.
    if (LstControl().Count() > 0) {
        pages.IsCtrlRep = true;
        pages.IsOnLoadPage = true;
    }
    pages.IsDocSubmit = options.IsDocSubmit;
    pages.LstFichEditDVS.Assign(options.LstFichEditDVS);
    pages.LstFichEditAcceuil.Assign(options.LstFichEditDVSAccueil);
    pages.LstFichEditFin.Assign(options.LstFichEditDVSFin);
    pages.IsADeployer = mode == TTypeModUtilisation::tmuDeploiement;
    pages.IsSimulation = options.IsSimulation;
    pages.IsAImprimer = EstModImpressionGeneration(mode);
    pages.IsEditionImpression = mode == TTypeModUtilisation::tmuEditionImpressionPapier;
    pages.IsModEdition = mode == TTypeModUtilisation::tmuApercuEdition;
    // In the two element preview modes the pages point to the document's own list, the same one
    // the walk fills and the end of this method writes out.
    if (mode == TTypeModUtilisation::tmuApercuQuestion || mode == TTypeModUtilisation::tmuApercuPage) {
        pages.IsModApercuElements = true;
        pages.ElementsApercu = &ElementsApercu();
    }
    if (options.IsGoogleAnalyticsExists()) {
        pages.UseGoogleAnalytics = true;
        pages.GoogleAnalyticsScript = options.GoogleAnalytics()->GetJvs();
    }
    MiseEnFormeAutomatique();
    AjouteLiaisonsTemporaires(travail);
    // The kinds of the actions decide which page events are needed. The flags are raised and not
    // lowered again in this loop, so neither the order of the actions nor several of one kind
    // changes the outcome.
    if (options.ActionsCompagnon().Count() > 0) {
        pages.Compagnon = true;
        for (int i = 0; i < options.ActionsCompagnon().Count(); ++i) {
            switch (options.ActionsCompagnon().Items(i)->Action) {
            case TTypeActionPage::tapLoadPage:
                pages.IsOnLoadPage = true;
                pages.IsActionOnLoadPage = true;
                break;
            case TTypeActionPage::tapValidPage:
                pages.IsActionValidPage = true;
                break;
            case TTypeActionPage::tapUnLoadPage:
                pages.IsOnUnLoadPage = true;
                pages.IsActionOnUnLoadPage = true;
                break;
            default:
                break;
            }
        }
    }
    if (options.UseSubmitOnCloseWindow)
        pages.IsOnBeforeUnLoadPage = true;
    pages.BodyBackGround = options.CouleurDeFond;
    pages.Fichier = Fichier();
    // Without a path the page goes where GetFichierHTML says. With one, the file name alone is
    // kept and put in that folder: folder "out" and page "etude.htm" give "etude.htm" inside
    // "out".
    const QString fichierPage = Path.trimmed().isEmpty()
                                    ? GetFichierHTML()
                                    : IncludeTrailingPathDelimiter(Path) + ExtractFileName(GetFichierHTML());
    // The name without the language suffix stays in place while the elements and the shared
    // emitters run; fichierSortie replaces it just before the pages are generated.
    pages.FichierHTML = fichierPage;
    // Taken from the document, not from the list, which is still empty here: progress bars need
    // the final total from the first page on.
    pages.PageCount = GetPageCount();
    if (options.usePageAccueil && FileExists(options.PageAcceuil()))
        pages.PageAccueil = options.PageAcceuil();
    if (options.usePageFin && FileExists(options.PageFin()))
        pages.PageFin = options.PageFin();
    // When translating, the suffix is an underscore and the active language, for example "_EN", so
    // each language gets a file of its own.
    const QString fichierSortie =
        Traduire() ? AjouteSuffixeNom(fichierPage, QLatin1Char('_') + LangueActive()) : fichierPage;
    // The template counts if it is named, exists and no frame file is set. Otherwise the analysis
    // is cleared, so that nothing of an earlier template stays in this member. The same three
    // conditions set pages.ModeleHTML near the end; the two tests have to stay alike.
    const QString modeleHTML = options.FichierModeleHTML();
    if (modeleHTML.isEmpty() || !FileExists(modeleHTML) || !options.FichierCadre().isEmpty())
        FAnalyseModeleHTML->Clear();
    else {
        FAnalyseModeleHTML->Analyse(modeleHTML);
        // The customised style sheet belongs to one template and is taken over just when it was
        // made for the one in use.
        const TDVInfoModeleCSS& personnalise = options.ModeleCSSCustomized();
        if (personnalise.IsPourModele(modeleHTML))
            pages.ModeleCSSCustomized.Assign(personnalise.CSS);
    }

    // The two theme lists are filled before the walk: parTheme is handed to the elements as they
    // write, while themes serves the document script afterwards.
    TList2Int themes;
    TList2Int parTheme;
    GetListeThemes(themes);
    GetNbQuestParTheme(parTheme);
    // The first save-page element is looked up before the walk, so that pages already knows it
    // while elements placed ahead of it write. Later ones are ignored, and the closing element is
    // left out as in the walk.
    for (int i = 0; i < Count() - 1; ++i)
        if (EstClasseGeneration(GetObjetDV(i), "TDVSavePage")) {
            pages.SetSavePage(GetObjetDV(i));
            break;
        }

    // The walk; the closing element is never generated.
    TObjetDV* sommaire = nullptr;
    // The first navigation bar and the first progress bar met are remembered, as is the first
    // summary set to repeat. They are written again on each page opened after them.
    TObjetDV* navigation = nullptr;
    TObjetDV* progression = nullptr;
    // Under the other kinds of exploitation page breaks open no new page, and all elements end up
    // in the first one.
    const bool parPage =
        exploitation == TTypeExploitation::teCGI || exploitation == TTypeExploitation::teCAMI;
    // The list takes ownership; the returned pointer is borrowed from it. The template analysis is
    // reset for each page, so that every page starts the template afresh.
    auto ouvrePage = [&](int noPage) {
        auto page = std::make_unique<TDVPageHTML>();
        page->NoPage = noPage;
        pages.Add(std::move(page));
        FAnalyseModeleHTML->ReinitModele();
        return pages.GetItem(pages.Count() - 1);
    };
    // The automatic bar receives the document's page count and not the number of pages opened so
    // far, so page 1 of 5 can show its share before the other four exist.
    auto barreAuto = [&](TDVPageHTML& page) {
        if (options.UseBarreProgressionAuto)
            options.BarreProgressionAuto().GetHTML(page.CorpsHTML, page.NoPage, pages.PageCount);
    };
    for (int i = 0; i < Count() - 1; ++i) {
        DoOnProgressPreview(i, Count());
        TObjetDV* e = GetObjetDV(i);
        if (!e)
            continue;
        // The first summary set to repeat is told it stands on its own page. Each later page
        // changes that number before the summary is written there again.
        if (!sommaire && EstClasseGeneration(e, "TDVSommaireDVS") && e->IsRepeterSurPages()) {
            sommaire = e;
            pages.Sommaire = e;
            e->SetPageEnCoursGeneration(e->NoPage());
        }
        if (!navigation && EstClasseGeneration(e, "TDVBarreNavigation"))
            navigation = e;
        if (!progression && EstClasseGeneration(e, "TDVBarreProgression"))
            progression = e;
        // If one of the three other theme elements comes before anything else, no page is opened
        // for it. The list is then still empty and idxPage below is -1, which is why the page
        // accesses that follow test it.
        if (EstElementParTheme(e)) {
            e->SetQuestionsParTheme(parTheme);
            if (pages.Count() == 0 && EstClasseGeneration(e, "TDVSommaire"))
                ouvrePage(1);
        } else if (pages.Count() == 0) {
            // The first page is opened on demand by the first ordinary element, and gets its title
            // and automatic bar before that element writes, so that both precede its content.
            TDVPageHTML* premiere = ouvrePage(1);
            premiere->Titre = options.ShowTitre;
            barreAuto(*premiere);
            // The companion actions go to the last page. With a single page that is this one;
            // otherwise they are handed over when the last page is opened further down.
            if (GetPageCount() == 1)
                DonneActionsCompagnon(options, *premiere);
        }
        // Fixed before the element writes: an element that breaks the page still belongs to the
        // page it closes, not to the one it opens.
        const int idxPage = pages.Count() - 1;
        // A kept question respondents answer writes itself through the
        // ordinary element of its kept definition.
        TObjetDV* genere = ElementMontre(e);
        // The shown definition does the writing, but the page break, the password test and the
        // preview record below keep using the element itself.
        if (!genere)
            genere = e;
        genere->GetVariableGlobale(&pages);
        const int lignesAvant = idxPage >= 0 ? pages.GetItem(idxPage)->CorpsHTML.Count() : 0;
        genere->SetTLDVPageHTML(&pages, idxPage);
        // Passed by reference: an element that also writes some of its followers moves it to the
        // last one it dealt with. Left at i, the walk simply goes on to the next element.
        int suivant = i;
        genere->GetHTML2(this, &pages, idxPage, &parTheme, &travail, false, suivant);
        // An element may already have been recorded while it was writing; the search keeps it from
        // being listed twice.
        if (pages.IsModApercuElements && idxPage >= 0 && ElementsApercu().IndexOfObjetDV(e) < 0)
            ElementsApercu().Add(e, pages.GetItem(idxPage)->CorpsHTML, lignesAvant, -1);
        // The break comes after the element has written, so the element closes the old page.
        // Besides page breaks, an element that uses a password page also starts a new one.
        if (parPage && idxPage >= 0 && (e->GetIsLikeSautdepage() || e->UsePassWordPage())) {
            try {
                // The page being closed is marked for output by its break, unless that break is
                // inactive.
                if (!e->Inactif())
                    pages.GetItem(idxPage)->IsGenereHTML = true;
                // Numbered from the page of the breaking element: a break on page 2 opens page 3.
                TDVPageHTML* nouvelle = ouvrePage(e->NoPage() + 1);
                const int idxNouvelle = pages.Count() - 1;
                // Fixed order on each new page: summary, navigation bar, progress bar. Each
                // appears just once it has been met, so a bar first placed on page 2 is repeated
                // from page 3 on and leaves page 1 alone.
                for (TObjetDV* repete : {sommaire, navigation, progression})
                    if (repete) {
                        repete->SetPageEnCoursGeneration(nouvelle->NoPage);
                        // A throwaway index: whatever the repeated element does to it must not
                        // move the walk, which is at another place in the document.
                        int j = repete->AbsoluteIndex();
                        repete->GetHTML2(this, &pages, idxNouvelle, &parTheme, &travail, false, j);
                    }
                barreAuto(*nouvelle);
                // Once as many pages are open as the document counts, the new page is the last one
                // and receives the companion actions.
                if (pages.Count() == GetPageCount())
                    DonneActionsCompagnon(options, *nouvelle);
            } catch (const EFichierNonGenere&) {
                // A file that could not be generated has to reach the caller and end the
                // generation, so it is passed on before the general handler can swallow it.
                throw;
            } catch (const std::exception&) {
                // Any other standard exception raised while turning the page leaves a log line and
                // the walk continues. Errors from the element's own writing above lie outside this
                // block and do end the generation.
                WriteLogLine(QStringLiteral("Pas bon"));
            }
        }
        // Skips the followers already written. At i = 5 with suivant = 8, i becomes 8 and the loop
        // resumes at 9. A value at or below i is ignored, so the walk cannot go backwards and
        // repeat itself.
        if (suivant > i)
            i = suivant;
    }

    // Copied back after the walk, when the elements have had their chance to set it.
    options.ParTheme = pages.ParTheme;
    // Needs paged exploitation together with one of these four modes; the previews of a single
    // page or question are not among them.
    pages.DocumentEntier = parPage && (mode == TTypeModUtilisation::tmuDeploiement ||
                                       mode == TTypeModUtilisation::tmuImpression ||
                                       mode == TTypeModUtilisation::tmuApercuEnLigne ||
                                       mode == TTypeModUtilisation::tmuEditionImpressionPapier);
    // Runs the emitter registered under this name on the given lines. Numbers and texts travel as
    // plain lists, so each emitter depends on their position: a changed order at a call must be
    // matched in the emitter.
    auto appelle = [&](const char* nom, TStringList& lignes, QList<int> entiers = {},
                       QStringList textes = {}) {
        TContexteEmetteur c{*this, pages, lignes, Page};
        c.Entiers = std::move(entiers);
        c.Textes = std::move(textes);
        AppelleEmetteurPage(QLatin1String(nom), c);
    };
    appelle("GenCadreEntete", pages.Entete);
    appelle("GenCadrePied", pages.PiedDePage);
    appelle("GenEnteteHTML", pages.EnteteHTML, {}, {GetTitreDocumentSecure(), pages.Charset});
    if (mode == TTypeModUtilisation::tmuDeploiement && options.IsUseCallEventCalcul())
        appelle("GenJvsCallEventCalcul", pages.JavascriptsAndCSS);
    if (mode == TTypeModUtilisation::tmuEditionImpressionPapier)
        appelle("GenSautPageImpression", pages.PagebreakHtm);
    if (JavaScript())
        // The functions the elements wrote into their pages' scripts (script
        // conditions, a frame's theme functions) join the one script all
        // pages share; they are named apart, so pages never clash.
        GenereJavascriptDocument(pages, pages.JavascriptsAndCSS, themes, GetTotal(), pages.TSLJvs());
    // Has to come after GenereJavascriptDocument, which raises IsOnLoadPage. Built earlier, the
    // body tag could miss the load event that the script relies on. The three flags travel as 0 or
    // 1.
    appelle("GenBaliseBody", pages.Body,
            {pages.IsOnLoadPage, pages.IsOnUnLoadPage, pages.IsOnBeforeUnLoadPage});
    appelle("GenTitreDocument", pages.Title);
    appelle("GenBaliseForm", pages.Formulaire, {}, {OperationID(), IdQuestionnaire(), GetFichierP()});
    appelle("GenChampsCaches", pages.FinDocument, {pages.PageCount, pages.IsVerifAvtSubmit()});
    // From here on the name with the language suffix applies, in time for the generation of the
    // pages.
    pages.FichierHTML = fichierSortie;
    const QString modele = options.FichierModeleHTML();
    if (!modele.isEmpty() && FileExists(modele) && options.FichierCadre().isEmpty())
        pages.ModeleHTML = modele;
    // Relays the progress of the page list to the document's own handler, with the document as
    // sender. It captures the document alone, which outlives the local page list.
    pages.OnCreatePageHTML = [this](TLDVPageHTML&, int page, int count) {
        if (OnProgressPagePreview)
            OnProgressPagePreview(this, page, count);
    };
    // The page number and the optional list of pages take effect here: the walk above has gone
    // through all elements whatever page was asked for.
    pages.GenereHTML(Page, ListePageTLI);

    // The preview file sits beside the output with another extension: "etude_EN.htm" gives
    // "etude_EN.preview". Page preview restricts it to the page asked for; question preview passes
    // -1 instead.
    if (pages.IsModApercuElements)
        ElementsApercu().GenereHTML(ChangeFileExt(fichierSortie, QStringLiteral(".preview")),
                                    mode == TTypeModUtilisation::tmuApercuPage ? Page : -1);
}

// Loads the messages, then picks their language in order of preference: one already active, the
// document's active language, its reference language, and last the first language of the set. An
// empty set is left without one. Repeated calls are harmless, since a language once chosen is
// kept.
void TLDVNode::ChoisitLangueMessagesGeneration()
{
    TLMsgLanguesJvs& messages = GetFichierMessages();
    InitMessagesJvs(messages);
    if (!messages.LangueActive().isEmpty())
        return;
    // A language the set does not hold would leave the page without messages.
    auto connue = [&messages](const QString& langue) {
        return !langue.isEmpty() && messages.IndexOfLangueExt(langue) >= 0;
    };
    if (connue(LangueActive()))
        messages.SetLangueActive(LangueActive());
    else if (connue(LangueReference()))
        messages.SetLangueActive(LangueReference());
    else if (messages.Count() > 0)
        messages.SetLangueActive(messages.GetMsgLangue(0)->LangueExt());
}

// Created at first use and then kept, so the pointer handed to the pages and the list filled by
// the walk are the same object.
TDVElementsApercu& TLDVNode::ElementsApercu()
{
    if (!FElementsApercu)
        FElementsApercu = std::make_unique<TDVElementsApercu>();
    return *FElementsApercu;
}

namespace {

// Adds `ligne` to `lignes` unless a line equal to it (without case) is there.
void AjouteLigneUniqueGeneration(TStringList& lignes, const QString& ligne)
{
    // The first occurrence keeps its place and its spelling: "Style.css" followed by "style.css"
    // gives one line, the former.
    for (int i = 0; i < lignes.Count(); ++i)
        if (lignes[i].compare(ligne, Qt::CaseInsensitive) == 0)
            return;
    lignes.Add(ligne);
}

QString LienFeuilleGeneration(const QString& fichier)
{
    // The folder is dropped and the link is relative, so the sheet has to lie beside the page. Two
    // sheets of the same name from different folders give the same line and are therefore linked
    // once.
    return Format(QStringLiteral("<link href=\"%s\" rel=\"styleSheet\" type=\"text/css\">"),
                  {ExtractFileName(fichier)});
}

QString LienScriptGeneration(const QString& fichier)
{
    // As for style sheets, the bare file name is used, so the script is expected in the folder of
    // the page.
    return Format(QStringLiteral("<script language =\"javascript\" src=\"%s\"></script>"),
                  {ExtractFileName(fichier)});
}

} // namespace

// Builds two texts: Lines receives what goes into the head (links, styles, script tags) and S the
// script itself. S is then either copied between the tags in Lines or kept apart as an external
// file. The globals, the library steps and the check of mandatory questions depend on flags in
// PageList, so the elements must have written before this is called.
void TLDVNode::GenereJavascriptDocument(TLDVPageHTML& PageList, TStringList& Lines, const TList2Int& Themes,
                                        double Total, const TStringList& ExtraLines)
{
    TOptionDoc& options = OptionDoc();
    const TTypeModUtilisation mode = options.ModDravenhol;
    const TTypeExploitation exploitation = options.ParamExploit();
    const bool deploiement = mode == TTypeModUtilisation::tmuDeploiement;
    TStringList S;
    // Set even if no element asked for it. GenereHTML2 reads the flag afterwards for the body tag,
    // which ties this method to its place before that call.
    PageList.IsOnLoadPage = true;
    ChoisitLangueMessagesGeneration();

    // 1. Head lines.
    for (int i = 0; i < StyleCssExt().Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienFeuilleGeneration(StyleCssExt()[i]));
    for (int i = 0; i < FonctionsJavascriptExt().Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(FonctionsJavascriptExt()[i]));
    // The order of these blocks is the order of the links in the page. Where two sheets have rules
    // of equal weight the later one wins, so moving a block can change how pages look.
    if (!options.ModeleCSS.isEmpty())
        AjouteLigneUniqueGeneration(Lines, LienFeuilleGeneration(options.ModeleCSS));
    for (int i = 0; i < TmpCSSFile().Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienFeuilleGeneration(TmpCSSFile()[i]));
    for (int i = 0; i < TmpJvsFile().Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(TmpJvsFile()[i]));
    if (options.UseMrlCommonJs())
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(options.MrlfldCommonJs()));
    if (options.UseDvsObjectsJs())
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(options.DvsObjectsJs()));
    // Linked for the online preview alone, and just if the file is there; the other scripts are
    // linked without a look at the disk.
    if (mode == TTypeModUtilisation::tmuApercuEnLigne && FileExists(options.EditPreviewJs()))
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(options.EditPreviewJs()));
    if (IsUploadFile())
        for (const char* nom : {"innerxhtml.js", "swfupload.js", "swfupload.swfobject.js"})
            AjouteLigneUniqueGeneration(
                Lines, LienScriptGeneration(IncludeTrailingPathDelimiter(options.RepertoireUploadFlash()) +
                                            QLatin1String(nom)));
    const TStringList& feuillesInternes = PageList.FichierCSSInt();
    for (int i = 0; i < feuillesInternes.Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienFeuilleGeneration(feuillesInternes[i]));
    const TStringList& scriptsInternes = PageList.FichierJvsInt();
    for (int i = 0; i < scriptsInternes.Count(); ++i)
        AjouteLigneUniqueGeneration(Lines, LienScriptGeneration(scriptsInternes[i]));

    // 2. Missing style rules, question styles, the inline script.
    TStringList styles;
    // Gathered apart and appended as they stand. The unique add used for links would drop repeated
    // lines, such as a closing brace shared by several rules.
    GenStylesCSSManquants(PageList, styles);
    Lines.AddStrings(styles);
    // Unlike the helper of GenereHTML2, this one gives the emitters the score total and the
    // themes. The themes are passed as a pointer to the caller's list and are valid for the length
    // of the call.
    auto appelle = [&](const QString& nom, TStringList& lignes, QList<int> entiers = {},
                       QStringList textes = {}) {
        TContexteEmetteur c{*this, PageList, lignes};
        c.Total = Total;
        c.Themes = &Themes;
        c.Entiers = std::move(entiers);
        c.Textes = std::move(textes);
        AppelleEmetteurPage(nom, c);
    };
    appelle(QStringLiteral("GetStylesQuestionsHTML"), Lines);
    // Asked once and kept, so that the opening tag here and the closing tag further down agree.
    const bool exterieur = GenJavaExterieur();
    if (!exterieur)
        Lines.Add(QStringLiteral("<Script language =\"javascript\">"));

    // 3. Submission test.
    if (options.IsDocSubmit)
        appelle(QStringLiteral("GenJvsTestDocSubmit"), S);

    // 4. Global variables.
    TStringList& globales = PageList.VarGlobale;
    // Each entry is the text of a declaration, with or without its semicolon. The list may already
    // hold entries from the elements; these are added to them.
    globales.Add(QStringLiteral("ObjCaller = []"));
    globales.Add(QStringLiteral("ObjSelect = null"));
    // NavigMrl comes from the common script, whose link was added to the head above and is
    // therefore loaded before this code. Without that script the flags are worked out from the
    // browser's own identification.
    if (options.UseMrlCommonJs()) {
        globales.Add(QStringLiteral("isFireFox = NavigMrl.isFireFox;"));
        globales.Add(QStringLiteral("isMSIE = NavigMrl.isMSIE;"));
        globales.Add(QStringLiteral("isMSIEAllVers = NavigMrl.isMSIEAllVers;"));
        globales.Add(QStringLiteral("IsNetscapeLike = NavigMrl.isNetscapeLike;"));
        globales.Add(QStringLiteral("isSafari =  NavigMrl.isSafari;"));
        globales.Add(QStringLiteral("isChrome =  NavigMrl.isChrome;"));
        globales.Add(QStringLiteral("IsMobile = false"));
    } else {
        globales.Add(QStringLiteral("isFireFox = (navigator.userAgent.indexOf(\"Firefox\")>0);"));
        // Outside real deployment, and in simulations, document.all must exist as well before the
        // browser counts as Internet Explorer.
        if (options.IsSimulation || !deploiement)
            globales.Add(
                QStringLiteral("isMSIE = (navigator.userAgent.indexOf(\"MSIE\")>0 && document.all)"));
        else
            globales.Add(QStringLiteral("isMSIE = (navigator.userAgent.indexOf(\"MSIE\")>0)"));
        // Internet Explorer 11 no longer says "MSIE" but still says "Trident". The expression
        // reads isMSIE, so it has to be declared after it.
        globales.Add(
            QStringLiteral("isMSIEAllVers = (isMSIE || navigator.userAgent.indexOf(\"Trident\")>0);"));
        // Chrome also carries "Safari" in its identification, so Safari is recognised by the
        // absence of "Chrome".
        globales.Add(QStringLiteral("isSafari = (navigator.userAgent.indexOf(\"Safari\")>0 && "
                                    "navigator.userAgent.indexOf(\"Chrome\")<0);"));
        globales.Add(QStringLiteral("isChrome = (navigator.userAgent.indexOf(\"Chrome\")>0);"));
        // Combines the four flags above and must follow them. For other browsers the application
        // name decides, "Netscape" beginning with "Net".
        globales.Add(
            QStringLiteral("IsNetscapeLike = (isFireFox || isSafari || isChrome || (!isMSIEAllVers && "
                           "navigator.appName.substring(0,3)==\"Net\"));"));
        // The match returns a list of hits or null, not a boolean: the scripts can test it as a
        // condition but should not compare it with true.
        globales.Add(QStringLiteral(
            "IsMobile = "
            "(navigator.userAgent.match(/(android|iphone|blackberry|symbian|symbianos|symbos|netfront|"
            "model-orange|javaplatform|iemobile|windows phone|samsung|htc|opera mobile|opera mobi|opera "
            "mini|presto|"
            "huawei|blazer|bolt|doris|fennec|gobrowser|iris|maemo "
            "browser|mib|cldc|minimo|semc-browser|skyfire|"
            "teashark|teleca|uzard|uzardweb|meego|nokia|bb10|playbook)/gi))"));
    }
    globales.Add(QStringLiteral("TabDisabled = [];"));
    globales.Add(Format(QStringLiteral("CBEmptyString=\"%s\""), {QStringLiteral("---------------")}));
    globales.Add(QStringLiteral("FLASH_VERSION=\"9.0.28\""));
    // These globals share their conditions with steps of the table below: ObjControleQuali with
    // GenJvsCtrlQualiItem, ScoreQuest with GenJvsScore, ObjRepart with GenJvsRepartition,
    // ListSelectRepQualiClass with GenJvsSelectRepQualiClass. Change a condition in both places.
    if (PageList.FctOnlyOrExclude || PageList.FctControlReponse)
        globales.Add(QStringLiteral("ObjControleQuali=[]"));
    if (PageList.UseAfficheScore())
        globales.Add(QStringLiteral("ScoreQuest = []"));
    if (PageList.UseRepartition())
        globales.Add(QStringLiteral("ObjRepart = []"));
    if (PageList.UseSequenceImage()) {
        globales.Add(QStringLiteral("ObjSequence = []"));
        globales.Add(QStringLiteral("currentImage = 0;"));
        globales.Add(QStringLiteral("nbImages =0;"));
    }
    if (PageList.UseOrdonneHTML())
        for (const char* ordre :
             {"ObjContOrdonne=[]", "ObjContSrceOrdonne=[]", "ObjDragOrdonnee = null;", "ObjDragHidden=null;",
              "FirstDragContOrdonnee = true;", "ObjInfoOrdonnee=[];"})
            globales.Add(QLatin1String(ordre));
    if (PageList.UseSelectByHTML() || PageList.UseOrdonneHTML())
        globales.Add(QStringLiteral("ListSelectRepQualiClass=[]"));
    globales.Add(Format(QStringLiteral("FileSizeMax=%d"), {options.TailleUploadMax}));
    appelle(QStringLiteral("GenJvsMessagesLangue"), globales);
    // One variable per response control, numbered from 1 and without a value: two controls give
    // LstCtrlRep1 and LstCtrlRep2.
    for (int i = 0; i < LstControl().Count(); ++i)
        globales.Add(Format(QStringLiteral("LstCtrlRep%d"), {i + 1}));
    if (exploitation == TTypeExploitation::teEMail || exploitation == TTypeExploitation::teEMailSite)
        globales.Add(QStringLiteral("MailSend=false"));
    if (IsUploadFile())
        globales.Add(QStringLiteral("PageLoading=null;"));
    // Comes after the last addition to the globals, so the emitter finds the list complete in the
    // page list of its context.
    appelle(QStringLiteral("GenJvsVariablesGlobales"), S);

    // 5. The script library, each generator under its condition.
    const bool score = options.ShowScore;
    const bool cgi = exploitation == TTypeExploitation::teCGI;
    // The emitters take their numbers as integers, so the mode is converted once for the
    // navigation steps that depend on it.
    const int m = static_cast<int>(mode);
    // One line of the table below: the emitter's name, whether it is wanted, and its arguments.
    // The default values let most entries stop after the condition.
    struct TEtape
    {
        const char* Nom;
        bool Condition;
        QList<int> Entiers = {};
        QStringList Textes = {};
    };
    // The order of the table is the order in the generated script. All conditions are evaluated
    // while the table is built, before the first step runs: a flag that one emitter raises in
    // PageList does not switch on a later step.
    const QList<TEtape> etapes{
        {"GenJvsCommun", true},
        {"GenJvsDisableBack", options.DisableBackNavigateur},
        {"GenJvsFlashQuest", PageList.UseFlash()},
        {"GenJvsCurseursImage", PageList.UseCurseurs()},
        {"GenJvsCurseursRank", PageList.UseBarreDefilement()},
        {"GenJvsValeursOrdonnees", true},
        {"GenJvsReponseQuali", PageList.UseImageMAP()},
        {"GenJvsImageMap", PageList.UseImageMAP()},
        {"GenJvsTestSendMail",
         exploitation == TTypeExploitation::teEMail || exploitation == TTypeExploitation::teEMailSite},
        {"GetJvsActionCompagnon", PageList.Compagnon},
        {"GenJvsCompagnon", PageList.Compagnon},
        {"GenJvsControles", true},
        {"GenJvsObjCtrlRep", true},
        {"GenJvsVerifCtrlRep", true},
        {"GenJvsVerifUnTableau", PageList.IsVerifTableau},
        {"GenJvsVerifTableaux", PageList.IsVerifTableau},
        {"GenJvsObjTableau", PageList.IsVerifTableau},
        {"GenJvsEvaluation", PageList.IsCtrlGen},
        {"GenJvsObjCtrlGen", PageList.IsCtrlGen},
        {"GenJvsVerifCtrlGen", PageList.IsCtrlGen},
        {"GenJvsOrdonnee", PageList.UseOrdonneHTML()},
        {"GenJvsTabHtml", PageList.UseTabHTML()},
        {"GenJvsSourisEtBulles", options.UseBulleAideInformation || PageList.UseBarreDefilement() ||
                                     PageList.UseCurseurs() || PageList.UseRangeDatePlanner() ||
                                     PageList.UseOrdonneHTML() || !deploiement},
        {"GenJvsPopupAideOblig", options.UseAideObligatoireHTML},
        {"GenJvsGetPWD", PageList.IsGetPWD},
        {"GenJvsTempsAffichage", PageList.UseTimer()},
        {"GenJvsRotationTbl", PageList.Rotation},
        {"GenJvsSortTbl", true},
        {"GenJvsCtrlQualiItem", PageList.FctOnlyOrExclude || PageList.FctControlReponse},
        {"GenJvsScore", PageList.UseAfficheScore()},
        {"GenJvsCouleurLignes", PageList.UseCouleurLigne},
        {"GenJvsVerifOrdonnees", PageList.Ordonnees},
        {"GenJvsEditValeur", PageList.UseEditModifValeur()},
        {"GenJvsResetPage", PageList.UseCurseurs() || PageList.UseImageMAP() ||
                                PageList.UseBarreDefilement() || PageList.UseSelectByHTML()},
        {"GenJvsFlashShelf", PageList.UseJvsFlash()},
        {"GenJvsInitIEFlash", PageList.UseFlash()},
        {"GenJvsRepartition", PageList.UseRepartition()},
        {"GenJvsSequenceImage", PageList.UseSequenceImage()},
        {"GenJvsPopupUpldImage", true},
        {"GenJvsSelectRepQualiClass", PageList.UseSelectByHTML() || PageList.UseOrdonneHTML()},
        {"GenJvsTagCloud", PageList.UseTagCloud()},
        {"GenJvsInitPagebreak", mode == TTypeModUtilisation::tmuEditionImpressionPapier},
        {"GenJvsInitFrameLoad", true},
        {"GenJvsMasquageZone", true},
        {"GenJvsInitPage", true},
        {"GenJvsFenetrePopup", true},
        {"GenJvsClearElements", true},
        {"GenJvsGetHeure", true},
        {"GenJvsGetDate", true},
        {"GenJvsVerifRadioB", true},
        {"GenJvsVerifValueMultiple", true},
        {"GenJvsQuestRep", score},
        {"GenJvsCheckResponses", true},
        {"GenJvsAddIndiv", true},
        {"GenJvsEditIndiv", true},
        {"GenJvsDelIndiv", true},
        {"GenereJvsToutesLiaisons", true},
        {"GenJvsVerifOblig", true},
        {"GenJvsTestCond", true},
        {"GenJvsSavePage", PageList.IsSaveNumPageDansQuest()},
        {"GenJvsVerifBornes", true},
        {"GenJvsVerifAvtSubmit", true},
        {"GenJvsUnLoadPage", PageList.IsOnUnLoadPage},
        {"GenJvsBeforeUnLoadPage", PageList.IsOnBeforeUnLoadPage},
        {"GenJvsValeurFlottant", true},
        {"GenJvsLongueur", true},
        {"GenJvsReadPartTheme", true},
        {"GenJvsSeuleChiffre", true},
        {"GenJvsEntre2nb", true},
        {"GenJvsCompter", true},
        {"GenJvsChangeLangueFormulaire", cgi},
        {"GenJvsRemplirText", cgi},
        {"GenJvsGotoPage", cgi},
        {"GenJvsAbandonner", cgi, {m}},
        {"GenJvsEffacer", cgi, {m}},
        {"GenJvsPrecedent", cgi, {m}},
        {"GenJvsRecalculer", cgi, {m}},
        {"GenJvsSommaire", cgi, {m}},
        {"GenJvsSuivant", cgi, {m}},
        {"GenJvsSuspendre", cgi, {m}},
        {"GenJvsValider", cgi, {m}},
        {"GenJvsImprimerPDF", cgi, {m}},
        {"GenJvsSaveNumPage", cgi},
        {"GenJvsShowHideLayers", cgi},
        {"GenJvsFormatSaisie", cgi},
        {"GenJvsChangeLangue", cgi},
        {"GenJvsSetValeurObjet", true},
        {"GenJvsInitAideSaisie", PageList.IsInit_AideSaisie},
        {"GenJvsTraiteDonnee", score},
        {"GenJvsIsDate", true},
        {"GenJvsCalendrier", true},
        {"GenJvsVerifHeure", true},
        {"GenJvsComboB", score},
        {"GenJvsRadioB", score},
        {"GenJvsCheckEt", true, {}, {QStringLiteral("et")}},
        {"GenJvsCheckb", score},
        {"GenJvsCheckText", true},
        {"GenJvsEcritScore", score, {PageList.ParTheme}},
        {"GenJvsCookies", true},
    };
    for (const TEtape& etape : etapes) {
        if (!etape.Condition)
            continue;
        // This step is a function of its own and not an emitter called by name. It stays in the
        // table to keep its place in the script.
        if (qstrcmp(etape.Nom, "GenereJvsToutesLiaisons") == 0)
            GenereJvsToutesLiaisons(S, *this);
        else
            appelle(QLatin1String(etape.Nom), S, etape.Entiers, etape.Textes);
    }
    // The functions that the elements wrote themselves follow the library, in the same script.
    S.AddStrings(ExtraLines);
    appelle(QStringLiteral("GenJvsTraiteResult"), S, {},
            {Format(QStringLiteral("#%s"), {CouleurHexaGeneration(options.CouleurRappelObligatoire)})});
    GenereJvsVerifQuestOblig(PageList, S);

    // 6. Inline or in the external file.
    if (exterieur) {
        // The page list carries the file name and the script lines; the page itself gets just a
        // link. The name is escaped because it stands inside an attribute.
        PageList.NomFichierJavacript = GetFichierJavaExterieur();
        PageList.JavasScriptExterne.Assign(S);
        Lines.Add(Format(QStringLiteral("<script language =\"javascript\" src=\"%s\"></script>"),
                         {EntitesHTML(ExtractFileName(PageList.NomFichierJavacript), true, false)}));
    } else {
        // Closes the script tag opened before the submission test, in the same inline case.
        Lines.AddStrings(S);
        Lines.Add(QStringLiteral("</script>"));
    }

    // 7. The edition scripts.
    if (!deploiement) {
        // Kept out of deployed questionnaires. They have a block of their own, and stay in the
        // page even when the main script is external.
        Lines.Add(QStringLiteral("<script>"));
        appelle(QStringLiteral("GenJvsRefreshCode"), Lines);
        appelle(QStringLiteral("GenJvsSelectionApercu"), Lines);
        Lines.Add(QStringLiteral("</script>"));
    }
}

QString TLDVNode::CouleurHexaGeneration(TColor Couleur)
{
    // Red in the low byte, written red, green, blue.
    QString r;
    // Each byte gives two digits, padded with a zero, and anything above the third byte is masked
    // off. The value 0x0080FF gives FF, 80, 00, hence "FF8000". No leading "#" is added: a caller
    // that needs one puts it in front.
    for (int decalage : {0, 8, 16})
        r += QStringLiteral("%1").arg((Couleur >> decalage) & 0xFF, 2, 16, QLatin1Char('0'));
    return r.toUpper();
}

// Writes the script function that checks the mandatory questions of one page, with one block for
// each page that has tests. The tests change result, which starts as true, so a page without a
// block passes.
void TLDVNode::GenereJvsVerifQuestOblig(TLDVPageHTML& PageList, TStringList& Lines)
{
    bool yaTil = false;
    for (int p = 0; p < PageList.Count(); ++p)
        yaTil = yaTil || PageList.GetItem(p)->TSLOblig.Count() > 0;
    // Nothing is written when no page has a test and the flag is down. With the flag up and no
    // test, the function still exists and returns true, so calls to it work.
    if (!PageList.IsQuestObligatoire && !yaTil)
        return;
    Lines.Add(QString());
    Lines.Add(QStringLiteral("function verifQuestOblig(valeur,ZoneTest)"));
    Lines.Add(QStringLiteral("{"));
    Lines.Add(QStringLiteral(" Fo = document.MRLFLD"));
    Lines.Add(QStringLiteral(" var result = true"));
    for (int p = 0; p < PageList.Count(); ++p) {
        const TDVPageHTML& page = *PageList.GetItem(p);
        if (page.TSLOblig.Count() == 0)
            continue;
        // The page is identified by its position in the list plus one, not by its NoPage: the
        // block of the first page runs for the value 1.
        Lines.Add(Format(QStringLiteral("if (valeur==\"%d\")"), {p + 1}));
        Lines.Add(QStringLiteral(" {"));
        for (int j = 0; j < page.TSLOblig.Count(); ++j) {
            // With conditional layers a condition goes before each test, without braces, so it
            // governs the single statement that follows: each stored test must be one statement.
            // For a zone "Z3" the test runs when no zone is given or when ZoneTest is "Z3".
            if (page.UseAffichageConditionCalque) {
                // The object stored beside the line is the element it tests. Without an element or
                // a zone name, the test runs just when the check is made for no particular zone.
                const auto* element = dynamic_cast<const TObjetDV*>(page.TSLOblig.Objects(j));
                const QString zone = element ? element->GetNomZoneCalque() : QString();
                Lines.Add(zone.isEmpty()
                              ? QStringLiteral("if (!(ZoneTest))")
                              : Format(QStringLiteral("if (!(ZoneTest) || (ZoneTest && ZoneTest==\"%s\"))"),
                                       {zone}));
            }
            Lines.Add(page.TSLOblig[j]);
        }
        Lines.Add(QStringLiteral(" }"));
    }
    Lines.Add(QStringLiteral("return result"));
    Lines.Add(QStringLiteral("}"));
}

// ---- the welcome page ---------------------------------------------------------------

namespace {

bool ContientMajSansAccentAccueil(const QString& ligne, const char* motif)
{
    // The line is folded to capitals without accents, so the pattern must be written that way too.
    // Patterns stop before the closing bracket: "</BODY" finds "</Body>" as well as "</body >".
    return MajusculeSansAccent(ligne).contains(QLatin1String(motif));
}

// The welcome page as lines, without the lines that `retirer` picks; empty
// when the file does not exist.
QStringList ChargePageAccueil(const QString& fichier, const std::function<bool(const QString&)>& retirer)
{
    QStringList lignes;
    // Taken as it is, as it is written back: what is no regular file of its
    // own under the name is not read (its writing then says why).
    QByteArray octets;
    if (!LitFichierOrdinaire(ResolveExistingPath(fichier), octets, TLien::NonSuivi))
        return lignes;
    // Pages are written back in UTF-8 without a byte-order mark: a second
    // pass keeps the accents of the first.
    const QString texte = DecodeTexteEtude(octets);
    // The pair is tried first, so that a Windows line end counts as one break and not as two with
    // an empty line between. Lines are dropped whole, together with anything else that stands on
    // them.
    for (const QString& l : texte.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!retirer(l))
            lignes << l;
    // The page is saved with a final line end, which splits into an empty last line. Without this,
    // each rewrite would add a blank line before the closing tags.
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

void EnregistrePageAccueil(const QString& fichier, const QStringList& lignes)
{
    EcritFichierGenere(ResolvePathForWrite(fichier),
                       (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

int IndexLigneContenantAccueil(const QStringList& lignes, const QString& motif)
{
    // Returns the first match regardless of case, or -1. Callers use it to find out whether a
    // piece is already in the page.
    for (int i = 0; i < lignes.size(); ++i)
        if (lignes[i].contains(motif, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Both looked for and written as the link target. GenFieldMotsDePasse spells the same address out
// in its own texts, so a change here has to be made there too.
const QLatin1String kLienQuestionnaire("vultar.dll?NEXT=SURVEY");

} // namespace

// Runs the font emitter outside any generation, on an empty page list and a temporary set of
// lines. If there is no result, the text is returned escaped but without a font, so callers can
// put either into the page.
QString TLDVNode::TexteEnPoliceGeneration(const QString& Texte, int Police)
{
    TLDVPageHTML pages;
    TStringList lignes;
    TContexteEmetteur c{*this, pages, lignes};
    c.Entiers = {Police};
    c.Textes = {Texte};
    if (AppelleEmetteurPage(QStringLiteral("FormatTextePoliceHTML"), c) && lignes.Count() > 0)
        return lignes.Text().trimmed();
    return EntitesHTML(Texte, true, false);
}

// Gives six lines, the BODY tag being the fifth, and leaves BODY and HTML open: both callers add
// their content and then the closing tags.
QStringList TLDVNode::DebutPageAccueil()
{
    TOptionDoc& options = OptionDoc();
    // The title goes into markup: escaped, so that "<" or "&" in it cannot
    // end the TITLE element.
    const QString titre = EntitesHTML(options.TitreDocument(), true, false);
    return {QStringLiteral("<HTML>"),
            QStringLiteral("<HEAD>"),
            Format(QStringLiteral("<TITLE>%s:%s</TITLE>"), {QStringLiteral("Résultats"), titre}),
            QStringLiteral("</HEAD>"),
            Format(QStringLiteral("<BODY BACKGROUND=\"%s\" BGCOLOR=\"%s\">"),
                   {ExtractFileName(options.ImageDeFond()), CouleurHexaGeneration(options.CouleurDeFond)}),
            TexteEnPoliceGeneration(options.TitreDocument(), 0)};
}

// Adds the link to the questionnaire to the welcome page, creating the page if needed. The closing
// tags are removed on reading and put back at the end, so the link lands inside the body and
// running it twice does not double anything.
void TLDVNode::GenLienFirstPage()
{
    TOptionDoc& options = OptionDoc();
    const QString fichier = options.PageAcceuil();
    if (fichier.trimmed().isEmpty())
        return;
    QStringList lignes;
    if (FileExists(fichier))
        lignes = ChargePageAccueil(fichier, [](const QString& l) {
            return ContientMajSansAccentAccueil(l, "</BODY") || ContientMajSansAccentAccueil(l, "</HTML");
        });
    else
        lignes = DebutPageAccueil();
    // The address is searched for, not the whole link. A page that already has the password form
    // contains it in the form's action and therefore gets no link as well.
    if (IndexLigneContenantAccueil(lignes, kLienQuestionnaire) < 0)
        lignes << Format(QStringLiteral("<p><a href=\"%s\">%s</a></p>"),
                         {QString(kLienQuestionnaire),
                          TexteEnPoliceGeneration(QStringLiteral("Remplir le questionnaire"), 1)});
    lignes << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    EnregistrePageAccueil(fichier, lignes);
}

// Turns the welcome page into a form with user name and password. Old form tags and closing tags
// are dropped on reading, missing pieces are added and the tags are written anew, so an existing
// page keeps its other content and its fields are not doubled.
void TLDVNode::GenFieldMotsDePasse()
{
    TOptionDoc& options = OptionDoc();
    const QString fichier = options.PageAcceuil();
    if (fichier.trimmed().isEmpty())
        return;
    QStringList lignes;
    if (FileExists(fichier))
        lignes = ChargePageAccueil(fichier, [](const QString& l) {
            return ContientMajSansAccentAccueil(l, "<FORM") || ContientMajSansAccentAccueil(l, "</FORM") ||
                   ContientMajSansAccentAccueil(l, "</BODY") || ContientMajSansAccentAccueil(l, "</HTML");
        });
    else
        lignes = DebutPageAccueil();
    // The direct link would lead past the form, so its whole line goes, such as the one
    // GenLienFirstPage writes.
    const int lien = IndexLigneContenantAccueil(lignes, QStringLiteral("href=\"vultar.dll?NEXT=SURVEY\""));
    if (lien >= 0)
        lignes.removeAt(lien);
    const QString form = QStringLiteral("<FORM METHOD=\"GET\" ACTION=\"vultar.dll?NEXT=SURVEY\"");
    if (IndexLigneContenantAccueil(lignes, form) < 0) {
        const int body = IndexLigneContenantAccueil(lignes, QStringLiteral("<BODY"));
        // The form opens three lines after BODY if at least five lines remain from there,
        // otherwise at the end. A new page has 6 lines with BODY at index 4: position 7, remainder
        // -1, so it is appended. With 12 lines the remainder is 5 and it is inserted at 7.
        const int position = body + 3;
        if (body >= 0 && lignes.size() - position >= 5)
            lignes.insert(position, form + u'>');
        else
            lignes << form + u'>';
    }
    // Each field is searched for by its quoted name and added when missing, so a field already
    // laid out by hand keeps its place and its wording.
    if (IndexLigneContenantAccueil(lignes, QStringLiteral("NAME=\"USER\"")) < 0)
        lignes << Format(QStringLiteral("<p>%s<br>"),
                         {TexteEnPoliceGeneration(QStringLiteral("Nom d'utilisateur"), 1)})
               << QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"USER\" SIZE=30>") << QStringLiteral("</p>");
    if (IndexLigneContenantAccueil(lignes, QStringLiteral("NAME=\"MPASSE\"")) < 0)
        lignes << Format(QStringLiteral("<p>%s<br>"),
                         {TexteEnPoliceGeneration(QStringLiteral("Mot de passe"), 1)})
               << QStringLiteral("<INPUT TYPE=\"PASSWORD\" NAME=\"MPASSE\" SIZE=30></p>");
    if (IndexLigneContenantAccueil(lignes, QStringLiteral("TYPE=\"SUBMIT\"")) < 0)
        lignes << Format(QStringLiteral("<INPUT TYPE=\"SUBMIT\" VALUE=\"%s\">"), {QStringLiteral("Valider")});
    // A form sent with GET replaces the query part of its action by its fields, so NEXT=SURVEY in
    // the action would be lost. The hidden field sends it along.
    if (IndexLigneContenantAccueil(
            lignes, QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEXT\" VALUE=\"SURVEY\">")) < 0)
        lignes << QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEXT\" VALUE=\"SURVEY\">");
    lignes << QStringLiteral("</FORM>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    EnregistrePageAccueil(fichier, lignes);
}

// ---- what the labels of questions read of the options --------------------------------

QString TLDVNode::SymboleObligatoireTexte() const
{
    const TOptionDoc& options = OptionDoc();
    // Counterpart of ImageSymboleObligatoire: with the symbol switched on, the option decides
    // whether the text or the image applies, and the other method returns an empty string.
    // Switched off, both are empty.
    return options.UseSymboleObligatoire && !options.IsImageSymboleObligatoire() ? options.SymboleObligatoire
                                                                                 : QString();
}

QString TLDVNode::ImageSymboleObligatoire() const
{
    const TOptionDoc& options = OptionDoc();
    return options.UseSymboleObligatoire && options.IsImageSymboleObligatoire()
               ? options.ImageSymboleObligatoire
               : QString();
}

qint32 TLDVNode::EcartXLibelleReponseDefaut() const
{
    return OptionDoc().EcartXLibelleReponse;
}

qint32 TLDVNode::EcartYApresLibelleDefaut() const
{
    return OptionDoc().EcartYApresLibelle;
}

TTypeUniteEcartY TLDVNode::UniteEcartYApresLibelleDefaut() const
{
    return OptionDoc().UniteEcartYApresLibelle;
}

QString TLDVNode::AppliqueConstantesDocument(const QString& texte) const
{
    // Constantes() is called here on a non-const reference, while this method is const, hence the
    // cast. The call is meant for reading the constants.
    return AppliqueConstantes(texte, const_cast<TOptionDoc&>(OptionDoc()).Constantes(), false);
}

QString TLDVNode::ConditionAffichage(qint32 destination) const
{
    // Goes through the member directly and without a test, so the options must exist before a
    // condition is asked for.
    return FOptionDoc->LstAffCond().ConditionDVS(destination);
}

bool TLDVNode::UseBulleAideInformation() const
{
    // The same option also brings GenJvsSourisEtBulles into the document script, so the labels and
    // the script follow one setting.
    return OptionDoc().UseBulleAideInformation;
}

bool TLDVNode::GarderOuvertBulleAideInformation() const
{
    return OptionDoc().IsGarderOuvertBulleAideInformation;
}
