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

// The spreadsheet correction takes Tab as every grid of the program does:
// from cell to cell, each typed cell stored on the way (Shift+Tab back);
// Enter stores the cell and leaves the sheet open; past the last cell, or
// with Ctrl+Tab, the keyboard leaves the sheet for OK, whose Enter closes.
TEST_F(ClavierDialogues, LaCorrectionModeTableurPasseDeCelluleEnCellule)
{
    const qint32 ville = 11, remarque = 12; // the two text columns, the last ones
    TCorrectionTableur tableur;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        Active(d);
        TVultarGrid2* g = tableur.Etg;
        QLineEdit* editeur = g->Editeur();
        g->SelectCell(ville, 1);
        editeur->setFocus();
        editeur->selectAll();
        // Typed where the keyboard is, as the operator does; keys with no
        // widget to take them are lost.
        const auto tape = [](const QString& texte) {
            if (QWidget* w = QApplication::focusWidget())
                QTest::keyClicks(w, texte);
            else
                ADD_FAILURE() << "no widget takes \"" << texte.toStdString() << "\"";
        };
        const auto touche = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            if (QWidget* w = QApplication::focusWidget())
                QTest::keyClick(w, k, m);
            else
                ADD_FAILURE() << "no widget takes the key " << k;
        };
        tape(QStringLiteral("Brest"));
        touche(Qt::Key_Tab);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(remarque, 1));
        EXPECT_EQ(QApplication::focusWidget(), editeur);
        EXPECT_EQ(Reponse(1, ville), QStringLiteral("Brest"));
        tape(QStringLiteral("Belle vue"));
        // Past the row's last cell, the next row's first.
        touche(Qt::Key_Tab);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(1, 2));
        EXPECT_EQ(Reponse(1, remarque), QStringLiteral("Belle vue"));
        touche(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(remarque, 1));
        EXPECT_EQ(QApplication::focusWidget(), editeur);
        tape(QStringLiteral("Vue sur mer"));
        touche(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editeur);
        EXPECT_EQ(Reponse(1, remarque), QStringLiteral("Vue sur mer"));
        // Enter again, nothing typed: still open.
        touche(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());

        // From the last cell Tab leaves the sheet, the cell stored first.
        g->SelectCell(remarque, 3);
        editeur->setFocus();
        editeur->selectAll();
        tape(QStringLiteral("Fin"));
        touche(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tableur.OKBtn);
        EXPECT_EQ(Reponse(3, remarque), QStringLiteral("Fin"));
        // Shift+Tab from OK comes back to the cell; Ctrl+Tab leaves again.
        touche(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), editeur);
        touche(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), tableur.OKBtn);
        touche(Qt::Key_Return);
    });
    EXPECT_TRUE(tableur.Execute(donnees, nullptr));
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Reponse(1, ville), QStringLiteral("Brest"));
    EXPECT_EQ(Reponse(1, remarque), QStringLiteral("Vue sur mer"));
    EXPECT_EQ(Reponse(3, remarque), QStringLiteral("Fin"));
    EXPECT_EQ(Reponse(2, ville), QStringLiteral("Ville 2"));
}

// Escape first drops the cell being typed and leaves the sheet open; with
// nothing typed it closes the sheet, asking nothing. Closing the window
// with a cell typed and not stored asks: Yes stores it, No drops it,
// Annuler keeps the sheet open with the cell as typed.
TEST_F(ClavierDialogues, LaCorrectionModeTableurEchapEtFermeture)
{
    const qint32 ville = 11;
    {
        TCorrectionTableur tableur;
        PiloteModal pilote;
        bool ouverte = false;
        QString montre;
        pilote.Puis([&](QDialog& d) {
            Active(d);
            QLineEdit* editeur = tableur.Etg->Editeur();
            tableur.Etg->SelectCell(ville, 2);
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QStringLiteral("Quimper"));
            Echap();
            ouverte = d.isVisible();
            montre = editeur->text();
            Echap();
        });
        EXPECT_FALSE(tableur.Execute(donnees, nullptr));
        EXPECT_EQ(pilote.Restantes(), 0);
        EXPECT_TRUE(ouverte);
        EXPECT_EQ(montre, QStringLiteral("Ville 2"));
        EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(Reponse(2, ville), QStringLiteral("Ville 2"));
    }
    struct Cas
    {
        const char* nom;
        qint32 reponse;
        bool fermee;
        bool stockee;
    };
    const Cas cas[] = {
        {"Non", IDNO, true, false},
        {"Annuler", IDCANCEL, false, false},
        {"Oui", IDYES, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const qsizetype dits = boites.Log().size();
        const QString avant = Reponse(2, ville);
        TCorrectionTableur tableur;
        PiloteModal pilote;
        bool fermee = false;
        QString gardee;
        pilote.Puis([&](QDialog& d) {
            Active(d);
            QLineEdit* editeur = tableur.Etg->Editeur();
            tableur.Etg->SelectCell(ville, 2);
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClicks(editeur, QStringLiteral("Quimper"));
            boites.Answer(c.reponse);
            d.close();
            fermee = !d.isVisible();
            if (fermee)
                return;
            gardee = editeur->text();
            EXPECT_EQ(QApplication::focusWidget(), editeur);
            Echap();
            Echap();
        });
        EXPECT_FALSE(tableur.Execute(donnees, nullptr));
        EXPECT_EQ(pilote.Restantes(), 0);
        ASSERT_EQ(boites.Log().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(
            boites.Log().last().Text,
            QStringLiteral("La valeur tapée dans la cellule n'est pas encore enregistrée.\r\nVoulez-vous "
                           "l'enregistrer avant de fermer ?"));
        EXPECT_EQ(fermee, c.fermee);
        if (!c.fermee) {
            EXPECT_EQ(gardee.toStdString(), "Quimper");
        }
        EXPECT_EQ(Reponse(2, ville).toStdString(), c.stockee ? "Quimper" : avant.toStdString());
    }
}

// A value the cell refuses, typed and left by a click on OK: refused with
// its message before the keyboard leaves the sheet, which stays open with
// the cursor back in the cell; the file keeps what it held.
TEST_F(ClavierDialogues, LaCorrectionModeTableurRefuseAvantQueLeClavierNeQuitte)
{
    const qint32 age = 2; // a number from 15 to 99
    TCorrectionTableur tableur;
    PiloteModal pilote;
    bool ouverte = false;
    QWidget* focus = nullptr;
    pilote.Puis([&](QDialog& d) {
        Active(d);
        QLineEdit* editeur = tableur.Etg->Editeur();
        tableur.Etg->SelectCell(age, 1);
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("150"));
        QTest::mouseClick(tableur.OKBtn, Qt::LeftButton);
        ouverte = d.isVisible();
        focus = QApplication::focusWidget();
        Echap();
    });
    EXPECT_FALSE(tableur.Execute(donnees, nullptr));
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(focus, tableur.Etg->Editeur());
    EXPECT_EQ(boites.Log().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Reponse(1, age), QStringLiteral("21"));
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
