#include "fakedocumentdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvs_ctrlformules.h"
#include "tests/support/outilsexternes.h"

#include <gtest/gtest.h>

namespace {

// Questions 1 and 2 on the elements of absolute indexes 4 and 7.
struct DocumentFormules
{
    DocumentFormules()
    {
        for (int i = 0; i < 8; ++i)
            document.Ajoute(CreateObjetDV<TObjetDV>(&document));
        document.GetObjetDV(4)->SetNoVulQuestion(1);
        document.GetObjetDV(7)->SetNoVulQuestion(2);
        sender = document.GetObjetDV(0);
    }
    TFauxDocumentDV document;
    TObjetDV* sender;
};

} // namespace

TEST(CtrlFormules, Traductions)
{
    const struct
    {
        const char* formule;
        const char* attendu;
    } cases[] = {
        {"ET(V1=1;V2<>2)", "(Val4==1 && Val7!=2)"},
        {"AND(V1=1;V2=2)", "(Val4==1 && Val7==2)"},
        {"OU(V1=1)", "(Val4==1)"},
        {"or(V1>=1;V2<=2)", "(Val4>=1 || Val7<=2)"},
        {"SI(V1=1;VRAI;FAUX)", "(Val4==1 ? true : false)"},
        {"IF(V1=1;TRUE;FALSE)", "(Val4==1 ? true : false)"},
        {"NOT(V1>2)", "!(Val4>2)"},
        {"VRAIMENT", "VRAIMENT"},
        {"SIX", "SIX"},
        {"V1 = 2", "Val4 == 2"},
        // A blank before a keyword goes with the keyword's word.
        {"ET( V1=1; OU(V2=1;V2=3))", "(Val4==1 && (Val7==1 || Val7==3))"},
        {"V1+V2*2>10", "Val4+Val7*2>10"},
        {"V1=1\r\n", "Val4==1"},
        // A sign after a comparison belongs to the number.
        {"V1=-1", "Val4==-1"},
        {"V1<>-1", "Val4!=-1"},
        {"V1>=+2", "Val4>=+2"},
        // Subtracting a negative must not become the decrement operator.
        {"V1--1>1000", "Val4- -1>1000"},
        {"V1+-1", "Val4+-1"},
        {"V1*--V2", "Val4*- -Val7"},
        {"V1---1", "Val4- - -1"},
        {"V1*-V2", "Val4*-Val7"},
        // A reference right after "(" or a blank is still a reference.
        {"(V1+V2)>1000", "(Val4+Val7)>1000"},
        {"((V1))=2", "((Val4))==2"},
        {"-V1<0", "-Val4<0"},
        // A decimal comma is a decimal point, not the comma operator.
        {"V1=2,5", "Val4==2.5"},
        {"ET(V1>=-0,5;V2<1,25)", "(Val4>=-0.5 && Val7<1.25)"},
        // Quoted text is kept whole: no keyword, reference or comma inside.
        {"V1=\"ET(V2)\"", "Val4==\"ET(V2)\""},
        {"V2<>'1,5 OU V1'", "Val7!='1,5 OU V1'"},
        // What no element answers reads as nothing known, and a condition
        // without both branches as false: the page script stays valid.
        {"V99=1", "undefined==1"},
        {"SI(V1=1;VRAI)", "false"},
        {"SI()", "false"},
        // A missing closing parenthesis takes the rest of the formula.
        {"ET(V1=1;V2=2", "(Val4==1 && Val7==2)"},
    };
    DocumentFormules d;
    TDVS_CtrlFormules f(&d.document);
    // One script for every translation, each line named by its formula.
    QString script = QStringLiteral("var Val4, Val7, VRAIMENT, SIX, r;\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formule);
        const QString js = f.Execute(d.sender, QString::fromUtf8(c.formule));
        EXPECT_EQ(js, QString::fromUtf8(c.attendu));
        script += QStringLiteral("r = %1; // %2\n").arg(js, QString::fromUtf8(c.formule).trimmed());
    }
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}

