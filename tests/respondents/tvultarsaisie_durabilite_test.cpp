// The data file under a full disk, a crash and a damaged header, on the real
// file stream: what the file holds afterwards, byte for byte.
#include "saisiefixture.h"

#include "ajouteur/ajouteur.h"
#include "platform/messagebox.h"
#include "support/tirage.h"

#include <csignal>
#include <fcntl.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QtEndian>
#include <QThread>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString SErreurEcriture = QStringLiteral("Problème lors de l'écriture sur le disque");

QByteArray EnteteAncien()
{
    QByteArray e = Hex("1B") + QByteArray("Saisie Vultar pour windows") + Hex("1A");
    return e + QByteArray(255 - e.size(), '\0');
}

QByteArray EnteteFlux()
{
    return QByteArray("VULDATA") + Hex("01000000");
}

QByteArray Entete(quint8 version)
{
    return version >= 23 ? EnteteFlux() : EnteteAncien();
}

// While it lives, files of this process cannot grow past `octets`, and a
// write that would makes the call fail (EFBIG) instead of killing the
// process; both are put back as they were.
class LimiteTailleFichier
{
public:
    explicit LimiteTailleFichier(qint64 octets)
    {
        FSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FAvant);
        rlimit limite = FAvant;
        limite.rlim_cur = rlim_t(octets);
        FActive = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteTailleFichier()
    {
        setrlimit(RLIMIT_FSIZE, &FAvant);
        std::signal(SIGXFSZ, FSignal);
    }
    bool Active() const { return FActive; }

private:
    rlimit FAvant{};
    void (*FSignal)(int) = nullptr;
    bool FActive = false;
};

// A data file opened for writing with `nombre` respondents appended.
void Remplit(EtudeTest& e, int nombre)
{
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
    for (int n = 1; n <= nombre; ++n) {
        const ReponsesAjouteur r(n);
        e.Repond(r.nom, r.age, r.sexe);
        e.saisie.Enregistrer(-1);
    }
}

// Respondent n reads back with the answers it was stored with.
void VerifieFiche(EtudeTest& e, qint32 n)
{
    SCOPED_TRACE(QStringLiteral("respondent %1").arg(n).toStdString());
    e.saisie.SetIndividu(n);
    ASSERT_EQ(e.saisie.Individu(), n);
    const ReponsesAjouteur r(n);
    EXPECT_EQ(e.Reponse(1).trimmed(), r.nom);
    EXPECT_EQ(e.Reponse(2).trimmed(), r.age);
    EXPECT_EQ(e.Reponse(3).trimmed(),
              r.sexe == QLatin1String("1") ? QStringLiteral("Homme") : QStringLiteral("Femme"));
}

// Messages and errors of the data file, recorded instead of shown.
struct Avis
{
    explicit Avis(TvultarSaisie& saisie)
    {
        FAncien = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boites << r.Text;
            return IDOK;
        });
        saisie.SetOnError([this](TvultarSaisie*, qint32 no, const QString& texte) {
            erreurs << no;
            textes << texte;
        });
    }
    ~Avis() { SetMessageBoxHandler(FAncien); }
    QStringList boites;
    QList<qint32> erreurs;
    QStringList textes;

private:
    MessageBoxHandler FAncien;
};

} // namespace

