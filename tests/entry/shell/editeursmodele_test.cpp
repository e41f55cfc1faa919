// The main window's layout-model commands, end to end: the model manager,
// the touch layout editor and touch entry on the edited model.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/etudetactile.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tfrm_gestionmodeles.h"
#include "entry/touch/tfrm_optionsmiseenpage.h"
#include "entry/touch/tfrm_optionstactile.h"
#include "platform/tinifile.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using scenariotactile::Scenario;

namespace {

// Drives the main window through its real buttons and actions, with scripted answers standing in
// for the operator, then checks the result in the window and in the files on disk. Ouvre lays down
// a study and three models (Essai, Bleu, Vieux) and opens the window on them, so a test calls it
// before touching f. Steps for a modal dialog are queued before the click or action that opens it,
// and what they observe is copied to locals for checking once it has closed. The window is a
// member, so it is destroyed with the fixture, after TearDown has restored the current folder.
class EditeursModele : public FenetresTest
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
        // The study and models go to disk before the window is created, because the tests expect
        // to find the three models in its lists without any refresh.
        nom = etudetactile::Ecrit(Chemin(QStringLiteral("etude")));
        modele = scenariotactile::EcritModele(Programme());
        QImage h(10, 10, QImage::Format_RGB32);
        h.fill(Qt::red);
        h.save(Programme() + QStringLiteral("h.png"));
        // Bleu is the one model here written with a top frame, 33 high with a picture named
        // relative to the program folder; Vieux has only a name. A visible PanelH 33 high
        // therefore means Bleu is applied.
        Ecrit(Programme() + QStringLiteral("Bleu.PCG"), "[DEFAUT]\r\nnom=Bleu\r\nHautH=33\r\nIm_H=h.png\r\n");
        Ecrit(Programme() + QStringLiteral("Vieux.PCG"), "[DEFAUT]\r\nnom=Vieux\r\n");
        f = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(f->Execute(nullptr, nom + QStringLiteral(".") + etudetactile::CodeDonnees, 0, false, 0));
        f->show();
    }
    QString nom, modele, FDossierCourant;
    std::unique_ptr<TFoPrinc> f;
};

QImage Image(const QString& chemin, Qt::GlobalColor couleur)
{
    QImage i(24, 24, QImage::Format_RGB32);
    i.fill(couleur);
    i.save(chemin);
    return i;
}

} // namespace

