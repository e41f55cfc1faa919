// The main window's way into touch entry and into the models folder.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/etudetactile.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tfrm_personnaliser.h"
#include "platform/tinifile.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using scenariotactile::Scenario;

namespace {

// Fixture for the touch entry tests. A test writes its study, opens the main window on it and
// queues the steps of a scenario. It then triggers the window's touch action, which runs those
// steps before it returns. What was stored is checked afterwards through LitDonnees, apart from
// the window's own objects, and the window's state through f.
class Tactile : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The touch screen writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        // The current folder belongs to the whole process, so it is saved just before this change
        // and TearDown puts it back for the tests that follow.
        QDir::setCurrent(Chemin(QString()));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the process has left the test's folder by the time
        // the base class tears down.
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }
    // Leaves nom as the study's path without extension, so the data file is nom, a dot and
    // CodeDonnees. The study and the model are written before the window is built, so that it can
    // find both as it opens. A failed assertion here ends this helper, not the test that called
    // it.
    void Ouvre()
    {
        nom = etudetactile::Ecrit(Chemin(QStringLiteral("etude")));
        scenariotactile::EcritModele(Programme());
        f = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(f->Execute(nullptr, nom + QStringLiteral(".") + etudetactile::CodeDonnees, 0, false, 0));
    }
    // The data file read by objects of its own, as another program would.
    struct Lecture
    {
        // Declared before lu, which is given its address: members are destroyed in reverse order,
        // so p outlives lu.
        TvultarParam p;
        TvultarSaisie lu;
    };
    // The pair lives on the heap because lu is handed the address of p, which must stay the same
    // when the result passes to the caller. Each call opens the data file anew, so it shows what
    // is stored at that moment. The study, its parameters and the extension are set before the
    // data is opened.
    std::unique_ptr<Lecture> LitDonnees() const
    {
        auto l = std::make_unique<Lecture>();
        l->p.SetNom(nom);
        l->p.SetEstOuvert(true);
        l->lu.SetParam(&l->p);
        l->lu.SetExtension(etudetactile::CodeDonnees);
        l->lu.SetOuvert(true);
        return l;
    }
    QString nom, FDossierCourant;
    std::unique_ptr<TFoPrinc> f;
};

} // namespace

TEST_F(Tactile, TwoRespondentsThroughTheTouchScreenAndBackToTheWindow)
{
    Ouvre();
    ASSERT_GE(f->cbModelePCG->count(), 1);
    // Still null while the steps are being queued. The first step fills it in once the touch
    // screen exists, and the later lambdas read it by reference, so they see the screen and not
    // the null.
    TFrm_SaisieTactile* form = nullptr;
    Scenario sc(form);
    bool cachee = false;
    QStringList titres;
    sc.Puis([&] {
          // The action creates the touch screen itself, so the test has no handle on it. At this
          // point the active modal widget is the welcome page, whose parent is the screen.
          form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
          ASSERT_NE(form, nullptr);
          // Noted here because the main window is hidden just while touch entry runs; it is
          // visible again once the action returns.
          cachee = !f->isVisible();
          QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
      })
        .Puis([&] { titres << form->LiQuest.at(0)->Titre->text(); })
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] { boites.Answer(IDOK); })
        .Puis(sc.Tape(QStringLiteral("5")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("0")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Bouton("BPrior"))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Super")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            // The second respondent starts on the same first question, and the box ticked by the
            // first one, at index 1, must be clear again.
            titres << form->LiQuest.at(0)->Titre->text();
            EXPECT_FALSE(form->LiQuest.at(0)->LiCoche.at(1)->Checked());
        })
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            titres << form->LiQuest.at(0)->Titre->text();
            // The answer is queued before the key press, since the question about leaving comes up
            // while the key is being handled. The second respondent has answered just question 1
            // by then and is not stored.
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
    // Returns once touch entry is closed, so every step has to be queued before this line.
    // Restantes at 0 then shows that none was left unplayed, without which the checks below would
    // prove little.
    f->Action(QStringLiteral("Tactile1"))->trigger();
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_TRUE(cachee);
    EXPECT_TRUE(f->isVisible());
    // One respondent was stored and the second was abandoned, so the window stands at number 2.
    EXPECT_EQ(f->PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 2"));
    EXPECT_EQ(titres, (QStringList{QStringLiteral("1. Comment êtes-vous venu ?"),
                                   QStringLiteral("1. Comment êtes-vous venu ?"),
                                   QStringLiteral("2. Êtes-vous satisfait ?")}));
    ASSERT_GE(boites.Texts().size(), 2);
    EXPECT_TRUE(boites.Texts().first().startsWith(
        QStringLiteral("Inférieur au nombre minimum (10) pour la question : Quel âge avez-vous ?\r\n")));
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Voulez-vous quitter la saisie ?"));

    // An independent reader finds every answer, the computed one included.
    const auto l = LitDonnees();
    TvultarParam& p = l->p;
    TvultarSaisie& lu = l->lu;
    ASSERT_EQ(lu.NbIndividus(), 1);
    lu.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("En voiture"));
    // The age was typed in two goes: 5 was turned down as below the minimum of 10 and stayed on
    // the page, then the 0 typed after it made 50.
    EXPECT_EQ(p.GetQuestion(2)->GetAsInteger(), 50);
    // The scenario went back to the date and forward again before finishing, so this also checks
    // that the answer survives the return.
    EXPECT_EQ(p.GetQuestion(3)->GetEditText(), QStringLiteral("12/03/2024"));
    EXPECT_EQ(p.GetQuestion(4)->GetAsString(), QStringLiteral("Oui"));
    EXPECT_EQ(p.GetQuestion(5)->GetAsString(), QStringLiteral("Super"));
    // No step of the scenario enters question 6: its value is the computed one.
    EXPECT_DOUBLE_EQ(p.GetQuestion(6)->GetAsreal(), 100.0);
}

