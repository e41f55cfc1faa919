// Walks over a document's element list, data source kinds and text markers.
#include "platform/tclassregistry.h"
#include "support/golden.h"
#include "survey/document/documentessai.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/scripts/balisestexte.h"
#include "survey/scripts/blocssousquestionnaire.h"
#include "survey/scripts/parametreselement.h"
#include "survey/scripts/typeconnexionfichier.h"

namespace {

// Derived from TDVQuali to show that a search by class name accepts descendants: FieldNamesByClass
// asks for "TDVQuali" and expects an element of this class.
class TDVQualiTheme : public TDVQuali
{
public:
    DECLARE_CLASS_NAME(TDVQualiTheme, TDVQuali)
    using TDVQuali::TDVQuali;
};

class Parcours : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterObjetDV<TDVQualiTheme>();
    }

    // Builds the document from a plan: '(' a start, ')' an end, 'e' a plain
    // element; the closing empty question the loaders add comes last.
    void Construit(const char* plan)
    {
        // Each character appends one element, so its place in the plan is its index in the
        // document: "(())()" fills 0 to 5 and the closing question lands at 6.
        for (const char* c = plan; *c; ++c) {
            if (*c == '(')
                document.Ajoute(CreateObjetDV<TDVSousQuestionnaireV2>(&document));
            else if (*c == ')')
                document.Ajoute(CreateObjetDV<TDVFinSousQuestionnaireV2>(&document));
            else
                document.Ajoute(CreateObjetDV<TObjetDV>(&document));
        }
        document.Ajoute(CreateObjetDV<TDVQuali>(&document));
    }
    TObjetDV* A(int i) { return document.GetObjetDV(i); }

    TFauxDocumentDV document;
};

} // namespace

