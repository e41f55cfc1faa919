// Touch entry routing through computed questions: a computed question the
// route reaches is computed on the way, and the page shown next is that of
// the first question the route asks, not the page that holds the computed
// question's element, which may begin with a question the route passes
// over.
#include "etudetactile.h"
#include "scenariotactile.h"

#include "platform/applicationcontrol.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using scenariotactile::Scenario;

namespace {

// Writes a six-question study into a temporary folder, reopens it by name and drives the touch
// form through one respondent with queued steps. The first box of Q1 is touched, so the condition
// Q1=2 fails for Q2 and Q4; from Q1 the route goes over Q2, through Q3, over Q4 and through Q5,
// and stops at Q6. The steps run inside Execute and share the form's own objects with the test
// body, which is why the page reached is noted in a step and the computed questions are read once
// Execute has returned.
TEST(RouteCalculsTactile, AComputedQuestionAfterAQuestionPassedOverLeadsToTheNextAsked)
{
    etudetactile::EnregistreClasses();
    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle(application);
    ScriptedMessageBoxes boites;
    StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
    QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
    // The working directory belongs to the whole process, so the old one is kept here and put back
    // as soon as the form has run.
    const QString courant = QDir::currentPath();
    QDir::setCurrent(tmp.path());

    // Q1 closed; Q2 and Q4 numbers asked only when Q1 = 2; Q3 = 5 + 5;
    // Q5 = V4 x 2, whose element shares Q4's page; Q6 a text.
    const QString nom = tmp.filePath(QStringLiteral("CALC"));
    {
        // The writing object lives in a block of its own, so it is gone before the study is
        // reopened below.
        TvultarParam p;
        p.SetNom(nom);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        p.AjouteVraiChamps(
            etudetactile::Ferme(QStringLiteral("Q1 ?"), 1, {QStringLiteral("Un"), QStringLiteral("Deux")}));
        const auto nombre = [&p](const QString& titre) {
            auto q = New<TvultarQuanti>();
            q->FTitre.Add(titre);
            q->Min = 0;
            q->max = 99;
            q->NbrCar = 2;
            q->MajFormat();
            p.AjouteVraiChamps(std::move(q));
        };
        const auto calcul = [&p](const QString& titre, const QString& formule) {
            auto q = New<TvultarCalcul>();
            q->FTitre.Add(titre);
            q->SetFormule(formule);
            p.AjouteVraiChamps(std::move(q));
        };
        nombre(QStringLiteral("Q2 ?"));
        calcul(QStringLiteral("Q3"), QStringLiteral("5+5"));
        nombre(QStringLiteral("Q4 ?"));
        calcul(QStringLiteral("Q5"), QStringLiteral("V4*2"));
        auto texte = New<TvultarTexte>();
        texte->FTitre.Add(QStringLiteral("Q6 ?"));
        texte->NbrRep = 1;
        texte->Champ = 20;
        p.AjouteVraiChamps(std::move(texte));
        for (qint32 k : {2, 4}) {
            auto ligne = std::make_unique<TStxConditionnel>();
            ligne->Formule = QStringLiteral("Q1=2");
            ligne->Suite = k;
            p.GetQuestion(k)->AjouteStx(0, std::move(ligne));
        }
        p.sauvegarde(23);
    }
    TvultarParam param;
    TvultarSaisie saisie;
    param.SetNom(nom);
    param.SetFichierStx(true);
    param.SetEstOuvert(true);
    param.SetGereStx(true);
    saisie.SetParam(&param);
    saisie.SetExtension(QStringLiteral("S001"));
    saisie.Fabrique();
    saisie.SetReadOnly(false);
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
    const QString modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));

    TFrm_SaisieTactile f;
    TFrm_SaisieTactile* form = &f;
    Scenario sc(form);
    // Filled in by the last step. An empty page gives 0 and a step that never ran leaves 0, so
    // neither can pass for question 6.
    qint32 montree = 0;
    sc.Puis(sc.TouchAccueil())
        .Puis([&] { QTest::mouseClick(f.LiQuest.at(0)->LiCoche.at(0), Qt::LeftButton); })
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            montree = f.LiQuest.empty() ? 0 : f.LiQuest.at(0)->question;
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    QDir::setCurrent(courant);
    StandardFolders::Reset();
    // A step still waiting would mean the form closed before the scenario ended, leaving later
    // checks without meaning.
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(montree, 6);
    // Q3 has no operand, so it gives 10 whatever was answered. Q5 depends on V4, which is not
    // asked here, so the next check is that Q5 counts as concerned and names no value.
    EXPECT_DOUBLE_EQ(param.GetQuestion(3)->GetAsreal(), 10.0);
    EXPECT_FALSE(param.GetQuestion(5)->Nc());
}

} // namespace
