// Display order of one respondent under the document's rotations.
#include "entry/shell/rotationquestions.h"
#include "platform/randomgenerator.h"
#include "questionnaire/questionnaireformules.h"
#include "survey/document/tlisterotation.h"

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>

namespace {

// Hands out the scripted draws in order, then 0.
class TirageScripte final : public RandomGenerator
{
public:
    explicit TirageScripte(QList<qint32> tirages) : FTirages(std::move(tirages)) {}
    qint32 Random(qint32 range) override
    {
        const qint32 r = FTirages.isEmpty() ? 0 : FTirages.takeFirst();
        EXPECT_LT(r, range);
        return r;
    }
    double RandomReal() override { return 0; }

private:
    QList<qint32> FTirages;
};

// A questionnaire of screens: "S" a numeric question, "T" a text question,
// "L" a text linked to the screen before it. Each question is named by its
// letter and definition number through its first title line.
struct Etude
{
    TvultarParam param;

    explicit Etude(const QString& forme)
    {
        for (qsizetype i = 0; i < forme.size(); ++i) {
            TVultarQuestion* q = nullptr;
            if (forme[i] == QLatin1Char('L'))
                q = &formules::Texte(param, {}, true);
            else if (forme[i] == QLatin1Char('T'))
                q = &formules::Texte(param, {});
            else
                q = &formules::Numerique(param, std::nullopt);
            if (forme[i] != QLatin1Char('L'))
                q->FTitre.Add(QStringLiteral("%1%2").arg(forme[i]).arg(i + 1));
            else
                q->FTitre.Add(QStringLiteral("L%1").arg(i + 1));
        }
    }

    // The display order as "name/group" items.
    QStringList Ordre()
    {
        QStringList r;
        for (qint32 i = 0; i < param.NbQuestionsAffichage(); ++i) {
            TVultarQuestion* q = param.QuestionAffichage(i);
            EXPECT_EQ(q->NumeroL2, i);
            r << QStringLiteral("%1/%2").arg(q->FTitre[q->FTitre.Count() - 1]).arg(q->NumGr);
        }
        return r;
    }
};

void AjouteRotation(TListeRotation& liste, std::initializer_list<std::pair<qint32, qint32>> groupes,
                    bool melange = false)
{
    auto rotation = New<TGroupeRotation>();
    for (const auto& [debut, fin] : groupes) {
        auto g = New<TRotation>();
        g->Question_Debut = debut;
        g->Question_Fin = fin;
        g->Melange = melange;
        rotation->Add(std::move(g));
    }
    liste.Add(std::move(rotation));
}

} // namespace

