#pragma once
#include "support/golden.h"

#include "platform/exception.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "questionnairetest.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A study folder with the questionnaire of questionnairetest.h and its data
// file.
struct EtudeTest
{
    explicit EtudeTest(quint8 version, const QString& nom = QStringLiteral("ENQ"))
    {
        chemin = dir.filePath(nom);
        ConstruitQuestionnaireTest(param, version, chemin);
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
        RepondTest(param, nom, age, sexe, contact);
    }
    QString Reponse(int question) { return param.GetQuestion(question)->GetAsString(); }

    QTemporaryDir dir;
    QString chemin;
    // The questionnaire outlives the data file that refers to it.
    TvultarParam param;
    TvultarSaisie saisie;
};

// The text of the project exception `f` raises; empty when it raises none.
inline QString MessageDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& ex) {
        return ex.Message();
    }
    return QString();
}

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
        int redimensionnementsEnEchec = 0; // SetSize calls still to fail
        // Called before every write, resize and flush once a write has
        // failed: what another opening would find of the file's locks while
        // a failure is undone.
        std::function<void()> apresEchec;
        bool echoue = false;
    };

    TFluxSaisieTest(std::unique_ptr<TFileStream> f, Etat& etat) : TFluxSaisie(std::move(f)), FEtat(etat) {}
    qint64 Read(void* buffer, qint64 count) override
    {
        FEtat.lectures.append({Position(), count});
        return TFluxSaisie::Read(buffer, count);
    }
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEtat.echoue && FEtat.apresEchec)
            FEtat.apresEchec();
        if (FEtat.ecrituresEnEchec > 0) {
            --FEtat.ecrituresEnEchec;
            FEtat.echoue = true;
            return TFluxSaisie::Write(buffer, qMin(count, FEtat.octetsAvantEchec));
        }
        return TFluxSaisie::Write(buffer, count);
    }
    void SetSize(qint64 newSize) override
    {
        if (FEtat.echoue && FEtat.apresEchec)
            FEtat.apresEchec();
        if (FEtat.redimensionnementsEnEchec > 0) {
            --FEtat.redimensionnementsEnEchec;
            throw EWriteError(SWriteError);
        }
        TFluxSaisie::SetSize(newSize);
    }
    void FlushToDisk() override
    {
        if (FEtat.echoue && FEtat.apresEchec)
            FEtat.apresEchec();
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
