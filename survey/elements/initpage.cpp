/*
 * Writes the scripts a page runs on load, as lines of JavaScript text. GenJvsInitPage builds
 * init_page(LaPage): form fields first, then blocks guarded by "if (LaPage==n)", then the calls
 * for page features. An element block holds the calls already gathered in the lists of its
 * TDVPageHTML, followed by those the elements add, so those lists must be filled before this runs.
 * Elements are walked in document order, and a block stays open until a later element opens the
 * next. The small generators at the end write functions that init_page calls, or that call it.
 */
#include "survey/elements/initpage.h"

#include "base/format.h"
#include "base/tlistint.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/model/tobjetdv.h"

namespace {

// The presentation number of an image map among the choice presentations.
constexpr quint8 kInitPagePresentationImageMap = 8;

void InitPageAjouteListe(QStringList& texte, const TStringList& liste)
{
    for (int i = 0; i < liste.Count(); ++i)
        texte.append(liste[i]);
}

// What a block starts with: the page's collected calls, in a fixed order.
void InitPageListesPage(QStringList& texte, const TDVPageHTML& page, bool deploiement)
{
    InitPageAjouteListe(texte, page.ListeInit_CallRecalcul);
    InitPageAjouteListe(texte, page.ListeInit_TagCloud);
    InitPageAjouteListe(texte, page.ListeInit_Init_OrdValues);
    InitPageAjouteListe(texte, page.ListeInit_Flash);
    InitPageAjouteListe(texte, page.ListeInit_Perso);
    if (page.UseTabHTML)
        InitPageAjouteListe(texte, page.ListeInit_TabHTML);
    InitPageAjouteListe(texte, page.ListeRotations);
    InitPageAjouteListe(texte, page.ListeSelectRepQuali);
    // Each filled list gets its own ExecuteFctOnlyOrExclude() right after its calls, so a deployed
    // page with both lists filled runs it twice.
    for (const TStringList* liste : {&page.ListeFctOnlyOrExclude, &page.ListeFctControlReponse})
        if (liste->Count() > 0) {
            InitPageAjouteListe(texte, *liste);
            // The previews show the answers as they are.
            if (deploiement)
                texte.append(QStringLiteral("ExecuteFctOnlyOrExclude()"));
        }
    InitPageAjouteListe(texte, page.ListeTableCouleurLigne);
    for (int i = 0; i < page.ListeAfficheScore.Count(); ++i)
        texte.append(Format(QStringLiteral("AfficheScoreQuest(%d)"), {page.ListeAfficheScore.GetEntier(i)}));
    if (page.UseSequenceImage && page.ListeSequenceImage.Count() > 0) {
        texte.append(QStringLiteral("disableButton();"));
        // A cookie holding this NBINDIV means the sequence was already seen: the notice is shown
        // and the start link hidden. The sequence calls go into the else branch, so they run for a
        // first viewing.
        texte.append(QStringLiteral("if (LaForm.NBINDIV && getCookie(\"Sequence_Annonce couvert\"+LaForm.NBINDIV.value)"
                                    "==LaForm.NBINDIV.value) {"));
        texte.append(QStringLiteral("  document.getElementById(\"divDejaVu\").style.display=\"block\";"));
        texte.append(QStringLiteral("  document.getElementById(\"startSequenceLink\").style.display=\"none\";"));
        texte.append(QStringLiteral("  document.getElementById(\"divPatienter\").style.display=\"none\";"));
        texte.append(QStringLiteral("  enableButton();"));
        texte.append(QStringLiteral("} else {"));
        InitPageAjouteListe(texte, page.ListeSequenceImage);
        // Closes the else branch opened in the script above; without it the calls added later
        // would fall inside that branch.
        texte.append(QStringLiteral("}"));
    }
    if (page.UseAutoSubmit && deploiement)
        texte.append(QStringLiteral("AutoSubmitForm(document.MRLFLD);"));
}

// Tells whether an element can be passed over when the blocks are built. It must have no controls
// of its own to write, and the document must have no page links and none of the features listed
// below. Those flags belong to the whole set of pages, so one rotation on page 2 also brings the
// elements of page 5 into the walk.
bool InitPageSansBesoin(TLDVNode& document, TLDVPageHTML& pages, const TObjetDV& element)
{
    auto* tableau = dynamic_cast<TDVDebTableau*>(const_cast<TObjetDV*>(&element));
    if (tableau && tableau->ControleRep().Count() > 0)
        return false;
    // Controls expressed as a formula do not count here, in step with the caller, which writes no
    // ObjCtrlGen line for them.
    if (element.Controles().Count() > 0 && !element.Controles().UseFormule())
        return false;
    if (document.OptionDoc().ListPageLiaison().Count() > 0)
        return false;
    return !(pages.Rotation || pages.UseCouleurLigne || pages.FctOnlyOrExclude || pages.FctControlReponse ||
             pages.UseImageMAP() || pages.UseAfficheScore() || pages.UseFlash() || pages.UseListPerso() ||
             pages.UseAutoSubmit() || pages.UseSequenceImage() || pages.UseTabHTML() || pages.UseTagCloud() ||
             pages.UseListeSelectRepQuali());
}

// The answer-link calls of a question that is the source of a link of its page.
void InitPageLiens(QStringList& texte, TLDVNode& document, const TObjetDV& element)
{
    if (!IsObjetQuestion(&element))
        return;
    TListPageLiaison& liens = document.OptionDoc().ListPageLiaison();
    // Links are grouped by page, so the element's page is looked up first and then its question
    // number within that group. A miss at either step adds nothing.
    TLLiaisonQuest* liste = liens.GetItemPage(element.NoPage());
    if (!liste)
        return;
    const int i = liste->IndexOfSrce(element.NoVulQuestion(), 0);
    if (i < 0)
        return;
    TLiaisonQuestItem* lien = liste->Items(i);
    const int q = lien->IndexSrce();
    // The link gives a question number, while GetObjetDV needs a document index. Both are kept,
    // because the name of the checking function is made from the pair: question 3 at index 7 gives
    // verif_Q3_7.
    const int e = document.IndexOfNoVulQuestionPage(q, lien->NoPage());
    const TObjetDV* source = e >= 0 ? document.GetObjetDV(e) : nullptr;
    if (!source)
        return;
    const auto* quali = dynamic_cast<const IQuestionQuali*>(source);
    // A question with several answers gets one call per answer, each passing the full array of
    // answer fields. With q = 3, e = 7, c = 4 and the HTML name Q3, n runs from 1 to 3 and the
    // first call is verif_Q3_7(LaForm,new Array(LaForm.Q3R1,LaForm.Q3R2,LaForm.Q3R3),
    // LaForm.Q3R1,LaForm.Q3). Single answers, image maps and sources that are not choice questions
    // take the short call with null.
    if (quali && quali->RepQuali() != TTypeRepQuali::tqUneSeule &&
        quali->NumeroPresentation() != kInitPagePresentationImageMap) {
        const int c = source->Count();
        QStringList champs;
        for (int n = 1; n < c; ++n)
            champs.append(QStringLiteral("LaForm.") + source->NameHTML() + QStringLiteral("R%1").arg(n));
        const QString tableau = QStringLiteral("new Array(") + champs.join(u',') + u')';
        for (int n = 1; n < c; ++n)
            texte.append(Format(QStringLiteral("verif_Q%d_%d(LaForm,%s, LaForm.Q%dR%d,LaForm.Q%d)"),
                                {q, e, tableau, q, n, q}));
    } else
        texte.append(Format(QStringLiteral("verif_Q%d_%d(LaForm,null)"), {q, e}));
}

} // namespace

