/*
 * Checks the JavaScript an element generates from its controls. Plain controls become an array of
 * ObjCtrlGen objects returned as text, while formula controls become functions added to the
 * element's page, with the calls to them returned. DocumentControles builds the shared setting of
 * a fake document, eight questions and one page, and a test adds controls to the last element
 * before asking for the script. The text is compared literally first; where node is at hand, the
 * script is then also parsed or run. The last test covers a formula that is refused and reported
 * to the document instead.
 */
#include "classeshautes.h"
#include "fakedocumentdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "tests/support/outilsexternes.h"

#include <gtest/gtest.h>

namespace {

// Eight elements on page 2; question 5 on element 2, question 1 on element 4
// of page 1, the element under test (index 7) answers question 8.
struct DocumentControles
{
    DocumentControles()
    {
        RegisterClassesHautes();
        // Text questions: what the formulas read is known to the page.
        for (int i = 0; i < 8; ++i) {
            // The document keeps the element and hands back a plain pointer. The order of creation
            // gives the indexes 0 to 7 used below.
            TObjetDV* e = document.Ajoute(CreateObjetDV<TDVTexte>(&document));
            e->SetNoPage(2);
        }
        // Question numbers and element indexes differ on purpose. Formulas and form fields use the
        // question number, script variables the index: V5 reads field Q5 into Val2.
        document.GetObjetDV(2)->SetNoVulQuestion(5);
        document.GetObjetDV(4)->SetNoVulQuestion(1);
        document.GetObjetDV(4)->SetNoPage(1);
        element = document.GetObjetDV(7);
        element->SetNoVulQuestion(8);
        pages.Add(std::make_unique<TDVPageHTML>());
        // The page must already be in the list, since the element is given the list and the index
        // 0. The generated functions and hidden fields are then found on that page.
        element->SetTLDVPageHTML(&pages, 0);
    }
    TControlParTypeItem* Controle() { return element->Controles().Add(); }
    TFauxDocumentDV document;
    TLDVPageHTML pages;
    TObjetDV* element;
};

} // namespace

TEST(ControlesJvs, ControlesSimples)
{
    DocumentControles d;
    // Without controls the result is an empty text, not an empty array.
    EXPECT_EQ(d.element->GetJvsInitControles(), QString());
    TControlParTypeItem* c = d.Controle();
    c->ObjetSrce = 5;
    c->ValSrce = TVariant::FromInt(0);
    c->ValDest = TVariant::FromInt(3);
    c->Message = QStringLiteral("Erreur");
    c->ValeurAffecter = TVariant::FromInt(0);
    // The arguments are source value, target value, source field, message, value to assign and the
    // two operators. Here ValSrce 0 comes out as 1, ValDest 3 stays 3, ValeurAffecter 0 becomes
    // null, and operators left unset give '=='.
    EXPECT_EQ(d.element->GetJvsInitControles(),
              QStringLiteral("new Array(new ObjCtrlGen(1,3,LaForm.Q5,'Erreur',null,'==','=='))"));

    // Texts are quoted and escaped; an unanswered source reads null.
    TControlParTypeItem* t = d.Controle();
    t->ObjetSrce = 1;
    t->SansReponseSrce = true;
    t->ValDest = TVariant::FromString(QStringLiteral("l'an"));
    t->Message = QStringLiteral("C'est faux");
    t->ValeurAffecter = TVariant::FromInt(4);
    t->OpSrce = QStringLiteral("<>");
    t->OpDest = QStringLiteral(">=");
    const QString js = d.element->GetJvsInitControles();
    // The leading comma shows that the second control joins the same array. Its assigned value 4
    // is kept, where 0 gave null, and the operator <> is turned into the script's !=.
    EXPECT_TRUE(
        js.endsWith(QStringLiteral(",new ObjCtrlGen(null,'l\\'an',LaForm.Q1,'C\\'est faux',4,'!=','>='))")))
        << js.toStdString();
    SKIP_SANS_OUTIL("node");
    // An empty result means that node found no syntax error, so the escaped apostrophes hold in
    // real JavaScript and not just in the comparison.
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("var x = %1;").arg(js)), QString());

    // Any formula control leaves the plain ones to the formula functions.
    d.Controle()->UseFormule = true;
    EXPECT_EQ(d.element->GetJvsInitControles(), QString());
}

