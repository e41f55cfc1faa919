// The quick entry launcher, the database grid's ordering and the
// spreadsheet correction's warning, on the main window with the demo study.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/requetetabledb.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tlistequestionimpr.h"
#include "entry/shell/ttrifichereponse.h"
#include "platform/ansicodec.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QtEndian>
#include <QTest>

namespace {

// Opens the main window on a study holding a chosen number of stored respondents, then drives it
// through its actions or grid signals. A modal dialog blocks the call that triggers it, so its
// script is queued in a PiloteModal, and message box answers in boites, before the trigger. The
// scripts copy what they see into locals, and the tests then check the window's own state once the
// dialog has closed.
class CommandesDiverses : public FenetresTest
{
protected:
    // Respondents are stored before Execute, so the window opens on a file that already holds
    // them. Returns the data file's path, which locates the study's folder; a function returning a
    // value cannot use ASSERT_TRUE, hence EXPECT_TRUE.
    QString Ouvre(int individus)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), individus);
        const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        depart.show();
        EXPECT_TRUE(fenetre.Execute(&depart, donnees, 0, false, 0));
        return donnees;
    }
    // Declared before fenetre, so it is destroyed after it.
    QWidget depart;
    TFoPrinc fenetre;
};

TEST_F(CommandesDiverses, QuickEntryBorrowsTheWindowsFilesAndGivesThemBack)
{
    Ouvre(3);
    // Kept to compare addresses later: the same objects must be back in the window, not reloaded
    // ones.
    TvultarParam* param = fenetre.Param();
    TvultarSaisie* saisie = fenetre.Saisie();
    bool cachee = false;
    QString compte;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        // Read while the dialog is open, because the window is visible again by the time trigger()
        // returns.
        cachee = !fenetre.isVisible();
        auto* ecran = dynamic_cast<TSaisieRapide*>(&d);
        ASSERT_NE(ecran, nullptr);
        EXPECT_EQ(ecran->Label3->text(), QStringLiteral("Nombre d'individus : 3"));
        QWidget* editeur = ecran->SG1->Editeur();
        QTest::keyClick(editeur, Qt::Key_PageDown);
        QTest::keyClicks(editeur, QStringLiteral("Rien"));
        QTest::keyClick(editeur, Qt::Key_Return);
        // Read before reject(): the count must go from 3 to 4 while the screen is still open.
        compte = ecran->Label3->text();
        d.reject();
    });
    boites.Answer(IDYES);
    fenetre.Action(QStringLiteral("Rapide1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_TRUE(cachee);
    EXPECT_EQ(compte, QStringLiteral("Nombre d'individus : 4"));
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Voulez-vous sauvegarder l'individu courant ?")});
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.Param(), param);
    EXPECT_EQ(fenetre.Saisie(), saisie);
    EXPECT_EQ(saisie->Param(), param);
    EXPECT_GT(param->GetNBChamps(), 10);
    EXPECT_EQ(saisie->NombreIndividu(), 4);
}

TEST_F(CommandesDiverses, TitleClicksKeepASingleOrdering)
{
    const QString donnees = Ouvre(0);
    // A table of two fields in the study's folder.
    QByteArray entete(32, '\0');
    // dBASE III table without memo. The header's numbers are little-endian whatever the host.
    entete[0] = 0x03;
    QByteArray champs;
    for (const char* nom : {"NOM", "AGE"}) {
        // One 32-byte field descriptor: name at 0, type at 11, length at 16. Both names have three
        // letters, so replace() keeps the size; a longer one would shift the later offsets.
        QByteArray d(32, '\0');
        d.replace(0, 3, nom);
        d[11] = 'C';
        d[16] = 5;
        champs += d;
    }
    // Ends the descriptors and counts in the header length, so it must be added before that is
    // computed: 32 + 2 * 32 + 1 = 97.
    champs += '\x0D';
    qToLittleEndian<quint32>(2, entete.data() + 4);
    qToLittleEndian<quint16>(quint16(32 + champs.size()), entete.data() + 8);
    // Record length: one deletion flag plus two fields of 5 characters.
    qToLittleEndian<quint16>(11, entete.data() + 10);
    // Zoe is stored before Abel, so file order and name order differ and the sort can be seen.
    Ecrit(QFileInfo(donnees).dir().filePath(QStringLiteral("CLIENTS.DBF")),
          entete + champs + " Zoe  30    Abel 7    \x1A");
    fenetre.Query2 = RequeteTableDB(QStringLiteral("@VISUALISERDB(clients)"));
    ASSERT_TRUE(fenetre.OuvreQuery2());
    const QStringList requete = fenetre.Query2;
    emit fenetre.DBGrid1->horizontalHeader()->sectionClicked(0);
    // The second click on the same title must replace the ordering, neither adding another ORDER
    // BY nor reversing it.
    emit fenetre.DBGrid1->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(fenetre.Query2, requete + QStringList{QStringLiteral("ORDER BY NOM")});
    EXPECT_EQ(fenetre.DBGrid1->item(0, 0)->text(), QStringLiteral("Abel"));
    EXPECT_EQ(fenetre.DBGrid2->item(1, 0)->text(), QStringLiteral("Zoe"));
    emit fenetre.DBGrid1->cellClicked(1, 1);
    EXPECT_EQ(fenetre.SelCol, 1);
}

