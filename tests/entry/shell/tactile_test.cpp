// The main window's way into touch entry and into the models folder.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/etudetactile.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tfrm_personnaliser.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using scenariotactile::Scenario;

namespace {

class Tactile : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The touch screen writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
    }
    void TearDown() override
    {
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }
    void Ouvre()
    {
        nom = etudetactile::Ecrit(Chemin(QStringLiteral("etude")));
        scenariotactile::EcritModele(Programme());
        f = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(f->Execute(nullptr, nom + QStringLiteral(".") + etudetactile::CodeDonnees, 0, false, 0));
    }
    QString nom, FDossierCourant;
    std::unique_ptr<TFoPrinc> f;
};

} // namespace

TEST_F(Tactile, TwoRespondentsThroughTheTouchScreenAndBackToTheWindow)
{
    Ouvre();
    ASSERT_GE(f->cbModelePCG->count(), 1);
    TFrm_SaisieTactile* form = nullptr;
    Scenario sc(form);
    bool cachee = false;
    QStringList titres;
    sc.Puis([&] {
          form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
          ASSERT_NE(form, nullptr);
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
            titres << form->LiQuest.at(0)->Titre->text();
            EXPECT_FALSE(form->LiQuest.at(0)->LiCoche.at(1)->Checked());
        })
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            titres << form->LiQuest.at(0)->Titre->text();
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
    f->Action(QStringLiteral("Tactile1"))->trigger();
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_TRUE(cachee);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 2"));
    EXPECT_EQ(titres, (QStringList{QStringLiteral("1. Comment êtes-vous venu ?"),
                                   QStringLiteral("1. Comment êtes-vous venu ?"),
                                   QStringLiteral("2. Êtes-vous satisfait ?")}));
    ASSERT_GE(boites.Texts().size(), 2);
    EXPECT_TRUE(boites.Texts().first().startsWith(
        QStringLiteral("Inférieur au nombre minimum pour la question : Quel âge avez-vous ?\r\n")));
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Voulez-vous quitter la saisie ?"));

    // An independent reader finds every answer, the computed one included.
    TvultarParam p;
    TvultarSaisie lu;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    lu.SetParam(&p);
    lu.SetExtension(etudetactile::CodeDonnees);
    lu.SetOuvert(true);
    ASSERT_EQ(lu.NbIndividus(), 1);
    lu.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("En voiture"));
    EXPECT_EQ(p.GetQuestion(2)->GetAsInteger(), 50);
    EXPECT_EQ(p.GetQuestion(3)->GetEditText(), QStringLiteral("12/03/2024"));
    EXPECT_EQ(p.GetQuestion(4)->GetAsString(), QStringLiteral("Oui"));
    EXPECT_EQ(p.GetQuestion(5)->GetAsString(), QStringLiteral("Super"));
    EXPECT_DOUBLE_EQ(p.GetQuestion(6)->GetAsreal(), 100.0);
}

TEST_F(Tactile, PersonnaliserTakesTheEditedModelsFolder)
{
    Ouvre();
    const QString autre = Chemin(QStringLiteral("autres/"));
    scenariotactile::EcritModele(autre);
    PiloteModal pilote;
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
