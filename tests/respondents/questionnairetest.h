#pragma once
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

// The questionnaire of the respondent tests, built in memory (never read
// from a file): question 1 "Nom" (text, 20 characters), question 2 "Age"
// (numeric), question 3 "Sexe" (closed, one answer among two), question 4
// "Contact" (text, 12 characters, two title lines). Shared with the helper
// program the crash tests run.
inline void ConstruitQuestionnaireTest(TvultarParam& param, quint8 version, const QString& chemin)
{
    param.SetVersion(version);
    param.SetNom(chemin);
    auto texte = New<TvultarTexte>();
    texte->NbrRep = 1;
    texte->Champ = 20;
    texte->FTitre.Add(QStringLiteral("Nom"));
    param.AjouteVraiChamps(std::move(texte));
    auto quanti = New<TvultarQuanti>();
    quanti->Min = 0;
    quanti->max = 150;
    quanti->NbrCar = 3;
    quanti->MajFormat();
    quanti->FTitre.Add(QStringLiteral("Age"));
    param.AjouteVraiChamps(std::move(quanti));
    auto quali = New<TvultarQuali>();
    quali->NbrRep = 1;
    quali->FReponses.Add(QStringLiteral("Homme"));
    quali->FReponses.Add(QStringLiteral("Femme"));
    quali->FTitre.Add(QStringLiteral("Sexe"));
    param.AjouteVraiChamps(std::move(quali));
    auto contact = New<TvultarTexte>();
    contact->NbrRep = 1;
    contact->Champ = 12;
    contact->FTitre.Add(QStringLiteral("Contact"));
    contact->FTitre.Add(QStringLiteral("personne à joindre"));
    param.AjouteVraiChamps(std::move(contact));
    param.CreerBuffer();
}

// One respondent's answers through the question objects.
inline void RepondTest(TvultarParam& param, const QString& nom, const QString& age, const QString& sexe,
                       const QString& contact = QString())
{
    param.RAZTotal();
    QString s = nom;
    param.GetQuestion(1)->MetReponse(s);
    s = age;
    param.GetQuestion(2)->MetReponse(s);
    param.GetQuestion(3)->SetString(sexe);
    s = contact;
    if (!s.isEmpty())
        param.GetQuestion(4)->MetReponse(s);
}