// A store the disk has no room for, or room for part of, raises and leaves
// the file byte for byte as it was, the count unchanged; once there is room
// again the next store adds exactly one record and the file stays coherent.
TEST(TvultarSaisieDurabilite, AFullDiskLeavesTheFileAsItWas)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        for (const bool partiel : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("version %1, %2")
                    .arg(version)
                    .arg(partiel ? QStringLiteral("room for part of a record") : QStringLiteral("no room"))
                    .toStdString());
            EtudeTest e(version);
            Remplit(e, 3);
            const qint64 t = e.param.TailleIndividu;
            const QByteArray avant = e.Octets();
            ASSERT_EQ(avant.size(), 255 + 3 * t);
            const ReponsesAjouteur r(4);
            e.Repond(r.nom, r.age, r.sexe);
            // Nothing is printed while the limit holds: the test's own output
            // may be a file.
            QString message1, message2;
            bool active = false;
            {
                LimiteTailleFichier limite(avant.size() + (partiel ? t / 2 : 0));
                active = limite.Active();
                message1 = MessageDe([&] { e.saisie.Enregistrer(-1); });
                // A second try fails the same way, and adds nothing either.
                message2 = MessageDe([&] { e.saisie.Enregistrer(-1); });
            }
            ASSERT_TRUE(active);
            EXPECT_EQ(message1, SErreurEcriture);
            EXPECT_EQ(message2, SErreurEcriture);
            EXPECT_TRUE(BytesEqual(avant, e.Octets()));
            EXPECT_EQ(e.saisie.NbIndividus(), 3);
            EXPECT_FALSE(e.saisie.Incoherence());

            e.saisie.Enregistrer(-1);
            EXPECT_EQ(e.saisie.NbIndividus(), 4);
            const QByteArray apres = e.Octets();
            EXPECT_EQ(apres.size(), avant.size() + t);
            EXPECT_TRUE(BytesEqual(avant, apres.left(avant.size())));

            e.saisie.SetOuvert(false);
            Avis avis(e.saisie);
            e.saisie.SetReadOnly(true);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert());
            EXPECT_FALSE(e.saisie.Incoherence());
            EXPECT_TRUE(avis.boites.isEmpty());
            EXPECT_TRUE(avis.erreurs.isEmpty());
            EXPECT_EQ(e.saisie.NbIndividus(), 4);
            for (qint32 n = 1; n <= 4; ++n)
                VerifieFiche(e, n);
        }
    }
}

// When the disk refuses the repair too, the part of the record that got
// through stays: the file says so, the count is unchanged, and the next
// store lands after the whole records, over that part.
TEST(TvultarSaisieDurabilite, ARefusedRepairIsNoticedAndOverwrittenByTheNextStore)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        FluxSaisieTest flux;
        Remplit(e, 3);
        const qint64 t = e.param.TailleIndividu;
        const QByteArray avant = e.Octets();
        flux.etat.ecrituresEnEchec = 1;
        flux.etat.octetsAvantEchec = 7;
        flux.etat.redimensionnementsEnEchec = 1;
        const ReponsesAjouteur r(4);
        e.Repond(r.nom, r.age, r.sexe);
        EXPECT_EQ(MessageDe([&] { e.saisie.Enregistrer(-1); }), SErreurEcriture);
        EXPECT_EQ(e.Octets().size(), avant.size() + 7);
        EXPECT_TRUE(e.saisie.Incoherence());
        EXPECT_EQ(e.saisie.NbIndividus(), 3);

        e.saisie.Enregistrer(-1);
        EXPECT_EQ(e.saisie.NbIndividus(), 4);
        EXPECT_EQ(e.Octets().size(), 255 + 4 * t);
        e.saisie.SetOuvert(false);
        Avis avis(e.saisie);
        e.saisie.SetOuvert(true);
        EXPECT_FALSE(e.saisie.Incoherence());
        for (qint32 n = 1; n <= 4; ++n)
            VerifieFiche(e, n);
    }
}

