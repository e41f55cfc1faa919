// The side journal of the data file, with the disk states a power cut leaves
// built by hand: a record half old, half new by sector; a torn journal
// entry; a torn last record; a data file written before its journal.
#include "saisiefixture.h"

#include "platform/scripteddialogs.h"
#include "platform/tfilestream.h"
#include "respondents/tjournalfiches.h"
#include "support/journalavant.h"
#include "support/tirage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <QtEndian>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

// `vieux` where a sector of the mask is lost, `neuf` elsewhere (sectors of
// 512 bytes in file offsets, the record at `position`).
QByteArray Melange(const QByteArray& vieux, const QByteArray& neuf, qint64 position, quint64 perdus)
{
    QByteArray r = neuf;
    for (qint64 i = 0; i < r.size(); ++i)
        if (perdus & (1ull << (((position + i) / 512 - position / 512) % 64)))
            r[qsizetype(i)] = i < vieux.size() ? vieux[qsizetype(i)] : '\0';
    return r;
}

QString Texte(std::mt19937& aleas, int max)
{
    QString s;
    const int n = int(aleas() % unsigned(max + 1));
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + int(aleas() % 26));
    return s;
}

// True when some 512-byte sector of the file holds only zeros in its part of
// the record at `position`: what a lost block also leaves.
bool PartieNulle(const char* octets, qint64 taille, qint64 position)
{
    qint64 debut = 0;
    while (debut < taille) {
        const qint64 fin = qMin(taille, ((position + debut) / 512 + 1) * 512 - position);
        bool nul = true;
        for (qint64 i = debut; i < fin && nul; ++i)
            nul = octets[i] == 0;
        if (nul)
            return true;
        debut = fin;
    }
    return false;
}

} // namespace

