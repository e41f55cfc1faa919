// Storing a respondent past the last question, on the real main window.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tfoprinc.h"
#include "platform/exception.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

const QString SSauver = QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?");

// A data file stream whose writes fail while `echecs` is above 0.
class FluxEnEchec : public TFluxSaisie
{
public:
    FluxEnEchec(std::unique_ptr<TFileStream> f, int& echecs) : TFluxSaisie(std::move(f)), FEchecs(echecs) {}
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEchecs > 0) {
            --FEchecs;
            return 0;
        }
        return TFluxSaisie::Write(buffer, count);
    }

private:
    int& FEchecs;
};

class FinIndividu : public FenetresTest
{
protected:
    void Ouvre()
    {
        etude = EtudeReelle(Chemin(QStringLiteral("etude")));
        donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    // Answers the first question (which moves on) and ends the respondent.
    void Termine(qint32 bouton)
    {
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
        boites.Answer(bouton);
        f.FinIndividu();
    }

    QString etude, donnees;
    TFoPrinc f;
};

} // namespace

TEST_F(FinIndividu, YesStoresAndStartsTheNextRespondentLeavingEarlierRecordsAlone)
{
    Ouvre();
    Termine(IDYES);
    EXPECT_TRUE(boites.Texts().contains(SSauver)) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(f.Saisie()->NbIndividus(), 1);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 2 "));
    EXPECT_EQ(f.Question(), 1);

    const QByteArray premier = Lit(donnees);

    Termine(IDYES);
    EXPECT_EQ(f.Saisie()->NbIndividus(), 2);
    const QByteArray deux = Lit(donnees);
    EXPECT_GT(deux.size(), premier.size());
    EXPECT_EQ(deux.left(premier.size()), premier);
}

TEST_F(FinIndividu, NoKeepsTheRespondentUnsavedOnTheLastQuestion)
{
    Ouvre();
    const QByteArray avant = Lit(donnees);
    f.DernQuest();
    const qint32 derniere = f.Question();
    f.ImSuiv->hide();
    f.ImSuivOn->show();
    boites.Answer(IDNO);
    f.FinIndividu();
    EXPECT_TRUE(f.Fin);
    // The arrows lose their highlight with the question.
    EXPECT_TRUE(f.ImSuiv->isVisibleTo(&f));
    EXPECT_FALSE(f.ImSuivOn->isVisibleTo(&f));
    EXPECT_EQ(f.Saisie()->NbIndividus(), 0);
    EXPECT_LT(f.Question(), derniere + 1);
    EXPECT_EQ(Lit(donnees), avant);
}

TEST_F(FinIndividu, AFailedWriteIsReportedAndLeavesTheFileAsItWas)
{
    Ouvre();
    int echecs = 0;
    TvultarSaisie::SetFabriqueFlux([&echecs](std::unique_ptr<TFileStream> fichier) {
        return std::make_unique<FluxEnEchec>(std::move(fichier), echecs);
    });
    const QByteArray avant = Lit(donnees);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    const qint32 reponse = f.Param()->GetQuestion(1)->GetAsInteger();
    echecs = 1000;
    boites.Answer(IDYES).Answer(IDOK);
    f.FinIndividu();
    echecs = 0;
    TvultarSaisie::SetFabriqueFlux({});
    EXPECT_EQ(f.Saisie()->NbIndividus(), 0);
    EXPECT_EQ(Lit(donnees), avant);
    ASSERT_GE(boites.Texts().size(), 2);
    EXPECT_EQ(boites.Texts()[1], QStringLiteral("Problème lors de l'écriture sur le disque"));
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), reponse);
}

