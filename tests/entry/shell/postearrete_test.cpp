// Another station on the same study, stopped (SIGSTOP) while it holds one of
// the locks the program takes on a data file: a station in quick entry
// keeping the file for writing, a reader checking the file's journal, a
// reader inside one read of a block of respondents, a store stopped once its
// journal entry is synced and before its record is written. Every reader,
// store, backup (SAUVE) and the program's start on that study must end
// within the bound of its wait, tell the operator which respondent or file
// is held and by what, change nothing, and lose nothing acknowledged; a wait
// that lasts is shown with its reason. Then the same without locks at all:
// the program runs in a child of its own whose file system refuses every
// lock (EINVAL, ENOLCK, ENOSYS, through the fault-injection library).
#include "etudelecteurs.h"
#include "fenetresfixture.h"

#include "entry/options/exportetexte.h"
#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/tdatamodule1.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "platform/attenteverrou.h"
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tjournalfiches.h"
#include "support/enfants.h"
#include "support/golden.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using etudelecteurs::Etude;
using etudelecteurs::Vue;

// The wait on a range lock in this test program; the writers' lock keeps
// its own second.
constexpr int kLimiteMs = 700;
// What "within the bound" allows beyond it, on a loaded machine.
constexpr int kMargeMs = 4000;

QByteArray LitTout(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A second process that takes a lock on the data file and stops.
class PosteArrete
{
public:
    explicit PosteArrete(const QStringList& arguments)
    {
        FProcessus.start(QStringLiteral(SAISIE_VERROUILLEUR), arguments);
        if (!FProcessus.waitForReadyRead(10000) || !FProcessus.readLine().startsWith("tenu"))
            return;
        // Taken, and stopped while it holds it.
        const QString etat = QStringLiteral("/proc/%1/stat").arg(FProcessus.processId());
        for (int i = 0; i < 500 && !FArrete; ++i) {
            const QByteArray champs = LitTout(etat);
            const qsizetype fin = champs.lastIndexOf(')');
            FArrete = fin > 0 && champs.mid(fin + 2, 1) == "T";
            if (!FArrete)
                QThread::msleep(10);
        }
    }
    ~PosteArrete() { Tue(); }
    PosteArrete(const PosteArrete&) = delete;
    PosteArrete& operator=(const PosteArrete&) = delete;

    bool Arrete() const { return FArrete; }
    // Killed where it stopped: its store, if any, was never acknowledged.
    void Tue()
    {
        if (FProcessus.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(FProcessus.processId()), SIGKILL);
        FProcessus.waitForFinished(10000);
    }

private:
    QProcess FProcessus;
    bool FArrete = false;
};

// How long `action` took, and the message of what it raised (empty when
// nothing).
struct Issue
{
    qint64 ms = 0;
    QString message;
};

Issue Mesure(const std::function<void()>& action)
{
    Issue issue;
    QElapsedTimer chrono;
    chrono.start();
    try {
        action();
    } catch (const Exception& e) {
        issue.message = e.Message();
    }
    issue.ms = chrono.elapsed();
    return issue;
}

// Records what the waits show.
class TemoinEnregistreur : public TTemoinAttente
{
public:
    TemoinEnregistreur() { AttenteVerrou::Installe(this); }
    ~TemoinEnregistreur() override { AttenteVerrou::Retire(this); }
    void Montre(const QString& Raison) override { raisons << Raison; }
    void Continue() override {}
    void Cache() override {}
    QStringList raisons;
};

class PosteArreteTest : public ::testing::Test
{
protected:
    void SetUp() override { FLimite = AttenteVerrou::SetLimite(kLimiteMs); }
    void TearDown() override { AttenteVerrou::SetLimite(FLimite); }

    // A study of `version` with six respondents stored; the view of them.
    QStringList Remplit(Etude& e)
    {
        QStringList attendus{QStringLiteral("6")};
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 6; ++n) {
            e.Repond(QStringLiteral("nom%1").arg(n), 20 + n);
            e.saisie.Enregistrer(-1);
            attendus << QStringLiteral("nom%1/%2").arg(n).arg(20 + n);
        }
        e.saisie.SetOuvert(false);
        return attendus;
    }
    // What a read-only opening shows, or the message it raised.
    static QString Lecture(Etude& e)
    {
        e.saisie.SetReadOnly(true);
        e.saisie.SetOuvert(true);
        QString vue;
        try {
            vue = Vue(e.param, e.saisie).join(u' ');
        } catch (const Exception& m) {
            vue = m.Message();
        }
        e.saisie.SetOuvert(false);
        return vue;
    }

    QTemporaryDir dossier;
    ScriptedMessageBoxes boites;

private:
    int FLimite = 0;
};

} // namespace

