#pragma once
// Small studies made through the engine for the export, findings and report
// tests: a questionnaire built by the caller, saved in the classic layout,
// and respondents appended to its data file.
#include "platform/tobject.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <QDir>
#include <QStringList>

namespace etudeessai {

inline std::unique_ptr<TvultarQuali> Ferme(const QString& titre, quint8 nbrRep, const QStringList& libelles)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = nbrRep;
    for (const QString& libelle : libelles)
        q->FReponses.Add(libelle);
    q->LeNbDeRep = qint32(libelles.size());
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

inline std::unique_ptr<TvultarQuanti> Nombre(const QString& titre, double min, double max, quint8 decimales)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = min;
    q->max = max;
    q->Decimal = decimales;
    q->NbrCar = 6;
    q->MajFormat();
    return q;
}

inline std::unique_ptr<TvultarDate> Date(const QString& titre)
{
    auto q = New<TvultarDate>();
    q->FTitre.Add(titre);
    q->SetMin(19000101);
    q->SetMax(21001231);
    return q;
}

// Saves the questionnaire `nom` in `dossier` with the questions `questions`
// adds (questionnaire file `version`), and an empty data file of code
// `code`; the data file's full name.
inline QString Cree(const QString& dossier, const QString& nom, const QString& code,
                    const std::function<void(TvultarParam&)>& questions, quint8 version = 21)
{
    const QString chemin = QDir(dossier).filePath(nom);
    {
        TvultarParam p;
        p.SetNom(chemin);
        questions(p);
        p.sauvegarde(version);
    }
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(chemin);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(code);
    s.Fabrique();
    return chemin + QLatin1Char('.') + code;
}

// Appends one respondent per row; a row holds the answer texts of the
// screens in order (empty: not answered).
inline void Ajoute(const QString& donnees, const QList<QStringList>& lignes)
{
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);
    s.SetReadOnly(false);
    for (const QStringList& ligne : lignes) {
        p.RAZTotal();
        for (qsizetype i = 0; i < ligne.size(); ++i)
            if (!ligne.at(i).isEmpty())
                p.GetQuestion(qint32(i) + 1)->SetString(ligne.at(i));
        s.AjouterIndividuCourant();
    }
}

} // namespace etudeessai
