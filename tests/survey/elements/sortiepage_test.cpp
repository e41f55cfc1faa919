// What the page elements write into generated pages: the shared markup
// routines, the navigation functions, and the page output of page breaks
// and repeated sub-questionnaires.
#include "base/tlist2int.h"
#include "documentelements.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlboutondvs.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/scriptsnavigation.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstquest.h"
#include "survey/scripts/stylespage.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The page-save element comes with a later library; the page set knows it
// by its class name.
class TDVSavePage : public TQuestionEssai
{
public:
    // Gives the class the name under which the registry creates it; the tests below ask for
    // "TDVSavePage" by that text.
    DECLARE_CLASS_NAME(TDVSavePage, TQuestionEssai)
    using TQuestionEssai::TQuestionEssai;
};

// Shared ground for the page output tests: a page set of the wanted size and a direct call of one
// element's GetHTML2, without walking the whole document.
class SortiePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration comes before any document is built, since elements are created from their
        // class names.
        RegisterElementsPage();
        RegisterObjetDV<TDVSavePage>();
    }

    // A page set holding `n` pages numbered from 1.
    static std::unique_ptr<TLDVPageHTML> Pages(int n)
    {
        auto pages = std::make_unique<TLDVPageHTML>();
        for (int i = 0; i < n; ++i) {
            pages->Add(std::make_unique<TDVPageHTML>());
            // Items count from 0 and pages from 1: item 0 is page 1. The tests pass the item index
            // to GetHTML2 but expect the page number in the fields.
            pages->GetItem(i)->NoPage = i + 1;
        }
        return pages;
    }

    static int GetHTML2(TObjetDV& element, TLDVPageHTML& pages, int page)
    {
        // GetHTML2 takes the index by reference and may move it on over the elements it wrote.
        // Here it is a local copy, so the move is lost and one call writes one element, with
        // whatever that element writes itself.
        int index = element.AbsoluteIndex();
        // An element outside any document gets a null owner; otherwise the document interface is
        // cast across to TObject.
        return element.GetHTML2(element.DocumentDV() ? dynamic_cast<TObject*>(element.DocumentDV()) : nullptr,
                                &pages, page, nullptr, nullptr, false, index);
    }
};

QString Texte(const TStringList& l)
{
    // One line per entry, joined by a line feed, which is why some expected texts hold "\n"
    // between two cells.
    return l.ToQStringList().join(u'\n');
}

// A page holding the form's fields and a script; SubmitForm counts.
QString PageNavigation(const QString& script)
{
    // The script stands after the form, so calls at its top level already find document.MRLFLD.
    // SSQTO starts at "x" and CharsLeft at -1, values that show whether a function really wrote to
    // them.
    return QStringLiteral(
               "<form name=\"MRLFLD\"><input name=\"PARAM\" value=\"0\"><input name=\"GOTOPAGE\" value=\"0\">"
               "<input name=\"SSQTO\" value=\"x\"><input name=\"LANGUE\" value=\"\">"
               "<input name=\"DECLNG\" value=\"0\"><input name=\"Q1\" value=\"abcdefghijkl\">"
               "<input name=\"Q2\" value=\"abcde\"></form><script>\n"
               "var submits = 0; var CharsLeft = -1;\n"
               "function SubmitForm(f) { submits++; }\n%1\n</script>")
        .arg(script);
}

} // namespace

// ---- markup routines ---------------------------------------------------------

