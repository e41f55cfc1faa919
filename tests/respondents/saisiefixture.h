#pragma once
#include "support/golden.h"

#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A study folder with a questionnaire built in memory (never read from a
// file) and its data file: question 1 "Nom" (text, 20 characters), question
// 2 "Age" (numeric), question 3 "Sexe" (closed, one answer among two),
// question 4 "Contact" (text, 12 characters, two title lines).
struct EtudeTest
{
    explicit EtudeTest(quint8 version, const QString& nom = QStringLiteral("ENQ"))
    {
        chemin = dir.filePath(nom);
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
        saisie.SetParam(&param);
    }

    QString Fichier(const QString& extension = QStringLiteral("S01")) const
    {
        return chemin + QLatin1Char('.') + extension;
    }
    QByteArray Octets(const QString& extension = QStringLiteral("S01")) const
    {
        QFile f(Fichier(extension));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Ecrit(const QByteArray& octets, const QString& extension = QStringLiteral("S01")) const
    {
        QFile f(Fichier(extension));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }

    // One respondent's answers through the question objects.
    void Repond(const QString& nom, const QString& age, const QString& sexe,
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
    QString Reponse(int question) { return param.GetQuestion(question)->GetAsString(); }

    QTemporaryDir dir;
    QString chemin;
    // The questionnaire outlives the data file that refers to it.
    TvultarParam param;
    TvultarSaisie saisie;
};

// A data file stream that logs its reads and can fail its writes or
// flushes, the way a full or failing disk does.
class TFluxSaisieTest : public TFluxSaisie
{
public:
    struct Etat
    {
        QList<QPair<qint64, qint64>> lectures; // position, count
        int ecrituresEnEchec = 0;              // writes still to fail
        int flushsEnEchec = 0;
        // A failing write still puts this many bytes into the file first.
        qint64 octetsAvantEchec = 0;
    };

    TFluxSaisieTest(std::unique_ptr<TFileStream> f, Etat& etat) : TFluxSaisie(std::move(f)), FEtat(etat) {}
    qint64 Read(void* buffer, qint64 count) override
    {
        FEtat.lectures.append({Position(), count});
        return TFluxSaisie::Read(buffer, count);
    }
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEtat.ecrituresEnEchec > 0) {
            --FEtat.ecrituresEnEchec;
            return TFluxSaisie::Write(buffer, qMin(count, FEtat.octetsAvantEchec));
        }
        return TFluxSaisie::Write(buffer, count);
    }
    void FlushToDisk() override
    {
        if (FEtat.flushsEnEchec > 0) {
            --FEtat.flushsEnEchec;
            throw EWriteError(SWriteError);
        }
        TFluxSaisie::FlushToDisk();
    }

private:
    Etat& FEtat;
};

// Installs the test stream for the data files opened during its life.
class FluxSaisieTest
{
public:
    FluxSaisieTest()
    {
        TvultarSaisie::SetFabriqueFlux([this](std::unique_ptr<TFileStream> f) {
            return std::make_unique<TFluxSaisieTest>(std::move(f), etat);
        });
    }
    ~FluxSaisieTest() { TvultarSaisie::SetFabriqueFlux({}); }
    TFluxSaisieTest::Etat etat;
};
