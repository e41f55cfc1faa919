#include "base/fileoperations.h"
#include "base/tunentier.h"
#include "platform/winpath.h"
#include "support/ecrivains.h"
#include "support/golden.h"
#include "support/orthographes.h"
#include "support/tirage.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <random>
#include <sys/resource.h>

namespace {

void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls.append(url); }
};

} // namespace

TEST(FileOperations, AjouteAntiSlash)
{
    const struct
    {
        const char* In;
        const char* Out;
    } cases[] = {
        {"C:\\DATA", "C:\\DATA\\"},        {"C:\\DATA\\", "C:\\DATA\\"},       {"", ""},
        {"/home/etudes", "/home/etudes/"}, {"/home/etudes/", "/home/etudes/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(AjouteAntiSlash(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out));
    }
}

TEST(FileOperations, CopiesHonourTheOverwriteFlag)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.txt"));
    const QString destination = dir.filePath(QStringLiteral("b.txt"));
    WriteFile(source, "nouveau");
    WriteFile(destination, "ancien");

    EXPECT_FALSE(CopieFichier(source, destination, 0));
    EXPECT_FALSE(CopieFichier(source, destination, 2));
    EXPECT_EQ(ReadFile(destination), QByteArray("ancien"));
    EXPECT_TRUE(CopieFichier(source, destination, 1));
    EXPECT_EQ(ReadFile(destination), QByteArray("nouveau"));

    const QString fresh = dir.filePath(QStringLiteral("c.txt"));
    EXPECT_TRUE(CopieFichier(source, fresh, 0));
    EXPECT_EQ(ReadFile(fresh), QByteArray("nouveau"));

    // A missing source copies nothing and leaves the destination.
    EXPECT_FALSE(CopieFichier(dir.filePath(QStringLiteral("absent")), destination, 1));
    EXPECT_EQ(ReadFile(destination), QByteArray("nouveau"));
    // No half-written copies are left beside the destination.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// A copy whose source and destination are one file under two spellings (a
// link to its folder, "..", "//", "/./", case, a drive letter, a link to the
// file, a hard link) copies nothing: the file and its links stay as they
// are, whatever routine and flag.
TEST(FileOperations, ACopyOfAFileOntoItselfUnderAnySpellingLeavesIt)
{
    QTemporaryDir dir;
    const OrthographesFichier f(dir.path(), QStringLiteral("photo.png"));
    ASSERT_EQ(f.Noms.size(), 9);
    ASSERT_TRUE(f.Intact());
    for (const QString& source : f.Noms)
        for (const QString& cible : f.Noms) {
            SCOPED_TRACE(QString(source + QStringLiteral(" -> ") + cible).toStdString());
            QString raison;
            EXPECT_TRUE(CopieFichier(source, cible, 1, &raison)) << raison.toStdString();
            EXPECT_TRUE(f.Intact());
            EXPECT_FALSE(CopieFichier(source, cible, 0)); // the destination exists
            EXPECT_TRUE(f.Intact());
            ASSERT_TRUE(f.Intact());
            EXPECT_TRUE(MemeFichier(ResolveExistingPath(source), ResolveExistingPath(cible)));
        }
    EXPECT_FALSE(MemeFichier(f.Fichier, dir.filePath(QStringLiteral("etude"))));
}

// A copy's destination is a name of the program's, in a folder that may
// come from anywhere: a chain of symbolic links there (o.png -> mid.png ->
// real.png) is refused, naming it, and the chain and the file at its end
// stay as they were; a copy from such a chain reads that file; a loop is
// refused and changes nothing.
TEST(FileOperations, ACopyNeverWritesThroughAChainOfLinksButReadsFromOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    const QString source = dir.filePath(QStringLiteral("source.png"));
    const QString reel = dir.filePath(QStringLiteral("sub/real.png"));
    WriteFile(source, "nouveau");
    WriteFile(reel, "ancien");
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/mid.png"), dir.filePath(QStringLiteral("o.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("real.png"), dir.filePath(QStringLiteral("sub/mid.png"))));
    QString raison;
    EXPECT_FALSE(CopieFichier(source, dir.filePath(QStringLiteral("o.png")), 1, &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("o.png"))) << raison.toStdString();
    EXPECT_TRUE(raison.contains(QStringLiteral("lien symbolique vers sub/mid.png"))) << raison.toStdString();
    EXPECT_EQ(ReadFile(reel), QByteArray("ancien"));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("o.png"))).symLinkTarget(),
              dir.filePath(QStringLiteral("sub/mid.png")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("sub/mid.png"))).isSymLink());

    // From the chain: the bytes of the file at its end.
    WriteFile(reel, "par la chaîne");
    ASSERT_TRUE(CopieFichier(dir.filePath(QStringLiteral("o.png")), dir.filePath(QStringLiteral("copie.png")),
                             1, &raison))
        << raison.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("copie.png"))), QByteArray("par la chaîne"));
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("copie.png"))).isSymLink());

    // A loop: refused with the reason.
    ASSERT_TRUE(QFile::link(QStringLiteral("p.png"), dir.filePath(QStringLiteral("boucle.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("boucle.png"), dir.filePath(QStringLiteral("p.png"))));
    EXPECT_FALSE(CopieFichier(source, dir.filePath(QStringLiteral("boucle.png")), 1, &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("lien symbolique"))) << raison.toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("boucle.png"))).symLinkTarget(),
              dir.filePath(QStringLiteral("p.png")));
}

