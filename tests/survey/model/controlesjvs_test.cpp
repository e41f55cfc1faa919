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
        for (int i = 0; i < 8; ++i) {
            TObjetDV* e = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
            e->SetNoPage(2);
        }
        document.GetObjetDV(2)->SetNoVulQuestion(5);
        document.GetObjetDV(4)->SetNoVulQuestion(1);
        document.GetObjetDV(4)->SetNoPage(1);
        element = document.GetObjetDV(7);
        element->SetNoVulQuestion(8);
        pages.Add(std::make_unique<TDVPageHTML>());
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
    EXPECT_EQ(d.element->GetJvsInitControles(), QString());
    TControlParTypeItem* c = d.Controle();
    c->ObjetSrce = 5;
    c->ValSrce = TVariant::FromInt(0);
    c->ValDest = TVariant::FromInt(3);
    c->Message = QStringLiteral("Erreur");
    c->ValeurAffecter = TVariant::FromInt(0);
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
    EXPECT_TRUE(js.endsWith(QStringLiteral(",new ObjCtrlGen(null,'l\\'an',LaForm.Q1,'C\\'est faux',4,'!=','>='))")))
        << js.toStdString();
    SKIP_SANS_OUTIL("node");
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
        if (i != 1)
            c->Formule = QStringLiteral("ET(V1=1;V5>2)");
    }
    d.element->Controles().Items(2)->InverseTest = false;

    EXPECT_EQ(d.element->GetJvsCtrlRepFormule(), QStringLiteral("verif_CtrlRepFormule_7_0();verif_CtrlRepFormule_7_2()"));
    TDVPageHTML& page = *d.pages.GetItem(0);
    // Question 1 stands on an earlier page: one hidden field for both functions.
    ASSERT_EQ(page.TSLHiddenName.Count(), 1);
    EXPECT_EQ(page.TSLHiddenName[0], QStringLiteral("<input type=\"hidden\" name=\"Q1\" value=\"\">"));
    const QStringList attendu = {
        QStringLiteral("function verif_CtrlRepFormule_7_0(){"),
        QStringLiteral("var result=true;"),
        QStringLiteral("var Val4=getValeurObjetStr(\"Q1\");"),
        QStringLiteral("var Val2=getValeurObjetStr(\"Q5\");"),
        QStringLiteral("var Val7=getValeurObjetStr(\"Q8\");"),
        QStringLiteral(" if (EstRepondu(Val4) && EstRepondu(Val2) && EstRepondu(Val7)) {"),
        QStringLiteral("   result=(Val4==1 && Val2>2);"),
        QStringLiteral("   var ObjTest=document.MRLFLD.Q8;"),
        QStringLiteral("   var Test=(!ObjTest.IsConfirmed && ObjTest.IsModified) || (ObjTest.IsConfirmed && "
                       "ObjTest.OldValue && ObjTest.OldValue!=Val7) ;"),
        QStringLiteral("   if (!result && ( Test || Test==undefined)) {"),
        QStringLiteral("    result=false;"),
        QStringLiteral("    if (!confirm(\"Q1 vaut \"+getValeurObjetStr(\"Q1\")+\" et non [V99], \\\"confirmer\\\" ?\")) {"),
        QStringLiteral("     document.MRLFLD.Q8.value=\"\";"),
        QStringLiteral("     document.MRLFLD.Q8.IsConfirmed=false;"),
        QStringLiteral("     if (IsNetscapeLike)"),
        QStringLiteral("      setTimeout(\"FocusObj(document.MRLFLD.Q8)\",10)"),
        QStringLiteral("      else FocusObj(document.MRLFLD.Q8);"),
        QStringLiteral("    }"),
        QStringLiteral("     else { document.MRLFLD.Q8.IsConfirmed=true;"),
        QStringLiteral("     document.MRLFLD.Q8.OldValue=Val7;"),
        QStringLiteral("       result=true;}"),
        QStringLiteral("   }"),
        QStringLiteral("   else"),
        QStringLiteral("   if (!result && document.MRLFLD.Q8.IsConfirmed) "),
        QStringLiteral("       result=true;"),
        QStringLiteral(" }"),
        QStringLiteral(" return result;"),
        QStringLiteral("}"),
    };
    ASSERT_EQ(page.Jvs.Count(), 2 * attendu.size());
    for (int i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(page.Jvs[i], attendu[i]) << i;
    EXPECT_EQ(page.Jvs[attendu.size()], QStringLiteral("function verif_CtrlRepFormule_7_2(){"));
    EXPECT_EQ(page.Jvs[attendu.size() + 9], QStringLiteral("   if (result && ( Test || Test==undefined)) {"));

    // In a page: a refused confirmation clears the answer and fails the check.
    SKIP_SANS_OUTIL("node");
    const QString html = QStringLiteral(
        "<form name=\"MRLFLD\"><input name=\"Q1\" value=\"2\"><input name=\"Q5\" value=\"3\">"
        "<input name=\"Q8\" value=\"7\"></form><script>\n"
        "var IsNetscapeLike = false, focus = '';\n"
        "function getValeurObjetStr(n) { return document.MRLFLD[n].value; }\n"
        "function EstRepondu(v) { return v !== null && v !== ''; }\n"
        "function FocusObj(o) { focus = o.name; }\n"
        "document.MRLFLD.Q8.IsModified = true;\n%1\n</script>")
                             .arg(page.Jvs.Text());
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral("[verif_CtrlRepFormule_7_0(), document.MRLFLD.Q8.value, focus].join('|')"),
        QJsonArray{false});
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("false||Q8"));
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0].toObject().value(QStringLiteral("message")).toString(),
              QStringLiteral("Q1 vaut 2 et non [V99], \"confirmer\" ?"));
}
