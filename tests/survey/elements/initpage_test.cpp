// The page initialisation function written for a whole document.
#include "documentelements.h"
#include "support/outilsexternes.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/initpage.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolrep.h"

namespace {

// Builds small survey documents, runs GenJvsInitPage on them and checks the script text it
// returns, then has node parse that text or a DOM run it. TInitPageEssai pairs a document with its
// page list: the constructor fills both, a test changes flags or lists, and Script() generates
// from whatever state they are in at that moment. The tests about question links build their own
// document and pages instead, because they need particular sources and destinations. In most tests
// the text checks come first and the node check last.
struct TInitPageEssai
{
    TLDVNode doc;
    TLDVPageHTML pages;

    // Questions on two pages; each page's image-map list holds one line.
    explicit TInitPageEssai(bool deploiement = true)
    {
        RegisterElementsPage();
        ConstruitPage(doc, "Q P");
        // Page numbers start at 1 while the list is indexed from 0, so GetItem(0) in the tests is
        // the page with NoPage 1.
        for (int n = 1; n <= 2; ++n) {
            auto page = std::make_unique<TDVPageHTML>();
            page->NoPage = n;
            page->ListeInit_CallRecalcul.Add(QStringLiteral("Recalcul(%1)").arg(n));
            page->ListeInit_Map.Add(QStringLiteral("init_Map(%1)").arg(n));
            // The list takes ownership and the local pointer is null afterwards; the tests reach
            // the page again through GetItem.
            pages.Add(std::move(page));
        }
        // The deployment flag of the pages and the usage mode of the document are set from the
        // same argument, so the two never disagree in a test.
        pages.IsADeployer = deploiement;
        doc.OptionDoc().ModDravenhol =
            deploiement ? TTypeModUtilisation::tmuDeploiement : TTypeModUtilisation::tmuApercuWeb;
    }

    // Each call fills a new list, so a second call does not add to the first. Lines are joined
    // with a newline, which lets an expected string containing \n prove that two lines follow each
    // other directly.
    QString Script()
    {
        TStringList l;
        GenJvsInitPage(l, &doc, pages);
        return l.ToQStringList().join(u'\n');
    }
};

} // namespace

TEST(InitPage, BlocksOnlyWhereNeeded)
{
    TInitPageEssai sans;
    // The two-page checks mean something only if an element really lies on page 2, so the test
    // stops here otherwise.
    ASSERT_EQ(sans.doc.GetObjetDV(2)->NoPage(), 2);
    const QString vide = sans.Script();
    // Nothing needs a block, though the pages' lists are filled.
    EXPECT_FALSE(vide.contains(QStringLiteral("LaPage=="))) << vide.toStdString();
    EXPECT_TRUE(vide.contains(QStringLiteral(" init_Frame_Load();\n return result")));
    // The fixture leaves IsDocSubmit as constructed; SUBOK must not appear in that state.
    EXPECT_FALSE(vide.contains(QStringLiteral("SUBOK")));

    TInitPageEssai rotation;
    rotation.pages.Rotation = true;
    // Only the first page receives a line here, yet with rotation on both pages are expected to
    // get a block, hence the count of 2 below.
    rotation.pages.GetItem(0)->ListeFctOnlyOrExclude.Add(QStringLiteral("ObjControleQuali[0]=1"));
    const QString script = rotation.Script();
    EXPECT_EQ(script.count(QStringLiteral("  if (LaPage==")), 2) << script.toStdString();
    // Every block ends with its image-map lines, the last one too.
    EXPECT_TRUE(script.contains(QStringLiteral("   init_Map(1)\n  }")));
    EXPECT_TRUE(script.contains(QStringLiteral("   init_Map(2)\n  }")));
    EXPECT_TRUE(script.contains(QStringLiteral("   ObjControleQuali[0]=1\n   ExecuteFctOnlyOrExclude()")));
    // Same rotation and same line as before, but in preview mode: the assignment stays in the
    // script and the call that executes it must be absent.
    TInitPageEssai apercu(false);
    apercu.pages.Rotation = true;
    apercu.pages.GetItem(0)->ListeFctOnlyOrExclude.Add(QStringLiteral("ObjControleQuali[0]=1"));
    const QString previsu = apercu.Script();
    EXPECT_TRUE(previsu.contains(QStringLiteral("ObjControleQuali[0]=1")));
    EXPECT_FALSE(previsu.contains(QStringLiteral("ExecuteFctOnlyOrExclude")));
    SKIP_SANS_OUTIL("node");
    // An empty string from ErreurNodeCheck means node accepted the script. All three variants are
    // parsed because each takes a different path through the generator.
    for (const QString& s : {vide, script, previsu})
        EXPECT_EQ(ErreurNodeCheck(s), QString());
}

