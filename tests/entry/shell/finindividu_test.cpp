// Storing a respondent past the last question, on the real main window.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tfoprinc.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlisterotation.h"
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

namespace {

// Draws 0 every time: two blocks of a rotation drawn in reverse order.
class TirageNul final : public RandomGenerator
{
public:
    qint32 Random(qint32) override { return 0; }
    double RandomReal() override { return 0; }
};

} // namespace

// The order of the questions changes between respondents when blocks
// rotate: a text that must be unique is checked against the stored texts of
// its own question, whatever place the rotation gives it and whatever
// question stood at that place when the list was read or the respondent
// stored. Here the town (unique) and the remark swap places after the
// window's first respondent; the file holds two towns already, and the
// stored towns are read before the swap (the first respondent passes the
// town) or after it (it does not).
TEST_F(FinIndividu, AUniqueTextFollowsItsQuestionWhenTheOrderRotates)
{
    for (const bool lueAvant : {true, false}) {
        SCOPED_TRACE(lueAvant ? "read before the rotation" : "read after the rotation");
        const QString p = EtudeReelle(Chemin(lueAvant ? QStringLiteral("avant") : QStringLiteral("apres")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
        {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            dynamic_cast<TvultarTexte*>(param.GetQuestion(11))->Unique = true;
            param.sauvegarde(etudedemo::Version);
        }
        TFoPrinc fenetre;
        ASSERT_TRUE(fenetre.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        fenetre.Classique1Execute();
        TVultarQuestion* ville = fenetre.Param()->GetQuestion(11);
        TVultarQuestion* remarque = fenetre.Param()->GetQuestion(12);
        {
            // One rotation of two blocks: the town, the remark.
            auto rotation = New<TGroupeRotation>();
            for (qint32 q : {11, 12}) {
                auto bloc = New<TRotation>();
                bloc->Question_Debut = q;
                bloc->Question_Fin = q;
                rotation->Add(std::move(bloc));
            }
            ASSERT_NE(fenetre.LaListeDeNode(), nullptr);
            fenetre.LaListeDeNode()->ListeRotation().Add(std::move(rotation));
        }
        const auto repond = [&fenetre](qint32 q, const QString& texte) {
            fenetre.SetQuestion(q);
            fenetre.AfficheQ();
            fenetre.Edit1->setText(texte);
            QTest::keyClick(fenetre.Edit1, Qt::Key_Return);
        };
        if (lueAvant) {
            repond(11, QStringLiteral("Lyon"));
            ASSERT_EQ(fenetre.Question(), 12);
        } else {
            ville->SetString(QStringLiteral("Lyon"));
            fenetre.SetQuestion(12);
        }
        remarque->SetString(QStringLiteral("Rien"));
        {
            // The shuffle for the next respondent exchanges the two blocks.
            TirageNul tirages;
            ScopedRandom fixe(tirages);
            boites.Answer(IDYES);
            fenetre.FinIndividu();
        }
        ASSERT_EQ(fenetre.Saisie()->NombreIndividu(), 3);
        ASSERT_EQ(fenetre.Param()->GetQuestion(11), remarque);
        ASSERT_EQ(fenetre.Param()->GetQuestion(12), ville);

        const auto refus = [this] {
            return boites.Texts().count(QStringLiteral("Texte déjà présent dans le fichier"));
        };
        for (const char* texte : {"Lyon", "Ville 1"}) {
            SCOPED_TRACE(texte);
            const qsizetype avant = refus();
            // Accepted, the last answer ends the respondent: not stored.
            boites.Answer(IDNO);
            repond(12, QString::fromUtf8(texte));
            EXPECT_EQ(refus(), avant + 1) << "a stored town accepted again";
        }
        // The remark's text is no town of the file.
        const qsizetype avant = refus();
        boites.Answer(IDNO);
        repond(12, QStringLiteral("Rien"));
        EXPECT_EQ(refus(), avant);
        EXPECT_EQ(ville->GetAsString(), QStringLiteral("Rien"));
        EXPECT_EQ(fenetre.Saisie()->NombreIndividu(), 3);
        fenetre.SortieDirecte = true;
    }
}