// A station in quick entry keeps the file for writing: the opening for entry
// and every store of this one are refused within the writers' second with
// that reason, the backup is not made and says why, and readers go on.
TEST_F(PosteArreteTest, AStationKeepingTheFileForWritingRefusesOtherWritersAndSaysSo)
{
    Etude e(dossier.path(), 23);
    const QStringList attendus = Remplit(e);
    const QByteArray avant = LitTout(e.Fichier());
    PosteArrete poste({QStringLiteral("poste"), e.Fichier()});
    ASSERT_TRUE(poste.Arrete());
    const QString raison = QStringLiteral("en cours d'écriture sur un autre poste");

    Issue ouverture = Mesure([&] {
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
    });
    EXPECT_FALSE(e.saisie.Ouvert());
    EXPECT_LT(ouverture.ms, 1000 + kMargeMs);
    EXPECT_TRUE(e.saisie.MotifRefus().contains(raison)) << e.saisie.MotifRefus().toStdString();

    e.Repond(QStringLiteral("nom7"), 27);
    const Issue stockage = Mesure([&] { e.saisie.AjouterIndividuCourant(); });
    EXPECT_LT(stockage.ms, 1000 + kMargeMs);
    EXPECT_TRUE(stockage.message.contains(QStringLiteral("n'a pas été enregistré")) &&
                stockage.message.contains(raison))
        << stockage.message.toStdString();

    const Issue sauve = Mesure([&] { EXPECT_TRUE(SauvegardeFichierDonnees(e.Fichier()).isEmpty()); });
    EXPECT_LT(sauve.ms, 1000 + kMargeMs);
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().at(0).contains(raison)) << boites.Texts().at(0).toStdString();
    EXPECT_FALSE(QFile::exists(e.Fichier() + QStringLiteral(".SAV1")));

    EXPECT_EQ(Lecture(e), attendus.join(u' '));
    EXPECT_TRUE(BytesEqual(avant, LitTout(e.Fichier())));
    EXPECT_EQ(boites.Texts().size(), 1);
}

// Two openings for entry in this one program: the second is refused, but
// not in the name of another station.
TEST_F(PosteArreteTest, WithinThisProgramTheHolderIsNotCalledAnotherStation)
{
    Etude e(dossier.path(), 23);
    Remplit(e);
    TvultarSaisie autre;
    autre.SetParam(&e.param);
    autre.SetReadOnly(false);
    autre.SetOuvert(true);
    ASSERT_TRUE(autre.Ouvert());
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    EXPECT_FALSE(e.saisie.Ouvert());
    EXPECT_TRUE(e.saisie.MotifRefus().contains(QStringLiteral("dans ce programme")))
        << e.saisie.MotifRefus().toStdString();
    EXPECT_FALSE(e.saisie.MotifRefus().contains(QStringLiteral("autre poste")));
}

// A reader stopped in its check of the journal holds a shared lock: a
// writer waits for it and is refused, but told that the file is read
// elsewhere, never that another station writes it. The backup, which only
// reads too, is made beside it.
TEST_F(PosteArreteTest, AReaderCheckingTheJournalIsNotTakenForAWriter)
{
    Etude e(dossier.path(), 23);
    Remplit(e);
    PosteArrete lecteur({QStringLiteral("lecteurjournal"), e.Fichier()});
    ASSERT_TRUE(lecteur.Arrete());

    const Issue ouverture = Mesure([&] {
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
    });
    EXPECT_FALSE(e.saisie.Ouvert());
    EXPECT_LT(ouverture.ms, 1000 + kMargeMs);
    EXPECT_TRUE(e.saisie.MotifRefus().contains(QStringLiteral("lu sur un autre poste")))
        << e.saisie.MotifRefus().toStdString();
    EXPECT_FALSE(e.saisie.MotifRefus().contains(QStringLiteral("écriture")));

    EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), e.Fichier() + QStringLiteral(".SAV1"));
    EXPECT_TRUE(BytesEqual(LitTout(e.Fichier()), LitTout(e.Fichier() + QStringLiteral(".SAV1"))));
    EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
}

