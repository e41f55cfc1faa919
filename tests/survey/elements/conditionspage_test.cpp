// Page conditions: the script check before the page is sent, the condition
// lines and the end of the questions.
#include "base/t_tagparser.h"
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/elementsconditionpage.h"
#include "survey/elements/scriptsobligation.h"

namespace {

// Checks the elements that test answers at page level: a formula turned into JavaScript, a list of
// condition lines, and the marker that ends the questions. Elements are created by class name,
// alone or inside a document built by ConstruitBlocs, and compared through their own part of the
// record. For the script, the generated function is run in a DOM together with the function that
// dispatches to it, so its real result and alerts are seen. The other tests cover renumbering
// after an insertion, XML import and titles.
class ConditionsPage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

TDVConditionJava* Java(const std::unique_ptr<TObjetDV>& e)
{
    // Gives null when the element is of another class. The pointer is only borrowed, and the
    // unique_ptr remains the owner.
    return dynamic_cast<TDVConditionJava*>(e.get());
}

} // namespace

TEST_F(ConditionsPage, RecordsOfTheThreeElements)
{
    TLDVNode doc;
    auto java = CreeElementPage(doc, QStringLiteral("TDVConditionJava"));
    // A new element writes four zero integers. Once filled, the record holds the formula with its
    // length (5), the operator as an integer (1 for toSuperieur), an integer still 0, and the
    // value with its length (2).
    EXPECT_TRUE(BytesEqual(Hex("00000000 00000000 00000000 00000000"), BlocPropre(*java)));
    Java(java)->Formule = QStringLiteral("Q3+q4");
    Java(java)->Operateur = TTypeOperateur::toSuperieur;
    Java(java)->Valeur = QStringLiteral("10");
    EXPECT_TRUE(BytesEqual(Hex("05000000 51332B7134 01000000 00000000 02000000 3130"), BlocPropre(*java)));
    Java(java)->AffMessage = QStringLiteral("Trop");
    auto relu = CreeElementPage(doc, QStringLiteral("TDVConditionJava"));
    // BlocPropre gives only the bytes of the class itself, so they are set into a full record
    // before being read back.
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*java)));
    EXPECT_TRUE(BytesEqual(BlocPropre(*java), BlocPropre(*relu)));
    auto copie = CreeElementPage(doc, QStringLiteral("TDVConditionJava"));
    // A copy limited to notes must leave the formula alone, while the empty set below copies the
    // content.
    copie->CopySource(*java, TTypeCopie::tcAttrNotes);
    EXPECT_TRUE(Java(copie)->Formule.isEmpty());
    copie->CopySource(*java, TSetTypeCopie{});
    EXPECT_EQ(Java(copie)->AffMessage, QStringLiteral("Trop"));

    auto lignes = CreeElementPage(doc, QStringLiteral("TDVConditions"));
    // The record is a line count followed by one byte for the flag, so an empty element takes 5
    // bytes.
    EXPECT_TRUE(BytesEqual(Hex("00000000 00"), BlocPropre(*lignes)));
    auto* c = dynamic_cast<TDVConditions*>(lignes.get());
    c->Conditions().Add(QStringLiteral("Q1=2"));
    c->Conditions().Add(QStringLiteral("Q3<>4"));
    c->UseCondSautDepage = true;
    auto relues = CreeElementPage(doc, QStringLiteral("TDVConditions"));
    Relit(*relues, AvecBlocPropre(*relues, BlocPropre(*c)));
    EXPECT_TRUE(BytesEqual(BlocPropre(*c), BlocPropre(*relues)));
    // A count beyond the lines the record holds reads what is there.
    Relit(*relues, AvecBlocPropre(*relues, Hex("FFFFFF7F 04000000") + QByteArray("Q1=2")));
    EXPECT_EQ(dynamic_cast<TDVConditions*>(relues.get())->Conditions().Count(), 1);

    auto fin = CreeElementPage(doc, QStringLiteral("TDVFinQuestions"));
    EXPECT_TRUE(BlocPropre(*fin).isEmpty());
    EXPECT_EQ(fin->State(), TChampsStringState::ssInvisible);
}