TEST(AppliquerRotations, PlacesTheDrawnGroupsAroundTheFixedScreens)
{
    struct Cas
    {
        const char* nom;
        QString forme;
        QList<std::pair<qint32, qint32>> groupes;
        QList<qint32> tirages;
        QStringList ordre;
    };
    const Cas cas[] = {
        {"no rotation", "SSS", {}, {}, {"S1/-1", "S2/-1", "S3/-1"}},
        // Draws 0,0,0 reverse the three groups, numbered in the order drawn.
        {"three single screens",
         "SSSSS",
         {{2, 2}, {3, 3}, {4, 4}},
         {0, 0, 0},
         {"S1/-1", "S4/1", "S3/2", "S2/3", "S5/-1"}},
        {"kept order",
         "SSSSS",
         {{2, 2}, {3, 3}, {4, 4}},
         {0, 1, 2},
         {"S1/-1", "S2/1", "S3/2", "S4/3", "S5/-1"}},
        // Linked texts (of a text or of any other screen) follow their screen.
        {"linked texts follow",
         "STLLSS",
         {{2, 2}, {3, 3}},
         {0, 0},
         {"S1/-1", "S5/1", "T2/2", "L3/-1", "L4/-1", "S6/-1"}},
        {"links of a fixed screen",
         "SSLSS",
         {{3, 3}, {4, 4}},
         {0, 0},
         {"S1/-1", "S2/-1", "L3/-1", "S5/1", "S4/2"}},
        // Two groups apart with a fixed screen between them: the fixed one
        // keeps its place even when a rotated screen brings linked texts.
        {"fixed screen between groups",
         "STLSSS",
         {{2, 2}, {4, 4}},
         {0, 0},
         {"S1/-1", "S5/1", "S4/-1", "T2/2", "L3/-1", "S6/-1"}},
        // A group out of range yields nothing but still takes its number.
        {"group out of range", "SSS", {{7, 9}, {2, 3}}, {0, 1}, {"S1/-1", "S2/2", "S3/2"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude etude(c.forme);
        TListeRotation rotations;
        if (!c.groupes.isEmpty()) {
            auto rotation = New<TGroupeRotation>();
            for (const auto& [debut, fin] : c.groupes) {
                auto g = New<TRotation>();
                g->Question_Debut = debut;
                g->Question_Fin = fin;
                rotation->Add(std::move(g));
            }
            rotations.Add(std::move(rotation));
        }
        TirageScripte tirage(c.tirages);
        ScopedRandom seam(tirage);
        AppliquerRotations(etude.param, rotations);
        EXPECT_EQ(etude.Ordre(), c.ordre);
    }
}

TEST(AppliquerRotations, AGroupShufflesItsOwnScreensAndGroupsOfSeveralRotationsNumberOnward)
{
    Etude etude("SSSSSS");
    TListeRotation rotations;
    AjouteRotation(rotations, {{2, 4}}, true);
    AjouteRotation(rotations, {{5, 5}, {6, 6}});
    SeededRandom graine(7);
    ScopedRandom seam(graine);
    AppliquerRotations(etude.param, rotations);
    const QStringList ordre = etude.Ordre();
    ASSERT_EQ(ordre.size(), 6);
    EXPECT_EQ(ordre[0], "S1/-1");
    QStringList groupe1 = ordre.mid(1, 3);
    groupe1.sort();
    EXPECT_EQ(groupe1, (QStringList{"S2/1", "S3/1", "S4/1"}));
    QStringList groupes23 = ordre.mid(4);
    groupes23.sort();
    EXPECT_TRUE(groupes23 == (QStringList{"S5/2", "S6/3"}) || groupes23 == (QStringList{"S5/3", "S6/2"}))
        << groupes23.join(u' ').toStdString();
}

TEST(AppliquerRotations, ARotatedQuestionLosesItsThemeHeadingAndAnUnclosedTableEnd)
{
    Etude etude("SSSS");
    etude.param.QuestionFichier(0)->TypeTheme = 1;
    etude.param.QuestionFichier(1)->TypeTheme = 1;
    etude.param.QuestionFichier(2)->TypeTableau = 2;
    TListeRotation rotations;
    AjouteRotation(rotations, {{2, 2}, {3, 3}});
    TirageScripte tirage({0, 0}); // 3 shows before 2: its table end closes nothing
    ScopedRandom seam(tirage);
    AppliquerRotations(etude.param, rotations);
    EXPECT_EQ(etude.param.QuestionFichier(0)->TypeTheme, 1);
    EXPECT_EQ(etude.param.QuestionFichier(1)->TypeTheme, 0);
    EXPECT_EQ(etude.param.QuestionFichier(2)->TypeTableau, 0);
}

TEST(AppliquerRotations, WithoutRotationTheFileOrderComesBackWithItsMarksAndIsThenLeftAsItIs)
{
    Etude etude("SLSTLS");
    const QStringList fichier{"S1/-1", "L2/-1", "S3/-1", "T4/-1", "L5/-1", "S6/-1"};
    TListeRotation rotations;
    AjouteRotation(rotations, {{2, 2}, {3, 3}});
    TirageScripte tirage({0, 0});
    ScopedRandom seam(tirage);
    AppliquerRotations(etude.param, rotations);
    ASSERT_NE(etude.Ordre(), fichier);

    // The rotation taken away: the next draw puts back the file's order,
    // each question's place and group.
    TListeRotation aucune;
    AppliquerRotations(etude.param, aucune);
    EXPECT_EQ(etude.Ordre(), fichier);
    const quint64 revision = etude.param.RevisionEcrans();
    AppliquerRotations(etude.param, aucune);
    EXPECT_EQ(etude.Ordre(), fichier);
    EXPECT_EQ(etude.param.RevisionEcrans(), revision) << "an order that did not change was replaced";

    // A place or a group changed behind the order's back is put right
    // although the order itself is the file's.
    etude.param.QuestionFichier(3)->NumGr = 2;
    etude.param.QuestionFichier(4)->NumeroL2 = 0;
    AppliquerRotations(etude.param, aucune);
    EXPECT_EQ(etude.Ordre(), fichier);
}

TEST(MarqueTableauApresRotation, KeepsATableEndOnlyWhenItClosesAnOpenTable)
{
    Etude etude("SSS");
    std::vector<TVultarQuestion*> ordre = {etude.param.QuestionFichier(0), etude.param.QuestionFichier(1)};
    struct Cas
    {
        quint8 avant, dernier, type, attendu;
    };
    const Cas cas[] = {
        {0, 0, 1, 1}, {0, 0, 2, 0}, {1, 0, 2, 2}, {1, 2, 2, 0}, {0, 1, 2, 2}, {2, 0, 2, 0}, {1, 0, 3, 0},
    };
    for (const Cas& c : cas) {
        ordre[0]->TypeTableau = c.avant;
        ordre[1]->TypeTableau = c.dernier;
        EXPECT_EQ(MarqueTableauApresRotation(c.type, ordre), c.attendu)
            << int(c.avant) << int(c.dernier) << int(c.type);
    }
}