TEST_F(SortiePage, RelativePaths)
{
    // The cases cover climbing one folder, the current folder, an absolute path that ignores the
    // base, and a base that already ends in a backslash, where "img/x.gif" must give neither a
    // double separator nor a forward slash. A bare "x" comes back unchanged.
    const struct
    {
        const char *base, *relatif, *attendu;
    } cas[] = {
        {"C:\\a\\b", "..\\img\\x.gif", "C:\\a\\img\\x.gif"},
        {"C:\\a\\b", ".\\x.gif", "C:\\a\\b\\x.gif"},
        {"C:\\a\\b", "D:\\y.gif", "D:\\y.gif"},
        {"C:\\a\\b\\", "img/x.gif", "C:\\a\\b\\img\\x.gif"},
        {"C:\\a\\b", "x", "x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.relatif);
        EXPECT_EQ(ResoutCheminRelatif(QString::fromUtf8(c.base), QString::fromUtf8(c.relatif)).toStdString(),
                  c.attendu);
    }
    EXPECT_EQ(InsereAvantExtension(QStringLiteral("page.htm"), QStringLiteral("_3")),
              QStringLiteral("page_3.htm"));
    EXPECT_EQ(RetireDelimiteurs(QStringLiteral("\"a\""), u'"'), QStringLiteral("a"));
    // A delimiter at one end only is left in place; both ends are needed for the pair to go.
    EXPECT_EQ(RetireDelimiteurs(QStringLiteral("\"a"), u'"'), QStringLiteral("\"a"));
    TStringList l;
    // The empty piece between two separators is kept, but a final separator adds none: "a;;b;"
    // gives three pieces, not four.
    DecoupeTexte(QStringLiteral("a;;b;"), l, u';');
    EXPECT_EQ(l.ToQStringList(), (QStringList{"a", "", "b"}));
    // The entry must contain the text, not the reverse: "b" does not answer for "bc", nor does the
    // empty entry, which any text contains. Case is ignored, so "B" finds entry 2.
    EXPECT_EQ(IndexOfTexteContenu(QStringLiteral("bc"), l), -1);
    EXPECT_EQ(IndexOfTexteContenu(QStringLiteral("B"), l), 2);
}

TEST_F(SortiePage, TableCells)
{
    TLDVNode doc;
    // The letters become elements in order: 0 opens the table, 1 is the question inside, 2 closes
    // it and 3 is a question outside.
    ConstruitPage(doc, "T( Q )T Q");
    auto* tableau = ElementA<TDVDebTableau>(doc, 0);
    TStringList params;
    params.Add(QStringLiteral("ID=\"gardé\""));
    // An identifier already filled in is kept; only the empty ID="" below is completed.
    MetIDCelluleTableau(params, 2, 3, *tableau);
    EXPECT_EQ(params[0], QStringLiteral("ID=\"gardé\""));
    params.Clear();
    params.Add(QStringLiteral("ID=\"\""));
    MetIDCelluleTableau(params, 2, 3, *tableau);
    // The table's own index comes first, 0 here, then the two numbers in the order given, so cells
    // of two tables on one page cannot share an identifier.
    EXPECT_EQ(params[0], QStringLiteral("ID=\"CellTab_0_2_3\""));

    int index = -1;
    EXPECT_TRUE(ChercheDebTableauParent(*doc.GetObjetDV(1), index));
    EXPECT_EQ(index, 0);
    index = -1;
    // Without a parent table the index is left as it was, so the caller must look at the returned
    // value and not at the index.
    EXPECT_FALSE(ChercheDebTableauParent(*doc.GetObjetDV(3), index));
    EXPECT_EQ(index, -1);
}

TEST_F(SortiePage, ConditionalRowIsAValidScript)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q");
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    // The first question decides and the second is shown or hidden: the condition reads "show
    // question 2 when the answer is 1".
    condition->SetObjIndexSrce(doc.GetObjetDV(0));
    condition->SetObjIndexDest(doc.GetObjetDV(1));
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    conditions.Add(std::move(condition));

    TStringList l;
    l.Add(QStringLiteral("<TR>"));
    // Apostrophes and double quotes together, because the rows end up inside JavaScript strings
    // and either sort could close the string early.
    l.Add(QStringLiteral("<TD>Quel est l'âge de \"l'aîné\" ?</TD>"));
    l.Add(QStringLiteral("</TR>"));
    EncadreAffichageConditionnelJvs(l, 0, 2, 2, &doc);
    ASSERT_EQ(l.Count(), 7);
    EXPECT_EQ(l[0], QStringLiteral("<SCRIPT>"));
    EXPECT_EQ(l[1], QStringLiteral("if (document.MRLFLD.TESTQ2.value==\"1\") {"));
    EXPECT_EQ(l[6], QStringLiteral("</SCRIPT>"));
    QStringList script = l.ToQStringList().mid(1, 5);
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script.join(u'\n')), QString());

    // One line, or a question without condition, stays as it is.
    TStringList seule;
    seule.Add(QStringLiteral("<TR></TR>"));
    EncadreAffichageConditionnelJvs(seule, 0, 0, 2, &doc);
    TStringList sansCondition;
    sansCondition.Add(QStringLiteral("<TR>"));
    sansCondition.Add(QStringLiteral("</TR>"));
    // Question 1 is the source of the condition, not its target, so its two lines are left without
    // a script.
    EncadreAffichageConditionnelJvs(sansCondition, 0, 1, 1, &doc);
    EXPECT_EQ(seule.Count(), 1);
    EXPECT_EQ(sansCondition.Count(), 2);
}

TEST_F(SortiePage, DefaultStyleBlockOrder)
{
    TStringList l;
    GenStyleCSSDefaut(l);
    const QString texte = Texte(l);
    const char* groupes[] = {".TextMulti",        ".TextRight",   ".TextCenter", ".TextJustify",
                             ".StyleHint",        ".zonecalque",  ".cssLoading", ".tagCloudCSS",
                             ".forceclear:after", ".marlNoSelect"};
    // Starting at -1 makes a missing group fail too: indexOf then returns -1, which is not greater
    // than any earlier position.
    qsizetype avant = -1;
    for (const char* g : groupes) {
        SCOPED_TRACE(g);
        const qsizetype p = texte.indexOf(QLatin1String(g));
        EXPECT_GT(p, avant);
        avant = p;
    }
    // The rules sit inside an HTML comment opened right after the style tag, so these two lines
    // must stay first and in this order.
    EXPECT_EQ(l[0], QStringLiteral("<style type=\"text/css\">"));
    EXPECT_EQ(l[1], QStringLiteral("<!--"));
}

