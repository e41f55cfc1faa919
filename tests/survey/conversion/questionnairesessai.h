/*
 * Makes classic questions in memory, saves a list of them through TvultarParam and prepares a
 * second TvultarParam on a file to read it. Ownership moves one way, from the helper that makes a
 * question to the vector and then to the questionnaire. The writer and the reader set the same
 * name, extension and Stx handling, so a change to one needs the same change in the other.
 */
#pragma once
// Classic questionnaires written in a temporary folder for the conversion
// tests, and the reading of the files a conversion writes.
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"

#include <functional>
#include <memory>
#include <QFileInfo>
#include <QTemporaryDir>

inline std::unique_ptr<TvultarQuali> QualiEssai(const QString& titre, quint8 nbrRep,
                                                const QStringList& reponses = {QStringLiteral("Oui"),
                                                                               QStringLiteral("Non")})
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    for (const QString& r : reponses)
        q->FReponses.Add(r);
    // Independent of the number of answers: two answers with nbrRep 1 are accepted as given.
    q->NbrRep = nbrRep;
    return q;
}

inline std::unique_ptr<TvultarTexte> TexteEssai(const QString& titre, qint32 champ)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->Champ = champ;
    q->NbrRep = 1;
    return q;
}

// Writes a questionnaire of the given questions in the stream layout;
// `regle` sets anything else before the save.
inline void EcrireQuestionnaire(const QString& fichier,
                                std::vector<std::unique_ptr<TVultarQuestion>> questions,
                                const std::function<void(TvultarParam&)>& regle = {})
{
    TvultarParam prm;
    prm.SetNom(fichier);
    prm.SetExtension(QFileInfo(fichier).suffix());
    prm.SetGereStx(true);
    for (auto& q : questions)
        prm.AjouteVraiChamps(std::move(q));
    // Runs after the questions are in, so it can reach them and override the settings above.
    // Calling an empty std::function would throw, hence the test.
    if (regle)
        regle(prm);
    prm.sauvegarde(TvultarParam::VersionCourante);
}

inline std::unique_ptr<TvultarParam> LireQuestionnaire(const QString& fichier)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(fichier);
    prm->SetExtension(QFileInfo(fichier).suffix());
    prm->SetGereStx(true);
    prm->SetFichierStx(true);
    // Opened last, once the name and format are set.
    prm->SetEstOuvert(true);
    return prm;
}

inline std::vector<std::unique_ptr<TVultarQuestion>> Questions(std::unique_ptr<TVultarQuestion> a)
{
    // A braced list would copy its elements, which unique_ptr forbids.
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    v.push_back(std::move(a));
    return v;
}