// The format word of a "VULDATA" header: 1 reads; below 1 (no program
// writes it) and above 1 (a newer program, no handler accepting it) refuse
// the file with the header's error, before any record is read, and leave it
// untouched.
// A store that fails part-way puts the record back while still holding its
// writers' lock on it: another station's reader waits for the old bytes
// instead of reading half of the failed write. Probed from another opening
// before every write once the failure happened, for a record rewritten in
// place and for an append.
TEST(TvultarSaisieDurabilite, AFailedStoreIsUndoneUnderItsOwnLock)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        for (const bool ajout : {false, true}) {
            SCOPED_TRACE(QStringLiteral("version %1, %2")
                             .arg(version)
                             .arg(ajout ? QStringLiteral("append") : QStringLiteral("rewrite"))
                             .toStdString());
            EtudeTest e(version);
            FluxSaisieTest flux;
            Remplit(e, 3);
            const qint64 t = e.param.TailleIndividu;
            const qint64 position = 255 + (ajout ? 3 : 1) * t;
            const QByteArray avant = e.Octets();
            const int autre = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
            ASSERT_GE(autre, 0);
            QStringList sondes;
            flux.etat.apresEchec = [&] {
                struct flock fl = {};
                fl.l_type = F_RDLCK;
                fl.l_whence = SEEK_SET;
                fl.l_start = position;
                fl.l_len = t;
                if (fcntl(autre, F_OFD_GETLK, &fl) != 0)
                    sondes << QStringLiteral("erreur");
                else
                    sondes << (fl.l_type == F_WRLCK ? QStringLiteral("tenue") : QStringLiteral("libre"));
            };
            flux.etat.ecrituresEnEchec = 1;
            flux.etat.octetsAvantEchec = 7;
            const ReponsesAjouteur r(9);
            e.Repond(r.nom, r.age, r.sexe);
            EXPECT_EQ(MessageDe([&] { e.saisie.Enregistrer(ajout ? -1 : 2); }), SErreurEcriture);
            ::close(autre);
            ASSERT_FALSE(sondes.isEmpty());
            for (const QString& sonde : std::as_const(sondes))
                EXPECT_EQ(sonde, QStringLiteral("tenue")) << sondes.join(u' ').toStdString();
            EXPECT_TRUE(BytesEqual(avant, e.Octets()));
            EXPECT_EQ(e.saisie.NbIndividus(), 3);
        }
    }
}

// A conditional store made after a failure the opening could not undo (an
// append whose cut was refused) undoes that failure first, then locks the
// record and keeps it locked to its write: cutting the file back while the
// record is locked would take and release a lock of the whole file.
TEST(TvultarSaisieDurabilite, AConditionalStoreKeepsItsLockWhileAnEarlierFailureIsUndone)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        FluxSaisieTest flux;
        Remplit(e, 3);
        const qint64 t = e.param.TailleIndividu;
        const qint64 position = 255 + t; // respondent 2
        flux.etat.ecrituresEnEchec = 1;
        flux.etat.octetsAvantEchec = 7;
        flux.etat.redimensionnementsEnEchec = 1;
        const ReponsesAjouteur r(4);
        e.Repond(r.nom, r.age, r.sexe);
        ASSERT_EQ(MessageDe([&] { e.saisie.Enregistrer(-1); }), SErreurEcriture);
        ASSERT_TRUE(e.saisie.Incoherence());

        const QByteArray attendue = e.Octets().mid(position, t);
        const int autre = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
        ASSERT_GE(autre, 0);
        QStringList sondes;
        flux.etat.apresEchec = [&] {
            struct flock fl = {};
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = position;
            fl.l_len = t;
            if (fcntl(autre, F_OFD_GETLK, &fl) != 0)
                sondes << QStringLiteral("erreur");
            else
                sondes << (fl.l_type == F_WRLCK ? QStringLiteral("tenue") : QStringLiteral("libre"));
        };
        const ReponsesAjouteur deux(8);
        e.Repond(deux.nom, deux.age, deux.sexe);
        QByteArray actuelle;
        EXPECT_TRUE(e.saisie.ModifierIndividuSi(2, attendue, actuelle));
        ::close(autre);
        // The earlier failure is undone before the record is locked; once
        // locked, the record stays so up to its own write and flush.
        const qsizetype tenue = sondes.indexOf(QStringLiteral("tenue"));
        ASSERT_GE(tenue, 0) << sondes.join(u' ').toStdString();
        for (const QString& sonde : sondes.mid(tenue))
            EXPECT_EQ(sonde, QStringLiteral("tenue")) << sondes.join(u' ').toStdString();
        EXPECT_FALSE(e.saisie.Incoherence());
        EXPECT_EQ(e.Octets().size(), 255 + 3 * t);
        EXPECT_EQ(actuelle, e.Octets().mid(position, t));
        EXPECT_NE(actuelle, attendue);
    }
}

