// The walks, classifications, page titles and markers on a real survey
// document, built from short patterns (see documentessai.h).
#include "support/golden.h"
#include "survey/document/documentessai.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/libellepageobjet.h"
#include "survey/scripts/balisestexte.h"
#include "survey/scripts/blocssousquestionnaire.h"
#include "survey/scripts/parametreselement.h"
#include "survey/scripts/parcoursdocument.h"

#include "base/tlist2int.h"

namespace {

// GoogleTest creates a new fixture for each test, so each one starts with an empty document and
// fills it with Construit.
class DocumentReel : public ::testing::Test
{
protected:
    // Construit creates elements of the test classes, so they are registered before the body of
    // each test.
    void SetUp() override { RegisterElementsEssai(); }
    // The index is the position in the pattern, counted from 0, as in the rulers above the
    // patterns.
    TObjetDV* A(int i) const { return doc.GetObjetDV(i); }

    TLDVNode doc;
};

} // namespace

// Checks that block searches match starts and ends by nesting and do not stop at the nearest
// marker, then that fields are found by name and class.
TEST_F(DocumentReel, BlocksQuestionsAndFieldNames)
{
    //               0  1  2  3  4  5  6 7
    Construit(doc, "S( S( )S )S S( )S Q C2");
    int index = 0;
    // Going back from 4, the block before is the outer one, 0 to 3. The inner start at 1 must be
    // skipped, or the index would be 1.
    EXPECT_TRUE(GetIndexDebutSousQuestionnairePrec(A(4), index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(GetIndexFinSousQuestionnairePrec(A(4), index));
    EXPECT_EQ(index, 3);
    // The end of block 0 is 3; the end at 2 belongs to the inner block, which the next search
    // confirms from the other side.
    EXPECT_TRUE(GetIndexFinSousQuestionnaire(A(0), index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(GetIndexDebutSousQuestionnaireEnglobant(A(2), index));
    EXPECT_EQ(index, 1);

    A(6)->SetFieldName(QStringLiteral("Q1"));
    A(7)->SetFieldName(QStringLiteral("Q1"));
    // Both elements hold Q1 and the search for q1 ignores case. The class decides: only element 7
    // is a TDVQuali, while the base class accepts the first match, 6.
    EXPECT_EQ(IndexOfChampClasse(&doc, QStringLiteral("q1"), 0, QStringLiteral("TDVQuali")), 7);
    EXPECT_EQ(IndexOfChampClasse(&doc, QStringLiteral("q1"), 0, QStringLiteral("TObjetDVBase")), 6);
}

// The two questions inside the block still use up numbers 3 and 4, so the one after it is 5 and
// the list reads 1, 2, 5.
TEST_F(DocumentReel, QuestionNumbersLeaveTheBlocksOut)
{
    Construit(doc, "Q Q S( Q Q )S Q");
    TList2Int questions;
    GetListeNumerosQuestions(doc, questions);
    ASSERT_EQ(questions.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(questions.GetEntier2(i), (QList<int>{1, 2, 5}).at(i));
}

TEST_F(DocumentReel, ClassificationOfElements)
{
    //               0 1 2 3  4  5  6  7  8  9  10 11
    Construit(doc, "Q C1 X T( )T H( S( )S O P");
    // The flags are in the order of the checks in the loop below; `quali` stands for a pointer,
    // the element itself or null.
    struct Cas
    {
        int index;
        bool question, utilisePourHTML, libelleTraduc, quali;
    };
    const Cas cas[] = {
        {0, true, true, true, false},     // a question
        {1, true, true, true, true},      // a choice question
        {2, false, false, true, false},   // its answer
        {3, false, true, true, false},    // an inserted text
        {4, false, false, true, false},   // a table start
        {5, false, false, false, false},  // a table end
        {6, false, false, true, false},   // a theme
        {7, false, false, true, false},   // a sub-questionnaire start
        {8, false, false, false, false},  // its end
        {9, false, false, false, false},  // a plain element
        {10, false, false, false, false}, // a page break
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IsObjetQuestion(A(c.index)), c.question);
        EXPECT_EQ(IsObjetUtilisePourHTML(A(c.index)), c.utilisePourHTML);
        EXPECT_EQ(IsObjetAvecLibelleTraduc(A(c.index)), c.libelleTraduc);
        EXPECT_EQ(GetQualiOuReference(A(c.index)), c.quali ? A(c.index) : nullptr);
    }
    EXPECT_FALSE(IsObjetAvecLibelleTraduc(nullptr));
    EXPECT_EQ(GetQualiOuReference(nullptr), nullptr);
}

TEST_F(DocumentReel, TheNextElementOfTheGrid)
{
    //               0 1 2 3 4
    Construit(doc, "Q O X O Q");
    // Searches strictly after the given element: from 0 it passes over the plain element at 1 and
    // stops at the inserted text, 2.
    EXPECT_EQ(GetObjetSuivantUtilisePourHTML(&doc, A(0)), A(2));
    EXPECT_EQ(GetObjetSuivantUtilisePourHTML(&doc, A(2)), A(4));
    // After the last question only the closing one is left.
    EXPECT_EQ(GetObjetSuivantUtilisePourHTML(&doc, A(4)), nullptr);
    EXPECT_EQ(GetObjetSuivantUtilisePourHTML(&doc, nullptr), nullptr);
}

// The two page breaks put the elements at 0, 2 and 4 on pages 1, 2 and 3. The second part uses the
// fake document, where page numbers are set by hand.
TEST_F(DocumentReel, PageTitles)
{
    //               0 1 2 3 4
    Construit(doc, "Q P Q P Q");
    doc.SetTitlePage(QStringLiteral("Accueil"));
    EXPECT_EQ(GetLibellePageObjet(*A(4)), QStringLiteral("Accueil (3)"));
    // Page 2 ends on a page break, which names its page.
    EXPECT_EQ(GetLibellePageObjet(*A(2)), QStringLiteral("Page No 2"));

    // A page that ends on a question.
    TFauxDocumentDV faux;
    // The count is given directly. Page 3 holds elements 1 and 2 and is not the last page.
    faux.FPageCount = 4;
    for (int page : {2, 3, 3, 4})
        faux.Ajoute(CreateObjetDV<TQuestionEssai>(&faux))->SetNoPage(page);
    EXPECT_EQ(GetLibellePageObjet(*faux.GetObjetDV(1)), QStringLiteral("Page No 3"));
    // An element without a document has no page to name and gives an empty string.
    EXPECT_EQ(GetLibellePageObjet(*CreateObjetDV<TQuestionEssai>(nullptr)), QString());
}

TEST_F(DocumentReel, OwnerDocument)
{
    Construit(doc, "Q");
    EXPECT_EQ(GetOwnerLDVNode(A(0)), &doc);
    TFauxDocumentDV faux;
    // The fake document is not a TLDVNode, so the element has an owner but the result is null.
    EXPECT_EQ(GetOwnerLDVNode(faux.Ajoute(CreateObjetDV<TObjetDV>(&faux))), nullptr);
    EXPECT_EQ(GetOwnerLDVNode(nullptr), nullptr);
}

TEST_F(DocumentReel, LabelMarkers)
{
    Construit(doc, "Q Q");
    // Markers hold question numbers: [REPL2] must mean A(1), or the expected texts below make no
    // sense.
    ASSERT_EQ(A(1)->NoVulQuestion(), 2);
    A(0)->SetLibelle(QStringLiteral("Age [REPL1]"));
    A(1)->SetLibelle(QStringLiteral("Il dit \"oui\""));
    struct Cas
    {
        const char* texte;
        const char* attendu;
    };
    // [REPQ12] becomes Q12 although there is no question 12, so it is not looked up. The JVS form
    // escapes the quotes for use in a script. An unknown or malformed number leaves nothing, but a
    // marker without its closing bracket stays as typed.
    const Cas cas[] = {
        {"Q: [REPQ12] / [REPL2] / [JVSREPL2]", "Q: Q12 / Il dit \"oui\" / Il dit \\\"oui\\\""},
        {"[REPL99]x[REPLab]y[REPL]", "xy"},
        {"[REPL2", "[REPL2"},
        // A label that holds its own marker is put in once.
        {"<[REPL1]>", "<Age [REPL1]>"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(RemplaceBalisesTexte(QString::fromLatin1(c.texte), &doc), QString::fromLatin1(c.attendu));
    }
    // Without a document [REPQ3] is still replaced, as it needs no label, while [REPL2] stays in
    // the text.
    EXPECT_EQ(RemplaceBalisesTexte(QStringLiteral("[REPQ3] [REPL2]"), nullptr), QStringLiteral("Q3 [REPL2]"));
}
