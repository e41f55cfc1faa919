// Every dialog met in a study's life, driven with the keyboard alone: Tab
// reaches each of its buttons, Enter runs the button that has the keyboard,
// Escape leaves (with what leaving means for it).
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tvultargrid.h"
#include "entry/shell/tchoixindi.h"
#include "entry/shell/tcorrectionconditionnelle.h"
#include "entry/shell/tcorrectionmulti.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/shell/tcorrigequestion.h"
#include "entry/shell/tdiachxindiv.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tfrm_visualisationdonnees.h"
#include "entry/shell/tgenerationaleatoire.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The window gets the keyboard, as the desktop gives it to a window shown.
void Active(QWidget& fenetre)
{
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
}

// Tab pressed where the keyboard is, until the focus comes back to where it
// started (at most 80 times): the widgets it went through.
QList<QWidget*> TourDeTab()
{
    QList<QWidget*> vus;
    QWidget* depart = QApplication::focusWidget();
    for (int i = 0; i < 80 && depart != nullptr; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* ici = QApplication::focusWidget();
        if (ici == nullptr || ici == depart)
            break;
        vus << ici;
    }
    return vus;
}

// Every button that shows and takes clicks is on Tab's way.
void ChaqueBoutonSurLeTour(QWidget& fenetre)
{
    const QList<QWidget*> tour = TourDeTab();
    ASSERT_FALSE(tour.isEmpty()) << fenetre.objectName().toStdString();
    for (QAbstractButton* b : fenetre.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        EXPECT_TRUE(tour.contains(b))
            << fenetre.objectName().toStdString() << ": " << b->objectName().toStdString() << " \""
            << b->text().toStdString() << "\"";
    }
}

// Enter on the button that has the keyboard runs it (once).
void EntreeLance(QAbstractButton* bouton)
{
    ASSERT_NE(bouton, nullptr);
    bouton->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bouton);
    QSignalSpy clics(bouton, &QAbstractButton::clicked);
    QTest::keyClick(bouton, Qt::Key_Return);
    EXPECT_EQ(clics.count(), 1) << bouton->objectName().toStdString();
}

void Echap()
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

class ClavierDialogues : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        nom = ChangeFileExt(p, QString());
        etudedemo::StockeIndividus(nom, 3);
        donnees = nom + QStringLiteral(".") + etudedemo::CodeDonnees;
    }
    // Answers of respondent n to question q, read by objects of their own.
    QString Reponse(qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudedemo::CodeDonnees);
        s.SetOuvert(true);
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }
    QString nom, donnees;
};

template <class T> T* Enfant(QWidget& w, const char* nom)
{
    return w.findChild<T*>(QString::fromLatin1(nom));
}

} // namespace

TEST_F(ClavierDialogues, LeDialogueDeDepart)
{
    TFoPrinc principal;
    TFo_Saisie d(&principal);
    d.show();
    Active(d);
    Enfant<QWidget>(d, "Etude")->setFocus();
    ChaqueBoutonSurLeTour(d);
    // "Parcourir" browses; "Démarrer la saisie" with no study says so.
    EntreeLance(Enfant<QPushButton>(d, "cxButton3"));
    EXPECT_EQ(dialogues.Log().size(), 1);
    EntreeLance(Enfant<QPushButton>(d, "cxButton1"));
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral(
                                  "L'étude sélectionnée n'existe pas, veuillez en choisir une autre")});
    EXPECT_TRUE(d.isVisible());
    Echap();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ClavierDialogues, LaFeuilleDeDonnees)
{
    Tfrm_VisualisationDonnees feuille;
    PiloteModal pilote;
    bool largeurAuto = false, ouverte = false;
    pilote.Puis([&](QDialog& d) {
        Active(d);
        feuille.Eg->setFocus();
        ChaqueBoutonSurLeTour(d);
        // "Largeur automatique" runs its command, which the sheet shows at
        // once: the fixed width, then the automatic widths back.
        const auto largeurs = [&] {
            QList<qint32> l;
            for (qint32 c = 1; c < feuille.Eg->ColCount(); ++c)
                l << feuille.Eg->ColWidth(c);
            return l;
        };
        const QList<qint32> automatiques = largeurs();
        ASSERT_FALSE(automatiques.isEmpty());
        EntreeLance(feuille.sbLarg);
        const QList<qint32> fixes = largeurs();
        EXPECT_EQ(fixes, QList<qint32>(automatiques.size(), 64));
        EntreeLance(feuille.sbLarg);
        largeurAuto = fixes != automatiques && largeurs() == automatiques;
        ouverte = d.isVisible();
        feuille.Eg->setFocus();
        Echap();
    });
    EXPECT_FALSE(feuille.Execute(donnees));
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_TRUE(largeurAuto);
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(pilote.Vus.size(), 1);
}