TEST(TvultarSaisieDurabilite, HeaderFormatWord)
{
    QByteArray modele;
    {
        EtudeTest e(23);
        Remplit(e, 1);
        e.saisie.SetOuvert(false);
        modele = e.Octets();
    }
    for (const qint32 format : {1, 0, -1, 2}) {
        SCOPED_TRACE(format);
        for (const bool lectureSeule : {true, false}) {
            SCOPED_TRACE(lectureSeule ? "read-only" : "read-write");
            EtudeTest e(23);
            QByteArray octets = modele;
            qToLittleEndian(format, octets.data() + 7);
            e.Ecrit(octets);
            Avis avis(e.saisie);
            e.saisie.SetReadOnly(lectureSeule);
            e.saisie.SetOuvert(true);
            if (format == 1) {
                ASSERT_TRUE(e.saisie.Ouvert());
                EXPECT_EQ(e.saisie.Version(), 1);
                EXPECT_EQ(e.saisie.NbIndividus(), 1);
                VerifieFiche(e, 1);
                EXPECT_TRUE(avis.erreurs.isEmpty());
            } else {
                EXPECT_FALSE(e.saisie.Ouvert());
                EXPECT_EQ(e.saisie.ErreurOpen, TvultarSaisie::ErreurEntete);
                EXPECT_EQ(avis.erreurs, QList<qint32>{1});
                // A handler gets the words it knows.
                EXPECT_EQ(avis.textes, QStringList{QStringLiteral("Format de fichier .P inconnu")});
                EXPECT_EQ(e.saisie.NbIndividus(), 0);
                e.saisie.SetIndividu(1); // nothing to read: the file is closed
                EXPECT_EQ(e.saisie.Individu(), 0);
                // The store says why the file is closed.
                EXPECT_EQ(
                    MessageDe([&] { e.saisie.Enregistrer(-1); }),
                    QStringLiteral("L'individu n'a pas été enregistré : le fichier de saisie ENQ.S01 n'a "
                                   "pas pu être ouvert (%1)")
                        .arg(format == 2 ? QStringLiteral("il a été écrit par une version plus récente "
                                                          "du programme, qui seule le lit")
                                         : QStringLiteral("ce n'est pas un fichier de données de ce "
                                                          "programme, ou il est abîmé")));
            }
            e.saisie.SetOuvert(false);
            EXPECT_EQ(e.Octets(), octets);
        }
    }
}

// A crash while a data file is made leaves it empty or with part of its
// header: no respondent is in it. Opening it for writing makes it the new
// empty data file it was meant to be; opening it for reading finds an empty
// data file and changes nothing; Fabrique makes it whole too.
TEST(TvultarSaisieDurabilite, AFileLeftUnfinishedAtCreationOpensAsANewFile)
{
    struct Cas
    {
        quint8 version;
        QByteArray octets;
    };
    const Cas cas[] = {
        {23, QByteArray()}, {23, QByteArray("VULDATA")},   {23, QByteArray("VULDATA") + Hex("01")},
        {21, QByteArray()}, {21, EnteteAncien().left(28)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("version %1, %2 bytes").arg(c.version).arg(c.octets.size()).toStdString());
        {
            EtudeTest e(c.version);
            e.Ecrit(c.octets);
            Avis avis(e.saisie);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
            EXPECT_EQ(e.saisie.NbIndividus(), 0);
            EXPECT_EQ(e.saisie.Version(), c.version >= 23 ? 1 : 0);
            e.saisie.SetOuvert(false);
            EXPECT_EQ(e.Octets(), c.octets);

            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
            EXPECT_EQ(e.saisie.NbIndividus(), 0);
            EXPECT_TRUE(BytesEqual(Entete(c.version), e.Octets()));
            const ReponsesAjouteur r(1);
            e.Repond(r.nom, r.age, r.sexe);
            e.saisie.Enregistrer(-1);
            e.saisie.SetOuvert(false);
            e.saisie.SetOuvert(true);
            EXPECT_EQ(e.saisie.NbIndividus(), 1);
            EXPECT_FALSE(e.saisie.Incoherence());
            VerifieFiche(e, 1);
            EXPECT_TRUE(avis.erreurs.isEmpty());
            EXPECT_TRUE(avis.boites.isEmpty());
        }
        {
            EtudeTest e(c.version);
            e.Ecrit(c.octets);
            EXPECT_TRUE(e.saisie.Fabrique());
            EXPECT_TRUE(BytesEqual(Entete(c.version), e.Octets()));
        }
    }
}

