#pragma once
// The demo study kept in resources/demo, made through the engine: a classic
// questionnaire of twelve French questions (closed with one and several
// answers, numbers with and without decimals, a computed question, date,
// time, texts, a jump over a question), its syntax file and an empty data
// file S001. The test in etudedemo_test.cpp makes it again and compares it
// with the kept files, so they cannot drift from the engine; run that
// binary with --gtest_also_run_disabled_tests
// --gtest_filter=EtudeDemo.DISABLED_EcritLesFichiersDuDepot to rewrite them.
#include "platform/tobject.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace etudedemo {

// The classic layout, whose syntax lines live in their own file.
constexpr qint32 Version = 21;
inline const QString Nom = QStringLiteral("DEMO");
inline const QString CodeDonnees = QStringLiteral("S001");

inline std::unique_ptr<TvultarQuali> Ferme(const QString& titre, quint8 nbrRep, const QStringList& libelles)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = nbrRep;
    for (const QString& libelle : libelles)
        q->FReponses.Add(libelle);
    q->LeNbDeRep = int(libelles.size());
    return q;
}

inline std::unique_ptr<TvultarQuanti> Nombre(const QString& titre, double min, double max, quint8 decimales,
                                             quint8 largeur)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = min;
    q->max = max;
    q->Decimal = decimales;
    q->NbrCar = largeur;
    q->MajFormat();
    return q;
}

inline std::unique_ptr<TvultarTexte> Texte(const QString& titre, qint32 largeur)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = largeur;
    return q;
}

// Writes the study into `dossier` (which must exist) and returns the
// questionnaire's name without extension; `version` 21 is the old record
// layout, 23 the stream layout.
inline QString Ecrit(const QString& dossier, qint32 version = Version)
{
    const QString nom = QDir(dossier).filePath(Nom);
    {
        TvultarParam p;
        p.SetNom(nom);

        auto sexe = Ferme(QStringLiteral("Vous êtes :"), 1,
                          {QStringLiteral("Un homme"), QStringLiteral("Une femme")});
        auto obligatoire = std::make_unique<TStxQuali>();
        obligatoire->Obligatoire = true;
        obligatoire->AjouterRep = false;
        sexe->AjouteStx(0, std::move(obligatoire));
        p.AjouteVraiChamps(std::move(sexe));

        p.AjouteVraiChamps(Nombre(QStringLiteral("Quel est votre âge ?"), 15, 99, 0, 2));

        auto enfants = Ferme(QStringLiteral("Avez-vous des enfants ?"), 1,
                             {QStringLiteral("Oui"), QStringLiteral("Non")});
        // "Non" goes past the number of children.
        enfants->ChemineR.resize(2);
        enfants->ChemineR[1].push_back(Tchemine{5, ' '});
        p.AjouteVraiChamps(std::move(enfants));

        p.AjouteVraiChamps(Nombre(QStringLiteral("Combien d'enfants avez-vous ?"), 1, 20, 0, 2));

        auto transports = Ferme(QStringLiteral("Quels moyens de transport utilisez-vous au quotidien ?"), 5,
                                {QStringLiteral("Voiture"), QStringLiteral("Bus ou tramway"),
                                 QStringLiteral("Train"), QStringLiteral("Vélo"), QStringLiteral("À pied")});
        transports->FTitre.Add(QStringLiteral("(plusieurs réponses possibles)"));
        p.AjouteVraiChamps(std::move(transports));

        p.AjouteVraiChamps(Nombre(QStringLiteral("Quelle est votre taille (en mètres) ?"), 1, 2.5, 2, 4));
        p.AjouteVraiChamps(Nombre(QStringLiteral("Quel est votre poids (en kg) ?"), 30, 250, 0, 3));

        auto imc = New<TvultarCalcul>();
        imc->FTitre.Add(QStringLiteral("Indice de masse corporelle"));
        imc->SetFormule(QStringLiteral("V7/(V6*V6)"));
        imc->SetNbDecimal(1);
        auto decimales = std::make_unique<TStxCalcule>();
        decimales->NbDecimal = 1;
        imc->AjouteStx(0, std::move(decimales));
        p.AjouteVraiChamps(std::move(imc));

        auto naissance = New<TvultarDate>();
        naissance->FTitre.Add(QStringLiteral("Quelle est votre date de naissance ?"));
        naissance->SetMin(19000101);
        naissance->SetMax(20111231);
        p.AjouteVraiChamps(std::move(naissance));

        auto heure = New<TvultarHeure>();
        heure->FTitre.Add(QStringLiteral("À quelle heure l'entretien a-t-il commencé ?"));
        heure->Min = 8 * 3600;
        heure->Max = 20 * 3600;
        p.AjouteVraiChamps(std::move(heure));

        p.AjouteVraiChamps(Texte(QStringLiteral("Dans quelle ville habitez-vous ?"), 40));
        p.AjouteVraiChamps(Texte(QStringLiteral("Avez-vous une remarque sur ce questionnaire ?"), 200));

        p.sauvegarde(version);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(CodeDonnees);
    donnees.Fabrique();
    return nom;
}

// Appends `n` respondents to the data file of the study `nom` (as Ecrit
// returns it). Respondent k is a woman of 20 + k with children (k of them),
// who goes by car and lives in "Ville k"; the rest is left empty.
inline void StockeIndividus(const QString& nom, int n, const QString& code = CodeDonnees)
{
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(code);
    donnees.SetReadOnly(false);
    for (int k = 1; k <= n; ++k) {
        p.RAZTotal();
        p.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
        p.GetQuestion(2)->SetString(QString::number(20 + k));
        p.GetQuestion(3)->SetString(QStringLiteral("Oui"));
        p.GetQuestion(4)->SetString(QString::number(k));
        p.GetQuestion(5)->SetString(QStringLiteral("Voiture"));
        p.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(k));
        donnees.AjouterIndividuCourant();
    }
}

} // namespace etudedemo
