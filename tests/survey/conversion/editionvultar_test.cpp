// Inserting, appending and removing single classic questions.
#include "elementsconversion.h"
#include "questionnairesessai.h"

#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarprog.h"

#include <gtest/gtest.h>

namespace {

// Words of a pattern: Q a text question, H( and )H a theme, T( and )T a
// table; the closing element is appended.
void ConstruitDocument(TLDVNode& doc, const QString& motif)
{
    // Maps each word to a class name, since elements are created by name. A word with no row here
    // adds nothing, so a mistyped pattern builds a shorter document without an error.
    const QList<std::pair<QString, QString>> classes = {
        {QStringLiteral("Q"), QStringLiteral("TDVTexte")},       {QStringLiteral("H("), QStringLiteral("TDVTheme")},
        {QStringLiteral(")H"), QStringLiteral("TDVFinTheme")},   {QStringLiteral("T("), QStringLiteral("TDVDebTableau")},
        {QStringLiteral(")T"), QStringLiteral("TDVFinTableau")},
    };
    for (const QString& mot : motif.split(u' ', Qt::SkipEmptyParts))
        for (const auto& [cle, classe] : classes)
            if (cle == mot)
                doc.AddObjetDV(ClassesObjetsDV().Create(classe, &doc, mot));
    // Motif leaves out this last element, so a pattern reads back as it was written.
    doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &doc, QString()));
    doc.Maj();
}

// Reads the document back as a pattern, the inverse of ConstruitDocument. A labelled text question
// gives its label, so questions added with a title show up as A or B, and a class that has no word
// gives its own name, which makes a comparison fail visibly. With only the closing element the
// result is an empty string, as it is for an empty document, where the loop bound is -1.
QString Motif(const TLDVNode& doc)
{
    QStringList mots;
    for (int i = 0; i < doc.Count() - 1; ++i) {
        const QString classe = doc.GetObjetDV(i)->ClassName();
        if (classe == u"TDVTexte")
            mots.append(doc.GetObjetDV(i)->Libelle().isEmpty() ? QStringLiteral("Q") : doc.GetObjetDV(i)->Libelle());
        else if (classe == u"TDVTheme")
            mots.append(QStringLiteral("H("));
        else if (classe == u"TDVFinTheme")
            mots.append(QStringLiteral(")H"));
        else if (classe == u"TDVDebTableau")
            mots.append(QStringLiteral("T("));
        else if (classe == u"TDVFinTableau")
            mots.append(QStringLiteral(")T"));
        else
            mots.append(classe);
    }
    return mots.join(u' ');
}

class EditionVultar : public ::testing::Test
{
protected:
    // Create looks classes up by name, so they must be registered before a test builds its
    // document.
    void SetUp() override { RegisterElementsConversion(); }
    TLDVNode doc;
};

TEST_F(EditionVultar, DeleteQuestionTakesAContainerOnlyWhenItHoldsNothingElse)
{
    struct Cas
    {
        const char* motif;
        // Rank of the question, counted from 1 without the marks: in H( T( Q )T )H Q, number 1 is
        // the Q at index 2. Deleting it empties the table and then the theme, so both go.
        qint32 numero;
        bool resultat;
        const char* reste;
    };
    const Cas cas[] = {
        {"H( T( Q )T )H Q", 1, true, "Q"},
        {"H( Q )H T( Q )T", 1, true, "T( Q )T"},
        {"T( Q )T", 1, true, ""},
        // A table still holding questions keeps both its marks.
        {"H( T( Q Q )T )H", 1, true, "H( T( Q )T )H"},
        {"H( T( Q Q )T )H", 2, true, "H( T( Q )T )H"},
        // The table goes, the theme holding something else stays.
        {"H( T( Q )T Q )H", 1, true, "H( Q )H"},
        {"H( Q )H", 9, false, "H( Q )H"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        // Each case needs its own document, because ConstruitDocument only appends.
        TLDVNode document;
        ConstruitDocument(document, QString::fromLatin1(c.motif));
        EXPECT_EQ(document.DeleteQuestion(c.numero), c.resultat);
        document.Maj();
        EXPECT_EQ(Motif(document), QString::fromLatin1(c.reste));
    }
}

TEST_F(EditionVultar, AddTVQRefusesAQuestionThatMakesNoElement)
{
    ScriptedMessageBoxes boites;
    ConstruitDocument(doc, QStringLiteral("Q"));
    auto programme = New<TvultarProg>();
    try {
        // In these tests true goes with release(), where the test gives the question up, and false
        // goes with get(), where the unique_ptr keeps it.
        doc.AddTVQ(programme.release(), true);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur sur la structure Vultar (TvultarProg)"));
    }
    // The refused call must leave the elements as they were.
    EXPECT_EQ(Motif(doc), QStringLiteral("Q"));
}

TEST_F(EditionVultar, AddTVQPutsTheQuestionBeforeTheClosingElementWithItsMarks)
{
    // An empty document gets the question and a closing element.
    auto premiere = TexteEssai(QStringLiteral("A"), 10);
    EXPECT_EQ(doc.AddTVQ(premiere.get(), false), 0);
    ASSERT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.GetObjetDV(1)->ClassName(), QStringLiteral("TDVQuali"));

    // A question opening a table gets its table start.
    auto ouvre = TexteEssai(QStringLiteral("B"), 10);
    ouvre->TypeTableau = 1;
    ouvre->FTableau.Add(QStringLiteral("Grille"));
    // The expected 1 matches the index of the table start; B itself follows at index 2.
    EXPECT_EQ(doc.AddTVQ(ouvre.release(), true), 1);
    doc.Maj();
    EXPECT_EQ(Motif(doc), QStringLiteral("A T( B"));
    EXPECT_EQ(doc.GetObjetDV(1)->Libelle(), QStringLiteral("Grille"));

    // One closing it gets the table end after it.
    auto ferme = TexteEssai(QStringLiteral("C"), 10);
    ferme->TypeTableau = 2;
    doc.AddTVQ(ferme.get(), false);
    doc.Maj();
    EXPECT_EQ(Motif(doc), QStringLiteral("A T( B C )T"));
}

TEST_F(EditionVultar, InsertTVQGoesBeforeTheMarksOfTheQuestionItPrecedes)
{
    ConstruitDocument(doc, QStringLiteral("Q T( Q )T"));
    auto nouvelle = TexteEssai(QStringLiteral("N"), 10);
    // Question 2 stands at index 2 behind its T( at index 1, so N has to land at index 1 to stay
    // outside the table.
    EXPECT_TRUE(doc.InsertTVQ(2, nouvelle.get(), false));
    doc.Maj();
    EXPECT_EQ(Motif(doc), QStringLiteral("Q N T( Q )T"));

    auto theme = TexteEssai(QStringLiteral("M"), 10);
    // No question here carries the closing type 2, so the expected pattern has H( without )H.
    theme->TypeTheme = 1;
    theme->FTheme.Add(QStringLiteral("Partie"));
    EXPECT_TRUE(doc.InsertTVQ(1, theme.get(), false));
    doc.Maj();
    EXPECT_EQ(Motif(doc), QStringLiteral("H( M Q N T( Q )T"));

    // Four questions exist by now, so 42 names none of them and the call reports false.
    EXPECT_FALSE(doc.InsertTVQ(42, nouvelle.get(), false));
}

} // namespace