void GenJvsInitPage(TStringList& Lines, TLDVNode* Document, TLDVPageHTML& Pages)
{
    if (!Document)
        return;
    TOptionDoc& options = Document->OptionDoc();
    const TTypeModUtilisation mode = options.ModDravenhol;
    const bool deploiement = Pages.IsADeployer;
    Lines.Add(QString());
    Lines.Add(QStringLiteral("function init_page(LaPage){"));
    Lines.Add(QStringLiteral(" var result=true"));
    if (options.DisableBackNavigateur)
        Lines.Add(QStringLiteral(" DisableBack();"));
    // Pages that are not deployed call init_calque() whatever features they use.
    if (options.UseBulleAideInformation || Pages.UseBarreDefilement() || Pages.UseCurseurs() ||
        Pages.UseOrdonneHTML() || !deploiement)
        Lines.Add(QStringLiteral(" init_calque()"));
    // Assigned without var, so it is not local to init_page: the calls written below and the
    // functions they reach can use the same LaForm.
    Lines.Add(QStringLiteral(" LaForm = document.MRLFLD;"));
    // Each field is tested before use, because a form may lack it and reading value on a missing
    // field would stop the rest of the script.
    Lines.Add(QStringLiteral(" if (LaForm.NEWINDIV) LaForm.NEWINDIV.value=\"\";"));
    Lines.Add(QStringLiteral(" if (LaForm.LOADINDIV) LaForm.LOADINDIV.value=\"\";"));
    Lines.Add(QStringLiteral(" if (LaForm.GOTOPAGE) LaForm.GOTOPAGE.value=\"0\";"));
    Lines.Add(QStringLiteral(" if (LaForm.PARAM) LaForm.PARAM.value=\"\";"));
    Lines.Add(QStringLiteral(" if (LaForm.CHANGEPWD && LaForm.CHANGEPWD.value==\"1\") {"));
    Lines.Add(QStringLiteral("  FenetrePopup('vultar.dll?CHGPI='+ LaForm.NBINDIV.value,'_','width=400,height=273',0,null);"));
    // Set back to 0 after the window is requested, so running init_page again with that value does
    // not open it a second time.
    Lines.Add(QStringLiteral("  LaForm.CHANGEPWD.value=0;"));
    Lines.Add(QStringLiteral(" }"));
    if (Pages.IsDocSubmit) {
        Lines.Add(QStringLiteral(" if (LaForm.SUBOK && LaForm.SUBOK.value==\"1\") {"));
        // After a submission is accepted the send and save buttons are put out of use: a form
        // field of that name is disabled, otherwise an element with that id is hidden.
        for (const char* bouton : {"SENDBTN", "SAVNUMBTN"}) {
            const QString b = QLatin1String(bouton);
            Lines.Add(QStringLiteral("  if (LaForm.%1) LaForm.%1.disabled=true;").arg(b));
            Lines.Add(QStringLiteral("  else if (document.getElementById(\"%1\")) "
                                     "document.getElementById(\"%1\").style.visibility=\"hidden\";")
                          .arg(b));
        }
        Lines.Add(QStringLiteral(" }"));
    }
    if (Pages.Compagnon) {
        Lines.Add(QStringLiteral(" InitCompagnon(\"") + Pages.NomCompagnon + QStringLiteral("\",\"") +
                  Pages.FichierCompagnon + QStringLiteral("\",LaForm);"));
        if (Pages.IsActionOnLoadPage)
            Lines.Add(QStringLiteral(" Compagnon_Onload(LaPage);"));
    }

    // Element blocks.
    const bool papier = mode == TTypeModUtilisation::tmuImpressionPapier ||
                        mode == TTypeModUtilisation::tmuEditionImpressionPapier;
    // State of the element blocks: pageBloc is the page number last opened, pageOuverte the page
    // whose block still lacks its brace, and texte the calls waiting to be written into it.
    int pageBloc = -1;
    int entreePapier = 0;
    const TDVPageHTML* pageOuverte = nullptr;
    QStringList texte;
    // Writes the waiting calls and closes the open block. The image map calls are added here so
    // that they come after those of the elements. Clearing pageOuverte makes a second call
    // harmless, so each opened block gets one closing brace.
    auto fermeBloc = [&] {
        if (!pageOuverte)
            return;
        InitPageAjouteListe(texte, pageOuverte->ListeInit_Map);
        for (const QString& l : texte)
            Lines.Add(QStringLiteral("   ") + l);
        Lines.Add(QStringLiteral("  }"));
        pageOuverte = nullptr;
    };
    for (int i = 0; i < Document->GetCount(); ++i) {
        const TObjetDV* element = Document->GetObjetDV(i);
        if (!element)
            continue;
        // Declared outside the try so that the lines finished before an exception are still added
        // to the block afterwards.
        QStringList ajout;
        try {
            if (InitPageSansBesoin(*Document, Pages, *element))
                continue;
            bool ouvre = false;
            // Page numbers start at 1 and the entries of Pages at 0, so page 3 takes its lists
            // from entry 2.
            int entree = element->NoPage() - 1;
            if (papier) {
                // On paper a block is opened by an element that acts as a page break, not by a
                // change of page number. The counter rises before use, so the first such element
                // reaching this point takes entry 1.
                if (element->GetIsLikeSautdepage()) {
                    ouvre = true;
                    entree = ++entreePapier;
                }
            } else
                ouvre = element->NoPage() != pageBloc;
            // An entry outside Pages opens nothing, and the block already open goes on receiving
            // calls.
            if (ouvre && entree >= 0 && entree < Pages.Count()) {
                // The previous block must be written out before texte is cleared, or its calls
                // would be lost.
                fermeBloc();
                pageBloc = element->NoPage();
                Lines.Add(Format(QStringLiteral("  if (LaPage==%d) {"), {element->NoPage()}));
                texte.clear();
                pageOuverte = Pages.GetItem(entree);
                InitPageListesPage(texte, *pageOuverte, deploiement);
            }
            auto* tableau = dynamic_cast<TDVDebTableau*>(const_cast<TObjetDV*>(element));
            // The absolute index in the variable name keeps the arrays of different tables apart:
            // the table at index 12 fills Tab12.
            if (tableau && tableau->ControleRep().Count() > 0)
                ajout.append(Format(QStringLiteral("Tab%d=new Array(%s)"),
                                    {element->AbsoluteIndex(), tableau->ControleRep().GetJvsInitCtrl()}));
            if (element->Controles().Count() > 0 && !element->Controles().UseFormule())
                ajout.append(Format(QStringLiteral("ObjCtrlGen%d=%s"),
                                    {element->AbsoluteIndex(), element->GetJvsInitControles()}));
            InitPageLiens(ajout, *Document, *element);
        } catch (const std::exception&) {
            // The block keeps what it collected; the element adds what it
            // had built before the fault.
        }
        texte.append(ajout);
    }
    // The walk closes a block when the next one opens, so the last one has to be closed here.
    fermeBloc();

    // Answer-control blocks.
    const TLstControlRep& controles = Document->LstControl();
    // These blocks are separate from the element blocks above. GetJvsInitCtrl is asked for a whole
    // page, so a further item on the same page is skipped: items on pages 1, 1 and 2 give two
    // blocks.
    int pageControle = -1;
    bool ouvert = false;
    for (int i = 0; i < controles.Count(); ++i) {
        const TControleRepItem* item = controles.Items(i);
        // The page is read from the item's first element, so an item without elements cannot be
        // placed.
        if (item->ListObjetDV().Count() == 0)
            continue;
        const TObjetDV* premier = Document->GetObjetDV(item->ListObjetDV().GetEntier(0));
        if (!premier || premier->NoPage() == pageControle)
            continue;
        if (ouvert)
            Lines.Add(QStringLiteral("  }"));
        pageControle = premier->NoPage();
        Lines.Add(Format(QStringLiteral("  if (LaPage==%d) {"), {pageControle}));
        Lines.Add(QStringLiteral("   ") + controles.GetJvsInitCtrl(pageControle));
        ouvert = true;
    }
    if (ouvert)
        Lines.Add(QStringLiteral("  }"));

    // Page features.
    if (Pages.UseRepartition())
        Lines.Add(QStringLiteral(" SetRepartitionPage(LaPage)"));
    if (Pages.UseTimer())
        Lines.Add(QStringLiteral(" SetTempAffichagePage(LaPage)"));
    if (Pages.UseCurseurs())
        Lines.Add(QStringLiteral(" init_curseurs()"));
    if (Pages.UseBarreDefilement())
        Lines.Add(QStringLiteral(" init_rank()"));
    if (Pages.UseSelectByHTML())
        Lines.Add(QStringLiteral(" ShowSelectRepQualiClass();"));
    if (deploiement)
        Lines.Add(QStringLiteral(" AutoFocus();"));
    if (mode == TTypeModUtilisation::tmuApercuEdition) {
        Lines.Add(QStringLiteral(" setDocumentToPositionAbsolute();"));
        Lines.Add(QStringLiteral(" ResizeGrille(\"Grille\");"));
        Lines.Add(QStringLiteral(" init_Resize();"));
    }
    if (Pages.UseUploadZone())
        Lines.Add(QStringLiteral(" HidePageLoading()"));
    // Relies on the function written by GenJvsInitPagebreak being in the same page, as the
    // init_Frame_Load() call below relies on GenJvsInitFrameLoad.
    if (mode == TTypeModUtilisation::tmuEditionImpressionPapier)
        Lines.Add(QStringLiteral(" init_Pagebreak();"));
    Lines.Add(QStringLiteral(" init_Frame_Load();"));
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsInitPagebreak(TStringList& Lines, TLDVPageHTML& Pages)
{
    Lines.Add(QStringLiteral("function init_Pagebreak(){"));
    Lines.Add(QStringLiteral(" PageBreakVar.AttributContainer=\"dvsIdx\";"));
    Lines.Add(QStringLiteral(" PageBreakEvent.Init();"));
    // The collected calls come after PageBreakEvent.Init(), so they run on an initialised object.
    const TStringList& liste = Pages.Liste_PageBreak();
    for (int i = 0; i < liste.Count(); ++i)
        Lines.Add(QStringLiteral(" ") + liste[i]);
    Lines.Add(QStringLiteral("}"));
}

void GenJvsInitFrameLoad(TStringList& Lines)
{
    Lines.Add(QStringLiteral("function init_Frame_Load(){"));
    // A window that is not in a frame is its own parent, hence the comparison. The typeof test
    // leaves alone a parent that does not define the hook.
    Lines.Add(QStringLiteral(" if (parent && parent!=window && typeof parent.__init_frame_onload==\"function\")"));
    Lines.Add(QStringLiteral("  parent.__init_frame_onload(window);"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsResetPage(TStringList& Lines)
{
    Lines.Add(QStringLiteral("function ResetPage(LaForm){"));
    // The page number is read before the form is reset, then passed on as the text of the field.
    // The guards in init_page compare with ==, so "2" still matches page 2. Without a PAGENO
    // field, 0 is passed.
    Lines.Add(QStringLiteral(" var Page=LaForm.PAGENO?LaForm.PAGENO.value:0;"));
    Lines.Add(QStringLiteral(" LaForm.reset();"));
    Lines.Add(QStringLiteral(" init_page(Page);"));
    Lines.Add(QStringLiteral("}"));
}