TEST_F(SortiePage, ScoreLines)
{
    TScoreQuali q;
    q.NoQuest = 12;
    q.UneSeule = false;
    // Scores are held by answer, from the first one on. The total of 10 in the first cases below
    // is 2 + 5 + 3, the answer without score adding nothing.
    q.ScoresReponses = {2, 5, 0, 3};
    // The third answer has no score: it has no token.
    q.SansScore = {false, false, true, false};
    // Answers are numbered from 1 in the tokens. The third one becomes null in the array rather
    // than being left out, so that the fourth keeps its place.
    auto jeton = [](int r, double s) { return EncodeJetonScore(12, r, s); };
    // The answers read from the question's fields by the page's reader,
    // whatever they are, combined by the mode's one reading.
    const QString lecture =
        QStringLiteral("tmp = scoresrep(\"Q12\",false,false,[\"%1\",\"%2\",null,\"%3\"],12)")
            .arg(jeton(1, 2), jeton(2, 5), jeton(4, 3));
    const struct
    {
        TModeScoreQuali mode;
        double totalMax;
        const char* combine;
    } cas[] = {
        {TModeScoreQuali::tsSomme, 10, "T = T + FmScoreMode(tmp,0,10)"},
        {TModeScoreQuali::tsMoy, 10, "T = T + FmScoreMode(tmp,1,10)"},
        {TModeScoreQuali::tsHigh, 10, "T = T + FmScoreMode(tmp,2,10)"},
        {TModeScoreQuali::tsLow, 10, "T = T + FmScoreMode(tmp,3,10)"},
        // All or nothing: the largest total as the number it is.
        {TModeScoreQuali::tsRepManq, 7.5, "T = T + FmScoreMode(tmp,4,7.5)"},
        {TModeScoreQuali::tsBadRep, 7.5, "T = T + FmScoreMode(tmp,5,7.5)"},
    };
    // One question serves all the cases and just its mode and total change. The reading line must
    // therefore stay the same while the second argument of FmScoreMode runs from 0 to 5.
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        q.Mode = c.mode;
        q.TotalMax = c.totalMax;
        TStringList l;
        GenJvsScoreQuestion(l, q, QStringLiteral("T"));
        EXPECT_EQ(l.ToQStringList(), (QStringList{lecture, QString::fromLatin1(c.combine)}));
    }
    // One answer: the first answer its fields hold, under the question's
    // own name.
    TScoreQuali une;
    // Neither UneSeule, SansScore, Mode nor TotalMax is set, so the expected lines also fix the
    // defaults: a single answer, a token for both scores, mode 0 and total 0. Without a Nom, as
    // above, the field is called "Q" and the number.
    une.NoQuest = 3;
    une.Nom = QStringLiteral("Couleur");
    une.ScoresReponses = {1, 4};
    TStringList l;
    GenJvsScoreQuestion(l, une, QStringLiteral("T"));
    EXPECT_EQ(l.ToQStringList(),
              (QStringList{QStringLiteral("tmp = scoresrep(\"Couleur\",false,true,[\"%1\",\"%2\"],3)")
                               .arg(EncodeJetonScore(3, 1, 1), EncodeJetonScore(3, 2, 4)),
                           QStringLiteral("T = T + FmScoreMode(tmp,0,0)")}));
    // The token keeps the three numbers apart and hides them.
    EXPECT_NE(EncodeJetonScore(1, 23, 4), EncodeJetonScore(12, 3, 4));
    EXPECT_FALSE(EncodeJetonScore(12, 3, 4).contains(u'1'));
}

TEST_F(SortiePage, HeadBannerEndsWithinTheDay)
{
    SKIP_SANS_OUTIL("node");
    // The banner script calls these two functions, which other scripts of the page normally bring.
    // Fixed answers make the result depend on the themes and the clock alone.
    const QString stubs = QStringLiteral("function getCookie(n) { return n == 'Tk' ? '0' : ''; }\n"
                                         "function readPartTheme(k) { return '1'; }\n");
    TStringList sansTheme;
    // An empty list of themes means no questions and no time needed, so the start and end times
    // must be equal.
    GenJvsChargementTete(sansTheme, TList2Int());
    EXPECT_EQ(ErreurNodeCheck(Texte(sansTheme)), QString());
    // The banner's div also holds the script, and textContent returns its source as well. The
    // patterns therefore ask for digits straight after each label. The result is three parts:
    // whether start equals end, the end time, and the number of questions.
    const QString extrait =
        QStringLiteral("(function(){var t=document.getElementById('b').textContent;"
                       "var d=/début : (\\d\\d:\\d\\d)/.exec(t)[1], f=/fin : (\\d\\d:\\d\\d)/.exec(t)[1];"
                       "var n=/questions : (\\d+)/.exec(t)[1]; return [d==f, f, n].join('|');})()");
    const QString page = QStringLiteral("<div id=\"b\"><script>%1%2\nChargementTete();</script></div>");
    // Both texts are passed in one arg() call, which fills %1 and %2 in a single pass; a percent
    // sign followed by a digit inside a script is then not taken for a place to fill.
    TResultatDom r = ExecuteDom(page.arg(stubs, Texte(sansTheme)), extrait);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_TRUE(r.result.startsWith(QStringLiteral("true|"))) << r.result.toStdString();
    EXPECT_TRUE(r.result.endsWith(QStringLiteral("|0"))) << r.result.toStdString();

    // 1000 questions of a minute each from mid-morning end the next day.
    TList2Int themes;
    // 1000 times 60 seconds is 16 h 40 min. A start at 10:00 ends at 02:40, and the hour shown
    // must be 02, not 26. The clock is the real one, so midnight is passed when the test runs
    // after 07:20.
    themes.Add(1000, 60);
    TStringList long_;
    GenJvsChargementTete(long_, themes);
    r = ExecuteDom(page.arg(stubs, Texte(long_)), extrait);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QString fin = r.result.section(u'|', 1, 1);
    EXPECT_LT(fin.left(2).toInt(), 24) << fin.toStdString();
    EXPECT_TRUE(r.result.endsWith(QStringLiteral("|1000")));
}

// ---- navigation functions -------------------------------------------------------

TEST_F(SortiePage, NavigationScriptsCompile)
{
    SKIP_SANS_OUTIL("node");
    // Both forms are compiled, as leaving out the submission changes the bodies and could leave
    // one of them unbalanced.
    for (bool sansSubmit : {false, true}) {
        SCOPED_TRACE(sansSubmit);
        TStringList l;
        GenJvsCompter(l);
        GenJvsChangeLangueFormulaire(l, sansSubmit);
        GenJvsGotoPage(l, sansSubmit);
        // The braces give the loop one function pointer type, so the emitters listed here must all
        // keep the same signature: a list and the flag.
        for (auto emetteur :
             {GenJvsAbandonner, GenJvsEffacer, GenJvsPrecedent, GenJvsRecalculer, GenJvsSommaire,
              GenJvsSuivant, GenJvsSuspendre, GenJvsValider, GenJvsImprimerPDF})
            emetteur(l, sansSubmit);
        // Everything is checked as a single text, the way the functions stand together in a page.
        EXPECT_EQ(ErreurNodeCheck(Texte(l)), QString());
    }
}

