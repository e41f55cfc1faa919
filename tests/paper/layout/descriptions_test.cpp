// Type descriptions of question elements, the end of a run of like
// questions, and the rich-text routines of paper-form labels.
#include "paper/layout/lignesaur.h"
#include "paper/layout/seriesobjets.h"
#include "paper/layout/texteriche.h"
#include "platform/regionalsettings.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QTextEdit>

namespace {

// Registers the model, document, element and question classes before the tests create objects of
// them by type. SetUp runs before each test, so within one process the four functions are called
// several times and must bear it.
class Descriptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegistreClassesQuestionsDV();
    }
};

} // namespace

TEST_F(Descriptions, TypeOfEachQuestionClassUnderFrenchSettings)
{
    // The scoped object keeps French settings in force until the test ends. The numeric text
    // further down needs them: its bounds are written "0,00" and "99,00" with the comma.
    ScopedRegionalSettings francais(RegionalSettings::French());
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    // The count picks the wording: 3 gives "multiple (3 réponses)", while 1 gives "unique" with no
    // count at all. The "enrichissable" ending is added independently of it.
    quali->SetNbReponses(3);
    quali->SetEnrichissable(true);
    EXPECT_EQ(GetDescriptionTypeObjet(quali.get()),
              QStringLiteral("Type qualitatif multiple (3 réponses) enrichissable"));
    quali->SetNbReponses(1);
    EXPECT_EQ(GetDescriptionTypeObjet(quali.get()), QStringLiteral("Type qualitatif unique enrichissable"));
    quali->SetEnrichissable(false);
    EXPECT_EQ(GetDescriptionTypeObjet(quali.get()), QStringLiteral("Type qualitatif unique"));
    // Printed beside the answers: the answers the respondent may mark, as
    // many as data entry takes, whatever count a question of any number of
    // answers keeps.
    for (int i = 0; i < 4; ++i)
        quali->AddChild(CreateObjetDV<TDVReponse>(nullptr));
    quali->AddChild(CreateObjetDV<TDVReponse>(nullptr));
    quali->SetRepQuali(TTypeRepQuali::tqIllimite);
    EXPECT_EQ(GetDescriptionTypeObjet(quali.get()), QStringLiteral("Type qualitatif multiple (4 réponses)"));

    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    // Bounds are set as whole numbers but described with two decimals, so 0 becomes "0,00".
    quanti->SetMin(0);
    quanti->SetMax(99);
    EXPECT_EQ(GetDescriptionTypeObjet(quanti.get()),
              QStringLiteral("Type numérique - Compris entre 0,00 et 99,00"));

    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetNbCaracteres(12);
    EXPECT_EQ(GetDescriptionTypeObjet(texte.get()), QStringLiteral("Type texte de 12 caractère(s)"));
    auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
    calcul->SetFormule(QStringLiteral("Q1+Q2"));
    EXPECT_EQ(GetDescriptionTypeObjet(calcul.get()), QStringLiteral("Type calcul - Formule : Q1+Q2"));
    // The temporary smart pointer lives until the end of the full expression, so the raw pointer
    // from get() is still valid while the description is built.
    EXPECT_EQ(GetDescriptionTypeObjet(CreateObjetDV<TDVDate>(nullptr).get()), QStringLiteral("Type date"));
    EXPECT_EQ(GetDescriptionTypeObjet(CreateObjetDV<TDVHeure>(nullptr).get()), QStringLiteral("Type heure"));
    // A page break is an element but no question: it gets the fallback text, not an error or an
    // empty string.
    EXPECT_EQ(GetDescriptionTypeObjet(CreateObjetDV<TDVSautDePage>(nullptr).get()),
              QStringLiteral("Type non reconnu dans ce module"));
    // With a null first argument the target number itself is given back as text.
    EXPECT_EQ(TexteCibleBranchement(nullptr, 42), QStringLiteral("42"));
}

TEST_F(Descriptions, DecimalSeparatorFollowsTheRegionalSettings)
{
    // Only the separator differs from the French settings, so a comma in the result would mean the
    // text ignores the settings in force.
    RegionalSettings point = RegionalSettings::French();
    point.DecimalSeparator = QLatin1Char('.');
    ScopedRegionalSettings reglages(point);
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    quanti->SetMin(-1.5);
    // 12.345 has to be rounded to two decimals, giving 12.35, while -1.5 is padded to -1.50.
    quanti->SetMax(12.345);
    EXPECT_EQ(GetDescriptionTypeObjet(quanti.get()),
              QStringLiteral("Type numérique - Compris entre -1.50 et 12.35"));
}