TEST_F(Tactile, PersonnaliserTakesTheEditedModelsFolder)
{
    Ouvre();
    const QString autre = Chemin(QStringLiteral("autres/"));
    scenariotactile::EcritModele(autre);
    PiloteModal pilote;
    // Runs while the dialog is open, inside the trigger below. The folder in use is checked before
    // it is replaced. The cast itself is unchecked; the comparison of pilote.Vus afterwards
    // confirms which dialog was met, and that it was the sole one.
    pilote.Puis([&](QDialog& d) {
        auto& dlg = static_cast<Tfrm_Personnaliser&>(d);
        EXPECT_EQ(dlg.RepEdit->text(), Programme());
        dlg.RepEdit->setText(autre);
        dlg.OKBtn->click();
    });
    f->Action(QStringLiteral("Personnaliser1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("frm_Personnaliser")});
    // The list now shows the other folder's model.
    EXPECT_EQ(f->cbModelePCG->count(), 1);
}

// Touch entry starts from the window's answers too: when it stored that
// respondent, the window goes on with the next one from its first question;
// when it stored nothing, with its own, where it was.
TEST_F(Tactile, BackFromTouchEntryTheWindowGoesOnWithTheRespondentItLeft)
{
    for (const bool stocke : {true, false}) {
        SCOPED_TRACE(stocke ? "stored" : "closed at once");
        // Both rounds use the same folder. Without this the respondent stored in the first round
        // could still be there in the second, which expects 0.
        QDir(Chemin(QStringLiteral("etude"))).removeRecursively();
        Ouvre();
        f->Classique1Execute();
        QApplication::setActiveWindow(f.get());
        // The window's respondent: by car, 50, on to the date.
        QTest::keyClicks(f->SaisieQuali, QStringLiteral("2"));
        QTest::keyClicks(f->Edit1, QStringLiteral("50"));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        // Two answers given and the third question reached, with nothing stored yet: this is the
        // state touch entry takes over.
        ASSERT_EQ(f->Question(), 3);

        TFrm_SaisieTactile* form = nullptr;
        Scenario sc(form);
        sc.Puis([&] {
            form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
            ASSERT_NE(form, nullptr);
            QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
        });
        // The first two Bnext pass over questions 1 and 2, already answered in the window; the
        // rest is entered here up to BValider, which stores. In the other round none of this is
        // queued, and Escape follows the welcome page directly.
        if (stocke)
            sc.Puis(sc.Bouton("Bnext"))
                .Puis(sc.Bouton("Bnext"))
                .Puis(sc.Tape(QStringLiteral("12/03/2024")))
                .Puis(sc.Bouton("Bnext"))
                .Puis(sc.Case(0, 0))
                .Puis(sc.Bouton("Bnext"))
                .Puis(sc.Tape(QStringLiteral("Super")))
                .Puis(sc.Bouton("BValider"))
                .Puis(sc.TouchAccueil());
        sc.Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
        f->Action(QStringLiteral("Tactile1"))->trigger();
        EXPECT_EQ(sc.Restantes(), 0);
        QApplication::setActiveWindow(f.get());

        {
            const auto l = LitDonnees();
            ASSERT_EQ(l->lu.NbIndividus(), stocke ? 1 : 0);
            if (stocke) {
                l->lu.SetIndividu(1);
                EXPECT_EQ(l->p.GetQuestion(1)->GetAsString(), QStringLiteral("En voiture"));
                EXPECT_EQ(l->p.GetQuestion(2)->GetAsInteger(), 50);
                EXPECT_EQ(l->p.GetQuestion(5)->GetAsString(), QStringLiteral("Super"));
            }
        }
        // After a stored respondent the window is at question 1 of number 2, with an empty answer.
        // Otherwise it is still at question 3 of number 1, with its first answer kept.
        EXPECT_EQ(f->Question(), stocke ? 1 : 3);
        EXPECT_EQ(f->Param()->GetQuestion(1)->GetAsString().toStdString(), stocke ? "" : "En voiture");
        EXPECT_EQ(f->PaBasGauche->text().trimmed().toStdString(),
                  "Saisie en cours de l'individu " + std::to_string(stocke ? 2 : 1));
        if (stocke) {
            EXPECT_EQ(f->ListQ, QList<qint32>{1});
        }
        f->SortieDirecte = true;
        // Destroyed before the next round removes the study's folder. Assigning a new window in
        // Ouvre would not do: the old one would go after the new one was built.
        f.reset();
    }
}

// A respondent the window took up again ("Poursuivre") and touch entry
// stores goes back over its own record; the window then forgets the resume
// point and goes on with a new respondent.
TEST_F(Tactile, AResumedRespondentStoredByTouchEntryGoesBackOverItsOwnRecord)
{
    // Respondent 1 stored from the window's answers, as above.
    Ouvre();
    f->Classique1Execute();
    QApplication::setActiveWindow(f.get());
    QTest::keyClicks(f->SaisieQuali, QStringLiteral("2"));
    QTest::keyClicks(f->Edit1, QStringLiteral("50"));
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    // One respondent through the touch screen: its pages `pages` after the
    // welcome page, then Escape and Yes to leaving.
    TFrm_SaisieTactile* form = nullptr;
    // The caller's pages are queued between the welcome page and BValider. The scenario is local,
    // so the action is triggered in here, while its steps are still alive. form is shared by the
    // calls and is set again by the first step of each.
    const auto parTactile = [&](const std::function<void(Scenario&)>& pages) {
        Scenario sc(form);
        sc.Puis([&] {
            form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
            ASSERT_NE(form, nullptr);
            QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
        });
        pages(sc);
        sc.Puis(sc.Bouton("BValider")).Puis(sc.TouchAccueil()).Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
        f->Action(QStringLiteral("Tactile1"))->trigger();
        EXPECT_EQ(sc.Restantes(), 0);
    };
    parTactile([](Scenario& sc) {
        sc.Puis(sc.Bouton("Bnext"))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Tape(QStringLiteral("12/03/2024")))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Tape(QStringLiteral("Super")));
    });
    ASSERT_EQ(LitDonnees()->lu.NbIndividus(), 1);
    f->SortieDirecte = true;
    f.reset();

    // Taken up again at its date, then stored by touch entry with its remark
    // completed.
    const QString pre = nom + QStringLiteral(".pre");
    // Resume point at question 3 of respondent 1, written while no window is open so that the next
    // Execute finds it.
    ASSERT_TRUE(TPointReprise::EcritPre(nom + QLatin1Char('.') + etudetactile::CodeDonnees, 3, 1));
    {
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("Btn1"));
        // Ouvre is not used, as it would write the study again over one that now holds a
        // respondent. The pilot is ready beforehand because the resume dialog comes up during
        // Execute.
        f = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(f->Execute(nullptr, nom + QStringLiteral(".") + etudetactile::CodeDonnees, 0, false, 0));
    }
    f->Classique1Execute();
    QApplication::setActiveWindow(f.get());
    ASSERT_EQ(f->IndiReprise(), 1);
    parTactile([](Scenario& sc) {
        // Touch entry starts at the first page even though the resume point is question 3: four
        // Bnext lead from question 1 to the remark, question 5. It already holds "Super", so
        // typing " !" gives "Super !".
        for (int i = 0; i < 4; ++i)
            sc.Puis(sc.Bouton("Bnext"));
        sc.Puis(sc.Tape(QStringLiteral(" !")));
    });
    QApplication::setActiveWindow(f.get());
    {
        const auto l = LitDonnees();
        // Still 1: the record was written over, where an append would give 2.
        ASSERT_EQ(l->lu.NbIndividus(), 1);
        l->lu.SetIndividu(1);
        EXPECT_EQ(l->p.GetQuestion(1)->GetAsString(), QStringLiteral("En voiture"));
        EXPECT_EQ(l->p.GetQuestion(5)->GetAsString(), QStringLiteral("Super !"));
    }
    EXPECT_EQ(f->IndiReprise(), -1);
    // The default of -99 tells a missing file or key apart from a resume point that was really
    // cleared to -1.
    EXPECT_EQ(TIniFile(pre).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99), -1);
    EXPECT_EQ(f->Question(), 1);
    EXPECT_EQ(f->PaBasGauche->text().trimmed().toStdString(), "Saisie en cours de l'individu 2");
    f->SortieDirecte = true;
}