TEST_F(SortiePage, NavigationInThePage)
{
    SKIP_SANS_OUTIL("node");
    TStringList l;
    GenJvsCompter(l);
    GenJvsGotoPage(l, false);
    const QString lecture =
        QStringLiteral("[document.MRLFLD.GOTOPAGE.value, document.MRLFLD.SSQTO.value, submits]"
                       ".join('|')");
    // The target is written as "page;flag". SSQTO goes from "x" to empty, which drops any earlier
    // sub-questionnaire target, and the form is sent once.
    TResultatDom r = ExecuteDom(PageNavigation(Texte(l) + QStringLiteral("\ngotopage(4,true);")), lecture);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("4;true||1"));
    // A third argument is added after another semicolon; without it nothing is appended, as the
    // case above shows.
    r = ExecuteDom(PageNavigation(Texte(l) + QStringLiteral("\ngotopage(4,true,7);")), lecture);
    EXPECT_EQ(r.result, QStringLiteral("4;true;7||1"));

    // Q1 has 12 characters and is cut to the limit of 10. Q2 has five, stays whole and leaves
    // CharsLeft at 10 - 5 = 5.
    r = ExecuteDom(
        PageNavigation(Texte(l) + QStringLiteral("\nCompter(document.MRLFLD.Q1, 10);"
                                                 "var a = CharsLeft;"
                                                 "Compter(document.MRLFLD.Q2, 10);")),
        QStringLiteral("[document.MRLFLD.Q1.value, a, document.MRLFLD.Q2.value, CharsLeft].join('|')"));
    EXPECT_EQ(r.result, QStringLiteral("abcdefghij|10|abcde|5"));

    const QString etat =
        QStringLiteral("[document.MRLFLD.PARAM.value, document.MRLFLD.GOTOPAGE.value, submits].join('|')");
    for (bool sansSubmit : {false, true}) {
        SCOPED_TRACE(sansSubmit);
        TStringList s;
        // gotopage keeps its submission in both rounds, so a missing submission below comes from
        // the function under test.
        GenJvsGotoPage(s, false);
        GenJvsSuivant(s, sansSubmit);
        GenJvsImprimerPDF(s, sansSubmit);
        r = ExecuteDom(PageNavigation(Texte(s) + QStringLiteral("\n_suivant();")), etat);
        // The action code goes into PARAM in both forms; the flag removes nothing but the sending.
        EXPECT_EQ(r.result, sansSubmit ? QStringLiteral("6|0|0") : QStringLiteral("6|0|1"));
        r = ExecuteDom(PageNavigation(Texte(s) + QStringLiteral("\n_imprimerPDF(3);")), etat);
        // Here the flag removes the whole effect, unlike _suivant: PARAM and GOTOPAGE keep their
        // zeros. With submission, the code and the page are set and the form is sent once, not
        // twice.
        EXPECT_EQ(r.result, sansSubmit ? QStringLiteral("0|0|0") : QStringLiteral("18|3;true|1"));
    }
}

TEST_F(SortiePage, NavigationFollowsTheDocumentOptions)
{
    // The emitters are found by name in a registry, which has to be filled before
    // AppelleEmetteurPage can return true.
    EnregistreEmetteursPages();
    const char* ordre[] = {"GenJvsCompter",    "GenJvsChangeLangueFormulaire",
                           "GenJvsGotoPage",   "GenJvsAbandonner",
                           "GenJvsEffacer",    "GenJvsPrecedent",
                           "GenJvsRecalculer", "GenJvsSommaire",
                           "GenJvsSuivant",    "GenJvsSuspendre",
                           "GenJvsValider",    "GenJvsImprimerPDF"};
    // The document's options choose what the same twelve calls write. On a server they give 13
    // functions, which send the form when deployed but not in preview; by e-mail one function is
    // left, and _suivant is not there.
    const struct
    {
        TTypeExploitation exploit;
        TTypeModUtilisation mode;
        int fonctions;
        bool submit;
    } cas[] = {
        {TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement, 13, true},
        {TTypeExploitation::teCGI, TTypeModUtilisation::tmuApercuWeb, 13, false},
        {TTypeExploitation::teEMail, TTypeModUtilisation::tmuDeploiement, 1, false},
    };
    for (const auto& c : cas) {
        // Puts the pair of options into one number for the failure message.
        SCOPED_TRACE(static_cast<int>(c.exploit) * 100 + static_cast<int>(c.mode));
        TLDVNode doc;
        doc.OptionDoc().SetParamExploit(c.exploit);
        doc.OptionDoc().ModDravenhol = c.mode;
        TLDVPageHTML pages;
        TStringList l;
        // The twelve emitters write to the same list through this context, so the count below is
        // that of the whole script.
        TContexteEmetteur contexte{doc, pages, l};
        for (const char* nom : ordre)
            EXPECT_TRUE(AppelleEmetteurPage(QLatin1String(nom), contexte)) << nom;
        const QString texte = Texte(l);
        EXPECT_EQ(static_cast<int>(texte.count(QStringLiteral("function "))), c.fonctions);
        const qsizetype suivant = texte.indexOf(QStringLiteral("function _suivant()"));
        // Looks for SubmitForm between the start of _suivant and the next closing brace. A missing
        // function gives false, which is what the e-mail case expects. A block inside the function
        // before the call would end the search too soon.
        EXPECT_EQ(suivant >= 0 && texte.indexOf(QStringLiteral("SubmitForm"), suivant) >= 0 &&
                      texte.indexOf(QStringLiteral("SubmitForm"), suivant) < texte.indexOf(u'}', suivant),
                  c.submit);
    }
}

