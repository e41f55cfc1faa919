// The export of themes, tables and repeated sub-questionnaires to the
// classic questionnaire files.
#include "documentelements.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "support/golden.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"

namespace {

// Exports a patterned document into a list of questionnaire files and compares the entries with
// the document's themes, tables and blocks. Each test builds a document, passes it to the export
// helper once, then reads the result through the question and title accessors, which take a file
// index and an entry index. File 0 is the main questionnaire; a sub-questionnaire block adds file
// 1. The list belongs to the fixture, so each test starts with an empty one.
class ExportVultar : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsPage(); }

    // The builders of the document's files, filled the way the document
    // fills them before writing.
    void Exporte(TLDVNode& doc)
    {
        FListe.Add(std::make_unique<TDVQuestVultar>());
        FListe.SetFichier(QStringLiteral("C:\\E\\quest.p"));
        int index = 0;
        // An element may export those that follow it and return the index of the last one handled,
        // from which the loop goes on. qMax keeps the loop moving when the result is smaller than
        // i. The document's last element is left out.
        for (int i = 0; i < doc.Count() - 1;) {
            const int r = doc.GetObjetDV(i)->GenereVultar(&FListe, index);
            i = qMax(r, i) + 1;
        }
        // The index handed to every call must be 0 at the end, also after a block that opened a
        // second file.
        EXPECT_EQ(index, 0);
    }

    TVultarQuestion* Question(int fichier, int i) const { return FListe.GetItem(fichier)->GetItem(i)->TVQ(); }
    QString Titre(int fichier, int i) const { return Question(fichier, i)->FTitre.Text().trimmed(); }

    TLDVQuestVultar FListe;
};

} // namespace

TEST_F(ExportVultar, ThemesAndTablesMarkTheirFirstAndLastQuestions)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q H( T( Q Q )T Q )H Q");
    doc.GetObjetDV(1)->SetLibelle(QStringLiteral("Habitudes"));
    doc.GetObjetDV(2)->SetLibelle(QStringLiteral("Fréquences"));
    Exporte(doc);
    ASSERT_EQ(FListe.GetItem(0)->Count(), 5);
    struct Attendu
    {
        quint8 theme;
        quint8 tableau;
    };
    // 1 marks the first question, 2 the last, 0 neither. The second entry opens both the theme and
    // the table, the third closes the table, and the fourth, after the table, closes the theme.
    const Attendu attendus[] = {{0, 0}, {1, 1}, {0, 2}, {2, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Question(0, i)->TypeTheme, attendus[i].theme);
        EXPECT_EQ(Question(0, i)->TypeTableau, attendus[i].tableau);
    }
    EXPECT_EQ(Question(0, 1)->FTheme.Text().trimmed(), QStringLiteral("Habitudes"));
    EXPECT_EQ(Question(0, 1)->FTableau.Text().trimmed(), QStringLiteral("Fréquences"));
}

TEST_F(ExportVultar, AThemeEndsAtAPageBreakWithoutLastMark)
{
    TLDVNode doc;
    ConstruitPage(doc, "H( Q Q P Q");
    Exporte(doc);
    ASSERT_EQ(FListe.GetItem(0)->Count(), 3);
    EXPECT_EQ(Question(0, 0)->TypeTheme, 1);
    // The second question is the last before the break, yet it keeps 0 where a closed theme would
    // give 2.
    EXPECT_EQ(Question(0, 1)->TypeTheme, 0);
}

TEST_F(ExportVultar, ABlockBecomesASubQuestionnaireWithItsOwnFile)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q S( Q H( Q Q )H )S Q");
    doc.GetObjetDV(7)->SetLibelle(QString());
    ASSERT_EQ(doc.GetObjetDV(7)->NoVulQuestion(), 8);
    Exporte(doc);
    ASSERT_EQ(FListe.Count(), 2);

    TDVQuestVultar& principal = *FListe.GetItem(0);
    // Ten entries: the seven leading questions, an index question at 7, the block at 8 and the
    // closing question at 9. The questions inside the block are not among them.
    ASSERT_EQ(principal.Count(), 10);
    auto* index = dynamic_cast<TvultarQuanti*>(Question(0, 7));
    ASSERT_TRUE(index);
    EXPECT_EQ(Titre(0, 7), QStringLiteral("Index sous questionnaire"));
    EXPECT_EQ(index->Min, 0);
    EXPECT_EQ(index->max, 99999999.0);
    auto* bloc = dynamic_cast<TvultarSsQuest*>(Question(0, 8));
    ASSERT_TRUE(bloc);
    EXPECT_EQ(Titre(0, 8), QStringLiteral("Sous questionnaire"));
    EXPECT_EQ(bloc->Nom(), QStringLiteral("C:\\E\\quest_1.p"));
    EXPECT_EQ(bloc->Repetition(), 1);
    ASSERT_EQ(bloc->LiStx.Count(), 1);
    auto* syntaxe = dynamic_cast<TStxSSQuest*>(bloc->LiStx.Items(0));
    ASSERT_TRUE(syntaxe);
    EXPECT_EQ(syntaxe->QuestionIndex, 8);
    EXPECT_EQ(principal.GetItem(7)->AbsoluteIndexDVS(), 7);
    // Entries point back to document positions: the index question to the block's opening mark at
    // 7, the closing question to 14, past the block's six inner and closing marks.
    EXPECT_EQ(principal.GetItem(9)->AbsoluteIndexDVS(), 14);

    TDVQuestVultar& compagnon = *FListe.GetItem(1);
    // The key entry comes first, then the block's three questions, so the theme covers entries 2
    // and 3.
    ASSERT_EQ(compagnon.Count(), 4);
    EXPECT_TRUE(dynamic_cast<TvultarVarClef*>(Question(1, 0)));
    EXPECT_EQ(Titre(1, 0), QStringLiteral("Sous questionnaire"));
    EXPECT_EQ(Question(1, 2)->TypeTheme, 1);
    EXPECT_EQ(Question(1, 3)->TypeTheme, 2);
}
