/*
 * Checks how title lines are completed from the answers already given. A marker such as #5.2 is
 * replaced by an answer, and an @ALEA group by the answers of one drawn set of questions. Each
 * test builds a questionnaire in memory, answers some questions, then passes one line at a time
 * through TraiteTitre.
 */
#include "questionnairememoire.h"

#include "platform/randomgenerator.h"

#include <gtest/gtest.h>

using namespace memoire;

namespace {

// Twelve screens: 1 text, 5 closed with six labels and up to three answers,
// 6 closed single, 7 numeric with ranges, 12 text; the others closed single.
void DouzeEcrans(TvultarParam& p)
{
    for (int i = 1; i <= 12; ++i) {
        if (i == 1 || i == 12)
            p.AjouteVraiChamps(Texte());
        else if (i == 5)
            p.AjouteVraiChamps(Quali(3, 6));
        else if (i == 7)
            p.AjouteVraiChamps(Quanti());
        else
            p.AjouteVraiChamps(Quali(1, 3));
    }
    // The null character inside this answer must not reach the title, where "#12" gives "abc".
    Q<TvultarTexte>(p, 12).SetString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c"));
    // The order given is kept: #5.1 shows R4 and #5.2 shows R2.
    Donne(Q<TvultarQuali>(p, 5), {4, 2});
    Donne(Q<TvultarQuali>(p, 6), {3});
    auto& q7 = Q<TvultarQuanti>(p, 7);
    for (const char* tranche : {"0 à 10", "11 à 20", "21 à 30"})
        q7.FReponses.Add(QString::fromUtf8(tranche));
    // Must follow the adding of labels, from which the ranges are computed. The value 15 then
    // falls in "11 à 20", the text shown by #A7.
    q7.VarRemplitFin();
    q7.SetString(QStringLiteral("15"));
}

// TraiteTitre changes the list in place, so the result is read back from the same line.
QString Titre(TvultarParam& p, const QString& ligne)
{
    TStringList lignes;
    lignes.Add(ligne);
    p.TraiteTitre(&lignes);
    return lignes[0];
}

} // namespace

TEST(TvultarParamTitres, AnswerMarkers)
{
    TvultarParam p;
    DouzeEcrans(p);
    // Question 6 takes a single answer, so ".2" after its marker is plain text and gives "R3.2".
    // Question 5 takes three but holds two, so #5.3 is empty. Numbers without a screen also give
    // nothing.
    const struct
    {
        const char* ligne;
        const char* attendu;
    } cas[] = {
        {"Vous avez dit #12.", "Vous avez dit abc."},
        {"#0 rien", " rien"},
        {"[#99]", "[]"},
        {"Deuxième choix : #5.2", "Deuxième choix : R2"},
        {"#5.1 puis #5.2", "R4 puis R2"},
        {"#5.3", ""},
        {"#6.2", "R3.2"},
        {"#A7 ans", "11 à 20 ans"},
        {"#7 ans", "15,00 ans"},
        {"#A6", "R3"},
        {"#x puis #6", "#x puis #6"},
        {"#6 puis # 6", "R3 puis # 6"},
        {"##6", "##6"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(Titre(p, QString::fromUtf8(c.ligne)), QString::fromUtf8(c.attendu));
    }
    // A null list must simply be accepted.
    p.TraiteTitre(nullptr);
}

TEST(TvultarParamTitres, AnAnswerHoldingAMarkerIsShownAsTyped)
{
    TvultarParam p;
    DouzeEcrans(p);
    Q<TvultarTexte>(p, 1).SetString(QStringLiteral("#1 et #6"));
    // Inserted text is not scanned again: the #6 within the answer stays, while the title's own #6
    // becomes R3.
    EXPECT_EQ(Titre(p, QStringLiteral("Réponse : #1 / #6")), QStringLiteral("Réponse : #1 et #6 / R3"));
}

TEST(TvultarParamTitres, MarkersCountScreens)
{
    TvultarParam p;
    p.AjouteVraiChamps(Texte());
    p.AjouteVraiChamps(Texte(QStringLiteral("{LINK}")));
    p.AjouteVraiChamps(Quali(1, 3));
    p.SetUseLink(true);
    Donne(Q<TvultarQuali>(p, 3), {2});
    // With links in use the {LINK} question is not counted, so #2 reaches the third question and
    // #3 reaches none.
    EXPECT_EQ(Titre(p, QStringLiteral("#2/#3")), QStringLiteral("R2/"));
}

TEST(TvultarParamTitres, AleaDrawsOneFullyAnsweredGroup)
{
    TvultarParam p;
    for (int i = 0; i < 6; ++i)
        p.AjouteVraiChamps(Texte());
    for (int i : {3, 4, 6})
        Q<TvultarTexte>(p, i).SetString(QStringLiteral("r%1").arg(i));

    // Group [5,6] has an unanswered question: only [3,4] can be drawn.
    const struct
    {
        const char* ligne;
        const char* attendu;
    } cas[] = {
        {"Avant @ALEA([3,4],[5,6];\" et \") après", "Avant r3 et r4 après"},
        {"@Aléa([3, 4];,) fin", "r3 r4 fin"},
        {"@alea([3,4])", "r3r4"},
        {"x @ALEA([5,6],[1]) y", "x  y"},
        {"x @ALEA([a,3]) y", "x  y"},
        {"x @ALEA([]) y", "x  y"},
        {"x @ALEA([3,7]) y", "x  y"},
        {"@ALEA([6]", "r6"},
        {"Sans tirage", "Sans tirage"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(Titre(p, QString::fromUtf8(c.ligne)), QString::fromUtf8(c.attendu));
    }

    // Both groups answered: the draw decides, through the random seam.
    Q<TvultarTexte>(p, 5).SetString(QStringLiteral("r5"));
    QStringList tires;
    // Each seed gives a repeatable draw, and twenty of them are enough here for both groups to
    // come out.
    for (quint32 graine = 1; graine <= 20; ++graine) {
        SeededRandom generateur(graine);
        ScopedRandom seam(generateur);
        tires << Titre(p, QStringLiteral("@ALEA([3,4],[5,6];\"-\")"));
    }
    tires.removeDuplicates();
    tires.sort();
    // Pairs such as "r3-r6" would show that the draw mixed two groups.
    EXPECT_EQ(tires, (QStringList{QStringLiteral("r3-r4"), QStringLiteral("r5-r6")}));
}

TEST(TvultarParamTitres, DecoupeCouple)
{
    EXPECT_EQ(TvultarParam::DecoupeCouple(QStringLiteral("[3,4]")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // A number without brackets is a list of one.
    EXPECT_EQ(TvultarParam::DecoupeCouple(QStringLiteral("12")), QStringList{QStringLiteral("12")});
}