// Runs init_page in a real form instead of reading the script text. The form starts with values
// that differ from the expected ones, so a field that is not reset shows up in the result.
TEST(InitPage, ResetsAndOneTimeSubmit)
{
    SKIP_SANS_OUTIL("node");
    // Builds a complete page around the generated script. The first argument becomes IsDocSubmit,
    // the second is the markup of the send button, the only part of the form that varies.
    auto page = [](bool unSeulEnvoi, const QString& bouton) -> QString {
        TInitPageEssai e;
        e.pages.IsDocSubmit = unSeulEnvoi;
        TStringList l;
        GenJvsInitPage(l, &e.doc, e.pages);
        // Goes into the same list because init_page ends by calling init_Frame_Load, which has to
        // be defined in the page for the run to succeed.
        GenJvsInitFrameLoad(l);
        // AutoFocus is defined as an empty function so that a call to it from the script cannot
        // fail in this reduced page.
        return QStringLiteral("<html><head><script>function AutoFocus(){}\n") +
               l.ToQStringList().join(u'\n') +
               QStringLiteral("</script></head><body><form name=\"MRLFLD\">"
                              "<input type=\"hidden\" name=\"GOTOPAGE\" value=\"4\">"
                              "<input type=\"hidden\" name=\"PARAM\" value=\"15\">"
                              "<input type=\"hidden\" name=\"NEWINDIV\" value=\"2\">"
                              "<input type=\"hidden\" name=\"SUBOK\" value=\"1\">") +
               bouton + QStringLiteral("</form></body></html>");
    };
    const QString champ = QStringLiteral("<input type=\"button\" name=\"SENDBTN\">");
    // Returns the three fields and the button state joined by bars. A button that is a form field
    // reports its disabled flag; a span is not a form field, so F.SENDBTN is undefined and the
    // visibility of the element with that id is read instead.
    const QString etat = QStringLiteral(
        "init_page(1);var F=document.MRLFLD;[F.GOTOPAGE.value,F.PARAM.value,F.NEWINDIV.value,"
        "F.SENDBTN?F.SENDBTN.disabled:document.getElementById('SENDBTN').style.visibility].join('|')");
    TResultatDom r = ExecuteDom(page(true, champ), etat);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // GOTOPAGE goes from 4 to 0, PARAM from 15 and NEWINDIV from 2 to empty, and the button ends
    // up disabled: "0", "", "", "true".
    EXPECT_EQ(r.result, QStringLiteral("0|||true"));
    // A span has no disabled state to rely on, so the one-time submit hides it.
    r = ExecuteDom(page(true, QStringLiteral("<span id=\"SENDBTN\">Envoyer</span>")), etat);
    EXPECT_EQ(r.result, QStringLiteral("0|||hidden"));
    // Without the one-time submit the fields are reset just the same, but the button stays usable.
    r = ExecuteDom(page(false, champ), etat);
    EXPECT_EQ(r.result, QStringLiteral("0|||false"));
}

TEST(InitPage, AnswerControlsAndLinkCalls)
{
    // One answer-control group on page 1, then two on page 2: one block per page.
    TInitPageEssai e;
    // These are element indexes, not page numbers: element 0 is on page 1 and element 2 on page 2.
    for (int element : {0, 2, 2}) {
        TControleRepItem* groupe = e.doc.LstControl().Add();
        groupe->ListObjetDV().Add(element);
    }
    e.doc.LstControl().Add(); // empty: passed over
    const QString script = e.Script();
    // The last two groups share a page. Opening a block for each group would give 2 here.
    EXPECT_EQ(script.count(QStringLiteral("  if (LaPage==2) {")), 1) << script.toStdString();
    EXPECT_EQ(script.count(QStringLiteral("  if (LaPage==1) {")), 1) << script.toStdString();
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}

TEST(InitPage, MultipleAnswerSourceCallsPerAnswer)
{
    RegisterElementsPage();
    TLDVNode doc;
    ConstruitPage(doc, "C Q");
    TObjetDV* source = doc.GetObjetDV(0);
    auto* quali = dynamic_cast<IQuestionQuali*>(source);
    ASSERT_TRUE(quali);
    TLLiaisonQuest* liste = doc.OptionDoc().ListPageLiaison().Add();
    liste->Nopage = 1;
    TLiaisonQuestItem* lien = liste->Add();
    lien->SetNoPage(1);
    // A link names both its ends by question number, not by position. In the expected verif_Q
    // names the first number is that question number and the second is the position of the source
    // in the document.
    lien->SetIndexSrce(source->NoVulQuestion());
    lien->SetIndexDest(doc.GetObjetDV(1)->NoVulQuestion());
    lien->SetLiaison(TTypeLiaison::tlAutoriser);
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    TStringList l;
    GenJvsInitPage(l, &doc, pages);
    const QString script = l.ToQStringList().join(u'\n');
    const int q = source->NoVulQuestion();
    // A single-answer source: one call without the array.
    EXPECT_TRUE(script.contains(QStringLiteral("verif_Q%1_0(LaForm,null)").arg(q))) << script.toStdString();

    // Several answers allowed: one call per answer but the last child, each
    // with the array of the answer fields.
    dynamic_cast<TDVQuali*>(source)->SetRepQuali(TTypeRepQuali::tqIllimite);
    for (int i = 0; i < 3; ++i)
        source->InsertChild(i, CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    // A new list keeps the single-answer call generated above out of the count made below.
    TStringList m;
    GenJvsInitPage(m, &doc, pages);
    const QString plusieurs = m.ToQStringList().join(u'\n');
    const QString nom = source->NameHTML();
    const QString tableau = QStringLiteral("new Array(LaForm.%1R1,LaForm.%1R2)").arg(nom);
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(plusieurs.contains(
            QStringLiteral("verif_Q%1_0(LaForm,%2, LaForm.Q%1R%3,LaForm.Q%1)").arg(q).arg(tableau).arg(n)))
            << plusieurs.toStdString();
    // Three children give calls for answers 1 and 2 only. The exact count also rules out a
    // remaining call with null in place of the array.
    EXPECT_EQ(plusieurs.count(QStringLiteral("verif_Q")), 2);
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(plusieurs), QString());
}

