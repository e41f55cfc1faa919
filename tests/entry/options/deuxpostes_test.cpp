// Two stations on one study: another process rewrites the respondents in
// turn while this one opens the data file read-only, exports it and looks
// respondents up, round after round. Every record a reader shows must be
// whole (one version throughout), never older than the last store the writer
// had reported done before the reading began, and no reader may tell the
// operator anything about a healthy file. SAISIE_TOURS sets the rounds
// (default 600, a third of them each of the three readings).
#include "ecrivain/ecrivain.h"

#include "entry/options/exportetexte.h"
#include "entry/options/recherchelookup.h"
#include "platform/ansicodec.h"
#include "platform/scripteddialogs.h"
#include "respondents/tvultarsaisie.h"
#include "support/tirage.h"

#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The last version of each respondent the writer reported stored.
std::map<int, int> Acquittes(const QString& chemin)
{
    // A file that can't be opened yields an empty map, so Juge then has no floor to compare
    // versions with and only checks that records are whole.
    std::map<int, int> a;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return a;
    // Splitting leaves an empty piece after a final newline; the test for exactly two fields drops
    // it.
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.split(' ');
        // Keeping the highest version makes line order irrelevant. It also tolerates a line caught
        // half written: "3 12" read as "3 1" can only lower the floor, never raise a false alarm.
        if (champs.size() == 2)
            a[champs[0].toInt()] = qMax(a[champs[0].toInt()], champs[1].toInt());
    }
    return a;
}

// Tally of one file version's readings. Torn and stale records are counted apart but share
// premiere, which keeps only the first fault's text, whichever kind it was.
struct Bilan
{
    int lectures = 0;
    int fiches = 0;
    int dechirees = 0;
    int perimees = 0;
    QString premiere;
    void Faute(const QString& f)
    {
        if (premiere.isEmpty())
            premiere = f;
    }
};

// One record as a reader showed it: its key, version and notes.
void Juge(Bilan& b, const std::map<int, int>& acquittes, int n, const QStringList& champs, int largeur,
          const char* lecteur)
{
    ++b.fiches;
    // The version shown by the record itself decides which notes are expected below, so notes left
    // from another store no longer match. value() gives an empty string for a missing field, so a
    // short record counts as torn instead of going out of bounds.
    const int version = champs.value(1).trimmed().toInt();
    bool entiere = champs.value(0).trimmed() == QStringLiteral("cle%1").arg(n);
    for (int i = 1; i <= ecrivain::kNotes; ++i)
        entiere =
            entiere && champs.value(1 + i).trimmed() == ecrivain::Note(n, version, i, largeur).trimmed();
    if (!entiere) {
        ++b.dechirees;
        b.Faute(QStringLiteral("%1: respondent %2 torn (version %3): %4")
                    .arg(QLatin1String(lecteur))
                    .arg(n)
                    .arg(version)
                    .arg(champs.join(QStringLiteral(" | ")).left(300)));
    }
    // Only an older version is a fault, since the writer carries on during the reading: with 5
    // acknowledged, 7 passes and 4 is stale. A respondent not yet acknowledged has no floor.
    const auto a = acquittes.find(n);
    if (a != acquittes.end() && version < a->second) {
        ++b.perimees;
        b.Faute(QStringLiteral("%1: respondent %2 shows version %3, %4 was stored before the reading")
                    .arg(QLatin1String(lecteur))
                    .arg(n)
                    .arg(version)
                    .arg(a->second));
    }
}

// The notes' width as the questionnaire that read them has it.
int Largeur(TvultarParam& p)
{
    // The cast is unchecked: question 3, the first note, must be a TvultarTexte.
    return static_cast<TvultarTexte*>(p.GetQuestion(3))->Champ;
}

QStringList Champs(TvultarParam& p)
{
    // Questions count from 1 and the list from 0: key at 0, version at 1, note i at 1 + i. Juge
    // relies on this layout, and the exported columns must follow it too.
    QStringList c;
    for (int q = 1; q <= 2 + ecrivain::kNotes; ++q)
        c << p.GetQuestion(q)->GetAsString();
    return c;
}

} // namespace

