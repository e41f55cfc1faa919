// Comparison codes, their formula and script forms, and operator labels.
#include "survey/model/operateurs.h"

#include "support/golden.h"

TEST(Operateurs, CodesGiveTheirFormulaAndScriptForms)
{
    struct Cas
    {
        quint8 code;
        const char* texte;
        const char* jvs;
    };
    // The high bit does not change the operator: 0x85 reads as 5 and 0x81 as 1. Codes past 5, such
    // as 6 or 0xFF, fall back on equality, so a lookup yields an operator for these too.
    const Cas cas[] = {
        {0, "=", "=="},     {1, ">", ">"},    {2, "<", "<"},     {3, ">=", ">="},
        {4, "<=", "<="},    {5, "<>", "!="},  {6, "=", "=="},    {7, "=", "=="},
        {0x85, "<>", "!="}, {0x81, ">", ">"}, {0x80, "=", "=="}, {0xFF, "=", "=="},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetOperateurTexte(c.code), QString::fromLatin1(c.texte));
        EXPECT_EQ(GetOperateurJvs(c.code), QString::fromLatin1(c.jvs));
    }
}

TEST(Operateurs, OnlyFormulaOperatorsHaveACode)
{
    struct Cas
    {
        const char* texte;
        bool reconnu;
        quint8 code;
    };
    // Recognition is exact: the script forms, a leading space and the empty text are refused.
    const Cas cas[] = {
        {"=", true, 0},   {">", true, 1},  {"<", true, 2},   {">=", true, 3},
        {"<=", true, 4},  {"<>", true, 5}, {"!=", false, 0}, {"==", false, 0},
        {" =", false, 0}, {"", false, 0},  {"=>", false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const QString texte = QString::fromLatin1(c.texte);
        // An unknown text gives 0 here, the same value as "=", so a caller who must tell them
        // apart needs RecupCodeOperateur.
        EXPECT_EQ(GetCodeOperateur(texte), c.code);
        // 9 is no operator code, so it shows whether the output was written.
        quint8 code = 9;
        EXPECT_EQ(RecupCodeOperateur(texte, code), c.reconnu);
        EXPECT_EQ(code, c.reconnu ? c.code : 9); // untouched on failure
    }
}

TEST(Operateurs, LabelsAreFoundWithoutCase)
{
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("INDEXOF")), QStringLiteral("Contient"));
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("StartIndexOf")), QStringLiteral("Commence par"));
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("lastindexof")), QStringLiteral("Finit par"));
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("<>")), QStringLiteral("Différent"));
    // Labels are keyed by the formula forms. The script forms find nothing and give an empty text.
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("==")), QString());
    EXPECT_EQ(GetLibelleOperateur(QStringLiteral("!=")), QString());
}