TEST(CtrlFormules, VariablesEtResultats)
{
    DocumentFormules d;
    d.document.GetObjetDV(7)->SetNameHTML(QStringLiteral("Age"));
    TDVS_CtrlFormules f(&d.document);

    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("ET(V2<>2;V1=1;V2>0)")), QStringLiteral("(Val7!=2 && Val4==1 && Val7>0)"));
    ASSERT_EQ(f.Variables().Count(), 2);
    EXPECT_EQ(f.Variables().GetDeclaration(0), QStringLiteral("Val7=getValeurObjetStr(\"Age\")"));
    EXPECT_EQ(f.Variables().GetDeclaration(1), QStringLiteral("Val4=getValeurObjetStr(\"Q1\")"));
    EXPECT_EQ(f.Variables().GetValObject(0)->IdxLDV(), 7);
    EXPECT_EQ(f.Resultats().Count(), 0);

    // Each call starts afresh; nested conditions take the next free names.
    f.Execute(d.sender, QStringLiteral("SI(V1=1;SI(V1=2;VRAI;FAUX);FAUX)"));
    ASSERT_EQ(f.Variables().Count(), 1);
    ASSERT_EQ(f.Resultats().Count(), 2);
    EXPECT_EQ(f.Resultats()[0], QStringLiteral("ValResult"));
    EXPECT_EQ(f.Resultats().GetValObject(0)->JavaScript(), QStringLiteral(" Val4==2 ? true : false"));
    EXPECT_EQ(f.Resultats()[1], QStringLiteral("ValResult1"));
    EXPECT_EQ(f.Resultats().GetValObject(1)->JavaScript(),
              QStringLiteral(" Val4==1 ? (Val4==2 ? true : false) : false"));

    // An unknown question adds no variable.
    f.Execute(d.sender, QStringLiteral("V99=1"));
    EXPECT_EQ(f.Variables().Count(), 0);
}

TEST(CtrlFormules, TableDesVariables)
{
    TDVS_ValVar v;
    v.AddVar(QStringLiteral("ValResult"));
    v.AddVar(QStringLiteral("ValResult"));
    EXPECT_EQ(v.AddVar(QStringLiteral("ValResult"), QStringLiteral("x"), 3), QStringLiteral("ValResult2"));
    EXPECT_TRUE(v.setTestToVar(QStringLiteral("ValResult1"), QStringLiteral("y")));
    EXPECT_FALSE(v.setTestToVar(QStringLiteral("Absent"), QStringLiteral("y")));
    EXPECT_EQ(v.GetDeclaration(1), QStringLiteral("ValResult1=y"));
    EXPECT_EQ(v.GetDeclaration(2), QStringLiteral("ValResult2=x"));
}

TEST(CtrlFormules, MotsClesEtDecoupe)
{
    TDVS_CtrlFormules f(nullptr);
    EXPECT_TRUE(f.IsFonction(QStringLiteral("  si ")));
    EXPECT_FALSE(f.IsFonction(QStringLiteral("SIX")));
    try {
        f.AjouteFonction(QStringLiteral("XOR"), TRD_CstmFormules::IdOU);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur : L'index 100002 est déjà présent"));
    }
    try {
        f.AjouteFonction(QStringLiteral("ou"), 7);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur : La fonction \"ou\" existe déjà"));
    }

    TStringList l;
    TRD_CstmFormules::Decoupe(QStringLiteral("a;;ET(b;c);d;"), u';', l);
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l[1], QString());
    EXPECT_EQ(l[2], QStringLiteral("ET(b;c)"));

    QString args;
    EXPECT_EQ(f.LitArguments(QStringLiteral("ET (a(b)c)d"), 2, args), 10);
    EXPECT_EQ(args, QStringLiteral(" a(b)c"));
}

// A damaged formula nested beyond reason is refused, not a stack overflow.
TEST(CtrlFormules, ImbricationExcessive)
{
    DocumentFormules d;
    TDVS_CtrlFormules f(&d.document);
    QString formule = QStringLiteral("V1=1");
    for (int i = 0; i < 5000; ++i)
        formule = QStringLiteral("NOT(") + formule + u')';
    EXPECT_THROW(f.Execute(d.sender, formule), EConvertError);
    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("NOT(NOT(V1=1))")), QStringLiteral("!(!(Val4==1))"));
}
