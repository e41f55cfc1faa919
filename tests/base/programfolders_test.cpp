/*
 * Checks the registry keys, names and folders worked out for the maker and its products, along
 * with the time stamp, the log file, file opening and the recorded language. The fixture moves the
 * standard folders under a temporary root, so most expected paths are that root plus a fixed tail.
 * Folder tests then blank a standard folder or write a registry value and ask again, to see which
 * source is used next. Standard folders, log folder, clock and shell handler are state held
 * outside the test object, so what a test changes there must be undone when it ends.
 */
#include "base/languageswitch.h"
#include "base/logfile.h"
#include "base/programfolders.h"
#include "base/systemfunctions.h"
#include "platform/clock.h"
#include "platform/shellopen.h"
#include "platform/standardfolders.h"
#include "platform/tregistry.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs against an unusable
        // root.
        ASSERT_TRUE(FTmp.isValid());
        StandardFolders::SetRoot(FTmp.path());
        // Reset on both sides of a test, so that the log folder is worked out from this test's
        // root and not from another's.
        ResetDossierLog();
    }
    void TearDown() override
    {
        StandardFolders::Reset();
        ResetDossierLog();
    }
    void SetResourceDir(const QString& key, const QString& value)
    {
        // A failed ASSERT in this helper leaves the helper alone; the calling test carries on with
        // its next line.
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString(QStringLiteral("ResourceDir"), value);
    }
    QString Root() const { return FTmp.path(); }
    QTemporaryDir FTmp;
};

} // namespace

TEST_F(FoldersTest, ProductTable)
{
    EXPECT_EQ(GetCleEditeur(), QStringLiteral("SOFTWARE\\Marlow Field\\"));
    EXPECT_EQ(ProductRegistryKey(43), QStringLiteral("SOFTWARE\\Marlow Field\\Vultar 7"));
    // 43 + 128 is 171 and gives the same key as 43, so adding 128 to a product number does not
    // change the product.
    EXPECT_EQ(ProductRegistryKey(43 + 128), ProductRegistryKey(43));
    EXPECT_EQ(GetNomProduit(43), QStringLiteral("Vultar 7"));
    // Numbers without a product give an empty string, not the maker's key with nothing after it.
    EXPECT_EQ(ProductRegistryKey(25), QString());
    EXPECT_EQ(ProductRegistryKey(100), QString());
}

TEST_F(FoldersTest, MakerFoldersUnderSystemFolders)
{
    // The maker's name has a hyphen in folders but a space in registry keys. Maker and product
    // folders come back with a closing slash, so a file name can be appended directly.
    const QString docs = Root() + QStringLiteral("/CommonDocuments/Marlow-Field/");
    EXPECT_EQ(GetDossierDocumentsEditeur(), docs);
    EXPECT_EQ(GetDossierDocumentsProduit(43), docs + QStringLiteral("Vultar 7/"));
    EXPECT_EQ(GetDossierDocumentsProduit(25), QString());
    EXPECT_EQ(GetDossierCommun(), docs + QStringLiteral("common/"));
    EXPECT_EQ(GetDossierAppDataEditeur(), Root() + QStringLiteral("/AppData/Marlow-Field/"));
    EXPECT_EQ(GetDossierAppDataProduit(43), Root() + QStringLiteral("/AppData/Marlow-Field/Vultar 7/"));
    // No registry entries at all: resources in the shared documents.
    EXPECT_EQ(GetDossierRessources(43), docs + QStringLiteral("Vultar 7/"));

    // An empty standard folder must give an empty result. Joining the tail anyway would yield a
    // path starting at the root of the disk.
    StandardFolders::SetFolder(StandardFolders::CommonDocuments, QString());
    EXPECT_EQ(GetDossierDocumentsEditeur(), QString());
    EXPECT_EQ(GetDossierCommun(), QString());
    // Without the shell folder, the shell-folder registry value is used.
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(
            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"),
            true));
        // Set before the folder is asked for below, because the registry value names this variable
        // between percent signs. It expands to /srv/public and the backslash that follows is kept
        // as written.
        qputenv("SAISIE_TEST_PUBLIC", "/srv/public");
        reg.WriteString(QStringLiteral("Common Documents"),
                        QStringLiteral("%SAISIE_TEST_PUBLIC%\\Documents"));
    }
    EXPECT_EQ(GetDossierDocumentsCommuns(), QStringLiteral("/srv/public\\Documents"));
    qunsetenv("SAISIE_TEST_PUBLIC");
    // With this folder blank the product folder is empty too, even though the documents folder now
    // has a registry value.
    StandardFolders::SetFolder(StandardFolders::AppData, QString());
    EXPECT_EQ(GetDossierAppDataProduit(43), QString());
}