namespace {

// A choice question of several answers whose field name cannot be made once
// `Panne` is set.
class TQualiEnPanne : public TDVQuali
{
public:
    DECLARE_CLASS_NAME(TQualiEnPanne, TDVQuali)
    using TDVQuali::TDVQuali;
    QString GetNameHTML() const override
    {
        // The flag is read at each call, so the document can be built and numbered with a working
        // name and the failure starts only when the test asks for it.
        if (Panne)
            throw Exception(QStringLiteral("nom de champ impossible"));
        return TDVQuali::GetNameHTML();
    }
    bool Panne = false;
};

} // namespace

// An exception thrown while one question's call is being written must not escape GenJvsInitPage,
// nor cost the other questions their calls or the block its closing brace.
TEST(InitPage, AFaultyElementLeavesTheBlockWhole)
{
    RegisterElementsPage();
    RegisterObjetDV<TQualiEnPanne>();
    TLDVNode doc;
    for (const char* classe : {"TQuestionPage", "TQualiEnPanne", "TQuestionPage", "TQuestionEssai"})
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe)));
    auto* panne = ElementA<TQualiEnPanne>(doc, 1);
    // With several answers the call lists the answer fields by name, which leads the generator to
    // the name that fails.
    panne->SetRepQuali(TTypeRepQuali::tqIllimite);
    for (int i = 0; i < 3; ++i)
        panne->InsertChild(i, CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
    // Each of the three questions is the source of a link of page 1.
    TLLiaisonQuest* liste = doc.OptionDoc().ListPageLiaison().Add();
    liste->Nopage = 1;
    // The pairs are element indexes. The faulty question 1 is the middle source, so one link is
    // handled before it and one after it.
    for (const auto& [source, destination] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{2, 0}}) {
        TLiaisonQuestItem* lien = liste->Add();
        lien->SetNoPage(1);
        lien->SetIndexSrce(doc.GetObjetDV(source)->NoVulQuestion());
        lien->SetIndexDest(doc.GetObjetDV(destination)->NoVulQuestion());
        lien->SetLiaison(TTypeLiaison::tlAutoriser);
    }
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    pages.GetItem(0)->NoPage = 1;
    pages.GetItem(0)->ListeInit_Map.Add(QStringLiteral("init_Map(1)"));
    // Set last, once the links and pages are in place, so that only the generation meets the
    // failure.
    panne->Panne = true;
    TStringList l;
    GenJvsInitPage(l, &doc, pages);
    const QString script = l.ToQStringList().join(u'\n');
    // The questions before and after the faulty one keep their calls, in
    // the one block of the page, which still ends with its own lines.
    const int q1 = doc.GetObjetDV(0)->NoVulQuestion();
    const int q3 = doc.GetObjetDV(2)->NoVulQuestion();
    const int i3 = doc.IndexOfDVObjet(doc.GetObjetDV(2));
    EXPECT_EQ(script.count(QStringLiteral("  if (LaPage==1) {")), 1) << script.toStdString();
    // indexOf gives -1 for missing text, so avant >= 0 together with the rising order proves that
    // all three pieces are present and in sequence.
    const qsizetype avant = script.indexOf(QStringLiteral("verif_Q%1_0(LaForm,null)").arg(q1));
    const qsizetype apres = script.indexOf(QStringLiteral("verif_Q%1_%2(LaForm,null)").arg(q3).arg(i3));
    const qsizetype fin = script.indexOf(QStringLiteral("   init_Map(1)\n  }"));
    EXPECT_TRUE(avant >= 0 && apres > avant && fin > apres) << script.toStdString();
    // The faulty question must leave nothing behind, not even the start of a call.
    EXPECT_FALSE(script.contains(QStringLiteral("verif_Q%1_").arg(panne->NoVulQuestion())));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}