// A respondent taken up again and dropped in touch entry, by "retour au
// début" or by the time-out that returns to the start without storing: it
// stays as stored, its resume point cleared, and the next person's answers
// are a respondent of their own, appended.
TEST_F(Tactile, BackToTheStartDropsTheRespondentTakenUpAgain)
{
    for (const bool minuterie : {false, true}) {
        SCOPED_TRACE(minuterie ? "time-out" : "retour au début");
        // Each round has its own study folder, so nothing stored in the first can count in the
        // second.
        nom = etudetactile::Ecrit(Chemin(minuterie ? QStringLiteral("minuterie") : QStringLiteral("debut")));
        scenariotactile::EcritModele(Programme());
        {
            // Respondent 1 interrupted at its date.
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(etudetactile::CodeDonnees);
            s.SetReadOnly(false);
            p.RAZTotal();
            p.GetQuestion(1)->SetString(QStringLiteral("En voiture"));
            QString age = QStringLiteral("50");
            p.GetQuestion(2)->MetReponse(age);
            s.AjouterIndividuCourant();
            ASSERT_TRUE(TPointReprise::EcritPre(nom + QLatin1Char('.') + etudetactile::CodeDonnees, 3, 1));
        }
        // Taken after the writing objects have gone out of scope and before the window opens the
        // file, as the reference for the comparison at the end.
        const QByteArray avant = Lit(nom + QStringLiteral(".") + etudetactile::CodeDonnees);
        f = std::make_unique<TFoPrinc>();
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn1"));
            ASSERT_TRUE(f->Execute(nullptr, nom + QStringLiteral(".") + etudetactile::CodeDonnees, 0, false, 0));
        }
        f->Classique1Execute();
        QApplication::setActiveWindow(f.get());
        ASSERT_EQ(f->IndiReprise(), 1);

        TFrm_SaisieTactile* form = nullptr;
        Scenario sc(form);
        sc.Puis([&] {
              form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
              ASSERT_NE(form, nullptr);
              QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
          })
            .Puis([&] {
                // The page shows the answer taken up again.
                EXPECT_TRUE(form->LiQuest.at(0)->LiCoche.at(1)->Checked());
                // The touch screen gives 0 when no respondent is taken up again, whereas the
                // window's IndiReprise gives -1.
                EXPECT_EQ(form->IndividuRepris(), 1);
                if (minuterie) {
                    // Called directly, so that the test does not wait for the real delay. No
                    // answer is queued in this round, unlike the button, which asks for
                    // confirmation.
                    form->inactifTimer();
                } else {
                    boites.Answer(IDYES);
                    form->findChild<QPushButton*>(QStringLiteral("BDebut"))->click();
                }
            })
            .Puis(sc.TouchAccueil())
            .Puis([&] {
                EXPECT_EQ(form->IndividuRepris(), 0);
                // The next person's page is empty.
                EXPECT_FALSE(form->LiQuest.at(0)->LiCoche.at(1)->Checked());
            })
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Tape(QStringLiteral("30")))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Tape(QStringLiteral("01/02/2020")))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Tape(QStringLiteral("Bien")))
            .Puis(sc.Bouton("BValider"))
            .Puis(sc.TouchAccueil())
            .Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(form, Qt::Key_Escape);
            });
        f->Action(QStringLiteral("Tactile1"))->trigger();
        EXPECT_EQ(sc.Restantes(), 0);
        QApplication::setActiveWindow(f.get());
        const QByteArray apres = Lit(nom + QStringLiteral(".") + etudetactile::CodeDonnees);
        // The old file must be an exact prefix of the new one: respondent 1 is untouched byte for
        // byte and the new record comes after it. If the file had shrunk, left would return fewer
        // bytes and the comparison would fail.
        EXPECT_TRUE(apres.left(avant.size()) == avant);
        {
            const auto l = LitDonnees();
            ASSERT_EQ(l->lu.NbIndividus(), 2);
            // The new respondent carries the next person's answers, 30 and "Bien", and not the 50
            // of the one that was dropped.
            l->lu.SetIndividu(2);
            EXPECT_EQ(l->p.GetQuestion(2)->GetAsInteger(), 30);
            EXPECT_EQ(l->p.GetQuestion(5)->GetAsString(), QStringLiteral("Bien"));
        }
        EXPECT_EQ(f->IndiReprise(), -1);
        EXPECT_EQ(TIniFile(nom + QStringLiteral(".pre")).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99),
                  -1);
        f->SortieDirecte = true;
        f.reset();
    }
}
