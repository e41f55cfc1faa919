#pragma once
// A small study of table blocks for the table grid's tests: the
// questionnaire is written by the engine into a temporary folder and its
// document converted from it, as the main window does.
#include "platform/tobject.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace etudetableau {

inline std::unique_ptr<TvultarQuali> Fermee(const QString& titre, quint8 nbrRep, const QStringList& libelles)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = nbrRep;
    for (const QString& l : libelles)
        q->FReponses.Add(l);
    q->LeNbDeRep = int(libelles.size());
    return q;
}

inline std::unique_ptr<TvultarQuanti> Nombre(const QString& titre, double min, double max)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = min;
    q->max = max;
    q->NbrCar = 4;
    q->MajFormat();
    return q;
}

inline std::unique_ptr<TvultarTexte> Texte(const QString& titre, qint32 largeur = 20)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = largeur;
    return q;
}

// The settings item of the question's own kind, marked obligatory.
template <typename TStxGenre> inline void Obligatoire(TVultarQuestion& q)
{
    auto s = std::make_unique<TStxGenre>();
    s->Obligatoire = true;
    q.AjouteStx(0, std::move(s));
}

// `debut` opens a table titled `titre`, `fin` closes it.
inline void Bloc(TVultarQuestion& debut, TVultarQuestion& fin, const QString& titre)
{
    debut.TypeTableau = 1;
    debut.FTableau.Add(titre);
    fin.TypeTableau = 2;
}

class Etude
{
public:
    // `questions` in display order; `retouche` changes the document
    // converted from them. `avecDonnees` gives the study an empty data file
    // first, so that its document keeps whole the questions it would not
    // give back the same.
    Etude(std::vector<std::unique_ptr<TVultarQuestion>> questions,
          const std::function<void(TLDVNode&)>& retouche = {}, bool avecDonnees = false)
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegistreClassesQuestionsDV();
        EXPECT_TRUE(dossier.isValid());
        nom = QDir(dossier.path()).filePath(QStringLiteral("TAB"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            for (auto& q : questions)
                p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(21);
        }
        if (avecDonnees) {
            QFile donnees(nom + QStringLiteral(".S01"));
            EXPECT_TRUE(donnees.open(QIODevice::WriteOnly));
        }
        param.SetNom(nom);
        param.SetGereStx(true);
        param.SetFichierStx(true);
        param.SetEstOuvert(true);
        QString fichier;
        for (const QFileInfo& f : QDir(dossier.path()).entryInfoList(QDir::Files))
            if (f.suffix().compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0)
                fichier = f.filePath();
        EXPECT_TRUE(document.LoadVultar(fichier)) << fichier.toStdString();
        if (retouche)
            retouche(document);
    }

    // The table starts of the document, in order.
    QList<TDVDebTableau*> Debuts()
    {
        QList<TDVDebTableau*> l;
        for (int i = 0; i < document.Count(); ++i)
            if (auto* d = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
                l << d;
        return l;
    }

    QTemporaryDir dossier;
    QString nom;
    TvultarParam param;
    TLDVNode document;
};

} // namespace etudetableau