// ---- page breaks ------------------------------------------------------------

TEST_F(SortiePage, DisabledPageBreakWritesNothing)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q");
    auto* saut = ElementA<TDVSautDePage>(doc, 1);
    // The break still stands in the document at index 1; disabled, it must add neither buttons nor
    // hidden fields to the page it would have closed.
    saut->SetEnabled(false);
    auto pages = Pages(2);
    GetHTML2(*saut, *pages, 0);
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML.Count(), 0);
    EXPECT_EQ(pages->GetItem(0)->TSLHiddenName.Count(), 0);
}

TEST_F(SortiePage, PageBreakFieldsAndSavePage)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q P Q");
    // The first question is replaced by the page-save element, created by name. Maj() then brings
    // the document up to date before any question number is read from it.
    doc.SetObjetDV(0, CreeElementPage(doc, QStringLiteral("TDVSavePage")));
    doc.Maj();
    auto* saut = ElementA<TDVSautDePage>(doc, 1);
    saut->UseQuestionSauvePage = true;
    saut->QuestionSauvePage = doc.GetObjetDV(2)->NoVulQuestion();
    auto pages = Pages(3);
    pages->SetSavePage(doc.GetObjetDV(0));
    // Asserted because the first hidden field checked below exists only when the page set has
    // accepted the element.
    ASSERT_NE(pages->SavePage(), nullptr);
    GetHTML2(*saut, *pages, 0);
    const TDVPageHTML& page = *pages->GetItem(0);
    // The order is fixed: the page-save field first, then the common fields from QDISABLED on, and
    // NUMPAGE last. An added or removed field changes both the count and the last index.
    ASSERT_EQ(page.TSLHiddenName.Count(), 13);
    EXPECT_EQ(
        page.TSLHiddenName[0],
        QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"%1\" VALUE=\"1\">").arg(doc.GetObjetDV(0)->GetNameHTML()));
    EXPECT_EQ(page.TSLHiddenName[1], QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"QDISABLED\" VALUE=\"0\">"));
    EXPECT_EQ(page.TSLHiddenName[12], QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"1\">"));
    EXPECT_TRUE(page.IsSaveNumPageDansQuest);
    // The receiving question is on page 2: its field travels with page 1.
    const QString corps = Texte(page.CorpsHTML);
    EXPECT_TRUE(corps.contains(
        QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"Q%1\" VALUE=\"\">").arg(saut->QuestionSauvePage)))
        << corps;
    EXPECT_TRUE(corps.contains(QStringLiteral("SENDBTN"))) << corps;

    // On its own page the question needs no extra field.
    saut->QuestionSauvePage = doc.GetObjetDV(0)->NoVulQuestion();
    // Element 0 is on the page this break closes. Its own input already carries the name, and a
    // second, empty one would send two values for the same question.
    TStringList l;
    saut->GetHTML(nullptr, l, false);
    EXPECT_FALSE(Texte(l).contains(QStringLiteral("VALUE=\"\">")));
}

TEST_F(SortiePage, PaperEditionPageBreakParagraph)
{
    TLDVNode doc;
    // Seventeen questions put the break at index 17, the number found in the paragraph's
    // identifier.
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q P Q");
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuEditionImpressionPapier;
    auto* saut = ElementA<TDVSautDePage>(doc, 17);
    for (bool actif : {true, false}) {
        SCOPED_TRACE(actif);
        // Hides or shows what precedes the break on its page. Not every element can be hidden,
        // hence the cast and its test.
        for (TObjetDV* o : saut->GetListeElementsPage())
            if (auto* base = dynamic_cast<TObjetDVBase*>(o))
                base->SetVoirHTML(actif);
        auto pages = Pages(2);
        GetHTML2(*saut, *pages, 0);
        const TDVPageHTML& page = *pages->GetItem(0);
        EXPECT_TRUE(
            Texte(page.CorpsHTML)
                .contains(QStringLiteral("<p id=\"pagebreak17\" style=\"page-break-before:always\"></p>")));
        // The paragraph is written in both cases, but the start-up call that uses it is listed
        // only when the page shows something.
        EXPECT_EQ(page.Liste_PageBreak().Count(), actif ? 1 : 0);
        if (actif) {
            EXPECT_EQ(page.Liste_PageBreak()[0],
                      QStringLiteral("CreatePageBreak(\"pagebreak\",false,\"pagebreak17\");"));
        }
        // Paper pages carry no form fields.
        EXPECT_EQ(page.TSLHiddenName.Count(), 0);
    }
}

// ---- repeated sub-questionnaire -----------------------------------------------------