TEST_F(CommandesDiverses, SpreadsheetCorrectionWarnsFirst)
{
    Ouvre(2);
    // Refusing the warning must leave both respondents in place.
    boites.Answer(IDNO);
    fenetre.Action(QStringLiteral("Correctiontableur1"))->trigger();
    EXPECT_EQ(
        boites.Texts(),
        QStringList{QStringLiteral(
            "Attention, vous allez entrer en correction mode tableur. \r\nLes modifications que vous "
            "ferez seront immédiatement \r\nprises en compte. Il ne vous sera pas possible de les  "
            "\r\nannuler autrement qu'en resaisissant les bonnes valeurs.\r\n\r\nVoulez-vous continuer ?")});
    EXPECT_EQ(fenetre.Saisie()->NombreIndividu(), 2);
}

// The answer-sheet print dialog opens on the window's data file with the
// menu's print options.
TEST_F(CommandesDiverses, PrintEnteredSheetOpensTheSheetDialog)
{
    Ouvre(3);
    // Correct is set opposite to the two score options, so a mix-up with either would show.
    fenetre.Action(QStringLiteral("ImprimeScore1"))->setChecked(true);
    fenetre.Action(QStringLiteral("ImprimeCorrige1"))->setChecked(false);
    fenetre.Action(QStringLiteral("ImprimeScore201"))->setChecked(true);
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto* fiche = dynamic_cast<TTriFicheReponse*>(&d);
        ASSERT_NE(fiche, nullptr);
        EXPECT_EQ(fiche->SpinEdit1->maximum(), 3);
        // The dialog works on the window's own entry object, not on a copy.
        EXPECT_EQ(fiche->Sa, fenetre.Saisie());
        EXPECT_EQ(fiche->LeFichier, fenetre.LeFichier());
        EXPECT_FALSE(fiche->Correct);
        EXPECT_TRUE(fiche->Score);
        EXPECT_TRUE(fiche->Sur20);
        d.reject();
    });
    fenetre.Action(QStringLiteral("ImprimerLaFicheSaisie1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("TriFicheReponse")});
}

// The printable questions start as every real question; OK keeps the
// edited list, Cancel the previous one.
TEST_F(CommandesDiverses, PrintSettingsEditThePrintableQuestions)
{
    Ouvre(0);
    const qint32 n = fenetre.Param()->NbVraiChamps();
    ASSERT_GT(n, 2);
    ASSERT_TRUE(fenetre.ListeDesQuestionsImprimable.isEmpty());
    PiloteModal pilote;
    qint32 lignes = 0;
    pilote.Puis([&](QDialog& d) {
        auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        lignes = liste->count();
        // Erasing the first row removes question 1, so the kept list runs from 2 to n; with n = 3
        // it is 2, 3.
        liste->item(0)->setSelected(true);
        PiloteModal::Clique("BtnEffacer")(d);
        PiloteModal::Clique("OKBtn")(d);
    });
    fenetre.Action(QStringLiteral("ParametresImpression1"))->trigger();
    EXPECT_EQ(lignes, n);
    QList<qint32> attendu;
    for (qint32 q = 2; q <= n; ++q)
        attendu << q;
    EXPECT_EQ(fenetre.ListeDesQuestionsImprimable, attendu);

    pilote.Puis([&](QDialog& d) {
        lignes = d.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count();
        // takeItem() hands the item over to the caller, who must delete it. The list is really
        // changed here, so Cancel has an edit to discard.
        delete d.findChild<QListWidget*>(QStringLiteral("ListBox1"))->takeItem(0);
        PiloteModal::Clique("CancelBtn")(d);
    });
    fenetre.Action(QStringLiteral("ParametresImpression1"))->trigger();
    // The second opening starts from the list OK kept, not from every question again.
    EXPECT_EQ(lignes, n - 1);
    EXPECT_EQ(fenetre.ListeDesQuestionsImprimable, attendu);
}

} // namespace