// Whatever stands under a copy's destination (a link to another study's
// data file, a second name of it, a pipe, a folder) is refused, and so is
// a read-only or full disk: told, naming the file and why, nothing touched,
// no temporary left, no wait.
TEST(FileOperations, ACopyIsRefusedWhateverStandsUnderItsDestination)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("logo.png"));
    WriteFile(source, "une image");
    const FormesHostiles formes(QStringLiteral("logo.png"));
    formes.Verifie([&](const QString& cible) {
        QString raison;
        return CopieFichier(source, cible, 1, &raison) ? QString() : raison;
    });
}

// The program's log takes its lines at the end of the file of its name
// only, each whole or not at all: whatever else stands there is refused,
// named and left as it was; a line longer than the room left on a full
// disk leaves no part of it behind.
TEST(FileOperations, ALogLineGoesWholeAtTheEndOfTheFileOfItsNameOnly)
{
    const QString ligne = QString(6000, u'x');
    const FormesHostiles formes(QStringLiteral("saisie.log"));
    formes.Verifie(
        [&](const QString& journal) { return CeQuiEstDit([&] { AjouteLigneFichier(ligne, journal); }); });

    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("saisie.log"));
    AjouteLigneFichier(QStringLiteral("première"), journal);
    AjouteLigneFichier(QStringLiteral("seconde"), journal);
    EXPECT_EQ(FormesHostiles::Contenu(journal), QByteArray("premi\xE8re\r\nseconde\r\n"));
}

// A source that is a pipe is not waited on: the copy is refused, naming it.
TEST(FileOperations, ACopyFromAPipeDoesNotWait)
{
    QTemporaryDir dir;
    const QString tube = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(FaitTube(tube));
    const std::optional<QByteArray> issue = DansUnProcessus([&] {
        QString raison;
        return (CopieFichier(tube, dir.filePath(QStringLiteral("copie.png")), 1, &raison)
                    ? QStringLiteral("copié")
                    : raison)
            .toUtf8();
    });
    ASSERT_TRUE(issue.has_value()) << "the copy waited on the pipe";
    EXPECT_TRUE(QString::fromUtf8(*issue).contains(QStringLiteral("logo.png"))) << issue->constData();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("copie.png"))));
}