// A new data file appears whole or not at all: no temporary file is left
// beside it, and one that another station made meanwhile is kept.
TEST(TvultarSaisieDurabilite, NewFilesAppearWhole)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        e.saisie.SetOuvert(false);
        EXPECT_TRUE(BytesEqual(Entete(version), e.Octets()));
        // Beside it only its side journal, made with it so that the first
        // records are already covered.
        EXPECT_EQ(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("ENQ.S01"), QStringLiteral("ENQ.S01.jnl")}));
    }
}

// The helper program appends respondents and prints each count the data
// file acknowledged; it is killed at random moments (seeded), a few rounds
// on the same file. After each kill the file opens, counts at least what was
// acknowledged, and every acknowledged respondent reads back as written.
TEST(TvultarSaisieDurabilite, KilledWhileAppendingLosesNothingAcknowledged)
{
    const quint64 graine = tirage::Graine(1605);
    const int tours = tirage::Tours(5);
    tirage::Annonce(graine, tours);
    std::mt19937 aleas(tirage::Germe32(graine));
    for (const quint8 version : {quint8(21), quint8(23)}) {
        EtudeTest e(version);
        qint32 acquittes = 0;
        for (int tour = 0; tour < tours; ++tour) {
            // The first round may be killed before or while the file is made.
            const int attendus = tour == 0 ? 0 : int(aleas() % 12);
            const int delaiUs = int(aleas() % 4000);
            SCOPED_TRACE(
                QStringLiteral("replay: %1; version %2, round %3: kill after %4 acknowledgements + %5 us")
                    .arg(QString::fromStdString(tirage::Rejoue(graine, tours)))
                    .arg(version)
                    .arg(tour)
                    .arg(attendus)
                    .arg(delaiUs)
                    .toStdString());
            QProcess ajouteur;
            ajouteur.setProcessChannelMode(QProcess::SeparateChannels);
            ajouteur.start(QStringLiteral(SAISIE_AJOUTEUR), {QString::number(version), e.chemin});
            ASSERT_TRUE(ajouteur.waitForStarted(5000));
            QByteArray sortie;
            int vus = 0;
            const QDeadlineTimer limite(10000);
            while (vus < attendus && !limite.hasExpired() && ajouteur.state() == QProcess::Running) {
                ajouteur.waitForReadyRead(int(qMax<qint64>(limite.remainingTime(), 1)));
                sortie += ajouteur.readAllStandardOutput();
                vus = int(sortie.count('\n'));
            }
            ASSERT_GE(vus, attendus) << ajouteur.readAllStandardError().constData();
            QThread::usleep(delaiUs);
            ajouteur.kill();
            ASSERT_TRUE(ajouteur.waitForFinished(5000));
            sortie += ajouteur.readAllStandardOutput();
            // Every whole line is a store the data file acknowledged.
            const QList<QByteArray> lignes = sortie.left(sortie.lastIndexOf('\n') + 1).split('\n');
            for (const QByteArray& l : lignes)
                if (!l.isEmpty())
                    acquittes = qMax(acquittes, l.toInt());

            Avis avis(e.saisie);
            e.saisie.SetReadOnly(true);
            e.saisie.SetOuvert(true);
            if (!QFile::exists(e.Fichier())) {
                // Killed before the file was made: nothing was acknowledged.
                EXPECT_EQ(acquittes, 0);
                continue;
            }
            ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
            EXPECT_GE(e.saisie.NbIndividus(), acquittes);
            for (qint32 n = 1; n <= acquittes; ++n)
                VerifieFiche(e, n);
            e.saisie.SetOuvert(false);
        }
        EXPECT_GT(acquittes, 0);
    }
}