TEST_F(Parcours, BoundsOfNestedBlocks)
{
    // A ( B ( ) ) C ( ), at 0 1 2 3 4 5; the walks from C and A are tested
    // on a real document.
    Construit("(())()");
    int index = 0;
    // The end wanted is that of the block starting at the element given: from the inner start at 1
    // it is 2, not 3, which closes the outer block.
    EXPECT_TRUE(GetIndexFinSousQuestionnaire(A(1), index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(GetIndexFinSousQuestionnaire(A(4), index));
    EXPECT_EQ(index, 5);
    // A search that finds nothing replaces the 5 left by the call before with -1, so a caller
    // cannot keep its earlier value in the same variable.
    EXPECT_FALSE(GetIndexDebutSousQuestionnairePrec(A(0), index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(GetIndexFinSousQuestionnairePrec(A(0), index));

    // Without a document, or outside it.
    auto seul = CreateObjetDV<TDVSousQuestionnaireV2>(nullptr);
    EXPECT_FALSE(GetIndexFinSousQuestionnaire(seul.get(), index));
    EXPECT_FALSE(GetIndexFinSousQuestionnaire(nullptr, index));
    // This one names the document as its owner but was not added to its list, so it has no place
    // to search from.
    auto dehors = CreateObjetDV<TDVSousQuestionnaireV2>(&document);
    EXPECT_FALSE(GetIndexDebutSousQuestionnaireEnglobant(dehors.get(), index));
}

TEST_F(Parcours, TheBlockThatHoldsAnElement)
{
    // 0 e, 1 (, 2 e, 3 ), 4 e, 5 (, 6 (, 7 ), 8 e, 9 (, 10 ), 11 ), 12 e
    Construit("e(e)e(()e())e");
    struct Cas
    {
        int element;
        bool trouve;
        int index;
    };
    // A start counts as inside its own block: element 6 gives 6, not the outer start at 5.
    // Elements 0, 4 and 12 lie outside the blocks.
    const Cas cas[] = {
        {0, false, -1},
        {1, true, 1},
        {2, true, 1},
        {4, false, -1},
        {6, true, 6},
        {12, false, -1},
        // Between two inner blocks the outer one is not seen: one level only.
        {8, false, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.element);
        // No case expects 99, so the cases without a block also prove that -1 is written.
        int index = 99;
        EXPECT_EQ(GetIndexDebutSousQuestionnaireEnglobant(A(c.element), index), c.trouve);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(Parcours, FieldNamesByClass)
{
    Construit("ee");
    // Insert a theme choice before the closing question, named Q1.
    std::unique_ptr<TObjetDV> fermant = document.Remplace(2, CreateObjetDV<TDVQualiTheme>(&document));
    // Both elements carry the same name, so the class asked for decides which one is found; the
    // closing question then goes back in at index 3.
    A(2)->SetFieldName(QStringLiteral("Q1"));
    A(1)->SetFieldName(QStringLiteral("Q1"));
    document.Ajoute(std::move(fermant));
    // The case of the name is ignored, and element 1 is passed over because a plain TObjetDV is
    // not a TDVQuali. Asked for as TObjetDV, the base of both, the same name stops at 1.
    EXPECT_EQ(IndexOfChampClasse(&document, QStringLiteral("q1"), 0, QStringLiteral("TDVQuali")), 2);
    EXPECT_EQ(IndexOfChampClasse(&document, QStringLiteral("q1"), 0, QStringLiteral("TObjetDV")), 1);
    EXPECT_EQ(IndexOfChampClasse(&document, QStringLiteral("q1"), 3, QStringLiteral("TDVQuali")), -1);
    // The closing question, empty, is never found.
    EXPECT_EQ(IndexOfChampClasse(&document, QString(), 0, QStringLiteral("TDVQuali")), -1);
    EXPECT_EQ(IndexOfChampClasse(nullptr, QStringLiteral("q1"), 0, QStringLiteral("TDVQuali")), -1);
}

TEST(TypeConnexionFichier, KindsByDriveAndExtension)
{
    struct Cas
    {
        const char* nom;
        int type;
    };
    // Extensions like .S01 and .g2 give 3 with or without a drive, but .S and .SAV do not. For the
    // others the drive matters: liste.csv gives 4 and C:\E\liste.Csv gives 2.
    const Cas cas[] = {
        {"", 0},
        {"C:\\E\\ENQ.S01", 3},
        {"/d/enq.S01", 3},
        {"\\\\serveur\\partage\\enq.g2", 3},
        {"C:\\E\\ENQ.SAV", 1},
        {"C:\\E\\ENQ.S", 1},
        {"liste.csv", 4},
        {"..\\b.DBF", 4},
        {"C:\\E\\liste.Csv", 2},
        {"C:\\E\\b.db", 5},
        {"C:\\E\\b.DBF", 6},
        {"C:\\E\\b.xls", 1},
        {"C:\\E\\sansextension", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(GetTypeConnexionFichier(QString::fromLatin1(c.nom)), c.type);
    }
}

TEST(BalisesTexte, AnswerFieldMarkers)
{
    struct Cas
    {
        const char* texte;
        const char* attendu;
    };
    // An opening mark pairs with the first closing bracket after it, so in "[REPQ12 et [REPQ5]"
    // the last bracket closes the first mark and the second stays as text.
    const Cas cas[] = {
        {"[REPQ12]", "Q12"},    {"Age : [REPQ12] ans, [REPQ3]", "Age : Q12 ans, Q3"},
        {"[REPQ12", "[REPQ12"}, {"[REPQ12 et [REPQ5]", "Q12 et [REPQ5"},
        {"[REPQ]", "Q"},        {"sans marque", "sans marque"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(ConvertitBalisesREPQ(QString::fromLatin1(c.texte)), QString::fromLatin1(c.attendu));
    }
    // Counting from 1, ">>" stands at 5 and "<<" at 2; the opening mark becomes X and the closing
    // one disappears.
    EXPECT_EQ(RemplaceBalisePrefixe(QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("a<<b>>c"), 5,
                                    2, QStringLiteral("X")),
              QStringLiteral("aXbc"));
}

TEST(BalisesTexte, FlashParameterFiles)
{
    TFauxDocumentDV document;
    document.FFichier = QStringLiteral("C:\\ETUDES\\enq.dvs");
    TObjetDV* e = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    e->SetAbsoluteIndex(7);
    EXPECT_EQ(GetNomFichierFlashXml(document, *e), QStringLiteral("C:\\ETUDES\\flash_7.xml"));
    document.FTraduire = true;
    document.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(GetNomFichierFlashXml(document, *e), QStringLiteral("C:\\ETUDES\\flash_7_ENG.xml"));
}