TEST_F(ConditionsPage, ScriptTestOfTheFormula)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDVConditionJava"));
    auto* j = Java(e);
    j->Operateur = TTypeOperateur::toSuperieur;
    j->Valeur = QStringLiteral("10");
    struct Cas
    {
        const char* formule;
        const char* test;
    };
    // Q, V or S in either case, followed by digits, becomes the numeric value of that form field.
    // A letter without digits, as in "QA" or a lone "Q", stays as typed. The part made from the
    // formula is put in brackets before the comparison, and a blank formula gives no test at all.
    const Cas cas[] = {
        {"Q3+q4", "(Number(LaForm.Q3.value)+Number(LaForm.Q4.value)) > 10 "},
        {"V12*s2-QA", "(Number(LaForm.Q12.value)*Number(LaForm.Q2.value)-QA) > 10 "},
        {"x+Q", "(x+Q) > 10 "},
        {"  ", ""},
    };
    for (const Cas& c : cas) {
        j->Formule = QLatin1String(c.formule);
        EXPECT_EQ(j->GetTest(), QLatin1String(c.test)) << c.formule;
    }
    // The order of the enumeration matters beyond this list: the record stores the operator as its
    // number, so moving a value would change the meaning of saved conditions.
    for (int k = 0; k < 6; ++k) {
        j->Operateur = static_cast<TTypeOperateur>(k);
        EXPECT_EQ(j->OperateurString(), (QStringList{"==", ">", "<", ">=", "<=", "!="}).at(k));
    }
    // An empty formula writes no function.
    j->Formule.clear();
    TStringList rien;
    j->GetHTML(nullptr, rien, false);
    EXPECT_EQ(rien.Count(), 0);
}

TEST_F(ConditionsPage, CheckBeforeSubmitAlertsAndRefuses)
{
    TLDVNode doc;
    ConstruitBlocs(doc,
                   {"TQuestionPage", "TQuestionPage", "TDVConditionJava", "TDVSautDePage", "TQuestionPage"});
    auto* j = ElementA<TDVConditionJava>(doc, 2);
    j->Formule = QStringLiteral("Q1+Q2");
    j->Operateur = TTypeOperateur::toSuperieur;
    j->Valeur = QStringLiteral("10");
    // A quote or a line end in the message must not break the page script.
    j->AffMessage = QStringLiteral("Total \"trop\" élevé\nl'autre ligne</script>");
    auto pages = PagesBlocs();
    GenereBloc(*j, *pages);
    EXPECT_TRUE(pages->IsTestCondJvs);
    // The check belongs to the script of the page only, so nothing may appear in its visible body.
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML.Count(), 0);
    const QString fonction = LignesBlocs(pages->GetItem(0)->Jvs);
    // The suffix 2 matches the index of the element in the document, which keeps several checks on
    // one page apart.
    EXPECT_TRUE(fonction.contains(QStringLiteral("function TestCondJvs_2(LaPage,LaForm)")));
    EXPECT_TRUE(
        fonction.contains(QStringLiteral("  if  ((Number(LaForm.Q1.value)+Number(LaForm.Q2.value)) > 10 )")));
    EXPECT_EQ(ErreurNodeCheck(fonction), QString());

    TStringList chaine;
    // Adds TestCondJvs, the function the page calls. It receives the page number and the form, and
    // reaches the numbered function above.
    GenJvsTestCond(chaine, &doc);
    // The placeholders are filled only after the generated script has been appended, so a %1 or %2
    // inside that script would be replaced as well.
    const QString html = QStringLiteral("<html><body><form name=\"MRLFLD\"><input name=\"Q1\" value=\"%1\">"
                                        "<input name=\"Q2\" value=\"%2\"></form><script>") +
                         fonction + u'\n' + LignesBlocs(chaine) + QStringLiteral("</script></body></html>");
    struct Cas
    {
        const char* q1;
        const char* q2;
        const char* resultat;
        int alertes;
    };
    // 6 + 7 = 13 exceeds 10, so the check returns false with one alert; 3 + 4 = 7 returns true
    // without any. The second case also proves the conversion to numbers: joined as texts, "3" and
    // "4" would give 34 and raise the alert.
    for (const Cas c : {Cas{"6", "7", "false", 1}, Cas{"3", "4", "true", 0}}) {
        SCOPED_TRACE(c.q1);
        const TResultatDom r = ExecuteDom(html.arg(QLatin1String(c.q1), QLatin1String(c.q2)),
                                          QStringLiteral("String(TestCondJvs(1,document.MRLFLD))"));
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QLatin1String(c.resultat));
        int alertes = 0;
        for (const auto& e : r.records)
            if (e.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("alert")) {
                ++alertes;
                // The alert must show the message exactly as entered, with its quotes, line end
                // and closing script tag restored from their escaped form.
                EXPECT_EQ(e.toObject().value(QStringLiteral("message")).toString(), j->AffMessage);
            }
        EXPECT_EQ(alertes, c.alertes);
    }
}