// Generated respondents and rewrites, each cut by a power loss after the
// journal was synced, while the record was written (never acknowledged):
// whatever sectors of the record reached the file, the next opening (for
// entry, or for reading only) gives the old record, or the new one when all
// of it got there, and leaves every other respondent as it was; a journal
// entry cut short leaves the old record.
// SAISIE_GRAINE and SAISIE_TOURS widen it.
TEST(TJournalFiches, ACutRewriteOpensAsTheOldOrTheNewRecord)
{
    const quint64 graine = tirage::Graine(8301);
    const int cas = tirage::Tours(16);
    tirage::Annonce(graine, cas);
    std::mt19937 aleas(tirage::Germe32(graine));
    for (int c = 0; c < cas; ++c) {
        const quint8 version = aleas() % 2 ? 23 : 21;
        const int nombre = 2 + int(aleas() % 40);
        const int k = 1 + int(aleas() % unsigned(nombre));
        const quint64 perdus = (quint64(aleas()) << 32) | aleas();
        const bool entreeCoupee = aleas() % 4 == 0;
        const bool lectureSeule = aleas() % 3 == 0;
        SCOPED_TRACE(QStringLiteral("%1; case %2: version %3, %4 respondents, rewrite %5, lost mask %6, "
                                    "journal cut %7, read-only %8")
                         .arg(QString::fromStdString(tirage::Rejoue(graine, cas)))
                         .arg(c)
                         .arg(version)
                         .arg(nombre)
                         .arg(k)
                         .arg(perdus, 0, 16)
                         .arg(entreeCoupee)
                         .arg(lectureSeule)
                         .toStdString());
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        for (int n = 1; n <= nombre; ++n) {
            e.Repond(Texte(aleas, 20), QString::number(aleas() % 150), QString::number(1 + aleas() % 2),
                     Texte(aleas, 12));
            e.saisie.Enregistrer(-1);
        }
        e.saisie.SetOuvert(false);
        const QByteArray vieux = e.Octets();
        const QString journal = TJournalFiches::NomJournal(e.Fichier());

        // The rewrite as the program makes it, for the bytes it leaves.
        e.saisie.SetOuvert(true);
        e.saisie.SetIndividu(k);
        e.Repond(Texte(aleas, 20), QString::number(aleas() % 150), QString::number(1 + aleas() % 2),
                 Texte(aleas, 12));
        e.saisie.Enregistrer(k);
        e.saisie.SetOuvert(false);
        const QByteArray neuf = e.Octets();
        const qint64 t = e.param.TailleIndividu;
        const qint64 position = TvultarSaisie::TailleEntete + (k - 1) * t;
        const QByteArray fiche = neuf.mid(position, t);

        // The power cut: the journal entry synced (or cut), the record in
        // place in part.
        Ecrit(e.Fichier(), vieux);
        QByteArray journalAvant;
        {
            const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
            ASSERT_GE(fd, 0);
            TJournalFiches j(e.Fichier(), fd);
            int erreur = 0;
            ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
            journalAvant = Lit(journal);
            ASSERT_TRUE(j.Prepare(position, k, fiche, vieux.size(), erreur)) << erreur;
            ::close(fd);
        }
        QByteArray coupe = vieux;
        if (entreeCoupee) {
            // The entry's last sector never reached the journal (the sector
            // holds what it held before): never acknowledged, and the write
            // in place never started.
            QByteArray j = Lit(journal);
            qsizetype fin = j.size();
            while (fin > 0 && fin <= journalAvant.size() && j[fin - 1] == journalAvant[fin - 1])
                --fin;
            ASSERT_GT(fin, 0) << "the entry changed nothing in the journal";
            const qsizetype debut = (fin - 1) / 512 * 512;
            j.replace(debut, fin - debut, journalAvant.mid(debut, fin - debut));
            Ecrit(journal, j);
        } else {
            coupe.replace(position, t, Melange(vieux.mid(position, t), fiche, position, perdus));
        }
        Ecrit(e.Fichier(), coupe);

        const QByteArray& attendu = !entreeCoupee && coupe == neuf ? neuf : vieux;
        const auto reponses = [&] {
            e.saisie.SetIndividu(0);
            e.saisie.SetIndividu(k);
            return QStringList{e.Reponse(1), e.Reponse(2), e.Reponse(3), e.Reponse(4)};
        };
        e.saisie.SetReadOnly(lectureSeule);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        EXPECT_EQ(e.saisie.NbIndividus(), nombre);
        const QStringList vues = reponses();
        e.saisie.SetOuvert(false);
        if (lectureSeule) {
            // A reader leaves the file as the cut did.
            EXPECT_TRUE(BytesEqual(coupe, e.Octets())) << "a reader changed the file";
        }
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(attendu, e.Octets()));
        // What the first opening showed is what the file now holds.
        e.saisie.SetReadOnly(true);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(reponses(), vues);
        e.saisie.SetOuvert(false);
        e.saisie.SetReadOnly(false);
        // Once mended, the entry is gone: the next opening writes nothing.
        const QByteArray apres = e.Octets();
        e.saisie.SetOuvert(true);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(apres, e.Octets()));
        if (HasFailure())
            return;
    }
}