TEST(ControlesJvs, ControlesParFormule)
{
    DocumentControles d;
    EXPECT_EQ(d.element->GetJvsCtrlRepFormule(), QString());
    for (int i = 0; i < 3; ++i) {
        TControlParTypeItem* c = d.Controle();
        c->UseFormule = true;
        c->Message = QStringLiteral("Q1 vaut [V1] et non [V99], \"confirmer\" ?");
        // The middle control gets no formula. It yields no function, but the numbering still
        // counts it: the calls are for 7_0 and 7_2.
        if (i != 1)
            c->Formule = QStringLiteral("ET(V1=1;V5>2)");
    }
    // By default the formula states what must hold and the script negates it; with InverseTest
    // off, the formula itself raises the message, so the "!" before it disappears.
    d.element->Controles().Items(2)->InverseTest = false;

    EXPECT_EQ(d.element->GetJvsCtrlRepFormule(),
              QStringLiteral("verif_CtrlRepFormule_7_0();verif_CtrlRepFormule_7_2()"));
    TDVPageHTML& page = *d.pages.GetItem(0);
    // Question 1 stands on an earlier page: one hidden field for both functions.
    ASSERT_EQ(page.TSLHiddenName.Count(), 1);
    EXPECT_EQ(page.TSLHiddenName[0], QStringLiteral("<input type=\"hidden\" name=\"Q1\" value=\"\">"));
    // ET(a;b) becomes &&, and the variables follow the order of the formula, with the element's
    // own answer last: Val4, Val2, Val7. In the message [V1] is replaced by a call that reads the
    // answer, while [V99] matches no question and stays as text.
    const QStringList attendu = {
        QStringLiteral("function verif_CtrlRepFormule_7_0(AvantEnvoi){"),
        QStringLiteral("var Val4=getValeurObjetStr(\"Q1\");"),
        QStringLiteral("var Val2=getValeurObjetStr(\"Q5\");"),
        QStringLiteral("var Val7=getValeurObjetStr(\"Q8\");"),
        QStringLiteral(
            " if (!AvantEnvoi && !(EstRepondu(Val4) && EstRepondu(Val2) && EstRepondu(Val7))) return true;"),
        QStringLiteral(" var leve=!((FmCmp(\"=\",FmZero(Val4),1) && FmCmp(\">\",FmZero(Val2),2)));"),
        QStringLiteral(" if (!leve) return true;"),
        QStringLiteral(" var ObjTest=document.MRLFLD.Q8;"),
        QStringLiteral(" var Etat=String([Val4,Val2,Val7]), "
                       "Confirmes=window.CtrlFormulesConfirmes=window.CtrlFormulesConfirmes||{};"),
        QStringLiteral(" if (Confirmes.verif_CtrlRepFormule_7_0===Etat) return true;"),
        QStringLiteral(
            " if (!confirm(\"Q1 vaut \"+FmReponseMessage(getValeurObjetStr(\"Q1\"),\"\")+\" et non [V99], "
            "\\\"confirmer\\\" ?\")) {"),
        QStringLiteral("  if (ObjTest) {"),
        QStringLiteral("   if (!AvantEnvoi) ObjTest.value=\"\";"),
        QStringLiteral("   ObjTest.IsConfirmed=false;"),
        QStringLiteral("   if (IsNetscapeLike)"),
        QStringLiteral("    setTimeout(\"FocusObj(document.MRLFLD.Q8)\",10)"),
        QStringLiteral("   else FocusObj(ObjTest);"),
        QStringLiteral("  }"),
        QStringLiteral("  return false;"),
        QStringLiteral(" }"),
        QStringLiteral(" Confirmes.verif_CtrlRepFormule_7_0=Etat;"),
        QStringLiteral(" if (ObjTest) {"),
        QStringLiteral("  ObjTest.IsConfirmed=true;"),
        QStringLiteral("  ObjTest.OldValue=Val7;"),
        QStringLiteral(" }"),
        QStringLiteral(" return true;"),
        QStringLiteral("}"),
        QStringLiteral("(window.CtrlFormules=window.CtrlFormules||[]).push([0,verif_CtrlRepFormule_7_0]);"),
    };
    // The two functions have the same number of lines, so the second starts at attendu.size(). Its
    // sixth line, at offset 5, is the test without the negation.
    ASSERT_EQ(page.Jvs.Count(), 2 * attendu.size());
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(page.Jvs[i], attendu[i]) << i;
    EXPECT_EQ(page.Jvs[attendu.size()], QStringLiteral("function verif_CtrlRepFormule_7_2(AvantEnvoi){"));
    EXPECT_EQ(page.Jvs[attendu.size() + 5],
              QStringLiteral(" var leve=((FmCmp(\"=\",FmZero(Val4),1) && FmCmp(\">\",FmZero(Val2),2)));"));

    // In a page: a refused confirmation clears the answer and fails the
    // check; before posting, the same answers are asked about again, the
    // answer is kept; once confirmed, they are not asked about again.
    SKIP_SANS_OUTIL("node");
    // Small versions of the functions the generated script calls. Q1 is 2, so V1=1 is false, the
    // negated test is true and a confirmation is asked for; the three fields are filled, so the
    // early return for missing answers is not taken.
    const QString html =
        QStringLiteral("<form name=\"MRLFLD\"><input name=\"Q1\" value=\"2\"><input name=\"Q5\" value=\"3\">"
                       "<input name=\"Q8\" value=\"7\"></form><script>\n"
                       "var IsNetscapeLike = false, focus = '';\n"
                       "function getValeurObjetStr(n) { return document.MRLFLD[n].value; }\n"
                       "function EstRepondu(v) { return v !== null && v !== ''; }\n"
                       "function FmZero(v) { return v === null || v === '' ? 0 : Number(v); }\n"
                       "function FmCmp(o, a, b) { return o == '=' ? a == b : a > b; }\n"
                       "function FmReponseMessage(v, t) { return v === null || v === '' ? t : String(v); }\n"
                       "function FocusObj(o) { focus = o.name; }\n%1\n</script>")
            .arg(page.Jvs.Text());
    // The array holds the replies to the dialogs in order: refused on entry, refused before
    // posting, then accepted. Q8 is set back to 7 in between because the first refusal empties it.
    const TResultatDom r = ExecuteDom(
        html,
        QStringLiteral("var a=[verif_CtrlRepFormule_7_0(), document.MRLFLD.Q8.value, focus].join('|');"
                       "document.MRLFLD.Q8.value='7';"
                       "var b=[verif_CtrlRepFormule_7_0(true), document.MRLFLD.Q8.value].join('|');"
                       "var c=[verif_CtrlRepFormule_7_0(true), verif_CtrlRepFormule_7_0(true)].join('|');"
                       "[a,b,c].join('#')"),
        QJsonArray{false, false, true});
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("false||Q8#false|7#true|true"));
    // Four calls but three dialogs: the accepted one stored the answers as "2,3,7", and the last
    // call found the same state and returned true without asking.
    ASSERT_EQ(r.records.size(), 3);
    EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(),
              QStringLiteral("Q1 vaut 2 et non [V99], \"confirmer\" ?"));
}

// A formula the page cannot compute as data entry does is left out of the
// page and told to the designer: the formula, the question, the reason.
TEST(ControlesJvs, FormuleRefuseeSignalee)
{
    DocumentControles d;
    TControlParTypeItem* c = d.Controle();
    c->UseFormule = true;
    c->Formule = QStringLiteral("V1=1 ET V5>2");
    TControlParTypeItem* bon = d.Controle();
    bon->UseFormule = true;
    bon->Formule = QStringLiteral("V1>1");
    // The refused control keeps its place in the numbering, so the good one is still 7_1, and one
    // bad formula does not hold back the others.
    EXPECT_EQ(d.element->GetJvsCtrlRepFormule(), QStringLiteral("verif_CtrlRepFormule_7_1()"));
    // The single message starts with the element's index 7, then quotes the formula, names
    // question 8 and gives the reason.
    ASSERT_EQ(d.document.FErreursElements.size(), 1);
    EXPECT_EQ(
        d.document.FErreursElements[0],
        QStringLiteral("7: Le contrôle \"V1=1 ET V5>2\" de la question 8 n'est pas écrit dans la page : "
                       "comparaisons enchaînées"));
}