TEST_F(Descriptions, EndOfARunOfLikeQuestions)
{
    // The scan never looks at the last element: each case ends with one more.
    struct Cas
    {
        const char* nom;
        // Fills the document for the case. The start and the expected index are counted from the
        // first element added here, -1 means that no end was found, and the flag is the value the
        // search must hand back.
        std::function<void(TLDVNode&)> remplit;
        int debut;
        int attendu;
        bool enTableau;
    };
    const auto quanti = [](TLDVNode& d) { d.Add(CreateObjetDV<TDVQuanti>(&d)); };
    const auto quali = [](TLDVNode& d) { d.Add(CreateObjetDV<TDVQuali>(&d)); };
    const Cas cas[] = {
        {"numerics then a closed question",
         [&](TLDVNode& d) {
             // Indexes 0 to 2 are numeric and 3 is closed: the result is 3, the first element
             // outside the run and not the last one in it.
             quanti(d);
             quanti(d);
             quanti(d);
             quali(d);
             quanti(d);
         },
         0, 3, false},
        {"a table end",
         [&](TLDVNode& d) {
             // The table end at index 2 stops the run although no question of another type was
             // met, and it sets the flag.
             quali(d);
             quali(d);
             d.Add(CreateObjetDV<TDVFinTableau>(&d));
             quali(d);
         },
         0, 2, true},
        {"a table start found from the middle",
         [&](TLDVNode& d) {
             // The search starts at index 1, so the numeric question at 0 plays no part. The table
             // start at 2 ends the run and sets the flag, as a table end does.
             quanti(d);
             quali(d);
             d.Add(CreateObjetDV<TDVDebTableau>(&d));
             quali(d);
         },
         1, 2, true},
        {"a page break",
         [&](TLDVNode& d) {
             // A page break ends the run like a table mark but leaves the flag false.
             quali(d);
             d.Add(CreateObjetDV<TDVSautDePage>(&d));
             quali(d);
         },
         0, 1, false},
        {"the run reaches the end",
         [&](TLDVNode& d) {
             // Two like questions and nothing after them: no end is found, yet the flag must come
             // back true.
             quali(d);
             quali(d);
         },
         0, -1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode document;
        const int avant = document.Count();
        c.remplit(document);
        // Starts as the opposite of the expected value, so a search that forgot to write the flag
        // would fail the case.
        bool enTableau = !c.enTableau;
        // The document may start with elements of its own: indexes are
        // counted from the first element the case added.
        const int trouve = ChercheFinSerieObjets(avant + c.debut, document, enTableau);
        // A negative result is kept apart before the offset is taken off; otherwise "not found"
        // would be shifted by the elements already in the document.
        EXPECT_EQ(trouve < 0 ? -1 : trouve - avant, c.attendu);
        EXPECT_EQ(enTableau, c.enTableau);
    }
}

TEST(TexteRiche, FontSizesScaledOthersUntouched)
{
    QStringList lignes{QStringLiteral("{\\rtf1\\fs24 offset\\fs9 x\\fs"), QStringLiteral("sans taille"),
                       QStringLiteral("\\fs5")};
    // Sizes are multiplied and rounded to whole numbers: 24 gives 36, 9 gives 13.5 and so 14, 5
    // gives 7.5 and so 8. The "fs" inside "offset" has no backslash and the last "\fs" of the
    // first line has no digits, so both stay as they are.
    RTFAdapteTaillePolice(lignes, 1.5);
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("{\\rtf1\\fs36 offset\\fs14 x\\fs"),
                                   QStringLiteral("sans taille"), QStringLiteral("\\fs8")}));
}

TEST(TexteRiche, PlainTextWithAndWithoutAControl)
{
    const QStringList rtf{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Premi\\'e8re\\par"),
                          QStringLiteral("Seconde}")};
    // Without a control nothing is converted: the markup comes back line by line, each line closed
    // by CR LF, the last one included.
    EXPECT_EQ(RTFVersTexte(rtf, nullptr, true), rtf.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // A QTextEdit is a widget, so a QApplication must exist before this test runs.
    QTextEdit edit;
    EXPECT_EQ(RTFVersTexte(rtf, &edit, true), QStringLiteral("Première\r\nSeconde\r\n"));
    // With false each line end becomes a space, even the last. The same control is used a second
    // time, so its former content must be replaced and not added to.
    EXPECT_EQ(RTFVersTexte(rtf, &edit, false), QStringLiteral("Première Seconde "));
    // A new QTextEdit wraps at the widget's width, so the routine changes a setting of the control
    // it is lent and does not put it back.
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
}
