/*
 * Checks the look-ups that lead from one element to another: neighbours, answers, tables, themes
 * and question numbers. Each test builds a short pattern whose indexes can be counted by hand and
 * compares them with what the document returns. Absent results come back as -1, and the closing
 * element that Construit leaves at the end is reached by some searches and not by others. The last
 * test edits the document step by step and compares the indexed look-up with a plain scan after
 * each change.
 */
#include "base/tlist2int.h"
#include "documentessai.h"
#include "support/golden.h"
#include "survey/model/classificationobjetsdv.h"

namespace {

class Navigation : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsEssai(); }
    TLDVNode doc;
};

TEST_F(Navigation, NeighboursAndChildren)
{
    //              0 1 2(3 4) 5  6 7  8 9 10 11 12, closing 13
    Construit(doc, "O Q C2 T( Q )T X Q H( Q )H");
    const int fermeture = doc.Count() - 1;
    TObjetDV* tableau = doc.GetObjetDV(5);
    // Each row is computed while the array is built, and the loop only compares. Questions 1 to 5
    // stand at 1, 2, 6, 9 and 11. The 13 entries before the closing one, less the two answers,
    // make 11 top nodes. Two results are easy to get wrong: the plain form of GetPrevObjetDV gives
    // -1 from index 1 although entry 0 exists, while its class form gives 0; and from entry 12
    // GetNextNodeBase reaches the closing element while GetNextObjetDV gives -1.
    const struct
    {
        const char* requete;
        int obtenu;
        int attendu;
    } cases[] = {
        {"GetObjetDV(-1)", doc.GetObjetDV(-1) == nullptr ? 0 : 1, 0},
        {"GetObjetDV(Count)", doc.GetObjetDV(doc.Count()) == nullptr ? 0 : 1, 0},
        {"LastChild of a question with answers", doc.LastChild(2), 4},
        {"LastChild of an element without answers", doc.LastChild(1), 1},
        {"LastChild of the closing element", doc.LastChild(fermeture), -1},
        {"GetPrevObjetDV(index 1)", doc.GetPrevObjetDV(doc.GetObjetDV(1)), -1},
        {"GetPrevObjetDV(O at 1, class form)",
         doc.GetPrevObjetDV(QStringLiteral("TObjetDV"), doc.GetObjetDV(1)), 0},
        {"GetPrevObjetDV(index 2)", doc.GetPrevObjetDV(doc.GetObjetDV(2)), 1},
        {"GetPrevObjetDV(none)", doc.GetPrevObjetDV(static_cast<const TObjetDV*>(nullptr)), fermeture - 1},
        {"GetNextObjetDV(none)", doc.GetNextObjetDV(static_cast<const TObjetDV*>(nullptr)), 0},
        {"GetNextObjetDV(before closing)", doc.GetNextObjetDV(doc.GetObjetDV(fermeture - 1)), -1},
        {"GetNextObjetDV(class) table end", doc.GetNextObjetDV(QStringLiteral("TDVFinTableau"), tableau), 7},
        {"GetNextObjetDV(class) past the last",
         doc.GetNextObjetDV(QStringLiteral("TDVQuali"), doc.GetObjetDV(2)), -1},
        {"GetNextObjetDV excluding", doc.GetNextObjetDV(doc.GetObjetDV(0), QStringLiteral("TQuestionEssai")),
         2},
        {"GetPrevObjetDV excluding never 0",
         doc.GetPrevObjetDV(doc.GetObjetDV(1), QStringLiteral("TQuestionEssai")), -1},
        {"GetPrevObjetDV excluding without element",
         doc.GetPrevObjetDV(nullptr, QStringLiteral("TDVFinTheme")), fermeture - 2},
        {"GetNextNodeBase", doc.GetNextNodeBase(doc.GetNode(2)), 6},
        {"GetNextNodeBase ends at closing", doc.GetNextNodeBase(doc.GetNode(12)), fermeture},
        {"GetNextNodeBase of the last", doc.GetNextNodeBase(doc.GetNode(fermeture)), -1},
        {"GetPrevNodeBase", doc.GetPrevNodeBase(doc.GetNode(5)), 2},
        {"GetPrevNodeTab", doc.GetPrevNodeTab(doc.GetNode(8)), 5},
        {"GetNextObjDVBase", doc.GetNextObjDVBase(doc.GetObjetDV(6)), 9},
        {"GetPrevObjDVBase", doc.GetPrevObjDVBase(doc.GetObjetDV(9)), 6},
        {"GetNextObjUtilisepourHTML", doc.GetNextObjUtilisepourHTML(doc.GetObjetDV(6)), 8},
        {"GetParent of an answer", doc.GetParent(doc.GetNode(3)), 2},
        {"IndexOfQuest 4", doc.IndexOfQuest(4), 9},
        {"IndexOfQuest absent", doc.IndexOfQuest(40), -1},
        {"CountTopNodes", doc.GetCountTopNodes(), fermeture - 2},
        {"NbQuestions", doc.NbQuestions(), 5},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the values alone would not tell which look-up
        // went wrong.
        SCOPED_TRACE(c.requete);
        EXPECT_EQ(c.obtenu, c.attendu);
    }

    // The results come back through these two variables. They start at 0, which none of the checks
    // below expects, so a call that left them alone would be noticed.
    int theme = 0;
    int table = 0;
    doc.GetNextThemeTableau(doc.GetObjetDV(6), theme, table);
    EXPECT_EQ(theme, -1);
    EXPECT_EQ(table, 7);
    doc.GetPrevThemeTableau(doc.GetObjetDV(6), theme, table);
    // The variable still holds 7 from the previous call, so 5 shows that it was written again: the
    // table opens at 5 and ends at 7 around question 6.
    EXPECT_EQ(table, 5);
    TList2Int themes;
    doc.GetListeThemes(themes);
    ASSERT_EQ(themes.Count(), 1);
    // The first value of the pair is the index of the element that opens the theme.
    EXPECT_EQ(themes.GetEntier1(0), 10);
}