// A last record of which a power cut kept some sectors only: blocks past the
// old end come back as zeros, or the file's new size itself was lost. Its
// append's entry, synced, proves it torn, and the store was never
// acknowledged: a reader sees the file without it, and the opening for entry
// cuts it off. The same bytes without a pending entry (a journal set aside)
// stay as they are, counted.
TEST(TJournalFiches, ATornLastRecordIsCutOffOnlyOnItsEntrysProof)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        for (const int cas : {0, 1, 2}) {
            const bool acquitte = cas == 0;
            const bool taillePerdue = cas == 2;
            SCOPED_TRACE(QStringLiteral("version %1, entry set aside %2, size lost %3")
                             .arg(version)
                             .arg(acquitte)
                             .arg(taillePerdue)
                             .toStdString());
            EtudeTest e(version);
            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            const qint64 t = e.param.TailleIndividu;
            // Enough respondents for the last one to cross a 512-byte sector.
            int n = 1;
            for (;; ++n) {
                const qint64 debut = TvultarSaisie::TailleEntete + (n - 1) * t;
                e.Repond(QStringLiteral("nom%1").arg(n), QStringLiteral("33"), QStringLiteral("1"),
                         QStringLiteral("contact%1").arg(n));
                e.saisie.Enregistrer(-1);
                if (n > 2 && debut / 512 != (debut + t - 1) / 512 && (debut + t) % 512 > 16)
                    break;
            }
            e.saisie.SetOuvert(false);
            const QByteArray entier = e.Octets();
            const qint64 position = entier.size() - t;
            if (!acquitte) {
                // The file synced without its last record, then the append:
                // its entry synced, then the cut.
                Ecrit(e.Fichier(), entier.left(position));
                const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
                ASSERT_GE(fd, 0);
                TJournalFiches j(e.Fichier(), fd);
                int erreur = 0;
                ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
                ASSERT_TRUE(j.Prepare(position, n, entier.mid(position, t), position, erreur)) << erreur;
                ::close(fd);
            }
            // The sector holding the record's end reached the disk, not the
            // one holding its start; or nothing of it, size included.
            QByteArray coupe = entier;
            for (qint64 i = position; i < (position / 512 + 1) * 512; ++i)
                coupe[qsizetype(i)] = '\0';
            if (taillePerdue)
                coupe = entier.left(position);
            Ecrit(e.Fichier(), coupe);
            // A reader sees what its journal proves, and writes nothing,
            // whether or not it could.
            const int attendus = acquitte ? n : n - 1;
            for (const bool modifiable : {false, true}) {
                ASSERT_EQ(::chmod(QFile::encodeName(e.Fichier()).constData(), modifiable ? 0644 : 0444), 0);
                e.saisie.SetReadOnly(true);
                e.saisie.SetOuvert(true);
                EXPECT_EQ(e.saisie.NbIndividus(), attendus) << "read-only opening";
                e.saisie.SetIndividu(n - 1);
                EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("nom%1").arg(n - 1)) << "read-only opening";
                e.saisie.SetOuvert(false);
                EXPECT_TRUE(BytesEqual(coupe, e.Octets())) << "a reader changed the file";
            }
            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            EXPECT_EQ(e.saisie.NbIndividus(), attendus);
            e.saisie.SetOuvert(false);
            EXPECT_TRUE(BytesEqual(acquitte ? coupe : entier.left(position), e.Octets()));
        }
    }
}

// A data file written before journals existed, whose last record has a
// sector of zeros of its own, keeps that record: the first opening for
// writing makes the journal and takes the record as it is.
TEST(TJournalFiches, AFileWithoutJournalKeepsItsLastRecord)
{
    EtudeTest e(23);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    const qint64 t = e.param.TailleIndividu;
    for (int n = 1; n <= 40; ++n) {
        e.Repond(QStringLiteral("n%1").arg(n), QString(), QString());
        e.saisie.Enregistrer(-1);
    }
    e.saisie.SetOuvert(false);
    // Cut after the first record whose zeros fill a sector's part of it.
    QByteArray octets = e.Octets();
    int garde = 0;
    for (int n = 1; n <= 40 && garde == 0; ++n) {
        const qint64 p = TvultarSaisie::TailleEntete + (n - 1) * t;
        if (PartieNulle(octets.constData() + p, t, p))
            garde = n;
    }
    ASSERT_GT(garde, 0) << "no record with a sector of zeros";
    octets.truncate(TvultarSaisie::TailleEntete + garde * t);
    Ecrit(e.Fichier(), octets);
    ASSERT_TRUE(QFile::remove(TJournalFiches::NomJournal(e.Fichier())));
    for (const bool lectureSeule : {true, false, true, false}) {
        e.saisie.SetReadOnly(lectureSeule);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.NbIndividus(), garde);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(octets, e.Octets()));
    }
}

// The same file put back by other means (a backup copied back under the
// name) beside the journal of the file it replaces: the journal's copies
// and entries are not its own, and its last record stays.
TEST(TJournalFiches, AFilePutBackBesideAnotherFilesJournalKeepsItsLastRecord)
{
    EtudeTest e(23);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    const qint64 t = e.param.TailleIndividu;
    int garde = 0;
    for (int n = 1; n <= 40 && garde == 0; ++n) {
        e.Repond(QStringLiteral("n%1").arg(n), QString(), QString());
        e.saisie.Enregistrer(-1);
        const QByteArray octets = e.Octets();
        const qint64 p = octets.size() - t;
        if (PartieNulle(octets.constData() + p, t, p))
            garde = n;
    }
    ASSERT_GT(garde, 0) << "no record with a sector of zeros";
    const QByteArray sauvegarde = e.Octets();
    // Rewritten since, and a record more, under the journal's eyes.
    e.saisie.SetIndividu(garde);
    e.Repond(QStringLiteral("autre"), QString(), QString());
    e.saisie.Enregistrer(garde);
    e.Repond(QStringLiteral("suivant"), QStringLiteral("3"), QStringLiteral("1"));
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);
    // The backup copied back: a new file renamed over the name.
    Ecrit(e.Fichier() + QStringLiteral(".tmp"), sauvegarde);
    ASSERT_EQ(::rename(QFile::encodeName(e.Fichier() + QStringLiteral(".tmp")).constData(),
                       QFile::encodeName(e.Fichier()).constData()),
              0);
    for (const bool lectureSeule : {true, false, false}) {
        e.saisie.SetReadOnly(lectureSeule);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.NbIndividus(), garde);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(sauvegarde, e.Octets()));
    }
}

