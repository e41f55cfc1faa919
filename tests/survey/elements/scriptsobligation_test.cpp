// The page's script conditions and the click handling of multiple-choice
// boxes, from documents built by pattern.
#include "documentelements.h"
#include "support/outilsexternes.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/tdvinserttexte.h"

#include <tuple>
#include "survey/model/tldvpagehtml.h"

#include <QJsonArray>
#include <QJsonObject>

// Stands for the designers' script condition element: only its class name
// matters to the page function.
namespace essaiconditions {
class TDVConditionJava : public TDVInsertTexte
{
public:
    DECLARE_CLASS_NAME(TDVConditionJava, TDVInsertTexte)
    using TDVInsertTexte::TDVInsertTexte;
};
} // namespace essaiconditions

namespace {

// Builds a document with one element for each space-separated word of the pattern and returns the
// generated lines joined by newlines. K makes a condition, P a page break and other words a
// question. An element's index is the position of its word counted from zero, and that index ends
// up in generated names such as TestCondJvs_2.
QString ScriptCondEssai(const char* motif)
{
    // The loop below creates elements from class names, so both registrations have to come first.
    RegisterElementsPage();
    RegisterObjetDV<essaiconditions::TDVConditionJava>();
    TLDVNode doc;
    for (const QString& mot : QString::fromLatin1(motif).split(u' ', Qt::SkipEmptyParts))
        doc.AddObjetDV(CreeElementPage(doc, mot == u'K' ? QStringLiteral("TDVConditionJava")
                                            : mot == u'P' ? QStringLiteral("TDVSautDePage")
                                                          : QStringLiteral("TQuestionPage"),
                                       mot));
    TStringList l;
    GenJvsTestCond(l, &doc);
    return l.ToQStringList().join(u'\n');
}

} // namespace

TEST(ScriptsObligation, ConditionsJoinedPerPage)
{
    // Page 2 holds two conditions (elements 2 and 4), page 5 one (element 9).
    const QString script = ScriptCondEssai("Q P K Q K P P P K");
    // The K words stand at 2, 4 and 8. The break at 1 opens page 2 and the breaks at 5, 6 and 7
    // lead to page 5, so the first two conditions share a block joined by && and the last one has
    // its own.
    EXPECT_TRUE(script.contains(QStringLiteral(" if (LaPage==2) {\n  result=TestCondJvs_2(LaPage,LaForm) && "
                                               "TestCondJvs_4(LaPage,LaForm);\n }")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral(" if (LaPage==5) {\n  result=TestCondJvs_8(LaPage,LaForm);\n }")))
        << script.toStdString();
    // Pages 1, 3 and 4 hold no condition and must not produce an empty block.
    EXPECT_EQ(script.count(QStringLiteral("if (LaPage==")), 2);
    const QString sans = ScriptCondEssai("Q P Q");
    EXPECT_FALSE(sans.contains(QStringLiteral("LaPage==")));
    TStringList vide;
    // A null document is accepted and adds nothing to the list.
    GenJvsTestCond(vide, nullptr);
    EXPECT_EQ(vide.Count(), 0);
    // The text checks come before this line so that they still run where node is absent.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
    // Without conditions the function is still written, and calling it with a null form must give
    // true, so such a page is not held back.
    const TResultatDom r = ExecuteDom(QStringLiteral("<html><head><script>") + sans +
                                      QStringLiteral("</script></head><body></body></html>"),
                                      QStringLiteral("TestCondJvs(1,null)"));
    EXPECT_EQ(r.result, QStringLiteral("true"));
}