// The spreadsheet correction writes each cell once it is confirmed: Escape
// leaves with those, and drops the one typed and not confirmed.
TEST_F(ClavierDialogues, LaCorrectionModeTableur)
{
    const qint32 ville = 11; // the text column "Dans quelle ville habitez-vous ?"
    {
        TCorrectionTableur tableur;
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            Active(d);
            QLineEdit* editeur = tableur.Etg->Editeur();
            tableur.Etg->SelectCell(ville, 1);
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QStringLiteral("Brest"));
            QTest::keyClick(editeur, Qt::Key_Return);
            tableur.Etg->SelectCell(ville, 2);
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QStringLiteral("Quimper"));
            Echap();
        });
        EXPECT_FALSE(tableur.Execute(donnees, nullptr));
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_EQ(Reponse(1, ville), QStringLiteral("Brest"));
    EXPECT_EQ(Reponse(2, ville), QStringLiteral("Ville 2"));

    // Tab leaves the sheet, the cell confirmed, for OK; Enter there closes.
    TCorrectionTableur tableur;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        Active(d);
        QLineEdit* editeur = tableur.Etg->Editeur();
        tableur.Etg->SelectCell(ville, 3);
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("Morlaix"));
        QTest::keyClick(editeur, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tableur.OKBtn);
        // From the sheet itself too (the window's first focus), one Tab.
        tableur.Etg->setFocus();
        QTest::keyClick(tableur.Etg, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tableur.OKBtn);
        tableur.Etg->setFocus();
        ChaqueBoutonSurLeTour(d);
        EntreeLance(tableur.OKBtn);
    });
    EXPECT_TRUE(tableur.Execute(donnees, nullptr));
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(Reponse(3, ville), QStringLiteral("Morlaix"));
}

// The small dialogs of the correction, the print selection and the random
// generation: each button on Tab's way, Enter on the focused button, Escape
// cancels.
TEST_F(ClavierDialogues, LesPetitsDialogues)
{
    struct Cas
    {
        const char* nom;
        std::function<bool()> lance; // true when the dialog ended with OK
        const char* bouton;          // Enter on it ends the dialog with OK
    };
    TvultarParam param;
    param.SetNom(nom);
    param.SetEstOuvert(true);
    const Cas cas[] = {
        {"ChoixIndi", [&] { return TChoixIndi().Execute(donnees) > 0; }, "OKBtn"},
        {"CorrigeQuestion", [&] { return TCorrigeQuestion().Execute(&param); }, "OKBtn"},
        {"Correctionmulti", [&] { return TCorrectionmulti().Execute(donnees); }, "OKBtn"},
        {"CorrectionConditionnelle", [&] { return TCorrectionConditionnelle().Execute(donnees); }, "OKBtn"},
        {"DiaChxIndiv", [&] { return TDiaChxIndiv().Execute(3); }, "OKBtn"},
        {"Generationaleatoire",
         [&] { return TGenerationaleatoire().Execute(Chemin(QStringLiteral("etude/"))); }, "OKBtn"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        {
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                Active(d);
                ChaqueBoutonSurLeTour(d);
                Echap();
            });
            EXPECT_FALSE(c.lance());
            EXPECT_EQ(pilote.Restantes(), 0);
        }
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            Active(d);
            EntreeLance(Enfant<QAbstractButton>(d, c.bouton));
        });
        EXPECT_TRUE(c.lance());
        EXPECT_EQ(pilote.Restantes(), 0);
    }
}