TEST_F(SortiePage, SubQuestionnairePages)
{
    TLDVNode doc;
    // Elements 0 and 1 are on page 1 and element 2 on page 2. The block opens at index 3 with its
    // list on page 3, its questions take pages 4 and 5, and the question after it is on page 6.
    ConstruitPage(doc, "Q P Q S( Q P Q )S Q");
    auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 3);
    ASSERT_EQ(debut->NoPage(), 3);
    // Chooses the question whose answer gets a column in the list; its label, with quotes, becomes
    // that column's heading.
    debut->ListeAfficheQuest().Add()->NoQuest = doc.GetObjetDV(4)->NoVulQuestion();
    doc.GetObjetDV(4)->MajTexte(QStringLiteral("Âge \"révolu\""));
    auto pages = Pages(2);
    // One call does two things: it closes page 2, where it is written, and adds a third page to
    // the set for the list of respondents.
    GetHTML2(*debut, *pages, 1);

    const TDVPageHTML& avant = *pages->GetItem(1);
    const QString champsAvant = Texte(avant.TSLHiddenName);
    EXPECT_TRUE(champsAvant.contains(QStringLiteral("NAME=\"PAGENO\" VALUE=\"2\"")));
    EXPECT_TRUE(champsAvant.contains(QStringLiteral("NAME=\"NUMPAGE\" VALUE=\"2\"")));
    EXPECT_TRUE(Texte(avant.CorpsHTML).contains(QStringLiteral("javascript:_precedent()")))
        << Texte(avant.CorpsHTML);

    // Asserted before item 2 is read, since the set was made with two pages and the element must
    // have added the third.
    ASSERT_EQ(pages->Count(), 3);
    const TDVPageHTML& liste = *pages->GetItem(2);
    const QStringList champs = liste.TSLHiddenName.ToQStringList();
    ASSERT_GE(champs.size(), 3);
    // 6 is the first page after the block, where the respondent goes on once the list is complete.
    // The button checked below leads to the same page.
    EXPECT_EQ(champs[0], QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQUESTPG\" VALUE=\"6\">"));
    EXPECT_EQ(champs[1], QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQTO\" VALUE=\"\">"));
    EXPECT_EQ(champs[2], QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"));
    EXPECT_EQ(champs.last(), QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"3\">"));
    const QString corps = Texte(liste.CorpsHTML);
    // The mark carries the number following the block's own question number, and the index of the
    // opening element, 3.
    EXPECT_TRUE(
        corps.contains(QStringLiteral("<#SUMMARYSUB(%1) idxdvs=\"3\">").arg(debut->NoVulQuestion() + 1)))
        << corps;
    // Past the block on "Suivant"; one column per listed question and per
    // control; labels made safe.
    EXPECT_TRUE(corps.contains(QStringLiteral("gotopage(6,'true')"))) << corps;
    EXPECT_TRUE(corps.contains(QStringLiteral("<TD>Âge &quot;révolu&quot;</TD>"))) << corps;
    // One empty mark for the single listed question, then the add, modify and delete controls, in
    // that order and on lines of their own.
    EXPECT_TRUE(
        corps.contains(QStringLiteral("<TD>[]</TD>\n<TD><NEWINDIV>Ajouter</TD>\n<TD>[MODINDIV]Modifier</TD>\n"
                                      "<TD>[DELINDIV]Supprimer</TD>")))
        << corps;

    // The end closes the block's last page.
    auto* fin = ElementA<TDVFinSousQuestionnaireV2>(doc, 7);
    // A separate set of five pages, because the end is written on page 5, item 4, without the
    // pages before it having been produced.
    auto pagesFin = Pages(5);
    GetHTML2(*fin, *pagesFin, 4);
    const QStringList champsFin = pagesFin->GetItem(4)->TSLHiddenName.ToQStringList();
    // The field that ties the page to its block comes first and NUMPAGE last, so the common fields
    // stand between them.
    EXPECT_EQ(champsFin.value(0), QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"SSQUEST\" VALUE=\"3\">"));
    EXPECT_EQ(champsFin.last(), QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"5\">"));
}

TEST_F(SortiePage, SubQuestionnaireWithoutEnd)
{
    TLDVNode doc;
    // The block is opened and not closed, as in a questionnaire still being written.
    ConstruitPage(doc, "Q P Q S( Q");
    auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 3);
    auto pages = Pages(2);
    GetHTML2(*debut, *pages, 1);
    ASSERT_EQ(pages->Count(), 3);
    // With no end there is no page after the block, and -1 says so. The list page is still added,
    // and its button checks the block at index 3 instead of going to a page.
    EXPECT_EQ(pages->GetItem(2)->TSLHiddenName[0],
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQUESTPG\" VALUE=\"-1\">"));
    EXPECT_TRUE(Texte(pages->GetItem(2)->CorpsHTML).contains(QStringLiteral("verif_avt_submit(3,")))
        << Texte(pages->GetItem(2)->CorpsHTML);
}

TEST_F(SortiePage, SecondBlockGoesBackToTheFirstList)
{
    TLDVNode doc;
    // Two blocks in a row, opening at 0 and 3. Nothing stands between them, so the page before the
    // second block belongs to the first one.
    ConstruitPage(doc, "S( Q )S S( Q )S Q");
    auto* premier = ElementA<TDVSousQuestionnaireV2>(doc, 0);
    auto* second = ElementA<TDVSousQuestionnaireV2>(doc, 3);
    auto pages = Pages(4);
    GetHTML2(*second, *pages, 3);
    // Going back leads to the first block's list, not into the questions of one respondent. The
    // page number is read from the element rather than written here.
    EXPECT_TRUE(Texte(pages->GetItem(3)->CorpsHTML)
                    .contains(QStringLiteral("javascript:gotopage(%1,'true')").arg(premier->NoPage())))
        << Texte(pages->GetItem(3)->CorpsHTML);
}