namespace {

// The flock the process `pid` holds on `fichier`, as the system lists it:
// "READ", "WRITE", or empty when none.
QByteArray VerrouDe(qint64 pid, const QString& fichier)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(fichier).constData(), &info) != 0)
        return {};
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino));
    for (const QByteArray& ligne : LitTout(QStringLiteral("/proc/locks")).split('\n')) {
        // "1: FLOCK  ADVISORY  READ 6825 fe:00:10954653 0 EOF"
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() >= 6 && champs.at(1) == "FLOCK" && champs.at(4) == QByteArray::number(pid) &&
            champs.at(5).endsWith(inode))
            return champs.at(3);
    }
    return {};
}

QByteArray Empreinte(const QString& chemin)
{
    QFile f(chemin);
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return h.result().toHex();
}

} // namespace

// The backup (SAUVE) of a large data file keeps writers out for the whole
// copy with a reader's lock: a store of another opening meanwhile waits
// within its bound and goes through once the copy is done, or is refused
// saying the file is read elsewhere, never that it is being written. The
// backup holds the file as it was before that store, the store once made
// is in the file. Once with the copy stopped while it holds its lock (the
// store must be refused, naming a reader), once running free.
// SAISIE_SAUVE_MO sets the file's size in MiB (64 unless told; the fault
// was seen at 200).
TEST_F(PosteArreteTest, ABackupKeepsWritersOutAsAReaderNeverAsAWriter)
{
    Etude e(dossier.path(), 23);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("nom1"), 21);
    e.saisie.Enregistrer(-1);
    e.saisie.SetOuvert(false);
    // The record the program stored, over and over.
    const qint64 t = e.param.TailleIndividu;
    const int mo = qEnvironmentVariableIntValue("SAISIE_SAUVE_MO");
    {
        const QByteArray fiche = LitTout(e.Fichier()).mid(int(TvultarSaisie::TailleEntete), int(t));
        QFile f(e.Fichier());
        ASSERT_TRUE(f.open(QIODevice::Append));
        const QByteArray lot = fiche.repeated(qsizetype((8 << 20) / t));
        const qint64 voulus = qint64(mo > 0 ? mo : 64) << 20;
        while (f.size() < voulus)
            ASSERT_EQ(f.write(lot), lot.size());
    }
    qint32 nombre = qint32((QFileInfo(e.Fichier()).size() - TvultarSaisie::TailleEntete) / t);
    std::printf("[sauve] %lld MiB, %d respondents\n",
                static_cast<long long>(QFileInfo(e.Fichier()).size() >> 20), nombre);

    for (const bool arretee : {true, false}) {
        SCOPED_TRACE(arretee ? "the copy stopped while it holds its lock" : "the copy running");
        const QByteArray avant = Empreinte(e.Fichier());
        const QString cible = e.Fichier() + QStringLiteral(".SAV1");
        QProcess copie;
        copie.start(QStringLiteral(SAISIE_VERROUILLEUR), {QStringLiteral("copie"), e.Fichier(), cible});
        ASSERT_TRUE(copie.waitForStarted());
        const qint64 pid = copie.processId();
        QByteArray verrou;
        QElapsedTimer attente;
        attente.start();
        const auto finie = [&] {
            const QByteArray etat = LitTout(QStringLiteral("/proc/%1/stat").arg(pid));
            const qsizetype fin = etat.lastIndexOf(')');
            return fin < 0 || etat.mid(fin + 2, 1) == "Z";
        };
        while ((verrou = VerrouDe(pid, e.Fichier())).isEmpty() && attente.elapsed() < 60000 && !finie())
            QThread::usleep(200);
        EXPECT_EQ(verrou, QByteArray("READ")) << "the backup holds a reader's lock";
        if (arretee)
            ::kill(pid_t(pid), SIGSTOP);

        e.Repond(QStringLiteral("nouveau"), 77);
        const Issue stockage = Mesure([&] {
            e.saisie.SetReadOnly(false);
            e.saisie.AjouterIndividuCourant();
        });
        std::printf("[sauve] %s: the store took %lld ms: %s\n", arretee ? "stopped copy" : "running copy",
                    static_cast<long long>(stockage.ms),
                    stockage.message.isEmpty() ? "stored" : qPrintable(stockage.message));
        EXPECT_LT(stockage.ms, 1000 + kMargeMs);
        EXPECT_FALSE(stockage.message.contains(QStringLiteral("écriture"))) << stockage.message.toStdString();
        if (arretee || !stockage.message.isEmpty()) {
            EXPECT_TRUE(stockage.message.contains(QStringLiteral("n'a pas été enregistré")) &&
                        stockage.message.contains(QStringLiteral("lu sur un autre poste")))
                << stockage.message.toStdString();
        }
        if (arretee)
            ::kill(pid_t(pid), SIGCONT);
        ASSERT_TRUE(copie.waitForFinished(120000));
        EXPECT_EQ(copie.readAllStandardOutput().trimmed(), QByteArray("faite"));
        EXPECT_EQ(Empreinte(cible), avant) << "the backup holds the file as it was before the store";
        QFile::remove(cible);

        // Refused, the store changed nothing and goes through now.
        if (!stockage.message.isEmpty()) {
            EXPECT_EQ(Empreinte(e.Fichier()), avant);
            EXPECT_NO_THROW(e.saisie.AjouterIndividuCourant());
        }
        ++nombre;
        TvultarSaisie lecture;
        lecture.SetParam(&e.param);
        lecture.SetOuvert(true);
        ASSERT_EQ(lecture.NbIndividus(), nombre);
        lecture.SetIndividu(nombre);
        EXPECT_EQ(e.param.GetQuestion(1)->GetAsString().trimmed(), QStringLiteral("nouveau"));
        lecture.SetIndividu(nombre - 1);
        EXPECT_EQ(e.param.GetQuestion(1)->GetAsString().trimmed(),
                  arretee ? QStringLiteral("nom1") : QStringLiteral("nouveau"));
        lecture.SetOuvert(false);
    }
    EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
}

