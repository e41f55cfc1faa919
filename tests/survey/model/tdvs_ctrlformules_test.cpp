#include "fakedocumentdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvs_ctrlformules.h"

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

// Bare elements carry no value the page knows how to read as data entry
// does: a formula reading one is refused, with the reason, and so is one
// naming a question no element carries.
TEST(CtrlFormules, RefusSansValeurLisible)
{
    DocumentFormules d;
    TDVS_CtrlFormules f(&d.document);
    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("V1=1")), QString());
    EXPECT_EQ(f.Refus(), QStringLiteral("la question 1 n'a pas de valeur que la page sache lire"));
    EXPECT_EQ(f.Variables().Count(), 0);
    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("V99=1")), QString());
    EXPECT_EQ(f.Refus(), QStringLiteral("la question 99 n'existe pas"));
    // Constants alone need no element.
    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("2>1")), QStringLiteral("FmCmp(\">\",2,1)"));
    EXPECT_EQ(f.Refus(), QString());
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

// A damaged formula nested beyond reason is refused with data entry's words,
// not a stack overflow nor an error that stops the page's generation.
TEST(CtrlFormules, ImbricationExcessive)
{
    DocumentFormules d;
    TDVS_CtrlFormules f(&d.document);
    QString formule = QStringLiteral("1=1");
    for (int i = 0; i < 5000; ++i)
        formule = QStringLiteral("NOT(") + formule + u')';
    EXPECT_EQ(f.Execute(d.sender, formule), QString());
    EXPECT_EQ(f.Refus(), QStringLiteral("Formule trop imbriquée (plus de 200 niveaux)"));
    // A chain of operators as long as data entry refuses.
    EXPECT_EQ(
        f.Execute(d.sender, QStringLiteral("1") + QStringLiteral("+1").repeated(1500) + QStringLiteral("=1")),
        QString());
    EXPECT_EQ(f.Refus(), QStringLiteral("Formule trop imbriquée (plus de 200 niveaux)"));
    EXPECT_EQ(f.Execute(d.sender, QStringLiteral("NOT(NOT(1=1))")), QStringLiteral("!(!(FmCmp(\"=\",1,1)))"));
}
