#pragma once
// The study of the tests of readers and stations on one data file: a name,
// an age and a long note per respondent, its questionnaire on disk so that
// another process opens it by name.
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QDir>
#include <QStringList>

namespace etudelecteurs {

// A study on disk: a name, an age, a long note (records of about 1.5 KiB,
// across sectors), its questionnaire saved in the layout of `version`.
struct Etude
{
    Etude(const QString& dossier, quint8 version) : version(version)
    {
        chemin = QDir(dossier).filePath(QStringLiteral("ENQ"));
        Construit(param);
        param.sauvegarde(version);
        saisie.SetParam(&param);
        param.SetEstOuvert(true);
    }
    void Construit(TvultarParam& p) const
    {
        p.SetVersion(version);
        p.SetNom(chemin);
        auto nom = New<TvultarTexte>();
        nom->NbrRep = 1;
        nom->Champ = 20;
        nom->FTitre.Add(QStringLiteral("Nom"));
        p.AjouteVraiChamps(std::move(nom));
        auto age = New<TvultarQuanti>();
        age->Min = 0;
        age->max = 150;
        age->NbrCar = 3;
        age->MajFormat();
        age->FTitre.Add(QStringLiteral("Age"));
        p.AjouteVraiChamps(std::move(age));
        auto note = New<TvultarTexte>();
        note->NbrRep = 1;
        note->Champ = 1500;
        note->FTitre.Add(QStringLiteral("Note"));
        p.AjouteVraiChamps(std::move(note));
        p.CreerBuffer();
    }
    void Repond(const QString& nom, int age)
    {
        param.RAZTotal();
        QString s = nom;
        param.GetQuestion(1)->MetReponse(s);
        s = QString::number(age);
        param.GetQuestion(2)->MetReponse(s);
        s = QStringLiteral("note de %1 ").arg(nom).repeated(age % 7 == 0 ? 0 : 20 + age);
        s.truncate(1500);
        if (!s.isEmpty())
            param.GetQuestion(3)->MetReponse(s);
    }
    QString Fichier() const { return chemin + QStringLiteral(".S01"); }

    quint8 version;
    QString chemin;
    TvultarParam param;
    TvultarSaisie saisie;
};

// What a reader shows: the count, then each respondent's name and age.
inline QStringList Vue(TvultarParam& p, TvultarSaisie& s)
{
    QStringList v{QString::number(s.NbIndividus())};
    for (qint32 n = 1; n <= s.NbIndividus(); ++n) {
        s.SetIndividu(0);
        s.SetIndividu(n);
        v << p.GetQuestion(1)->GetAsString().trimmed() + QLatin1Char('/') +
                 p.GetQuestion(2)->GetAsString().trimmed();
    }
    return v;
}

} // namespace etudelecteurs