TEST(DeuxPostes, ReadersBesideAWriterSeeWholeCurrentRespondentsAndNoAlarm)
{
    // The count applies to each file version: 600 rounds give 200 of each reading for 23 and again
    // for 21.
    const int tours = tirage::Tours(600);
    tirage::Annonce(tirage::Graine(0), tours);
    for (const quint8 version : {quint8(23), quint8(21)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dossier;
        const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("ENQ"));
        const QString donnees = chemin + QStringLiteral(".S01");
        const int nombre = 6;
        {
            // This block stores version 0 of every respondent, in key order, so readers find six
            // complete records from the first round. Its scope ends before the writer process
            // starts, so the objects that wrote the file are gone by then.
            TvultarParam p;
            ecrivain::Construit(p, version, chemin);
            p.sauvegarde(version);
            TvultarSaisie s;
            s.SetParam(&p);
            s.SetReadOnly(false);
            s.SetOuvert(true);
            for (int n = 1; n <= nombre; ++n) {
                ecrivain::Repond(p, n, 0);
                s.Enregistrer(-1);
            }
        }
        const QString acquits = QDir(dossier.path()).filePath(QStringLiteral("acquits"));
        QProcess ecrivain;
        ecrivain.start(QStringLiteral(SAISIE_ECRIVAIN), {chemin, acquits, QStringLiteral("1000000")});
        ASSERT_TRUE(ecrivain.waitForStarted());

        TvultarParam param;
        param.SetNom(chemin);
        param.SetEstOuvert(true);
        ASSERT_TRUE(param.EstOuvert());
        const int largeur = Largeur(param);
        // Must exist before the first reading, because the final check expects no message text to
        // have been collected over all the rounds.
        ScriptedMessageBoxes boites;
        Bilan bilan;
        for (int tour = 0; tour < tours && !::testing::Test::HasFatalFailure(); ++tour) {
            // Taken before the reading starts. Taken afterwards, it could include a store
            // completed meanwhile, and a record that was current when read would be called stale.
            const std::map<int, int> avant = Acquittes(acquits);
            ++bilan.lectures;
            switch (tour % 3) {
            case 0: {
                // A new TvultarSaisie each round, so the opening itself is exercised beside the
                // writer, not just the reading of records.
                TvultarSaisie s;
                s.SetParam(&param);
                s.SetReadOnly(true);
                s.SetOuvert(true);
                ASSERT_TRUE(s.Ouvert());
                ASSERT_EQ(s.NbIndividus(), nombre);
                for (int n = 1; n <= nombre; ++n) {
                    s.SetIndividu(0);
                    s.SetIndividu(n);
                    Juge(bilan, avant, n, Champs(param), largeur, "read-only opening");
                }
                break;
            }
            case 1: {
                QTemporaryDir sortie;
                const QString texte = QDir(sortie.path()).filePath(QStringLiteral("export.txt"));
                ASSERT_EQ(ExporteTexte(texte, QString(), QStringLiteral("#9"), false, true, donnees, {}, {},
                                       true, false),
                          0);
                QFile f(texte);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                // Counts non-empty lines and serves as the expected key number, so the export must
                // list respondents in order, one per line.
                int n = 0;
                for (const QByteArray& ligne : f.readAll().split('\n'))
                    if (!ligne.isEmpty()) {
                        QByteArray l = ligne;
                        if (l.endsWith('\r'))
                            l.chop(1);
                        // Decoded from ANSI before being split at tabs, the separator the export
                        // was asked for.
                        Juge(bilan, avant, ++n, FromAnsi(l).split(u'\t'), largeur, "export");
                    }
                EXPECT_EQ(n, nombre) << "export";
                break;
            }
            default: {
                for (int n = 1; n <= nombre; ++n) {
                    // The look-up gets its own questionnaire, built under a separate "-cle" name,
                    // with only the key answered.
                    TvultarParam q;
                    ecrivain::Construit(q, version, chemin + QStringLiteral("-cle"));
                    QString cle = QStringLiteral("cle%1").arg(n);
                    q.GetQuestion(1)->MetReponse(cle);
                    // Stays false if the callback is never called, so a respondent that isn't
                    // found fails the test instead of passing unjudged.
                    bool trouve = false;
                    TrouveIndividuLookUp(donnees, false, q, 1,
                                         [&](TvultarParam& p, TvultarSaisie&, qint32 i) {
                                             trouve = i == n;
                                             Juge(bilan, avant, n, Champs(p), Largeur(p), "look-up");
                                         });
                    EXPECT_TRUE(trouve) << "look-up of " << cle.toStdString();
                }
                break;
            }
            }
        }
        // Opening for writing creates the empty stop file, and the temporary closes it at the end
        // of the statement. The writer then has 60 seconds to finish.
        QFile(acquits + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(ecrivain.waitForFinished(60000));
        EXPECT_EQ(ecrivain.exitCode(), 0) << ecrivain.readAllStandardError().constData();
        // Read once the writer has exited, so no acknowledgement can still be on its way.
        const std::map<int, int> fin = Acquittes(acquits);
        int stockes = 0;
        // The highest version of any respondent, not a sum: 40 and 41 give 41.
        for (const auto& [n, v] : fin)
            stockes = qMax(stockes, v);
        std::printf(
            "[deux postes] version %d: %d readings, %d records read beside %d stores: %d torn, %d stale, "
            "%d messages\n",
            int(version), bilan.lectures, bilan.fiches, stockes, bilan.dechirees, bilan.perimees,
            int(boites.Texts().size()));
        // Guards against an empty success: had the writer stood still, no record could be torn or
        // stale. With 600 rounds the figure must exceed 150.
        EXPECT_GT(stockes, tours / 4) << "the writer hardly wrote while the readers read";
        EXPECT_EQ(bilan.dechirees, 0) << bilan.premiere.toStdString();
        EXPECT_EQ(bilan.perimees, 0) << bilan.premiere.toStdString();
        EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
    }
}
