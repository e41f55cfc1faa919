/*
 * Checks the path functions in two ways. The first test cuts stored paths as plain text, with
 * either separator and without touching the disk. The others create files in a temporary folder
 * and look them up under other spellings, through the lookup, creation and drive-letter functions.
 * They expect the stored spelling back, and the folder-creation check also relies on a file system
 * that distinguishes case.
 */
#include "platform/winpath.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString& path)
{
    // The parent folders are created first because opening a file for writing does not create
    // them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(WinPath, PartsOfStoredPaths)
{
    const struct
    {
        const char* path;
        const char* drive;
        const char* filePath;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\ETUDES\\ENQ.P", "C:", "C:\\ETUDES\\", "C:\\ETUDES", "ENQ.P", ".P"},
        {"C:\\ENQ.P", "C:", "C:\\", "C:\\", "ENQ.P", ".P"},
        {"C:ENQ.P", "C:", "C:", "C:", "ENQ.P", ".P"},
        {"\\\\srv\\share\\d\\x.txt", "\\\\srv\\share", "\\\\srv\\share\\d\\", "\\\\srv\\share\\d", "x.txt",
         ".txt"},
        {"/home/u/enq.p", "/", "/home/u/", "/home/u", "enq.p", ".p"},
        {"/enq.p", "/", "/", "/", "enq.p", ".p"},
        {"..\\Models\\x.bmp", "", "..\\Models\\", "..\\Models", "x.bmp", ".bmp"},
        {"C:\\DATA.V1\\ENQ", "C:", "C:\\DATA.V1\\", "C:\\DATA.V1", "ENQ", ""},
        {"a/b\\c.d.e", "", "a/b\\", "a/b", "c.d.e", ".e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString p = QString::fromUtf8(c.path);
        EXPECT_EQ(ExtractFileDrive(p), QString::fromUtf8(c.drive));
        EXPECT_EQ(ExtractFilePath(p), QString::fromUtf8(c.filePath));
        EXPECT_EQ(ExtractFileDir(p), QString::fromUtf8(c.dir));
        EXPECT_EQ(ExtractFileName(p), QString::fromUtf8(c.name));
        EXPECT_EQ(ExtractFileExt(p), QString::fromUtf8(c.ext));
    }
    EXPECT_EQ(ChangeFileExt(QStringLiteral("C:\\A\\ENQ.P"), QStringLiteral(".Stx")),
              QStringLiteral("C:\\A\\ENQ.Stx"));
    // With no extension on the file name the new one is appended; the dot in the folder's name
    // must not be taken for one.
    EXPECT_EQ(ChangeFileExt(QStringLiteral("C:\\A.B\\ENQ"), QStringLiteral(".P")),
              QStringLiteral("C:\\A.B\\ENQ.P"));
    // The separator added follows the path's own style: a backslash for a drive path, even a bare
    // D:, and a slash for a Unix one. An empty path stays empty, since a lone separator would turn
    // it into the root.
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("C:\\DATA")), QStringLiteral("C:\\DATA\\"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/home/u")), QStringLiteral("/home/u/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("D:")), QStringLiteral("D:\\"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QString()), QString());
    EXPECT_TRUE(SameFileExt(QStringLiteral(".P"), QStringLiteral(".p")));
}

TEST(WinPath, FindsFilesWithoutRegardToCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    Touch(root + QStringLiteral("/Etudes/Enq/ENQ.p"));

    // Each part of the path is matched separately and backslashes are accepted. The result carries
    // the spelling found on disk, not the one asked for.
    EXPECT_EQ(ResolveExistingPath(root + QStringLiteral("\\ETUDES\\enq\\enq.P")),
              root + QStringLiteral("/Etudes/Enq/ENQ.p"));
    EXPECT_TRUE(FileExists(root + QStringLiteral("/etudes/ENQ/Enq.P")));
    // The path exists but is a folder, which FileExists does not count.
    EXPECT_FALSE(FileExists(root + QStringLiteral("/etudes/ENQ")));
    EXPECT_TRUE(DirectoryExists(root + QStringLiteral("\\ETUDES\\ENQ\\")));
    EXPECT_FALSE(FileExists(root + QStringLiteral("/etudes/absent.p")));
    // For writing, the existing folders take their spelling on disk while the last part, which
    // does not exist yet, is kept as asked.
    EXPECT_EQ(ResolvePathForWrite(root + QStringLiteral("/ETUDES/enq/ENQ.Stx")),
              root + QStringLiteral("/Etudes/Enq/ENQ.Stx"));

    // A drive letter maps to a folder of this machine.
    SetDriveRoot(QLatin1Char('c'), root);
    // The conversion replaces the drive and the separators but does not look for existing names:
    // ETUDES keeps its capitals although the folder is Etudes.
    EXPECT_EQ(ToNativePath(QStringLiteral("C:\\ETUDES\\ENQ.P")), root + QStringLiteral("/ETUDES/ENQ.P"));
    EXPECT_TRUE(FileExists(QStringLiteral("C:\\ETUDES\\ENQ\\ENQ.P")));
    // The mapping is global to the program, so it is removed before other tests run. Without one,
    // the drive letter simply gives way to the root.
    ClearDriveRoots();
    EXPECT_EQ(ToNativePath(QStringLiteral("C:\\ETUDES\\ENQ.P")), QStringLiteral("/ETUDES/ENQ.P"));

    // New folders reuse the existing ones whatever the case asked for.
    EXPECT_TRUE(ForceDirectories(root + QStringLiteral("\\ETUDES\\Log\\2014")));
    // ETUDES was matched to Etudes, so the new folders were made inside it and no second folder
    // appeared beside it.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Etudes/Log/2014")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/ETUDES")));
}

// Names beyond ASCII fold as the system's text does, plain names byte by
// byte: both ways must give the same key, or a stored name would miss its
// file. Of names that differ only in case, the same one every time.
TEST(WinPath, FindsAccentedNamesWithoutRegardToCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path() + QLatin1Char('/');
    for (const QString& nom : {QStringLiteral("Étude.P"), QStringLiteral("ÆØÅ.txt"), QStringLiteral("\u212A.pre"),
                               QStringLiteral("abc.P"), QStringLiteral("ABC.P")})
        Touch(root + nom);
    // The Kelvin sign U+212A folds to a plain k, so an ASCII request has to find a name outside
    // ASCII. Abc.p matches both abc.P and ABC.P, and the one that comes first in code order is
    // expected. Accents are not folded: etude.p finds nothing.
    const struct
    {
        QString demande, trouve;
    } cas[] = {
        {QStringLiteral("étude.p"), QStringLiteral("Étude.P")},
        {QStringLiteral("ÉTUDE.P"), QStringLiteral("Étude.P")},
        {QStringLiteral("æøå.TXT"), QStringLiteral("ÆØÅ.txt")},
        {QStringLiteral("k.PRE"), QStringLiteral("\u212A.pre")},
        {QStringLiteral("Abc.p"), QStringLiteral("ABC.P")},
        {QStringLiteral("etude.p"), QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ResolveExistingPath(root + c.demande), c.trouve.isEmpty() ? QString() : root + c.trouve)
            << c.demande.toStdString();
}