TEST_F(EditeursModele, ManagerThenTouchLayoutThenTouchEntryOnTheEditedModel)
{
    Ouvre();
    // The model manager: its lists replace the window's, "Appliquer" redraws.
    bool cadreApplique = false;
    {
        PiloteModal gestion;
        gestion.Puis([&](QDialog& d) {
            // The cast is unchecked; the comparison of Vus after the click is what tells which
            // dialog was really shown.
            auto& m = static_cast<Tfrm_GestionModeles&>(d);
            ASSERT_EQ(m.lbModelePCG->count(), 3);
            // Rows are found by path in lesModeles, which relies on that list and the list box
            // sharing one order. The index is looked up afresh after the deletion, since removing
            // Vieux can shift the rows.
            m.lbModelePCG->setCurrentRow(
                int(m.lesModeles.indexOf(Programme() + QStringLiteral("Vieux.PCG"))));
            m.SupprimerBtn->click();
            m.lbModelePCG->setCurrentRow(int(m.lesModeles.indexOf(Programme() + QStringLiteral("Bleu.PCG"))));
            m.AppliquerBtn->click();
            // Noted while the manager is still open: the choice of Essai just below hides the
            // frame again, so after closing nothing would be left to see.
            cadreApplique = !f->PanelH->isHidden() && f->PanelH->maximumHeight() == 33;
            EXPECT_TRUE(m.isVisible());
            m.lbModelePCG->setCurrentRow(int(m.lesModeles.indexOf(modele)));
            m.OKBtn->click();
        });
        QTest::mouseClick(f->sb_Modeles, Qt::LeftButton);
        EXPECT_EQ(gestion.Vus, QStringList{QStringLiteral("frm_GestionModeles")});
    }
    EXPECT_TRUE(cadreApplique);
    EXPECT_EQ(f->LesModeles, QStringList({Programme() + QStringLiteral("Bleu.PCG"), modele}));
    ASSERT_EQ(f->cbModelePCG->count(), 2);
    EXPECT_EQ(f->cbModelePCG->itemText(0), QStringLiteral("Bleu"));
    EXPECT_EQ(f->cbModelePCG->currentText(), QStringLiteral("Essai"));
    EXPECT_TRUE(f->PanelH->isHidden()); // the chosen model has no frame

    // The touch layout: a left margin of 50 and new box pictures.
    const QString coche = Programme() + QStringLiteral("Coche2.png");
    const QString decoche = Programme() + QStringLiteral("NonCoche2.png");
    Image(coche, Qt::red);
    Image(decoche, Qt::yellow);
    // Answers are consumed in order, so the loop below gives coche to slot 4 and decoche to slot
    // 5. The touch step later reads them back as the checked and unchecked pictures.
    dialogues.Answer(coche).Answer(decoche);
    {
        PiloteModal mep;
        mep.Puis([&](QDialog& d) {
            auto& o = static_cast<TFrm_OptionsTactile&>(d);
            EXPECT_EQ(o.EditNom->text(), QStringLiteral("Essai"));
            o.SEMargeG->setValue(50);
            o.PageControl1->setCurrentIndex(1);
            for (int slot : {4, 5}) {
                o.RGBoutons->button(slot)->click();
                QTest::mouseClick(o.PanelBouton, Qt::LeftButton);
            }
            o.MajBtn->click();
        });
        f->Action(QStringLiteral("MiseEnPageTactile1"))->trigger();
        EXPECT_EQ(mep.Vus, QStringList{QStringLiteral("Frm_OptionsTactile")});
    }
    // The margin is followed from end to end: 50 in the spin box, "50" under margeG in the model
    // file, then 50 as the title's x in touch entry.
    EXPECT_EQ(TIniFile(modele).ReadString(QStringLiteral("TACTILE"), QStringLiteral("margeG"), QString()),
              QStringLiteral("50"));

    // Touch entry on that model shows it, and stores a respondent.
    TFrm_SaisieTactile* form = nullptr;
    // form is still null while the steps are chained. The first step sets it from the active modal
    // widget's parent, so that step has to stay ahead of those that use the form.
    Scenario sc(form);
    QPoint titre;
    QString imageCochee, imageDecochee;
    sc.Puis([&] {
          form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
          ASSERT_NE(form, nullptr);
          QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
      })
        .Puis([&] {
            QLabel* t = form->LiQuest.at(0)->Titre;
            titre = t->pos();
            TCoche* c = form->LiQuest.at(0)->LiCoche.at(0);
            imageCochee = c->StrImageChecked;
            imageDecochee = c->StrImageUnChecked;
        })
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Super")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            // The answer is queued before the key press, because the confirmation box is raised
            // while Escape is being handled.
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
    f->Action(QStringLiteral("Tactile1"))->trigger();
    // Steps left over would mean the form closed early, and the values captured above might still
    // be their defaults.
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(titre.x(), 50);
    EXPECT_EQ(imageCochee, coche);
    EXPECT_EQ(imageDecochee, decoche);

    // The count is read back through a separate questionnaire and data object, not the window's
    // own. p is declared before lu, so it outlives the object that points to it.
    TvultarParam p;
    TvultarSaisie lu;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    lu.SetParam(&p);
    lu.SetExtension(etudetactile::CodeDonnees);
    lu.SetOuvert(true);
    EXPECT_EQ(lu.NbIndividus(), 1);
}