// The same over spellings drawn at random (a fixed seed here; any seed and
// a larger sweep through SAISIE_GRAINE and SAISIE_TOURS): one file under two
// names is never lost, and the copy succeeds whenever both names find it.
TEST(FileOperations, GeneratedSpellingsOfOneFileNeverLoseIt)
{
    const quint64 graine = tirage::Graine(2014);
    const int cas = tirage::Tours(300);
    tirage::Annonce(graine, cas);
    std::mt19937 aleas(tirage::Germe32(graine));
    QTemporaryDir dir;
    const OrthographesFichier f(dir.path(), QStringLiteral("photo.png"));
    int trouves = 0;
    for (int i = 0; i < cas; ++i) {
        const QString source = f.NomAuHasard(aleas);
        const QString cible = f.NomAuHasard(aleas);
        // (The path layer takes ".." after a link to a folder by the letter,
        // the system by the link: such a name may find nothing.)
        const bool lisible = FileExists(source) && FileExists(cible);
        trouves += lisible ? 1 : 0;
        QString raison;
        const bool copie = CopieFichier(source, cible, 1, &raison);
        CopieFichier(cible, source, 1);
        const ::testing::AssertionResult intact = f.Intact();
        ASSERT_TRUE(intact && (copie || !lisible))
            << "case " << i << ": " << source.toStdString() << " -> " << cible.toStdString()
            << (copie ? "" : " (copy failed: " + raison.toStdString() + ")")
            << "\nreplay: " << tirage::Rejoue(graine, cas);
    }
    std::printf("[spellings] seed %llu: %d pairs, %d found by both names\n",
                static_cast<unsigned long long>(graine), cas, trouves);
    EXPECT_GT(trouves, cas / 2); // the generator does spell the file
}

// A copy that cannot be made whole (a full disk, a read-only destination, a
// missing folder) leaves the destination as it was, leaves no temporary
// file, and says why.
TEST(FileOperations, AFailedCopyKeepsTheOldDestinationAndSaysWhy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("nouveau.png"));
    const QString cible = dir.filePath(QStringLiteral("ancien.png"));
    const QByteArray neuf(200000, 'n');
    WriteFile(source, neuf);
    WriteFile(cible, "ancien");
    const QStringList avant = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit normale{};
    getrlimit(RLIMIT_FSIZE, &normale);
    for (const qint64 place : {qint64(0), neuf.size() / 2, neuf.size() - 1}) {
        SCOPED_TRACE(place);
        rlimit limite = normale;
        limite.rlim_cur = rlim_t(place);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        QString raison;
        const bool copie = CopieFichier(source, cible, 1, &raison);
        setrlimit(RLIMIT_FSIZE, &normale);
        EXPECT_FALSE(copie);
        EXPECT_TRUE(raison.contains(QStringLiteral("Fichier trop volumineux"))) << raison.toStdString();
        EXPECT_EQ(ReadFile(cible), QByteArray("ancien"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), avant);
    }
    std::signal(SIGXFSZ, signal);

    // A read-only destination is refused, as the system refuses to write it.
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QString raison;
    EXPECT_FALSE(CopieFichier(source, cible, 1, &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("Permission non accordée"))) << raison.toStdString();
    EXPECT_EQ(ReadFile(cible), QByteArray("ancien"));
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_FALSE(CopieFichier(source, dir.filePath(QStringLiteral("absent/x.png")), 1, &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("Aucun fichier ou dossier de ce type")))
        << raison.toStdString();
    EXPECT_FALSE(CopieFichier(dir.filePath(QStringLiteral("absent.png")), cible, 1, &raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("absent.png"))) << raison.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), avant);

    ASSERT_TRUE(CopieFichier(source, cible, 1, &raison)) << raison.toStdString();
    EXPECT_EQ(ReadFile(cible), neuf);
}

