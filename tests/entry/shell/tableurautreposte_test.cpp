// The data sheet open on one station keeps the data file for writing for as
// long as it is open: the other station, a copy of this test program
// (support/enfants.h) with its own real window, is refused a new household
// number meanwhile, and must be told who holds the file and since when. The
// household study: Q1 its number (0 to 999, three characters), Q2 its name,
// Q3 its members.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "platform/scripteddialogs.h"
#include "platform/sharedfile.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "support/enfants.h"

#include <iostream>
#include <memory>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTableWidget>
#include <QTest>
#include <string>

namespace {

struct EtudeTenue
{
    QString foyers, donnees;

    explicit EtudeTenue(const QString& dossier)
    {
        foyers = QDir(dossier).filePath(QStringLiteral("FOYERS"));
        donnees = foyers + QStringLiteral(".S001");
    }

    // The study, with household 101 stored.
    void Ecrit(const QString& dossier) const
    {
        const QString membres = QDir(dossier).filePath(QStringLiteral("MEMBRES"));
        const auto sauve = [&](const QString& nom, std::vector<std::unique_ptr<TVultarQuestion>> questions) {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            for (auto& q : questions)
                p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(23);
        };
        const auto texte = [](const QString& titre) {
            auto t = New<TvultarTexte>();
            t->FTitre.Add(titre);
            t->NbrRep = 1;
            t->Champ = 20;
            return t;
        };
        {
            std::vector<std::unique_ptr<TVultarQuestion>> q;
            q.push_back(New<TvultarVarClef>());
            q.push_back(texte(QStringLiteral("Prénom")));
            sauve(membres, std::move(q));
        }
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        auto numero = New<TvultarQuanti>();
        numero->FTitre.Add(QStringLiteral("Numéro du foyer"));
        numero->Min = 0;
        numero->max = 999;
        numero->NbrCar = 3;
        numero->MajFormat();
        q.push_back(std::move(numero));
        q.push_back(texte(QStringLiteral("Nom")));
        auto ssq = New<TvultarSsQuest>();
        ssq->FTitre.Add(QStringLiteral("Membres"));
        ssq->SetNom(membres + QStringLiteral(".P"));
        ssq->SetRepetition(9);
        q.push_back(std::move(ssq));
        sauve(foyers, std::move(q));
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        p.RAZTotal();
        p.GetQuestion(1)->SetString(QStringLiteral("101"));
        p.GetQuestion(2)->SetString(QStringLiteral("Foyer 101"));
        s.Enregistrer(-1);
        s.SetOuvert(false);
    }
};

void OuvreFenetre(TFoPrinc& f, const QString& donnees)
{
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
}

void Repond(TFoPrinc& f, const QString& texte)
{
    QApplication::setActiveWindow(&f);
    f.Edit1->setText(texte);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
}

class TableurDeuxPostes : public FenetresTest
{
};

// Station B opens the data sheet from its window's command and leaves it
// open; station A types household 103: refused, the message naming the
// sheet, B's station and the time; once B closes its sheet, A gets 103 and
// the note naming B is gone.
TEST_F(TableurDeuxPostes, LeRefusNommeLaFeuilleEtLePoste)
{
    const QString dossier = Chemin(QStringLiteral("etude"));
    QDir().mkpath(dossier);
    const EtudeTenue etude(dossier);
    etude.Ecrit(dossier);

    TFoPrinc a;
    OuvreFenetre(a, etude.donnees);
    ScriptedMessageBoxes boites;

    enfants::Enfant b(QStringLiteral("TableurAutrePoste.Poste"), dossier);
    ASSERT_TRUE(b.Demarre());
    b.Lance(1);
    ASSERT_EQ(b.Issue(1).toStdString(), "");

    Repond(a, QStringLiteral("103"));
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    const QString refus = boites.Texts().at(0);
    // B runs on this machine too: its name is told apart from A's by the
    // user and B's own program number.
    const QRegularExpression attendu(
        QStringLiteral("^Le numéro 103 n'a pas pu être réservé à cette saisie : FOYERS.S001 : le fichier est "
                       "en correction en mode tableur sur le poste « %1 \\(.+, programme n° %2\\) » depuis "
                       "\\d\\d:\\d\\d\\.$")
            .arg(QRegularExpression::escape(QSysInfo::machineHostName()))
            .arg(b.Pid()));
    EXPECT_TRUE(attendu.match(refus).hasMatch()) << refus.toStdString();
    EXPECT_FALSE(refus.contains(NomPoste())) << refus.toStdString();
    EXPECT_EQ(a.Question(), 1);

    b.Lance(2);
    EXPECT_EQ(b.Issue(2).toStdString(), "");
    EXPECT_TRUE(b.Termine());
    EXPECT_FALSE(QFileInfo::exists(TTenueAnnoncee::Chemin(etude.donnees)));

    Repond(a, QStringLiteral("103"));
    EXPECT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(a.Question(), 2);
    a.SortieDirecte = true;
}

// A member added to a stored household while B's sheet holds the
// households' file: whatever is refused names the sheet, B's station and
// the time, and once B closes its sheet the member is stored under the
// household.
TEST_F(TableurDeuxPostes, UnMembreAjoutePendantLaFeuilleNommeLaFeuille)
{
    const QString dossier = Chemin(QStringLiteral("etude"));
    QDir().mkpath(dossier);
    const EtudeTenue etude(dossier);
    etude.Ecrit(dossier);

    TFoPrinc a;
    OuvreFenetre(a, etude.donnees);
    ScriptedMessageBoxes boites;
    {
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
        a.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
    }
    ASSERT_TRUE(a.Correction());
    Repond(a, QStringLiteral("101"));
    Repond(a, QStringLiteral("Foyer 101"));
    ASSERT_EQ(a.Question(), 3);

    enfants::Enfant b(QStringLiteral("TableurAutrePoste.Poste"), dossier);
    ASSERT_TRUE(b.Demarre());
    b.Lance(1);
    ASSERT_EQ(b.Issue(1).toStdString(), "");

    QApplication::setActiveWindow(&a);
    ASSERT_EQ(a.SgSsQ->rowCount(), 1);
    a.SgSsQ->setCurrentCell(0, 0);
    QTest::keyClick(a.SgSsQ, Qt::Key_Return);
    ASSERT_EQ(a.NiveauSsQuest, 1);
    Repond(a, QStringLiteral("Zoe"));
    // The member's store reads its household's number from the file the
    // sheet holds: refused, the row kept.
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    const QRegularExpression attendu(
        QStringLiteral("FOYERS.S001 : le fichier est en correction en mode tableur sur le poste « %1 \\(.+, "
                       "programme n° %2\\) » depuis \\d\\d:\\d\\d")
            .arg(QRegularExpression::escape(QSysInfo::machineHostName()))
            .arg(b.Pid()));
    EXPECT_TRUE(attendu.match(boites.Texts().at(0)).hasMatch()) << boites.Texts().at(0).toStdString();
    EXPECT_EQ(a.NiveauSsQuest, 1);

    b.Lance(2);
    EXPECT_EQ(b.Issue(2).toStdString(), "");
    EXPECT_TRUE(b.Termine());
    Repond(a, QStringLiteral("Zoe"));
    EXPECT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(a.NiveauSsQuest, 0);
    EXPECT_EQ(a.SgSsQ->rowCount(), 2);
    a.SortieDirecte = true;
}

// Station B: its window on the study the parent named; round 1 opens the
// data sheet and answers while the sheet is open; round 2 closes it.
class TableurAutrePoste : public FenetresTest
{
};

TEST_F(TableurAutrePoste, Poste)
{
    const QString dossier = enfants::Consigne();
    if (dossier.isEmpty())
        GTEST_SKIP() << "started by TableurDeuxPostes only";
    const EtudeTenue etude(dossier);
    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    TFoPrinc f;
    OuvreFenetre(f, etude.donnees);
    std::string ligne;
    if (!std::getline(std::cin, ligne) || ligne != "1")
        return;
    PiloteModal pilote;
    bool ouverte = false;
    pilote.Puis([&](QDialog& d) {
        ouverte = true;
        std::cout << "tour 1 ok" << std::endl;
        std::getline(std::cin, ligne);
        PiloteModal::Clique("OKBtn")(d);
    });
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    if (!ouverte)
        std::cout << "tour 1 echec the sheet did not open [" << boites.Texts().join(u'|').toStdString() << "]"
                  << std::endl;
    std::cout << "tour 2 ok" << std::endl;
    f.SortieDirecte = true;
    std::getline(std::cin, ligne);
}

} // namespace