// Starting a data file afresh drops its journal: the entries of the records
// it held must not be written into the new one.
TEST(TJournalFiches, StartingAfreshDropsTheJournal)
{
    EtudeTest e(21);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    for (int n = 1; n <= 3; ++n) {
        e.Repond(QStringLiteral("n%1").arg(n), QStringLiteral("1"), QStringLiteral("1"));
        e.saisie.Enregistrer(-1);
    }
    e.saisie.SetOuvert(false);
    // A whole entry left for respondent 2, as a crash would.
    const qint64 t = e.param.TailleIndividu;
    {
        const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        TJournalFiches j(e.Fichier(), fd);
        int erreur = 0;
        ASSERT_TRUE(j.Reprend(t, true, erreur));
        ASSERT_TRUE(j.Prepare(TvultarSaisie::TailleEntete + t, 2, QByteArray(int(t), 'x'), e.Octets().size(),
                              erreur));
        ::close(fd);
    }
    ASSERT_TRUE(e.saisie.Fabrique());
    EXPECT_FALSE(QFile::exists(TJournalFiches::NomJournal(e.Fichier())));
    e.saisie.SetOuvert(true);
    for (int n = 1; n <= 3; ++n) {
        e.Repond(QStringLiteral("m%1").arg(n), QStringLiteral("2"), QStringLiteral("2"));
        e.saisie.Enregistrer(-1);
    }
    e.saisie.SetOuvert(false);
    e.saisie.SetOuvert(true);
    e.saisie.SetIndividu(2);
    EXPECT_EQ(e.Reponse(1), QStringLiteral("m2"));
}

// A journal the earlier format left after a power cut: its stores were
// reported done once their entries alone were synced, and the data file may
// lack them (here a rewrite of respondent 2 and a fifth respondent). They
// were acknowledged, so a reader sees them and the opening for entry writes
// them into the file; nothing is lost in the change of format.
TEST(TJournalFiches, AnEarlierJournalsAcknowledgedStoresAreWrittenForward)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 4; ++n) {
            e.Repond(QStringLiteral("nom%1").arg(n), QStringLiteral("3%1").arg(n), QStringLiteral("1"));
            e.saisie.Enregistrer(-1);
        }
        e.saisie.SetIndividu(2);
        e.Repond(QStringLiteral("corrige2"), QStringLiteral("52"), QStringLiteral("2"));
        e.saisie.Enregistrer(2);
        e.Repond(QStringLiteral("nom5"), QStringLiteral("35"), QStringLiteral("2"));
        e.saisie.Enregistrer(-1);
        e.saisie.SetOuvert(false);
        const QByteArray neuf = e.Octets();
        const qint32 t = qint32(e.param.TailleIndividu);
        const qint64 p2 = TvultarSaisie::TailleEntete + t, p5 = TvultarSaisie::TailleEntete + 4 * t;
        // What the earlier format left: the data file as synced before both
        // stores, the journal with both entries pending after a point.
        QByteArray vieux = neuf.left(int(p5));
        e.saisie.SetOuvert(true);
        e.saisie.SetIndividu(2);
        e.Repond(QStringLiteral("nom2"), QStringLiteral("32"), QStringLiteral("1"));
        e.saisie.Enregistrer(2);
        e.saisie.SetOuvert(false);
        vieux.replace(int(p2), t, e.Octets().mid(int(p2), t));
        const qint64 emplacement = journalavant::TailleEmplacement(t);
        const qint32 k = journalavant::Emplacements(t);
        QByteArray journal(int(k * emplacement), '\0');
        const auto pose = [&](qint64 sequence, const QByteArray& entree) {
            journal.replace(int(sequence % k * emplacement), entree.size(), entree);
        };
        pose(7, journalavant::Entree(3, 0, 0, t, vieux.size(), 7, 7, vieux.size(), {}, {}));
        pose(8, journalavant::Entree(1, p2, 2, t, vieux.size(), 8, 8, vieux.size(), vieux.mid(int(p2), t),
                                     neuf.mid(int(p2), t)));
        pose(9, journalavant::Entree(2, p5, 5, t, vieux.size(), 9, 8, vieux.size(), QByteArray(t, '\0'),
                                     neuf.mid(int(p5), t)));
        Ecrit(e.Fichier(), vieux);
        Ecrit(TJournalFiches::NomJournal(e.Fichier()), journal);

        e.saisie.SetReadOnly(true);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.NbIndividus(), 5) << "read-only opening";
        e.saisie.SetIndividu(2);
        EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("corrige2")) << "read-only opening";
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(vieux, e.Octets())) << "a reader changed the file";
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.NbIndividus(), 5);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(neuf, e.Octets()));
        // Set aside once written: a file put back by hand afterwards stays.
        Ecrit(e.Fichier(), vieux);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(e.saisie.NbIndividus(), 4);
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(vieux, e.Octets()));
    }
}