TEST(ScriptsObligation, MultipleChoiceBoxes)
{
    TLDVPageHTML pages;
    TStringList l;
    GenJvsCheckResponses(l, pages);
    const QString script = l.ToQStringList().join(u'\n');
    // A default page set asks for no scoring, so the score function must not be called from the
    // script.
    EXPECT_FALSE(script.contains(QStringLiteral("getScoreQuest")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
    // The script reads its message from CST_Mess_010, which the page therefore defines first. The
    // hidden fields carry the maximum: MAX allows two answers, while SANS holds 0, which sets no
    // limit, as checking everything below shows.
    const QString page =
        QStringLiteral("<html><head><script>var CST_Mess_010=\"Il en faut\";") + script +
        QStringLiteral("</script></head><body><form name=\"MRLFLD\">"
                       "<input type=\"checkbox\" name=\"B1\"><input type=\"checkbox\" name=\"B2\">"
                       "<input type=\"checkbox\" name=\"B3\"><input type=\"checkbox\" name=\"TOUS\">"
                       "<input type=\"checkbox\" name=\"AUCUN\"><input type=\"hidden\" name=\"MAX\" value=\"2\">"
                       "<input type=\"hidden\" name=\"SANS\" value=\"0\"></form></body></html>");
    // clic flips the box before calling the handler, because a browser has already changed the box
    // when its click handler runs. etat gives one digit per box in the order B1, B2, B3, TOUS,
    // AUCUN.
    const QString outils = QStringLiteral(
        "var F=document.MRLFLD;var L=[F.B1,F.B2,F.B3,F.TOUS,F.AUCUN];"
        "function clic(b,max){b.checked=!b.checked;return checkResponses(L,b,max,F.TOUS,F.AUCUN,'','');}"
        "function etat(){return L.map(function(b){return b.checked?1:0;}).join('');}");
    // Third box over a maximum of 2: refused and unchecked.
    TResultatDom r = ExecuteDom(page, outils + QStringLiteral("clic(F.B1,F.MAX);clic(F.B2,F.MAX);clic(F.B3,F.MAX);etat()"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("11000"));
    // One message means that the first two clicks passed silently. The assertion stops the test
    // before the index below is read from an empty array.
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(), QStringLiteral("Il en faut 2 . "));
    // None clears the others, an answer afterwards clears none, all checks
    // everything but none.
    r = ExecuteDom(page, outils + QStringLiteral("clic(F.B1,F.SANS);clic(F.AUCUN,F.SANS);var a=etat();"
                                                 "clic(F.B2,F.SANS);var b=etat();clic(F.TOUS,F.SANS);"
                                                 "[a,b,etat()].join('|')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Step by step: B1 gives 10000, AUCUN turns it into 00001, B2 gives 01000 and TOUS gives
    // 11110.
    EXPECT_EQ(r.result, QStringLiteral("00001|01000|11110"));
    // Image boxes are left to their own handler.
    r = ExecuteDom(page, outils + QStringLiteral("var appel=0;function SelectRepQuali(){appel++;}"
                                                 "F.AUCUN.checked=true;checkResponses(L,F.B1,F.SANS,F.TOUS,F.AUCUN,"
                                                 "'coche.gif','');appel+'|'+etat()"));
    // With an image name passed, the handler is called once and the boxes stay as they were: AUCUN
    // keeps its check although B1 was the box given.
    EXPECT_EQ(r.result, QStringLiteral("1|00001"));
}

namespace {

// Questions 1 and 2 on page 1, question 3 on page 2; links of page 1 from
// question `source` to question `destination`.
QString ScriptObligEssai(std::initializer_list<std::tuple<int, int, TTypeLiaison>> liens)
{
    RegisterElementsPage();
    TLDVNode doc;
    // The pattern holds two questions, so the numbers 3 and 7 used by the test below find none.
    ConstruitPage(doc, "Q Q P");
    TLLiaisonQuest* page = doc.OptionDoc().ListPageLiaison().Add();
    // The page number is set on the page entry and again on each link, and the two must agree.
    page->Nopage = 1;
    for (const auto& [source, destination, genre] : liens) {
        TLiaisonQuestItem* lien = page->Add();
        lien->SetNoPage(1);
        lien->SetIndexSrce(source);
        lien->SetIndexDest(destination);
        lien->SetLiaison(genre);
        // The answer text is the same for each link, so the cases differ only by their numbers and
        // kind.
        lien->SrceRepTxt = QStringLiteral("oui");
    }
    TStringList l;
    GenJvsVerifOblig(l, doc);
    return l.ToQStringList().join(u'\n');
}

} // namespace

TEST(ScriptsObligation, MandatoryLinks)
{
    const QString script = ScriptObligEssai({{1, 2, TTypeLiaison::tlObligatoire}});
    EXPECT_TRUE(script.contains(QStringLiteral(" if (LaPage==1)"))) << script.toStdString();
    // The generated check bears on the destination, question 2, and makes the result false when it
    // is unanswered.
    EXPECT_TRUE(script.contains(QStringLiteral("(!(ZoneTest) && (!(verifQuestions (LaForm.Q2,"))) << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral("  result=false ;")));
    // Missing source, missing destination, other kinds: no block.
    for (const QString& vide : {ScriptObligEssai({{7, 2, TTypeLiaison::tlObligatoire}}),
                                ScriptObligEssai({{1, 3, TTypeLiaison::tlObligatoire}}),
                                ScriptObligEssai({{1, 2, TTypeLiaison::tlCacher}})}) {
        EXPECT_FALSE(vide.contains(QStringLiteral("LaPage=="))) << vide.toStdString();
        // A link that yields no block still leaves a complete function that returns its initial
        // result.
        EXPECT_TRUE(vide.contains(QStringLiteral(" return result")));
    }
    // Answer fields are numbered from 1. The first flag chooses between direct access through
    // LaForm and a lookup by name with FindElement.
    EXPECT_EQ(GenJvsTableauReponses(QStringLiteral("Q5"), 3, true, false, false),
              QStringLiteral("new Array(LaForm.Q5R1,LaForm.Q5R2,LaForm.Q5R3)"));
    EXPECT_EQ(GenJvsTableauReponses(QStringLiteral("Q5"), 2, false, false, false),
              QStringLiteral("new Array(FindElement('Q5R1'),FindElement('Q5R2'))"));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}
