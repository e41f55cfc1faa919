// The window's status line names the respondent in hand by the number it
// will be stored under: another station storing meanwhile (a copy of this
// test program, support/enfants.h) moves it on, which the operator sees at
// the next question, not only at the next respondent. The study: Q1 "Nom"
// and Q2 "Ville", two texts of 20 characters; one respondent stored.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "support/enfants.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

namespace {

struct EtudeVilles
{
    QString nom, donnees;

    explicit EtudeVilles(const QString& dossier)
    {
        nom = QDir(dossier).filePath(QStringLiteral("VILLES"));
        donnees = nom + QStringLiteral(".S001");
    }

    void Ecrit() const
    {
        TvultarParam p;
        p.SetNom(nom);
        for (const QString& titre : {QStringLiteral("Nom"), QStringLiteral("Ville")}) {
            auto t = New<TvultarTexte>();
            t->FTitre.Add(titre);
            t->NbrRep = 1;
            t->Champ = 20;
            p.AjouteVraiChamps(std::move(t));
        }
        p.sauvegarde(23);
        Stocke(QStringLiteral("Ana"), QStringLiteral("Lyon"));
    }

    // A respondent stored by the engine, as any station stores one.
    void Stocke(const QString& nomRepondant, const QString& ville) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        p.RAZTotal();
        p.GetQuestion(1)->SetString(nomRepondant);
        p.GetQuestion(2)->SetString(ville);
        s.Enregistrer(-1);
        s.SetOuvert(false);
    }

    // Respondent n's two answers, by a reader of its own.
    QString Fiche(int n) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        if (n > s.NombreIndividu())
            return QStringLiteral("(absent)");
        s.SetIndividu(n);
        return p.GetQuestion(1)->GetAsString().trimmed() + QLatin1Char('/') +
               p.GetQuestion(2)->GetAsString().trimmed();
    }
};

class CompteDeuxPostes : public FenetresTest
{
};

TEST_F(CompteDeuxPostes, LaLigneDEtatSuitLesIndividusStockesAilleurs)
{
    const QString dossier = Chemin(QStringLiteral("etude"));
    QDir().mkpath(dossier);
    const EtudeVilles etude(dossier);
    etude.Ecrit();
    ASSERT_EQ(etude.Fiche(1).toStdString(), "Ana/Lyon");

    TFoPrinc a;
    ASSERT_TRUE(a.Execute(nullptr, etude.donnees, 0, false, 0));
    a.VisuFiche = false;
    a.Classique1Execute();
    QApplication::setActiveWindow(&a);
    auto* etat = a.findChild<QLabel*>(QStringLiteral("PaBasGauche"));
    ASSERT_NE(etat, nullptr);
    EXPECT_EQ(etat->text().trimmed().toStdString(), "Saisie en cours de l'individu 2");

    // B stores a respondent while A is at its first question.
    enfants::Enfant b(QStringLiteral("CompteAutrePoste.Poste"), dossier);
    ASSERT_TRUE(b.Demarre());
    b.Lance(1);
    ASSERT_EQ(b.Issue(1).toStdString(), "");
    ASSERT_TRUE(b.Termine());
    ASSERT_EQ(etude.Fiche(2).toStdString(), "Bob/Nice");

    QApplication::setActiveWindow(&a);
    QTest::keyClicks(a.Edit1, QStringLiteral("Zoe"));
    QTest::keyClick(a.Edit1, Qt::Key_Return);
    ASSERT_EQ(a.Question(), 2);
    EXPECT_EQ(etat->text().trimmed().toStdString(), "Saisie en cours de l'individu 3");

    // Stored under the number the line said.
    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    QTest::keyClicks(a.Edit1, QStringLiteral("Pau"));
    QTest::keyClick(a.Edit1, Qt::Key_Return);
    EXPECT_EQ(etude.Fiche(3).toStdString(), "Zoe/Pau");
    EXPECT_EQ(etat->text().trimmed().toStdString(), "Saisie en cours de l'individu 4");
    a.SortieDirecte = true;
}

// Station B: stores one respondent in round 1.
class CompteAutrePoste : public FenetresTest
{
};

TEST_F(CompteAutrePoste, Poste)
{
    const QString dossier = enfants::Consigne();
    if (dossier.isEmpty())
        GTEST_SKIP() << "started by CompteDeuxPostes only";
    const EtudeVilles etude(dossier);
    enfants::Boucle([&](int) {
        etude.Stocke(QStringLiteral("Bob"), QStringLiteral("Nice"));
        return QString();
    });
}

} // namespace
