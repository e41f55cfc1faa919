// Question lists and text expressions of title formulas.
#include "entry/shell/formulestitre.h"

#include <gtest/gtest.h>

TEST(ListeQuestionsFormule, ReadsItemsRangesAndLeftOutNumbers)
{
    struct Cas
    {
        QString texte;
        QList<qint32> liste;
    };
    const Cas cas[] = {
        {"Q2:Q4,Q6)", {2, 3, 4, 6}}, {"Q2-Q5", {5}},     {"Q4:Q2;", {}},
        {"Q1,Q3:Q7;", {1, 3, 4, 5, 6, 7}}, {"V12", {12}}, {"", {}},
    };
    for (const Cas& c : cas) {
        QList<qint32> liste{99};
        ListeQuestionsFormule(c.texte, liste);
        EXPECT_EQ(liste, c.liste) << c.texte.toStdString();
    }
}

TEST(FLeftRightStxt, CutsAndJoinsTextValues)
{
    const TValeurQuestion valeur = [](qint32 n) {
        switch (n) {
        case 3: return QStringLiteral("Paris");
        case 4: return QStringLiteral("Bordeaux");
        default: return QString(); // no such question
        }
    };
    struct Cas
    {
        QString formule, attendu;
    };
    const Cas cas[] = {
        {"GAUCHE(V3,2)&\"-\"&DROITE(V4,3)", "Pa-aux"},
        {"STXT(V4,2,3)", "ord"},
        {"V3", "Paris"},
        {"V9", ""}, // a question that does not exist is empty
        {"\"abc\"", "abc"},
        {"texte", "texte"},
        {"GAUCHE(VX,2)", "GAUCHE(VX,2)"},
        {"droite(vx,2)", "DROITE(VX,2)"},
        {"GAUCHE(V3,Y)", "GAUCHE(V3,Y)"},
        {"GAUCHE(V3,20)", "Paris"},
        {"V3&\" \"&V4", "Paris Bordeaux"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FLeftRightStxt(c.formule, valeur), c.attendu) << c.formule.toStdString();
}