TEST(FileOperations, TemporaryFilesAreCreatedUnderTheirFinalName)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString a = GetFichierTemp(folder, QStringLiteral("exp"), QStringLiteral("txt"));
    const QString b = GetFichierTemp(folder, QStringLiteral("exp"), QStringLiteral(".txt"));
    const QString c = GetFichierTemp(folder, QStringLiteral("exp"), QStringLiteral("  "));
    EXPECT_TRUE(a.endsWith(QStringLiteral(".txt")));
    EXPECT_TRUE(b.endsWith(QStringLiteral(".txt")));
    EXPECT_TRUE(c.endsWith(QStringLiteral(".tmp")));
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("exp")));
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(folder).absoluteFilePath());
    // The name is reserved by the file itself, and no ".tmp" is left behind
    // for the named ones.
    EXPECT_TRUE(QFileInfo(a).isFile());
    EXPECT_EQ(QFileInfo(a).size(), 0);
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files).size(), 1);

    const QString inTemp = GetFichierTemp(QStringLiteral(" "), QStringLiteral("sai"), QStringLiteral("txt"));
    EXPECT_TRUE(inTemp.startsWith(GetRepTemp()));
    QFile::remove(inTemp);
    EXPECT_TRUE(GetRepTemp().endsWith(QLatin1Char('/')));

    EXPECT_THROW(GetFichierTemp(dir.filePath(QStringLiteral("absent")), QStringLiteral("x"), QString()),
                 EFCreateError);
}

TEST(FileOperations, AppendsAnsiLinesAndReportsWriteFailures)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("journal.log"));
    AjouteLigneFichier(QStringLiteral("première"), name);
    AjouteLigneFichier(QString(), name);
    AjouteLigneFichier(QStringLiteral("€"), name);
    EXPECT_TRUE(BytesEqual(QByteArray("premi\xE8re\r\n\r\n\x80\r\n"), ReadFile(name)));

    EXPECT_THROW(AjouteLigneFichier(QStringLiteral("x"), dir.path()), EInOutError);
    EXPECT_THROW(AjouteLigneFichier(QStringLiteral("x"), dir.filePath(QStringLiteral("absent/f.log"))),
                 EInOutError);
}

TEST(FileOperations, DataFilesOfAQuestionnaire)
{
    QTemporaryDir dir;
    const QStringList files = {"ENQ.P",  "ENQ.S1", "ENQ.S12", "ENQ.SE", "ENQ.G3",   "ENQ.SAV",
                               "ENQ.GE", "ENQ.S",  "enq.s2",  "ENQ",    "AUTRE.S1", "ENQ.X1"};
    for (const QString& file : files)
        WriteFile(dir.filePath(file), "x");
    // A folder named as a data file is none; a link to a file is one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ENQ.S9")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("ENQ.S1")), dir.filePath(QStringLiteral("ENQ.S7"))));
    const QString folder = dir.path() + QLatin1Char('/');

    const QStringList expected = {folder + "ENQ.G3", folder + "ENQ.S1", folder + "ENQ.S12",
                                  folder + "enq.s2", folder + "ENQ.S7", folder + "ENQ.SE"};
    EXPECT_EQ(ListeFichiersDonnees(folder + "ENQ.P"), expected);
    EXPECT_EQ(ListeFichiersQuestionnaire(folder + "ENQ.P"), expected + QStringList{folder + "ENQ.P"});
    // The questionnaire is found whatever the case of its stored name.
    EXPECT_EQ(ListeFichiersQuestionnaire(folder + "enq.p"), expected + QStringList{folder + "ENQ.P"});

    // A stored Windows path finds the folder and files whatever their case.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Etudes")));
    WriteFile(dir.filePath(QStringLiteral("Etudes/Enq.s3")), "x");
    WriteFile(dir.filePath(QStringLiteral("Etudes/ENQ.P")), "x");
    SetDriveRoot(QLatin1Char('C'), dir.path());
    EXPECT_EQ(
        ListeFichiersQuestionnaire(QStringLiteral("C:\\ETUDES\\enq.p")),
        (QStringList{QStringLiteral("C:\\ETUDES\\Enq.s3"), dir.filePath(QStringLiteral("Etudes/ENQ.P"))}));
    ClearDriveRoots();

    QTemporaryDir empty;
    WriteFile(empty.filePath(QStringLiteral("Q.P")), "x");
    EXPECT_TRUE(ListeFichiersQuestionnaire(empty.filePath(QStringLiteral("Q.P"))).isEmpty());
    WriteFile(empty.filePath(QStringLiteral("Q.S1")), "x");
    QFile::remove(empty.filePath(QStringLiteral("Q.P")));
    EXPECT_EQ(ListeFichiersQuestionnaire(empty.filePath(QStringLiteral("Q.P"))),
              QStringList{empty.filePath(QStringLiteral("Q.S1"))});
}

