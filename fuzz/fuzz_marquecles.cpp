// Puts arbitrary bytes under the name of the mark an opening for entry
// leaves beside a data file whose numbers tie a level below
// ("<data file>.cles"), then opens that data file for entry and closes it
// again, as each store does, the index the last closing kept in hand. Any
// mark must be read or set aside, never crash; the opening must leave a
// mark of its own (16 bytes) and the data file as it was.
#include "platform/tobject.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray LitTout(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Households (Q1 their number, Q2 their members keyed by it) with three
// households stored, and its data file held open by one station for the
// whole run.
struct Etude
{
    QTemporaryDir dossier;
    QString foyers;
    TvultarParam param;
    TvultarSaisie saisie;
    QByteArray donnees;

    Etude()
    {
        foyers = dossier.filePath(QStringLiteral("FOYERS"));
        const QString membres = dossier.filePath(QStringLiteral("MEMBRES"));
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.sauvegarde(23);
        }
        {
            TvultarParam p;
            p.SetNom(foyers);
            auto numero = New<TvultarQuanti>();
            numero->max = 999;
            numero->NbrCar = 3;
            numero->MajFormat();
            p.AjouteVraiChamps(std::move(numero));
            auto ssq = New<TvultarSsQuest>();
            ssq->SetNom(membres + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            auto stx = std::make_unique<TStxSSQuest>();
            stx->QuestionIndex = 1;
            ssq->AjouteStx(0, std::move(stx));
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(23);
        }
        param.SetNom(foyers);
        param.SetGereStx(true);
        param.SetFichierStx(true);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S01"));
        saisie.SetOnError([](TvultarSaisie*, qint32, const QString&) {});
        saisie.SetReadOnly(false);
        for (int n = 1; n <= 3; ++n) {
            param.RAZTotal();
            param.GetQuestion(1)->SetString(QString::number(n * 7));
            if (!saisie.AjouterIndividuCourant())
                std::abort();
        }
        donnees = LitTout(foyers + QStringLiteral(".S01"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char nom[] = "fuzz_marquecles";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication application(argc, argv);
    static Etude etude;
    const QString marque = etude.foyers + QStringLiteral(".S01.cles");
    {
        QFile f(marque);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    etude.saisie.SetOuvert(true);
    if (!etude.saisie.Ouvert())
        __builtin_trap();
    // The index read or kept must know the file's numbers.
    QList<qint32> tenues = etude.saisie.ClesTenues(1);
    std::sort(tenues.begin(), tenues.end());
    if (tenues != QList<qint32>{7, 14, 21})
        __builtin_trap();
    etude.saisie.SetOuvert(false);
    // An opening that wrote nothing leaves the mark as it found it; one that
    // marked the file leaves a whole mark. The data file is never touched.
    const QByteArray apres = LitTout(marque);
    if ((apres.size() != 16 && apres != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))) ||
        LitTout(etude.foyers + QStringLiteral(".S01")) != etude.donnees)
        __builtin_trap();
    return 0;
}
