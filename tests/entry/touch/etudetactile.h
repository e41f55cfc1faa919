#pragma once
// A small study for the touch screens, made through the engine: Q1 closed
// (its third answer jumps to Q4), Q2 a number from 10 to 99, Q3 a date, Q4
// closed, Q5 a text of 20 characters, Q6 computed from Q2. Its survey
// document is the one the main window makes from the questionnaire.
// Optionally Q7, closed with seven answers, or a last transition screen.
#include "platform/tobject.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace etudetactile {

inline const QString CodeDonnees = QStringLiteral("S001");

inline void EnregistreClasses()
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesQuestionsDV();
}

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

// Writes the study "TACT" into `dossier` and returns its questionnaire's
// name without extension.
inline QString Ecrit(const QString& dossier, quint8 nbrRepQ4 = 1, bool septReponses = false,
                     const QString& codeDonnees = CodeDonnees, bool transitionFinale = false)
{
    QDir().mkpath(dossier);
    const QString nom = QDir(dossier).filePath(QStringLiteral("TACT"));
    {
        TvultarParam p;
        p.SetNom(nom);
        auto q1 = Ferme(QStringLiteral("Comment êtes-vous venu ?"), 1,
                        {QStringLiteral("À pied"), QStringLiteral("En voiture"), QStringLiteral("En bus")});
        q1->ChemineR.resize(3);
        q1->ChemineR[2].push_back(Tchemine{4, ' '});
        p.AjouteVraiChamps(std::move(q1));
        auto q2 = New<TvultarQuanti>();
        q2->FTitre.Add(QStringLiteral("Quel âge avez-vous ?"));
        q2->Min = 10;
        q2->max = 99;
        q2->NbrCar = 2;
        q2->MajFormat();
        p.AjouteVraiChamps(std::move(q2));
        auto q3 = New<TvultarDate>();
        q3->FTitre.Add(QStringLiteral("Date de la visite ?"));
        q3->SetMin(19000101);
        q3->SetMax(21001231);
        p.AjouteVraiChamps(std::move(q3));
        p.AjouteVraiChamps(
            Ferme(QStringLiteral("Êtes-vous satisfait ?"), nbrRepQ4,
                  {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Sans avis")}));
        auto q5 = New<TvultarTexte>();
        q5->FTitre.Add(QStringLiteral("Une remarque ?"));
        q5->NbrRep = 1;
        q5->Champ = 20;
        p.AjouteVraiChamps(std::move(q5));
        auto q6 = New<TvultarCalcul>();
        q6->FTitre.Add(QStringLiteral("Double de l'âge"));
        q6->SetFormule(QStringLiteral("V2*2"));
        q6->SetNbDecimal(0);
        p.AjouteVraiChamps(std::move(q6));
        if (septReponses) // Q7, for the layouts of many answers
            p.AjouteVraiChamps(
                Ferme(QStringLiteral("Vos loisirs ?"), 7,
                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                       QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")}));
        if (transitionFinale) // a closed question without answers: a transition screen
            p.AjouteVraiChamps(Ferme(QStringLiteral("Merci !"), 1, {}));
        p.sauvegarde(21);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(codeDonnees);
    donnees.Fabrique();
    return nom;
}

} // namespace etudetactile