// After a store that failed, the keyboard goes on where the operator
// was: the focus is on the answer of the question shown, visible and ready
// for keys, with no click needed.
TEST_F(FinIndividu, AfterAFailedStoreTheKeyboardWorksWithoutAClick)
{
    Ouvre();
    f.show();
    QApplication::setActiveWindow(&f);
    int echecs = 0;
    TvultarSaisie::SetFabriqueFlux([&echecs](std::unique_ptr<TFileStream> fichier) {
        return std::make_unique<FluxEnEchec>(std::move(fichier), echecs);
    });
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    f.DernQuest();
    echecs = 1000;
    boites.Answer(IDYES).Answer(IDOK);
    f.FinIndividu(); // as past the last question
    echecs = 0;
    TvultarSaisie::SetFabriqueFlux({});
    ASSERT_GE(boites.Texts().size(), 2);
    EXPECT_EQ(boites.Texts()[1], QStringLiteral("Problème lors de l'écriture sur le disque"));
    EXPECT_EQ(f.Saisie()->NbIndividus(), 0);
    QWidget* apres = QApplication::focusWidget();
    ASSERT_NE(apres, nullptr);
    EXPECT_TRUE(apres->isVisible()) << apres->objectName().toStdString();
    EXPECT_TRUE(apres->isEnabled()) << apres->objectName().toStdString();
    EXPECT_EQ(apres->window(), &f);
    EXPECT_TRUE(f.PC->isAncestorOf(apres)) << apres->objectName().toStdString();
    // The keys go on: back to the question before.
    const qint32 question = f.Question();
    QTest::keyClick(apres, Qt::Key_PageUp);
    EXPECT_LT(f.Question(), question);
}

// With the record view, the Enter that ended the last answer, pressed
// again, stores the respondent: the view opens on "Enregistrer".
TEST_F(FinIndividu, TheRecordViewStoresOnEnter)
{
    Ouvre();
    f.VisuFiche = true;
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    PiloteModal pilote;
    QString focus;
    pilote.Puis([&](QDialog& d) {
        QWidget* w = d.focusWidget();
        focus = w != nullptr ? w->objectName() : QString();
        if (w != nullptr)
            QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(f.FinIndividu());
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("VisuFichecourante")});
    EXPECT_EQ(focus, QStringLiteral("cxButton1"));
    EXPECT_EQ(f.Saisie()->NbIndividus(), 1);
    EXPECT_EQ(f.Question(), 1);
}

TEST_F(FinIndividu, AfterARecalculationTheNextRespondentIsStored)
{
    Ouvre();
    Termine(IDYES);
    ASSERT_EQ(f.Saisie()->NbIndividus(), 1);
    RecalculerIndividus(*f.Saisie(), nullptr, {});
    ASSERT_TRUE(f.Saisie()->ReadOnly());
    f.Param()->RAZTotal();
    Termine(IDYES);
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 2);
    EXPECT_EQ(boites.Texts().count(SSauver), 2);
}

// A data file in simulation ("SIM") is not kept: No at the end of a
// respondent ends the program and removes the simulation's files, Yes
// stores the respondent as usual.
TEST_F(FinIndividu, SimulationEndsOnNoAndRemovesItsFiles)
{
    const QString nom = ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QString());
    const QString sim = nom + QStringLiteral(".SIM");
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("SIM"));
        ASSERT_TRUE(s.Fabrique());
    }
    Ecrit(nom + QStringLiteral(".sDim"));
    ASSERT_TRUE(f.Execute(nullptr, sim, 0, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    const QString SSimulation =
        QStringLiteral("Fin de la simulation de saisie d'un individu, voulez vous continuer ?");

    Termine(IDYES);
    EXPECT_EQ(boites.Texts(), QStringList{SSimulation});
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 1);
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 0);

    Termine(IDNO);
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 1);
    EXPECT_FALSE(QFileInfo::exists(sim));
    EXPECT_FALSE(QFileInfo::exists(nom + QStringLiteral(".sDim")));
}

// A text that must be unique in the file is checked against the respondents
// stored since the check first read the file, too.
TEST_F(FinIndividu, AStoredUniqueTextIsRefusedToTheNextRespondent)
{
    etude = EtudeReelle(Chemin(QStringLiteral("etude")));
    {
        TvultarParam p;
        p.SetNom(ChangeFileExt(etude, QString()));
        p.SetEstOuvert(true);
        dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Unique = true;
        p.sauvegarde(etudedemo::Version);
    }
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(etude, QStringLiteral(".S001")), 0, false, 0));
    f.Classique1Execute();
    const auto repond = [this] {
        f.SetQuestion(11);
        f.AfficheQ();
        f.Edit1->setText(QStringLiteral("Lyon"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    repond();
    ASSERT_EQ(f.Question(), 12);
    boites.Answer(IDYES);
    f.FinIndividu();
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1);

    repond();
    EXPECT_EQ(f.Question(), 11);
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Texte déjà présent dans le fichier"));
}