// A reader that opened on a torn record sees it as the next opening for
// entry will make it; once a writer has mended the file and stored that
// respondent again (the file keeping its size), the reader, still open,
// sees the new store and not what it judged at its opening.
TEST(TJournalFiches, AReaderNeverShowsARespondentOlderThanTheLastStore)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 4; ++n) {
            e.Repond(QStringLiteral("nom%1").arg(n), QStringLiteral("3%1").arg(n), QStringLiteral("1"),
                     QStringLiteral("contact%1").arg(n));
            e.saisie.Enregistrer(-1);
        }
        e.saisie.SetOuvert(false);
        const qint64 t = e.param.TailleIndividu;
        const qint64 position = TvultarSaisie::TailleEntete + t;
        const QByteArray vieux = e.Octets();
        // A rewrite of respondent 2 cut halfway.
        e.saisie.SetOuvert(true);
        e.saisie.SetIndividu(2);
        e.Repond(QStringLiteral("coupe"), QStringLiteral("99"), QStringLiteral("2"),
                 QStringLiteral("xxxxxxxxxxxx"));
        e.saisie.Enregistrer(2);
        e.saisie.SetOuvert(false);
        const QByteArray fiche = e.Octets().mid(int(position), int(t));
        Ecrit(e.Fichier(), vieux);
        {
            const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
            ASSERT_GE(fd, 0);
            TJournalFiches j(e.Fichier(), fd);
            int erreur = 0;
            ASSERT_TRUE(j.Reprend(t, true, erreur));
            ASSERT_TRUE(j.Prepare(position, 2, fiche, vieux.size(), erreur));
            ::close(fd);
        }
        QByteArray coupe = vieux;
        coupe.replace(int(position), int(t / 2), fiche.left(int(t / 2)));
        Ecrit(e.Fichier(), coupe);

        TvultarParam lecteurParam;
        ConstruitQuestionnaireTest(lecteurParam, version, e.chemin);
        TvultarSaisie lecteur;
        lecteur.SetParam(&lecteurParam);
        lecteur.SetOuvert(true);
        const auto nom = [&] {
            lecteur.SetIndividu(0);
            lecteur.SetIndividu(2);
            return lecteurParam.GetQuestion(1)->GetAsString().trimmed();
        };
        EXPECT_EQ(nom(), QStringLiteral("nom2"));
        // The writer mends the file and stores respondent 2 anew.
        e.saisie.SetOuvert(true);
        e.saisie.SetIndividu(2);
        e.Repond(QStringLiteral("nouveau"), QStringLiteral("40"), QStringLiteral("2"));
        e.saisie.Enregistrer(2);
        e.saisie.SetOuvert(false);
        ASSERT_EQ(e.Octets().size(), coupe.size());
        EXPECT_EQ(nom(), QStringLiteral("nouveau")) << "the reader still shows what it judged at its opening";
        EXPECT_EQ(lecteur.NbIndividus(), 4);
    }
}