TEST_F(SortiePage, ListTemplateReplacesTheTable)
{
    QTemporaryDir dir;
    const QString modele = dir.filePath(QStringLiteral("liste.htm"));
    // One template has a blank body and the other has text. Both count as templates, so the
    // standard table must not come back for the blank one.
    for (const char* contenu : {"<html><body>  </body></html>", "<html><body><p>[LISTE]</p></body></html>"}) {
        SCOPED_TRACE(contenu);
        QFile f(modele);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        // Closed so that the content is on disk before the element reads it. The next round opens
        // the same file again, which empties it.
        f.close();
        TLDVNode doc;
        ConstruitPage(doc, "Q P Q S( Q )S Q");
        auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 3);
        debut->SetFichierModele(modele);
        debut->UseFichierModele = true;
        auto pages = Pages(2);
        GetHTML2(*debut, *pages, 1);
        const QString corps = Texte(pages->GetItem(2)->CorpsHTML);
        EXPECT_FALSE(corps.contains(QStringLiteral("<NEWINDIV>"))) << corps;
        // The text [LISTE] is passed on as it stands: it is in the page exactly when the template
        // holds it.
        EXPECT_EQ(corps.contains(QStringLiteral("[LISTE]")), QByteArray(contenu).contains("[LISTE]"));
    }
}

// ---- a whole document --------------------------------------------------------

// The document's own page writer walks the elements the same way; this
// stand-in walk keeps the test to what the page elements and the skeleton
// write.
TEST_F(SortiePage, ThreePageServerDocument)
{
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    // Setting GARDE_PAGES keeps the folder after the test, so that the pages written can be opened
    // and looked at.
    if (qEnvironmentVariableIsSet("GARDE_PAGES"))
        dir.setAutoRemove(false);
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q P Q");
    TOptionDoc& options = doc.OptionDoc();
    options.SetParamExploit(TTypeExploitation::teCGI);
    options.ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    options.SetTitreDocument(QStringLiteral("L'enquête <test>"));
    options.ShowTitre = true;
    TLDVPageHTML pages;
    pages.Fichier = dir.filePath(QStringLiteral("doc.fge"));
    pages.FichierHTML = dir.filePath(QStringLiteral("doc.htm"));
    pages.PageCount = 3;
    // Adds a page at the end of the set, which makes it the one the walk writes to. The first page
    // alone is marked to show the title.
    auto ouvre = [&](int no) {
        pages.Add(std::make_unique<TDVPageHTML>());
        pages.GetItem(pages.Count() - 1)->NoPage = no;
        pages.GetItem(pages.Count() - 1)->Titre = no == 1;
    };
    ouvre(1);
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        // A copy, so that an element moving the index on does not make the loop skip the following
        // ones.
        int index = i;
        e->GetHTML2(nullptr, &pages, pages.Count() - 1, nullptr, nullptr, false, index);
        // The break has just closed its page and the next one must be open before the following
        // element writes. Its number comes from the break's own page: 1 opens 2, then 2 opens 3.
        if (e->GetIsLikeSautdepage())
            ouvre(e->NoPage() + 1);
    }
    // Calls one registered emitter on a chosen section of the page set; its extra numbers and
    // texts travel in Entiers and Textes, by position.
    auto appelle = [&](const char* nom, TStringList& lignes, QList<int> entiers = {},
                       QStringList textes = {}) {
        TContexteEmetteur c{doc, pages, lignes, -1};
        c.Entiers = std::move(entiers);
        c.Textes = std::move(textes);
        EXPECT_TRUE(AppelleEmetteurPage(QLatin1String(nom), c)) << nom;
    };
    appelle("GenCadreEntete", pages.Entete);
    appelle("GenCadrePied", pages.PiedDePage);
    appelle("GenEnteteHTML", pages.EnteteHTML, {}, {options.TitreDocument(), QStringLiteral("utf-8")});
    // The emitters write bare functions, so the script tags around them are added here, before the
    // first call and after the last.
    pages.JavascriptsAndCSS.Add(QStringLiteral("<script>"));
    for (const char* nom :
         {"GenJvsCompter", "GenJvsChangeLangueFormulaire", "GenJvsGotoPage", "GenJvsAbandonner",
          "GenJvsEffacer", "GenJvsPrecedent", "GenJvsRecalculer", "GenJvsSommaire", "GenJvsSuivant",
          "GenJvsSuspendre", "GenJvsValider", "GenJvsImprimerPDF"})
        appelle(nom, pages.JavascriptsAndCSS, {0});
    pages.JavascriptsAndCSS.Add(QStringLiteral("</script>"));
    appelle("GenBaliseBody", pages.Body, {0, 0, 0});
    appelle("GenTitreDocument", pages.Title);
    appelle("GenBaliseForm", pages.Formulaire, {}, {QString(), doc.IdQuestionnaire()});
    appelle("GenChampsCaches", pages.FinDocument, {3, 0});
    // From here on the test reads files. The sections filled above are common to the three pages,
    // and each file joins them to the body and hidden fields of its own page.
    ASSERT_TRUE(pages.GenereHTML(-1));

    QStringList fichiers;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString fichier = dir.filePath(QStringLiteral("doc_%1.htm").arg(n));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
        const QString page = QString::fromUtf8(f.readAll());
        fichiers.append(fichier);
        EXPECT_EQ(page.count(QStringLiteral("<FORM NAME=\"MRLFLD\"")), 1);
        EXPECT_EQ(page.count(QStringLiteral("</FORM>")), 1);
        EXPECT_EQ(page.count(QStringLiteral("NAME=\"PAGENO\" VALUE=\"%1\"").arg(n)), 1) << page.toStdString();
        // These fields may come from the page break or from the common end of the page. Exactly
        // one means that they do not both write it and that neither leaves it to the other.
        for (const char* champ : {"QDISABLED", "SUBOK", "CHANGEPWD", "QUESTREMP", "ENQPARAM", "LANGUE",
                                  "DECLNG", "GOTOPAGE", "SBMT", "PARAM"})
            EXPECT_EQ(page.count(QStringLiteral("NAME=\"%1\"").arg(QLatin1String(champ))), 1) << champ;
        EXPECT_TRUE(page.contains(QStringLiteral("<TITLE>L'enquête &lt;test&gt;</TITLE>")));
        // Identifiers must be unique within one page, so the list starts empty for each file. The
        // pattern ignores case because the markup mixes ID and id.
        QStringList ids;
        static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
        for (auto m = id.globalMatch(page); m.hasNext();) {
            const QString v = m.next().captured(1);
            EXPECT_FALSE(ids.contains(v)) << v.toStdString();
            ids.append(v);
        }
        // This check is left out where tidy is not installed. Its warnings are accepted, and only
        // lines starting with "Error:" count.
        if (OutilPresent(QStringLiteral("tidy"))) {
            QStringList erreurs;
            for (const QString& e :
                 ErreursTidy(fichier, QStringLiteral("essais/tidy-essais.txt")).split(u'\n'))
                if (e.startsWith(QLatin1String("Error:")))
                    erreurs.append(e);
            EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        }
    }
    // Placed after the checks on the markup, so that a machine without node still runs those.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages(fichiers), QString());
}

