// Recomputing every stored respondent along its route.
#include "entry/shell/recalculindividus.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/questionnairememoire.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QList>
#include <QTemporaryDir>

using namespace memoire;

namespace {

// Four closed questions: answer 2 to question 1 goes to question 3, answer 3
// goes back to question 1 (a loop).
struct FichierRoute
{
    QTemporaryDir dir;
    TvultarParam param;
    TvultarSaisie saisie;

    FichierRoute()
    {
        param.SetVersion(23);
        param.SetNom(dir.filePath(QStringLiteral("ENQ")));
        for (int i = 0; i < 4; ++i)
            param.AjouteVraiChamps(Quali(1, 3));
        auto& q1 = Q<TvultarQuali>(param, 1);
        q1.ChemineR.resize(3);
        q1.ChemineR[1].push_back({3, ' '});
        q1.ChemineR[2].push_back({1, ' '});
        param.CreerBuffer();
        saisie.SetParam(&param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
    }

    // Appends a respondent: 0 leaves a question unanswered, 255 marks it not
    // concerned.
    void Ajoute(std::initializer_list<quint8> codes)
    {
        param.RAZTotal();
        int i = 1;
        for (quint8 c : codes) {
            auto& q = Q<TvultarQuali>(param, i++);
            if (c == 255)
                q.Setnc(true);
            else if (c != 0)
                Donne(q, {c});
        }
        saisie.Enregistrer(0);
    }

    // Each question's state in respondent r: its code, "nc" or "-".
    QStringList Etat(qint32 r)
    {
        saisie.SetIndividu(r == 1 ? 2 : 1); // the current one is not read again
        saisie.SetIndividu(r);
        QStringList etat;
        for (int i = 1; i <= 4; ++i) {
            TVultarQuestion* q = param.GetQuestion(i);
            etat << (q->Nc() ? QStringLiteral("nc") : q->TypeRep == 0 ? QStringLiteral("-") : q->GetAsString());
        }
        return etat;
    }
};

} // namespace

TEST(RecalculerIndividus, MarksOffRouteQuestionsAndReportsALoopWithoutMarkingIt)
{
    FichierRoute f;
    f.Ajoute({1, 1, 1, 1});
    f.Ajoute({2, 1, 1, 0});   // question 2 off the route; 4 on it, empty
    f.Ajoute({3, 1, 1, 1});   // loops
    f.Ajoute({2, 1, 2, 2});   // after the loop: still marked
    f.Ajoute({1, 255, 1, 1}); // back on the route: not answered
    // The answers off their route are the operator's to clear: asked once.
    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    QList<qint32> boucles;
    RecalculerIndividus(f.saisie, nullptr, [&boucles](qint32 r) { boucles << r; });

    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Individus 2, 4 : effacer ces réponses hors du parcours : Q2 ?")});
    EXPECT_EQ(boucles, QList<qint32>{3});
    EXPECT_TRUE(f.saisie.Ouvert());
    EXPECT_TRUE(f.saisie.ReadOnly());
    EXPECT_EQ(f.saisie.NbIndividus(), 5);
    EXPECT_EQ(f.Etat(1), (QStringList{"R1", "R1", "R1", "R1"}));
    EXPECT_EQ(f.Etat(2), (QStringList{"R2", "nc", "R1", "-"}));
    EXPECT_EQ(f.Etat(3), (QStringList{"R3", "R1", "R1", "R1"}));
    EXPECT_EQ(f.Etat(4), (QStringList{"R2", "nc", "R2", "R2"}));
    EXPECT_EQ(f.Etat(5), (QStringList{"R1", "-", "R1", "R1"}));
    EXPECT_TRUE(f.param.GetQuestion(2)->NSP());
}