// A clean closing leaves the journal with no entry of either format (the
// ring keeps its size, all holes): a station of the earlier version, which
// reads only its own entries, starts on a ring with nothing of ours in it.
// A journal of a format this version does not know, written by a newer one
// (a whole header, its checksum right, at the start of a slot of the ring),
// is never written over: the opening for entry refuses it, saying so, and
// leaves both files as they are; a reader still opens. The same bytes
// anywhere this program writes no header, or without their checksum, are
// nobody's header: the opening for entry goes on.
TEST(TJournalFiches, ACleanCloseEmptiesTheRingAndAnUnknownFormatIsRefusedUntouched)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 4; ++n) {
            e.Repond(QStringLiteral("nom%1").arg(n), QStringLiteral("3%1").arg(n), QStringLiteral("1"));
            e.saisie.Enregistrer(-1);
        }
        e.saisie.SetIndividu(2);
        e.Repond(QStringLiteral("corrige2"), QStringLiteral("52"), QStringLiteral("2"));
        e.saisie.Enregistrer(2);
        const QString nom = TJournalFiches::NomJournal(e.Fichier());
        // What a kill leaves: the stores' entries, all pending.
        const QByteArray pendantes = Lit(nom);
        EXPECT_TRUE(pendantes.contains("VULJNL04")) << "the stores' entries";
        e.saisie.SetOuvert(false);
        const QByteArray vide = Lit(nom);
        EXPECT_GT(vide.size(), 0);
        EXPECT_FALSE(vide.contains("VULJNL")) << "entries left after a clean closing";
        const QByteArray donnees = e.Octets();

        const qint64 t = e.param.TailleIndividu;
        const qint64 emplacement = journalavant::TailleEmplacement(t);
        const qint64 k = journalavant::Emplacements(t);
        // A newer version's entry, its header whole.
        const QByteArray neuve = journalavant::Entree(
            2, TvultarSaisie::TailleEntete + 4 * t, 5, qint32(t), donnees.size(), 7, 7, donnees.size(),
            QByteArray(int(t), '\0'), QByteArray(int(t), 'n'), "VULJNL05");
        QByteArray abimee = neuve.left(96);
        abimee[72] = char(abimee.at(72) ^ 1);
        struct Cas
        {
            const char* nom;
            bool pendantes; // laid over the entries a kill left, else over the emptied ring
            qint64 position;
            QByteArray octets;
            bool refuse;
        };
        const Cas cas[] = {
            {"a newer entry in the first slot", false, 0, neuve, true},
            {"a newer entry in the last slot, beside our pending ones", true, (k - 1) * emplacement, neuve,
             true},
            {"a newer point entry in a middle slot", false, k / 2 * emplacement, neuve.left(96), true},
            {"the newer signature alone, in a slot", false, emplacement, QByteArray("VULJNL05"), false},
            {"a newer header with its checksum wrong, in a slot", true, 0, abimee, false},
            {"a whole newer header past the ring", false, k * emplacement, neuve, false},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            e.Ecrit(donnees);
            QByteArray journal = c.pendantes ? pendantes : vide;
            if (journal.size() < c.position + c.octets.size())
                journal.append(QByteArray(int(c.position + c.octets.size() - journal.size()), '\0'));
            journal.replace(int(c.position), int(c.octets.size()), c.octets);
            Ecrit(nom, journal);
            ScriptedMessageBoxes boites;
            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            if (c.refuse) {
                EXPECT_FALSE(e.saisie.Ouvert());
                EXPECT_EQ(e.saisie.ErreurOpen, TvultarSaisie::ErreurJournal);
                EXPECT_TRUE(e.saisie.MotifRefus().contains(QStringLiteral("version plus récente")))
                    << e.saisie.MotifRefus().toStdString();
                EXPECT_TRUE(BytesEqual(journal, Lit(nom)));
                EXPECT_TRUE(BytesEqual(donnees, e.Octets()));
                e.saisie.SetReadOnly(true);
                e.saisie.SetOuvert(true);
                EXPECT_EQ(e.saisie.NbIndividus(), 4);
                e.saisie.SetOuvert(false);
                EXPECT_TRUE(BytesEqual(journal, Lit(nom)));
                continue;
            }
            ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.MotifRefus().toStdString();
            EXPECT_TRUE(BytesEqual(donnees, e.Octets()));
            e.saisie.SetIndividu(2);
            EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("corrige2"));
            e.Repond(QStringLiteral("nom5"), QStringLiteral("35"), QStringLiteral("1"));
            EXPECT_NO_THROW(e.saisie.Enregistrer(-1));
            e.saisie.SetOuvert(false);
            EXPECT_EQ(e.Octets().size(), donnees.size() + t);
            EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
        }
    }
}

