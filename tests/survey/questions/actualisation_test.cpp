// The question elements inside a real document: the refresh walk renumbers
// the question numbers they hold, resolves and drops their references, and
// moves the side files of renumbered questions.
#include "platform/scripteddialogs.h"
#include "questionsessai.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Actualisation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        for (int i = 1; i <= 12; ++i)
            FQ.push_back(static_cast<TDVTexte*>(
                AjouteElement(CreateObjetDV<TDVTexte>(&FDoc, QStringLiteral("Q%1").arg(i)))));
        FDoc.AddObjetDV(CreateObjetDV<TDVQuali>(&FDoc));
        FDoc.Maj();
    }

    TObjetDV* AjouteElement(std::unique_ptr<TObjetDV> element)
    {
        TObjetDV* e = element.get();
        FDoc.AddObjetDV(std::move(element));
        return e;
    }

    void Insere(int index)
    {
        ASSERT_TRUE(FDoc.Insert(index, CreateObjetDV<TDVTexte>(&FDoc, QStringLiteral("Nouveau")), 0));
    }

    TLDVNode FDoc;
    std::vector<TDVTexte*> FQ; // FQ[i] is question i + 1 at the start
};

QByteArray Contenu(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void Ecrit(const QString& fichier, const QByteArray& contenu)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

TEST_F(Actualisation, NumerosDeQuestionsDesChampsSuiventLesInsertionsEtSuppressions)
{
    ASSERT_EQ(FQ[11]->NoVulQuestion(), 12);
    TDVTexte* t = FQ[0];
    t->SetFctQuestion(true);
    t->SetVarP(QStringLiteral("12 - x"));
    t->ChampsArecuperer().SetText(QStringLiteral("7=NOM\r\nabc=X"));
    t->SetAffectNoQuest(7);

    Insere(4); // a new question 5
    EXPECT_EQ(FQ[11]->NoVulQuestion(), 13);
    EXPECT_EQ(t->VarP(), QStringLiteral("13 - x"));
    EXPECT_EQ(t->ChampsArecuperer().ToQStringList(),
              (QStringList{QStringLiteral("8=NOM"), QStringLiteral("abc=X")}));
    EXPECT_EQ(t->AffectNoQuest(), 8);

    FDoc.Delete(4);
    EXPECT_EQ(t->VarP(), QStringLiteral("12 - x"));
    FDoc.Delete(4); // question 5 goes
    EXPECT_EQ(t->VarP(), QStringLiteral("11 - x"));
    EXPECT_EQ(t->AffectNoQuest(), 6);

    Insere(11); // after question 11 (formerly 12): numbers up to 11 stay
    EXPECT_EQ(t->VarP(), QStringLiteral("11 - x"));
    EXPECT_EQ(t->AffectNoQuest(), 6);
}

TEST_F(Actualisation, LienDEnrichissementDUneQuestionFermee)
{
    auto quali = CreateObjetDV<TDVQuali>(&FDoc, QStringLiteral("Choix"));
    quali->AddChild(CreateObjetDV<TDVReponse>(&FDoc, QStringLiteral("Oui")));
    quali->AddChild(CreateObjetDV<TDVReponse>(&FDoc));
    TDVQuali* q = quali.get();
    q->SetQuestLiaisEnrichit(7);
    ASSERT_TRUE(FDoc.Insert(0, std::move(quali), 0));
    EXPECT_EQ(q->NoVulQuestion(), 1);
    EXPECT_EQ(FDoc.GetObjetDV(1), q->Fils(0));
    EXPECT_EQ(FQ[0]->NoVulQuestion(), 2);
    EXPECT_EQ(q->QuestLiaisEnrichit(), 7); // its own insertion moves nothing

    Insere(3);
    EXPECT_EQ(q->QuestLiaisEnrichit(), 8);
    FDoc.MajPereLNode(FQ[5], FQ[5]->AbsoluteIndex(), TTMajQuestionnaire::ttmAjout, true, 0);
    EXPECT_EQ(q->QuestLiaisEnrichit(), 8);
}

TEST_F(Actualisation, ReferenceAUnAutreTexteResolueAuChargementEffaceeALaSuppression)
{
    // The stored index is what a loaded element holds until the load's walk.
    auto modele = CreateObjetDV<TDVTexte>(&FDoc);
    modele->SetInitAutreTexte(FQ[4]);
    LitPartiePropre(*FQ[0], *modele, PartiePropre(*modele));
    ASSERT_EQ(FQ[0]->InitAutreTexte(), nullptr);
    ASSERT_EQ(FQ[0]->InitAutreTexteIdxLu(), 4);

    FDoc.MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmLoad, false, 0);
    EXPECT_EQ(FQ[0]->InitAutreTexte(), FQ[4]);

    Insere(2);
    EXPECT_EQ(FQ[0]->InitAutreTexte(), FQ[4]);
    EXPECT_EQ(FQ[0]->InitAutreTexteIdx(), 5);

    FDoc.Delete(FQ[4]->AbsoluteIndex());
    EXPECT_EQ(FQ[0]->InitAutreTexte(), nullptr);
    EXPECT_EQ(FQ[0]->InitAutreTexteIdx(), -1);
}

TEST_F(Actualisation, QuestionMemoSignaleeAuDocument)
{
    EXPECT_FALSE(FDoc.IsMemoTextExists());
    FQ[3]->SetIsMemoText(true);
    FDoc.Maj();
    EXPECT_TRUE(FDoc.IsMemoTextExists());
}

TEST_F(Actualisation, FichiersAnnexesSuiventLeurQuestion)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString base = dossier.path() + QStringLiteral("/D");
    FDoc.SetFichier(base + QStringLiteral(".dvs"));
    Ecrit(base + QStringLiteral("0007.P001"), "q7-1");
    Ecrit(base + QStringLiteral("0007.P002"), "q7-2");
    Ecrit(base + QStringLiteral("0008.P001"), "q8-1");
    Ecrit(base + QStringLiteral("0003.P001"), "q3-1");

    Insere(6); // a new question 7: 7 becomes 8 and 8 becomes 9
    EXPECT_EQ(Contenu(base + QStringLiteral("0008.P001")), "q7-1");
    EXPECT_EQ(Contenu(base + QStringLiteral("0008.P002")), "q7-2");
    EXPECT_EQ(Contenu(base + QStringLiteral("0009.P001")), "q8-1");
    EXPECT_EQ(Contenu(base + QStringLiteral("0003.P001")), "q3-1");
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("0007.P001")));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 4);

    // Question 8 (formerly 7) goes; its files are never overwritten by those
    // of the question that takes its number, and that question is said to
    // have left its list behind.
    ScriptedMessageBoxes boites;
    FDoc.Delete(FQ[6]->AbsoluteIndex());
    // The list of question 9, now 8, stays behind: the designer is told.
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().front().contains(
        QStringLiteral("libérez le nom D0008.P001, puis renommez D0009.P001 en D0008.P001")))
        << qPrintable(boites.Texts().front());
    EXPECT_EQ(FQ[7]->NoVulQuestion(), 8);
    EXPECT_EQ(Contenu(base + QStringLiteral("0008.P001")), "q7-1");
    EXPECT_EQ(Contenu(base + QStringLiteral("0009.P001")), "q8-1");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 4);
}