// A reader stopped inside one read holds a shared lock on a block of
// respondents (a megabyte, as the column cache reads them): a store of a
// respondent of that block waits, shown with its reason, and is refused
// within the bound before anything is written, naming the respondent; the
// data file and its journal are as they were, the backup and other readers
// go on, and once the reader is gone the store is made.
TEST_F(PosteArreteTest, AStoreOfARespondentAReaderHoldsIsRefusedWithinTheBound)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir ici;
        Etude e(ici.path(), version);
        const QStringList attendus = Remplit(e);
        const QByteArray avant = LitTout(e.Fichier());
        auto lecteur = std::make_unique<PosteArrete>(QStringList{
            QStringLiteral("lecteur"), e.Fichier(), QStringLiteral("255"), QStringLiteral("1048576")});
        ASSERT_TRUE(lecteur->Arrete());

        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        TemoinEnregistreur temoin;
        struct Cas
        {
            const char* nom;
            qint32 place;
            qint32 numero;
        };
        for (const Cas& c : {Cas{"rewrite", 2, 2}, Cas{"append", -1, 7}}) {
            SCOPED_TRACE(c.nom);
            e.saisie.SetIndividu(0);
            e.Repond(QStringLiteral("refuse"), 99);
            const Issue stockage = Mesure([&] { e.saisie.Enregistrer(c.place); });
            EXPECT_GE(stockage.ms, kLimiteMs);
            EXPECT_LT(stockage.ms, kLimiteMs + kMargeMs);
            EXPECT_TRUE(stockage.message.startsWith(
                QStringLiteral("L'individu %1 n'a pas été enregistré").arg(c.numero)))
                << stockage.message.toStdString();
            // The reader holds a block of them all.
            EXPECT_TRUE(stockage.message.contains(QStringLiteral("les individus 1 à ")) &&
                        stockage.message.contains(QStringLiteral("sont lus sur un autre poste")))
                << stockage.message.toStdString();
            EXPECT_EQ(e.saisie.NbIndividus(), 6);
            EXPECT_TRUE(BytesEqual(avant, LitTout(e.Fichier())));
        }
        ASSERT_EQ(temoin.raisons.size(), 2);
        EXPECT_TRUE(temoin.raisons.at(0).contains(QStringLiteral("sont lus sur un autre poste")))
            << temoin.raisons.at(0).toStdString();
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(avant, LitTout(e.Fichier())));

        EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), e.Fichier() + QStringLiteral(".SAV1"));
        EXPECT_TRUE(BytesEqual(avant, LitTout(e.Fichier() + QStringLiteral(".SAV1"))));
        EXPECT_EQ(Lecture(e), attendus.join(u' '));

        lecteur.reset();
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        EXPECT_EQ(Vue(e.param, e.saisie), attendus);
        e.saisie.SetIndividu(0);
        e.Repond(QStringLiteral("nom7"), 27);
        EXPECT_NO_THROW(e.saisie.Enregistrer(-1));
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
    }
}

