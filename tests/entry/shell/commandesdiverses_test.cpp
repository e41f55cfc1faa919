// The quick entry launcher, the database grid's ordering and the
// spreadsheet correction's warning, on the main window with the demo study.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/requetetabledb.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "platform/ansicodec.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtEndian>
#include <QTest>

namespace {

class CommandesDiverses : public FenetresTest
{
protected:
    QString Ouvre(int individus)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), individus);
        const QString donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        depart.show();
        EXPECT_TRUE(fenetre.Execute(&depart, donnees, 0, false, 0));
        return donnees;
    }
    QWidget depart;
    TFoPrinc fenetre;
};

TEST_F(CommandesDiverses, QuickEntryBorrowsTheWindowsFilesAndGivesThemBack)
{
    Ouvre(3);
    TvultarParam* param = fenetre.Param();
    TvultarSaisie* saisie = fenetre.Saisie();
    bool cachee = false;
    QString compte;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        cachee = !fenetre.isVisible();
        auto* ecran = dynamic_cast<TSaisieRapide*>(&d);
        ASSERT_NE(ecran, nullptr);
        EXPECT_EQ(ecran->Label3->text(), QStringLiteral("Nombre d'individus : 3"));
        QWidget* editeur = ecran->SG1->Editeur();
        QTest::keyClick(editeur, Qt::Key_PageDown);
        QTest::keyClicks(editeur, QStringLiteral("Rien"));
        QTest::keyClick(editeur, Qt::Key_Return);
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
    entete[0] = 0x03;
    QByteArray champs;
    for (const char* nom : {"NOM", "AGE"}) {
        QByteArray d(32, '\0');
        d.replace(0, 3, nom);
        d[11] = 'C';
        d[16] = 5;
        champs += d;
    }
    champs += '\x0D';
    qToLittleEndian<quint32>(2, entete.data() + 4);
    qToLittleEndian<quint16>(quint16(32 + champs.size()), entete.data() + 8);
    qToLittleEndian<quint16>(11, entete.data() + 10);
    Ecrit(QFileInfo(donnees).dir().filePath(QStringLiteral("CLIENTS.DBF")),
          entete + champs + " Zoe  30    Abel 7    \x1A");
    fenetre.Query2 = RequeteTableDB(QStringLiteral("@VISUALISERDB(clients)"));
    ASSERT_TRUE(fenetre.OuvreQuery2());
    const QStringList requete = fenetre.Query2;
    emit fenetre.DBGrid1->horizontalHeader()->sectionClicked(0);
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

} // namespace