TEST_F(EditeursModele, ManagerClosedWithoutChoosingKeepsTheModelInUseSelected)
{
    Ouvre();
    // The model in use is not the first of the list: refilling the list
    // must not select the first one.
    struct Cas
    {
        const char* nom;
        const char* applique; // applied in the manager before closing, if any
        bool ok;
        const char* attendu;
    };
    // The third case shows that Cancel does not undo Apply: Essai, once applied, stays in use
    // after the manager is cancelled.
    for (const Cas& c :
         {Cas{"Cancel", nullptr, false, "Vieux"}, Cas{"OK without a selection", nullptr, true, "Vieux"},
          Cas{"Apply then Cancel", "Essai", false, "Essai"}}) {
        SCOPED_TRACE(c.nom);
        // Each case starts again from Vieux, as the last one leaves Essai. setCurrentIndex does
        // not emit activated, which Qt keeps for user choices, so the signal is emitted by hand to
        // make the window apply the model.
        f->cbModelePCG->setCurrentIndex(f->cbModelePCG->findText(QStringLiteral("Vieux")));
        f->cbModelePCG->activated(f->cbModelePCG->currentIndex());
        ASSERT_NE(f->cbModelePCG->currentIndex(), 0);
        PiloteModal gestion;
        gestion.Puis([&](QDialog& d) {
            auto& m = static_cast<Tfrm_GestionModeles&>(d);
            if (c.applique != nullptr) {
                m.lbModelePCG->setCurrentRow(int(m.lesModeles.indexOf(modele)));
                m.AppliquerBtn->click();
            }
            // clearSelection deselects the row but leaves it current, so the OK case depends on
            // the manager looking at the selection and not at the current row.
            m.lbModelePCG->clearSelection();
            (c.ok ? m.OKBtn : m.CancelBtn)->click();
        });
        QTest::mouseClick(f->sb_Modeles, Qt::LeftButton);
        EXPECT_EQ(gestion.Vus, QStringList{QStringLiteral("frm_GestionModeles")});
        const QString attendu = QString::fromLatin1(c.attendu);
        EXPECT_EQ(f->cbModelePCG->currentText(), attendu);
        EXPECT_EQ(f->ModeleCourant(),
                  attendu == QLatin1String("Vieux") ? Programme() + QStringLiteral("Vieux.PCG") : modele);
    }
}

TEST_F(EditeursModele, FrameLayoutOkAfterAChangeKeepsTheEditsInTheWorkingFileAndRedraws)
{
    Ouvre();
    f->cbModelePCG->setCurrentIndex(f->cbModelePCG->findText(QStringLiteral("Bleu")));
    f->cbModelePCG->activated(f->cbModelePCG->currentIndex());
    const QByteArray avant = Lit(Programme() + QStringLiteral("Bleu.PCG"));
    // Accepts the warning raised by OK after 33 became 44 without saving.
    boites.Answer(IDOK);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& e = static_cast<Tfrm_OptionsMiseEnPage&>(d);
        EXPECT_EQ(e.EditNom->text(), QStringLiteral("Bleu"));
        e.HauteurImagesH->setValue(44);
        e.OKBtn->click();
    });
    f->Action(QStringLiteral("MiseEnPage1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("frm_OptionsMiseEnPage")});
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Vous n'avez pas enregistrer les modifications. Voulez-vous "
                                         "quitter sans prendre en compte les modifications ?")});
    // Bleu.PCG keeps its bytes, hence HautH=33, while Saisie._PCG holds 44. The panel's height of
    // 44 then shows that the window was redrawn from the edits and not from the model file.
    EXPECT_EQ(Lit(Programme() + QStringLiteral("Bleu.PCG")), avant);
    EXPECT_EQ(TIniFile(Programme() + QStringLiteral("Saisie._PCG"))
                  .ReadString(QStringLiteral("DEFAUT"), QStringLiteral("HautH"), QString()),
              QStringLiteral("44"));
    EXPECT_EQ(f->PanelH->maximumHeight(), 44);
    EXPECT_FALSE(f->PanelH->isHidden());
}