// The names a filtered listing of the folder gives, the same order: files
// in any case, hidden ones, a link to a file; not a folder, a broken link,
// a longer extension or a name shorter than the ending.
TEST(FileOperations, FichiersFinissantParListsWhatAFilteredListingLists)
{
    QTemporaryDir dir;
    for (const char* nom : {"b.mvt", "A.MVT", ".cache.mvt", "c.Mvt", "x.mvtx", "mvt", "d.mvt.old", "e mvt"})
        WriteFile(dir.filePath(QString::fromLatin1(nom)), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.mvt")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b.mvt")), dir.filePath(QStringLiteral("lien.mvt"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("absent")), dir.filePath(QStringLiteral("casse.mvt"))));
    const QStringList attendus =
        QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(attendus, (QStringList{".cache.mvt", "A.MVT", "b.mvt", "c.Mvt", "lien.mvt"}));
    EXPECT_EQ(FichiersFinissantPar(dir.path(), QByteArrayLiteral(".mvt")), attendus);
    EXPECT_TRUE(
        FichiersFinissantPar(dir.filePath(QStringLiteral("absent")), QByteArrayLiteral(".mvt")).isEmpty());
    // Several endings in one listing: the names that end with any, once.
    WriteFile(dir.filePath(QStringLiteral(".b.mvt.1f.~NEW")), "x");
    EXPECT_EQ(
        FichiersFinissantPar(
            dir.path(), {QByteArrayLiteral(".mvt"), QByteArrayLiteral(".~new"), QByteArrayLiteral("mvt")}),
        (QStringList{".b.mvt.1f.~NEW", ".cache.mvt", "A.MVT", "b.mvt", "c.Mvt", "e mvt", "lien.mvt", "mvt"}));
}

TEST(FileOperations, EstFichierDonnees)
{
    const struct
    {
        const char* Name;
        bool Data;
    } cases[] = {
        {"ENQ.S01", true}, {"ENQ.s1", true},     {"ENQ.SE", true},   {"ENQ.GE", true},
        {"ENQ.G7", true},  {"ENQ.S", false},     {"ENQ.SAV", false}, {"ENQ.P", false},
        {"ENQ", false},    {"/a.S1/ENQ", false}, {"ENQ.S-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EstFichierDonnees(QString::fromLatin1(c.Name)), c.Data);
    }
}

TEST(FileOperations, OuvreURLHandsTheAddressOverWhole)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");

    const QString hostile = QStringLiteral("https://exemple.fr/page?q=a b\" & rm -rf ~ ;x=1");
    EXPECT_TRUE(OuvreURL(hostile));
    EXPECT_TRUE(OuvreURL(QStringLiteral("   ")));
    EXPECT_TRUE(OuvreURL(QStringLiteral("www.exemple.fr")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    ASSERT_EQ(recorder.Urls.size(), 3);
    EXPECT_EQ(recorder.Urls.at(0).host(), QStringLiteral("exemple.fr"));
    EXPECT_EQ(recorder.Urls.at(0).query(QUrl::FullyDecoded), QStringLiteral("q=a b\" & rm -rf ~ ;x=1"));
    EXPECT_EQ(recorder.Urls.at(1), QUrl(SAdresseEditeur));
    EXPECT_EQ(recorder.Urls.at(2), QUrl(QStringLiteral("http://www.exemple.fr")));
}

TEST(FileOperations, NumberAndTextItems)
{
    const TUnEntChaine item(42, QStringLiteral("quarante-deux"));
    const TUnEntier& asNumber = item;
    EXPECT_EQ(asNumber.Entier(), 42);
    EXPECT_EQ(item.Chaine(), QStringLiteral("quarante-deux"));
    EXPECT_EQ(asNumber.ClassName(), QStringLiteral("TUnEntChaine"));
}

#include "fileoperations_test.moc"