namespace {

// FNV-1a 64 as its definition gives it, byte after byte.
quint64 FnvReference(const QByteArray& octets)
{
    quint64 h = 14695981039346656037ull;
    for (char c : octets) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Bytes of a record as they come: runs of zeros (a field's room) between
// runs of anything, at any alignment.
QByteArray OctetsParPlages(std::mt19937& aleas, qint64 taille)
{
    QByteArray b(int(taille), '\0');
    for (qint64 i = 0; i < taille;) {
        const qint64 n = qMin<qint64>(taille - i, 1 + aleas() % 40);
        if (aleas() % 2)
            for (qint64 k = i; k < i + n; ++k)
                b[qsizetype(k)] = char(aleas() % 4 == 0 ? 0 : aleas());
        i += n;
    }
    return b;
}

} // namespace

// An entry read back by its layout: the old bytes as the file held them
// (zeros past its end), the new record, and both checksums as FNV-1a
// defines them, whatever zero runs, alignment and place the record has.
TEST(TJournalFiches, AnEntryHoldsTheRecordsItNamesUnderTheirChecksums)
{
    const quint64 graine = tirage::Graine(1742);
    const int cas = tirage::Tours(60);
    tirage::Annonce(graine, cas);
    for (int c = 0; c < cas; ++c) {
        std::mt19937 aleas(tirage::Germe32(graine + quint64(c)));
        SCOPED_TRACE(testing::Message()
                     << "case " << c << ", replay: " << tirage::Rejoue(graine + quint64(c)));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString donnees = dir.filePath(QStringLiteral("E.S01"));
        const qint64 t = 1 + qint64(aleas() % 3000);
        const qint64 nombre = qint64(aleas() % 5);
        const QByteArray fichier = OctetsParPlages(aleas, 255 + nombre * t + qint64(aleas() % 3) * (t / 2));
        Ecrit(donnees, fichier);
        // A rewrite, a record running past the end, or an append.
        const qint64 position = 255 + qint64(aleas() % (nombre + 2)) * t + (aleas() % 2 ? t / 2 : 0);
        const QByteArray fiche = OctetsParPlages(aleas, t);
        const int fd = ::open(QFile::encodeName(donnees).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        {
            TJournalFiches j(donnees, fd);
            int erreur = 0;
            ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
            ASSERT_TRUE(j.Prepare(position, 7, fiche, fichier.size(), erreur)) << erreur;
            j.Confirme();
        }
        ::close(fd);
        const QByteArray journal = Lit(TJournalFiches::NomJournal(donnees));
        int trouvees = 0;
        for (qsizetype debut = 0; debut + 96 <= journal.size(); debut += 4096) {
            const QByteArray tete = journal.mid(debut, 96);
            if (!tete.startsWith("VULJNL04") || qFromLittleEndian<qint32>(tete.constData() + 8) == 3)
                continue;
            ++trouvees;
            const qint64 fin = position + t;
            EXPECT_EQ(qFromLittleEndian<qint32>(tete.constData() + 8), fin <= fichier.size() ? 1 : 2);
            EXPECT_EQ(qFromLittleEndian<qint64>(tete.constData() + 16), position);
            EXPECT_EQ(qFromLittleEndian<qint32>(tete.constData() + 24), 7);
            EXPECT_EQ(qFromLittleEndian<qint32>(tete.constData() + 28), t);
            EXPECT_EQ(qFromLittleEndian<qint64>(tete.constData() + 32), fichier.size());
            EXPECT_EQ(qFromLittleEndian<quint64>(tete.constData() + 72), FnvReference(tete.left(72)));
            QByteArray ancien = fichier.mid(position, t);
            ancien += QByteArray(int(t - ancien.size()), '\0');
            const QByteArray fiches = journal.mid(debut + 96, 2 * t);
            EXPECT_EQ(fiches.left(t), ancien);
            EXPECT_EQ(fiches.mid(t), fiche);
            EXPECT_EQ(qFromLittleEndian<quint64>(tete.constData() + 64), FnvReference(ancien + fiche));
        }
        EXPECT_EQ(trouvees, 1);
    }
}