TEST_F(SortiePage, ListControlsWithImagesAndCaptions)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("modif.gif"));
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The picture has to be there under its name; these six bytes are all it holds.
    f.write("GIF89a");
    f.close();
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q S( Q )S Q");
    auto* debut = ElementA<TDVSousQuestionnaireV2>(doc, 3);
    debut->UseFichierModele = false;
    // The three controls are set differently: modify gets a picture, add gets a caption with
    // quotes to escape, and delete is switched off.
    debut->ImageModifier = image;
    debut->CaptionAjouter = QStringLiteral("Ajouter \"un\"");
    debut->UseSupprimer = false;
    auto pages = Pages(2);
    GetHTML2(*debut, *pages, 1);
    const QString corps = Texte(pages->GetItem(2)->CorpsHTML);
    // The modify token keeps the ">" the server expects before its picture.
    EXPECT_TRUE(
        corps.contains(QStringLiteral("<TD><NEWINDIV>Ajouter &quot;un&quot;</TD>\n"
                                      "<TD>[MODINDIV]><img src=\"modif.gif\" border=\"0\"></TD>\n</TR>")))
        << corps;
    EXPECT_FALSE(corps.contains(QStringLiteral("[DELINDIV]")));
}

TEST_F(SortiePage, PageBreakInsideABlockCarriesNoSavePageField)
{
    TLDVNode doc;
    // The break at index 5 lies inside the block, between its two questions, on page 4. The one at
    // index 1 is before the block, on page 1.
    ConstruitPage(doc, "Q P Q S( Q P Q )S Q");
    doc.SetObjetDV(0, CreeElementPage(doc, QStringLiteral("TDVSavePage")));
    doc.Maj();
    auto pages = Pages(5);
    pages->SetSavePage(doc.GetObjetDV(0));
    // Both breaks write into the same page set, with the same page-save element. The field missing
    // from page 4 and present on page 1 can thus only come from where the break stands.
    GetHTML2(*ElementA<TDVSautDePage>(doc, 5), *pages, 3);
    GetHTML2(*ElementA<TDVSautDePage>(doc, 1), *pages, 0);
    const QString nom = doc.GetObjetDV(0)->GetNameHTML();
    EXPECT_FALSE(Texte(pages->GetItem(3)->TSLHiddenName).contains(QStringLiteral("NAME=\"%1\"").arg(nom)));
    EXPECT_TRUE(Texte(pages->GetItem(0)->TSLHiddenName).contains(QStringLiteral("NAME=\"%1\"").arg(nom)));
}

TEST_F(SortiePage, QuestionStyleFilesOnce)
{
    QTemporaryDir dir;
    const QString question = dir.filePath(QStringLiteral("q.css"));
    const QString reponse = dir.filePath(QStringLiteral("r.css"));
    for (const auto& [fichier, texte] : {std::pair{question, QByteArray(".q {color:red}")},
                                         std::pair{reponse, QByteArray(".r {color:blue}")}}) {
        // The file object lives for one round of the loop; its destructor closes it, so both style
        // sheets are complete before they are read.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q");
    // Two questions name the same two files, and each rule must still appear once in the result.
    for (int i : {0, 1}) {
        auto* q = doc.GetObjetDV(i);
        q->StyleAppliquer = true;
        q->StyleQuest().SetCSSQuestion(question);
        q->StyleQuest().SetCSSReponse(reponse);
    }
    // A file that does not exist must add nothing and must not hold back the styles of the other
    // questions.
    doc.GetObjetDV(2)->StyleQuest().SetCSSQuestion(dir.filePath(QStringLiteral("absent.css")));
    doc.GetObjetDV(2)->StyleAppliquer = true;
    const QString style = GetStylesQuestionsHTML(doc);
    EXPECT_EQ(style.count(QStringLiteral(".q")), 1) << style.toStdString();
    EXPECT_EQ(style.count(QStringLiteral(".r")), 1) << style.toStdString();
    // The question's sheet comes before the answer's. Between rules of equal weight the later one
    // wins in CSS, so the order has an effect.
    EXPECT_LT(style.indexOf(QStringLiteral(".q")), style.indexOf(QStringLiteral(".r")));
}