TEST_F(Navigation, LastChildWhenTheAnswersRunToTheEnd)
{
    // Without its closing element the list ends on the answers.
    doc.AddObjetDV(CreeQuali(doc, 2));
    EXPECT_EQ(doc.Count(), 3);
    // The last answer is at 2, but -1 is returned because no entry follows the answers. A caller
    // cannot take -1 as a sign of no answers: an element without answers gives its own index.
    EXPECT_EQ(doc.LastChild(0), -1);
}

TEST_F(Navigation, QuestionNumbersJumpOverSubQuestionnaires)
{
    //                0 1  2 3 4  5 6
    Construit(doc, "Q Q S( Q Q )S Q");
    EXPECT_TRUE(doc.YaTilSousQuestionnaire());
    TList2Int questions;
    GetListeNumerosQuestions(doc, questions);
    // Only entries 0, 1 and 6 are listed; the two questions inside the block are left out, though
    // they use up numbers 3 and 4.
    ASSERT_EQ(questions.Count(), 3);
    EXPECT_EQ(questions.GetEntier1(2), 6);

    // Numbers run on through the block: 1, 2, (3, 4), 5.
    EXPECT_EQ(doc.IndexOfNoVulQuestion(5, nullptr), 6);
    EXPECT_EQ(doc.IndexOfNoVulQuestion(0, nullptr), -1);
    // Inside the block through the sub-questionnaire; outside it, the
    // block's questions are not found by their numbers.
    EXPECT_EQ(doc.IndexOfNoVulQuestion(3, doc.GetObjetDV(2)), 3);
    EXPECT_EQ(doc.IndexOfNoVulQuestion(3, nullptr), -1);
    // The Ref form takes any element as its starting place: from entry 3, inside the block,
    // question 4 is found there, and from entry 6, outside, question 2 is found at 1.
    EXPECT_EQ(doc.IndexOfNoVulQuestionRef(4, doc.GetObjetDV(3)), 4);
    EXPECT_EQ(doc.IndexOfNoVulQuestionRef(2, doc.GetObjetDV(6)), 1);
    // Finds question 4 inside the block without being told which block to search.
    EXPECT_EQ(doc.IndexOfNoVulQuestionContainer(4, -1), 4);
}

TEST_F(Navigation, ThemesCountTheirQuestions)
{
    Construit(doc, "Q H( Q Q )H H( Q )H");
    static_cast<TDVTheme*>(doc.GetObjetDV(1))->FDuree = 30;
    TList2Int themes;
    doc.GetNbQuestParTheme(themes);
    ASSERT_EQ(themes.Count(), 2);
    // The first value counts the theme's questions and the second is its duration. The question at
    // entry 0 is outside both themes and is not counted.
    EXPECT_EQ(themes.GetEntier1(0), 2);
    EXPECT_EQ(themes.GetEntier2(0), 30);
    EXPECT_EQ(themes.GetEntier1(1), 1);
}

} // namespace

// The look-up by question number answers from an index; whatever changes
// the list or the numbers, it must give what a walk from the start gives.
TEST_F(Navigation, IndexOfQuestFollowsEveryChange)
{
    Construit(doc, "Q X Q C2 S( Q Q )S Q O Q");
    // The reference scan returns the lowest index holding the number, which settles the case of
    // two elements with the same one. It stops before the closing element, and on an emptied
    // document its bound is -1, so it returns -1 at once.
    const auto parcours = [&](qint32 n) {
        for (int i = 0; i < doc.Count() - 1; ++i)
            if (IsObjetQuestion(doc.GetObjetDV(i)) && doc.GetObjetDV(i)->NoVulQuestion() == n)
                return i;
        return -1;
    };
    // The range runs past both ends of the seven numbers in use, so absent numbers are compared as
    // well, and it takes in the 9 set further down.
    const auto verifie = [&](const char* apres) {
        SCOPED_TRACE(apres);
        for (qint32 n = -1; n <= 12; ++n)
            EXPECT_EQ(doc.IndexOfQuest(n), parcours(n)) << "question " << n;
    };
    verifie("building");
    // One answer known by hand: the comparison alone would also pass if both sides found nothing.
    EXPECT_EQ(doc.IndexOfQuest(1), 0);

    doc.Delete(0);
    verifie("a deletion");
    doc.Insert(1, CreeMot(doc, QStringLiteral("Q")), 1);
    verifie("an insertion");
    doc.MoveNode(0, 3);
    verifie("a move");
    // Numbers changed behind the list's back.
    doc.GetObjetDV(doc.IndexOfQuest(2))->SetNoVulQuestion(9);
    verifie("a number set on an element");
    doc.Maj();
    verifie("the refresh walk");
    std::unique_ptr<TObjetDV> ancien = doc.SetObjetDV(0, CreeMot(doc, QStringLiteral("Q")));
    // The replaced element is destroyed before the next look-up, so the index must not go through
    // a pointer it kept to it.
    ancien.reset();
    doc.GetObjetDV(0)->SetNoVulQuestion(3);
    verifie("an element replaced in place");
    doc.Clear();
    verifie("emptied");
    Construit(doc, "Q Q Q");
    verifie("filled again");
    // Without sub-questionnaires the other look-up is the same one.
    for (qint32 n = -1; n <= 4; ++n)
        EXPECT_EQ(doc.IndexOfNoVulQuestion(n, nullptr), n <= 0 ? -1 : parcours(n)) << "question " << n;
}