// A store stopped in flight, once its journal entry is synced and before
// its record is written: the program's own store, or its two locks taken by
// hand (the file kept for writing, the record of respondent 2 held). Every
// reader ends within the bound: respondent 2 is said to be written
// elsewhere, the others read; the in-memory copy and the text export say so
// too; the backup and the opening for entry are refused with the reason;
// the count needs no lock. Killed there, the store was never acknowledged:
// the next opening gives every respondent as stored.
TEST_F(PosteArreteTest, AStoreStoppedInFlightHoldsOnlyItsRespondentAndLosesNothing)
{
    for (const bool programme : {true, false})
        for (const quint8 version : {quint8(21), quint8(23)}) {
            SCOPED_TRACE(programme ? "the program's store" : "its locks by hand");
            SCOPED_TRACE(int(version));
            QTemporaryDir ici;
            Etude e(ici.path(), version);
            const QStringList attendus = Remplit(e);
            const QByteArray avant = LitTout(e.Fichier());
            const qint64 t = e.param.TailleIndividu;
            PosteArrete ecrivain(
                programme
                    ? QStringList{QStringLiteral("enregistre"), e.chemin, QStringLiteral("2")}
                    : QStringList{QStringLiteral("ecrivain"), e.Fichier(),
                                  QString::number(TvultarSaisie::TailleEntete + t), QString::number(t)});
            ASSERT_TRUE(ecrivain.Arrete());
            const QString ecrit = QStringLiteral("l'individu 2 est en cours d'écriture sur un autre poste");

            {
                TvultarSaisie s;
                s.SetParam(&e.param);
                EXPECT_EQ(s.NombreIndividu(), 6);
            }
            e.saisie.SetReadOnly(true);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert());
            for (const qint32 n : {1, 3, 6}) {
                e.saisie.SetIndividu(0);
                const Issue lu = Mesure([&] { e.saisie.SetIndividu(n); });
                EXPECT_TRUE(lu.message.isEmpty()) << lu.message.toStdString();
                EXPECT_EQ(e.param.GetQuestion(1)->GetAsString().trimmed(), QStringLiteral("nom%1").arg(n));
            }
            e.saisie.SetIndividu(0);
            Issue lu = Mesure([&] { e.saisie.SetIndividu(2); });
            EXPECT_LT(lu.ms, kLimiteMs + kMargeMs);
            EXPECT_TRUE(lu.message.contains(ecrit)) << lu.message.toStdString();
            // The column road reads a block that holds respondent 2.
            lu = Mesure([&] { e.saisie.litVariable(1, {1}, nullptr, version); });
            EXPECT_LT(lu.ms, kLimiteMs + kMargeMs);
            EXPECT_TRUE(lu.message.contains(ecrit)) << lu.message.toStdString();
            e.saisie.SetOuvert(false);

            if (version < 23) {
                TvultarSaisie cache;
                cache.SetParam(&e.param);
                cache.SetUseOptimChargement(true);
                cache.SetOuvert(true);
                lu = Mesure([&] { cache.litVariable(2, {1, 2}, nullptr, version); });
                EXPECT_LT(lu.ms, kLimiteMs + kMargeMs);
                EXPECT_TRUE(lu.message.contains(ecrit)) << "column cache: " << lu.message.toStdString();
                cache.SetOuvert(false);

                TvultarSaisie memoire;
                memoire.SetParam(&e.param);
                memoire.SetChargementMemoire(true);
                lu = Mesure([&] { memoire.SetOuvert(true); });
                EXPECT_LT(lu.ms, kLimiteMs + kMargeMs);
                EXPECT_FALSE(memoire.Ouvert());
                EXPECT_TRUE(memoire.MotifRefus().contains(ecrit)) << memoire.MotifRefus().toStdString();
            }

            QTemporaryDir sortie;
            lu = Mesure([&] {
                ExporteTexte(QDir(sortie.path()).filePath(QStringLiteral("export.txt")), QString(),
                             QStringLiteral("/"), false, true, e.Fichier(), {}, {}, true, false);
            });
            EXPECT_LT(lu.ms, kLimiteMs + kMargeMs);
            EXPECT_TRUE(lu.message.contains(ecrit)) << "export: " << lu.message.toStdString();

            {
                ScriptedMessageBoxes sauvegarde;
                lu = Mesure([&] { EXPECT_TRUE(SauvegardeFichierDonnees(e.Fichier()).isEmpty()); });
                EXPECT_LT(lu.ms, 1000 + kMargeMs);
                ASSERT_EQ(sauvegarde.Texts().size(), 1);
                EXPECT_TRUE(sauvegarde.Texts().at(0).contains(
                    QStringLiteral("en cours d'écriture sur un autre poste")));
            }

            e.saisie.SetReadOnly(false);
            lu = Mesure([&] { e.saisie.SetOuvert(true); });
            EXPECT_FALSE(e.saisie.Ouvert());
            EXPECT_LT(lu.ms, 1000 + kMargeMs);
            EXPECT_TRUE(
                e.saisie.MotifRefus().contains(QStringLiteral("en cours d'écriture sur un autre poste")));

            ecrivain.Tue();
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert());
            EXPECT_EQ(Vue(e.param, e.saisie), attendus);
            e.saisie.SetOuvert(false);
            EXPECT_TRUE(BytesEqual(avant, LitTout(e.Fichier())));
            EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
        }
}