TEST_F(ConditionsPage, ReferencesAreRenumbered)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TQuestionPage", "TQuestionPage", "TQuestionPage", "TQuestionPage",
                         "TQuestionPage", "TQuestionPage", "TDVConditions", "TDVConditionJava",
                         "TQuestionPage", "TQuestionPage", "TQuestionPage"});
    auto* lignes = ElementA<TDVConditions>(doc, 7);
    lignes->Conditions().Add(QStringLiteral("Q7=1"));
    auto* java = ElementA<TDVConditionJava>(doc, 8);
    java->Formule = QStringLiteral("V7+Q7+s2");
    // Two questions inserted after question 5.
    for (int k = 0; k < 2; ++k)
        doc.Insert(5, CreeElementPage(doc, QStringLiteral("TQuestionPage")), 0);
    EXPECT_EQ(lignes->Conditions()[0], QStringLiteral("Q9=1"));
    // Q references are translated but keep their number.
    EXPECT_EQ(java->Formule, QStringLiteral("V9+Q7+s2"));
}

TEST_F(ConditionsPage, ConditionLinesFromXml)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDVConditions"));
    auto* c = dynamic_cast<TDVConditions*>(e.get());
    T_TagParser tp;
    tp.LoadFromString(QStringLiteral("<Condition cond=\"Q1 &GT; 2\" UsePageBreak=\"1\"></Condition>"));
    c->SetPropertiesFromXMLTag(tp, 0);
    // The entity is decoded even in capitals. The text is trimmed because a string list ends its
    // last line with a line break.
    EXPECT_EQ(c->Conditions().Text().trimmed(), QStringLiteral("Q1 > 2"));
    EXPECT_TRUE(c->UseCondSautDepage);
    tp.LoadFromString(QStringLiteral("<Condition cond=\"Q1 &lt; 2\" UsePageBreak=\"true\"></Condition>"));
    c->SetPropertiesFromXMLTag(tp, 0);
    // The second import replaces the first line and does not add to it.
    EXPECT_EQ(c->Conditions().Text().trimmed(), QStringLiteral("Q1 < 2"));
    // Only "1" of the two values tried here turns the flag on; "true" leaves it off, and the
    // earlier setting is overwritten.
    EXPECT_FALSE(c->UseCondSautDepage);
}

TEST_F(ConditionsPage, EndOfQuestionsTitle)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TDVFinQuestions"});
    auto* fin = ElementA<TDVFinQuestions>(doc, 2);
    // The single page break before this element puts it on page 2. Without a title of its own it
    // shows that number alone, otherwise the number follows the title in brackets.
    EXPECT_EQ(fin->GetTitle(), QStringLiteral("Page No 2"));
    fin->Title = QStringLiteral("Merci");
    EXPECT_EQ(fin->GetTitle(), QStringLiteral("Merci (2)"));
}