TEST_F(FoldersTest, ResourceFolderFromTheRegistry)
{
    // The maker's folder is added when the value lacks it and is not doubled when it is there,
    // with or without a closing backslash. The comparison ignores case, and the third row keeps
    // the lower-case spelling it was given.
    const struct
    {
        const char* maker;
        const char* result;
    } cases[] = {
        {"D:\\RES", "D:\\RES\\Marlow-Field\\Vultar 7\\"},
        {"D:\\RES\\Marlow-Field\\", "D:\\RES\\Marlow-Field\\Vultar 7\\"},
        {"D:\\RES\\marlow-field", "D:\\RES\\marlow-field\\Vultar 7\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        // Each turn overwrites the same value, so the last row is still in the registry for the
        // check after the loop.
        SetResourceDir(QStringLiteral("SOFTWARE\\Marlow Field"), QString::fromUtf8(c.maker));
        EXPECT_EQ(GetDossierRessources(43), QString::fromUtf8(c.result));
    }
    // The maker-level folder comes back without a closing backslash, unlike the product-level one.
    EXPECT_EQ(GetDossierRessourcesEditeur(), QStringLiteral("D:\\RES\\marlow-field"));
    // The key is written in capitals and still found, so key names match whatever their case. The
    // product's own value wins over the maker's, which is still set, and no product name is added
    // to it.
    SetResourceDir(QStringLiteral("SOFTWARE\\MARLOW FIELD\\VULTAR 7"), QStringLiteral("E:\\Vultar"));
    EXPECT_EQ(GetResourceDirProduit(43), QStringLiteral("E:\\Vultar"));
    EXPECT_EQ(GetDossierRessources(43), QStringLiteral("E:\\Vultar\\"));
}

TEST_F(FoldersTest, TimeStampAndLogFile)
{
    FixedClock clock(QDateTime(QDate(2014, 10, 24), QTime(9, 5, 3, 7)));
    ScopedClock use(clock);
    // Fixed-width hexadecimal fields: 2014 is 07DE, month 10 is 0A, day 24 is 18, then 09, 05, 03
    // for the time and 0007 for the milliseconds.
    EXPECT_EQ(GetIdentifiantHorodate(), QStringLiteral("07DE0A180905030007"));

    StandardFolders::SetModulePath(QStringLiteral("/opt/vultar/Saisie"));
    EXPECT_EQ(GetNomModule(), QStringLiteral("/opt/vultar/Saisie"));
    ASSERT_TRUE(WriteLogLine(QStringLiteral("Démarrage")));
    // Moves the clock on by one second, so the second line reads 04:007 where the first read
    // 03:007.
    clock.Advance(1000);
    ASSERT_TRUE(WriteLogLine(QStringLiteral("Fin")));
    // The file name joins the last part of the module path and the clock's date as year, month,
    // day.
    const QString log = Root() + QStringLiteral("/CommonDocuments/Marlow-Field/log/Saisie_20141024.log");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented letter is the single byte E9, so the log is in the ANSI code page, not UTF-8.
    // Both lines end in CR LF and the second follows the first in the same file.
    EXPECT_EQ(f.readAll(),
              QByteArray("24/10/2014 09:05:03:007 D\xE9marrage\r\n24/10/2014 09:05:04:007 Fin\r\n"));

    // An explicit file; an unwritable one only gives false.
    const QString own = Root() + QStringLiteral("/own.log");
    EXPECT_TRUE(WriteLogLine(QStringLiteral("x"), own));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_FALSE(WriteLogLine(QStringLiteral("x"), Root() + QStringLiteral("/no/such/dir/x.log")));

    // Without a documents folder the log goes beside the program.
    ResetDossierLog();
    // The reset just above is needed because the earlier writes had already settled the log folder
    // under the common documents.
    StandardFolders::SetFolder(StandardFolders::CommonDocuments, QString());
    StandardFolders::SetModulePath(Root() + QStringLiteral("/bin/Saisie"));
    EXPECT_EQ(GetDossierLog(), Root() + QStringLiteral("/bin/log/"));
    // The test does not create bin or log itself; asking for the log folder makes them.
    EXPECT_TRUE(QFileInfo(Root() + QStringLiteral("/bin/log")).isDir());
}

TEST_F(FoldersTest, SpecialFoldersAndExecuteFichier)
{
    EXPECT_EQ(GetDossierSpecial(CSIDL_PERSONAL), Root() + QStringLiteral("/Documents"));
    EXPECT_EQ(GetDossierSpecial(CSIDL_COMMON_DOCUMENTS), Root() + QStringLiteral("/CommonDocuments"));
    EXPECT_EQ(GetDossierAppData(), Root() + QStringLiteral("/AppData"));
    // An unknown folder number gives an empty string.
    EXPECT_EQ(GetDossierSpecial(9999), QString());
    const TMarlInfoFileVersion none = GetVersionFichier(Root() + QStringLiteral("/absent.exe"));
    EXPECT_EQ(none.VersionMajor + none.VersionMinor + none.BuildMajor + none.BuildMinor, 0);

    QString target, parameters;
    // The handler stands in for the shell, so nothing is opened. It holds references to the two
    // locals above and must be removed before they go out of scope.
    ShellOpen::SetHandler([&](const QString& t, const QString& p) {
        target = t;
        parameters = p;
        return true;
    });
    EXPECT_TRUE(ExecuteFichier(QStringLiteral("C:\\DOC\\aide.pdf"), QStringLiteral("/p")));
    EXPECT_EQ(target, QStringLiteral("C:\\DOC\\aide.pdf"));
    EXPECT_EQ(parameters, QStringLiteral("/p"));
    ShellOpen::SetHandler({});
}

TEST_F(FoldersTest, ChangeLangueInterfaceRecordsTheChoice)
{
    const QString program = Root() + QStringLiteral("/bin/Saisie");
    // With false as the last argument the choice is recorded for that program path, but the
    // running interface keeps its language.
    EXPECT_TRUE(ChangeLangueInterface(program, QStringLiteral("ENG"), false));
    EXPECT_EQ(ReadLocaleOverride(program), QStringLiteral("ENG"));
    EXPECT_EQ(CurrentResourceModule(), nullptr); // not switched
}

// The program folder follows the module's path wherever it is asked again,
// and a relative module path follows the current folder.
TEST_F(FoldersTest, TheProgramFolderFollowsTheModulePathAndTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it is saved here and restored after the
    // loop.
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir(Root()).mkpath(QStringLiteral("sous")));
    struct Cas
    {
        QString module, courant, attendu;
    };
    const QString racine = QDir(Root()).absolutePath();
    // The order of the rows matters: the same path twice, another path, a relative path from two
    // folders, then the first path again. An answer kept from an earlier row would show up as a
    // mismatch. The folder prog does not exist, so the path is worked out without looking at the
    // disk.
    const Cas cas[] = {
        {QStringLiteral("/a/b/Saisie"), racine, QStringLiteral("/a/b")},
        {QStringLiteral("/a/b/Saisie"), racine, QStringLiteral("/a/b")},
        {QStringLiteral("/c/Saisie"), racine, QStringLiteral("/c")},
        {QStringLiteral("prog/Saisie"), racine, racine + QStringLiteral("/prog")},
        {QStringLiteral("prog/Saisie"), racine + QStringLiteral("/sous"), racine + QStringLiteral("/sous/prog")},
        {QStringLiteral("/a/b/Saisie"), racine, QStringLiteral("/a/b")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.module.toStdString() + " from " + c.courant.toStdString());
        ASSERT_TRUE(QDir::setCurrent(c.courant));
        StandardFolders::SetModulePath(c.module);
        EXPECT_EQ(StandardFolders::ProgramFolder(), c.attendu);
        // Asked a second time with nothing changed, so a repeated call must agree with the first.
        EXPECT_EQ(StandardFolders::ProgramFolder(), c.attendu);
    }
    QDir::setCurrent(avant);
}