namespace {

class DemarrageArrete : public FenetresTest
{
protected:
    TFoPrinc principal;
    TDataModule1 module;
    TFo_Saisie dialogue{&principal};
};

} // namespace

// The program started on a study that a station in quick entry keeps for
// writing: it does not end without a word; the operator is told which data
// file cannot be opened and why, within the writers' second.
TEST_F(DemarrageArrete, TheProgramStartedOnAFileAnotherStationKeepsSaysWhyItStops)
{
    const QString f = ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    PosteArrete poste({QStringLiteral("poste"), f});
    ASSERT_TRUE(poste.Arrete());
    CommandLine::SetParameters({f});
    QElapsedTimer chrono;
    chrono.start();
    DemarreProgramme(principal, dialogue, DecideDemarrageProgramme());
    EXPECT_LT(chrono.elapsed(), 1000 + kMargeMs);
    EXPECT_TRUE(application.Terminated());
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().at(0).contains(f)) << boites.Texts().at(0).toStdString();
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("en cours d'écriture sur un autre poste")))
        << boites.Texts().at(0).toStdString();
}

// ---- a file system that keeps no locks --------------------------------------------------

// Run as a child whose every lock on the study's folder is refused: the
// study opens for entry with a warning, told once, that several stations
// must not store at once; stores and the backup are made; after a cut in
// the middle of a rewrite, readers show what the journal proves (the
// respondent as acknowledged), not the torn record; "another station" is
// never said.
TEST(SansVerrousEnfant, StoresBackupsAndReadersGoOnAndTheOperatorIsWarnedOnce)
{
    const QString consigne = enfants::Consigne();
    if (!consigne.startsWith(QStringLiteral("sansverrous:")))
        GTEST_SKIP() << "run by the parent test only";
    ScriptedMessageBoxes boites;
    Etude e(consigne.section(u':', 1), 23);
    QStringList attendus{QStringLiteral("6")};
    e.saisie.SetReadOnly(false);
    for (int n = 1; n <= 6; ++n) {
        e.Repond(QStringLiteral("nom%1").arg(n), 20 + n);
        ASSERT_NO_THROW(e.saisie.AjouterIndividuCourant());
        attendus << QStringLiteral("nom%1/%2").arg(n).arg(20 + n);
    }
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("ne permet pas de réserver")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), e.Fichier() + QStringLiteral(".SAV1"));
    EXPECT_EQ(LitTout(e.Fichier()), LitTout(e.Fichier() + QStringLiteral(".SAV1")));

    // A rewrite of respondent 3 cut halfway, its entry in the journal.
    const qint64 t = e.param.TailleIndividu;
    const qint64 position = TvultarSaisie::TailleEntete + 2 * t;
    const QByteArray stockes = LitTout(e.Fichier());
    {
        const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        TJournalFiches j(e.Fichier(), fd);
        int erreur = 0;
        ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
        QByteArray fiche = stockes.mid(position, t);
        for (qint64 i = 0; i < t; ++i)
            fiche[qsizetype(i)] = char(~fiche[qsizetype(i)]);
        ASSERT_TRUE(j.Prepare(position, 3, fiche, stockes.size(), erreur)) << erreur;
        ::close(fd);
        QByteArray coupe = stockes;
        coupe.replace(position, t / 2, fiche.left(t / 2));
        QFile f(e.Fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(coupe);
    }
    e.saisie.SetReadOnly(true);
    e.saisie.SetOuvert(true);
    EXPECT_EQ(Vue(e.param, e.saisie), attendus) << "read-only opening";
    e.saisie.SetOuvert(false);
    {
        TvultarSaisie s;
        s.SetParam(&e.param);
        EXPECT_EQ(s.NombreIndividu(), 6);
    }
    EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), e.Fichier() + QStringLiteral(".SAV2"));
    EXPECT_TRUE(BytesEqual(stockes, LitTout(e.Fichier() + QStringLiteral(".SAV2"))));
    // The opening for entry puts the torn record back.
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    EXPECT_EQ(Vue(e.param, e.saisie), attendus) << "opening for entry";
    e.saisie.SetOuvert(false);
    EXPECT_TRUE(BytesEqual(stockes, LitTout(e.Fichier())));
    EXPECT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'\n').toStdString();
    for (const QString& texte : boites.Texts())
        EXPECT_FALSE(texte.contains(QStringLiteral("autre poste"))) << texte.toStdString();
}

TEST(SansVerrous, WhereLocksAreRefusedEveryReaderStoreAndBackupGoesOn)
{
    for (const char* refus : {"einval", "enolck", "enosys"}) {
        SCOPED_TRACE(refus);
        QTemporaryDir dossier;
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(enfants::kVariable), QStringLiteral("sansverrous:") + dossier.path());
        env.insert(QStringLiteral("SAISIE_INJ_DOSSIER"), dossier.path());
        env.insert(QStringLiteral("SAISIE_INJ_VERROUS"), QString::fromLatin1(refus));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_INJECTION));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        enfant.setProcessEnvironment(env);
        enfant.setProcessChannelMode(QProcess::MergedChannels);
        enfant.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=SansVerrousEnfant.*")});
        ASSERT_TRUE(enfant.waitForFinished(120000));
        const QString sortie = QString::fromUtf8(enfant.readAll());
        EXPECT_EQ(enfant.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test")) &&
                    !sortie.contains(QStringLiteral("SKIPPED")))
            << sortie.toStdString();
    }
}
