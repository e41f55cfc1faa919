/*
 * Checks how paths are joined, searched for, listed and given a suffix, and how the kind of a text
 * is told from its bytes. CheminAbsolu is tested on strings alone, while ResoutCheminFichier and
 * ListeFichiersMasque are given real files, which Touch creates under a temporary folder. Expected
 * paths are built from that folder, since its name differs from run to run.
 */
#include "base/pathfunctions.h"
#include "base/t_tagparser.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Folders are made first because opening a file for writing does not create them. A failed
// ASSERT_TRUE leaves Touch but not the calling test, which goes on.
void Touch(const QString& path, const QByteArray& bytes = QByteArray("abc"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PathFunctions, CheminAbsolu)
{
    // Each .. removes one folder from the base, so C:\A\B with ..\C\D.TXT gives C:\A\C\D.TXT. A
    // drive letter makes the path absolute and the base is ignored, but a leading separator does
    // not: \X.TXT still lands under C:\A. Both kinds of separator are read, and sep is the one
    // written.
    const struct
    {
        const char* base;
        const char* chemin;
        const char* sep;
        const char* result;
    } cases[] = {
        {"C:\\A\\B", "..\\C\\D.TXT", "\\", "C:\\A\\C\\D.TXT"},
        {"C:\\A\\B\\", ".\\D.TXT", "\\", "C:\\A\\B\\D.TXT"},
        {"C:\\A\\B", "IMG\\LOGO.GIF", "\\", "C:\\A\\B\\IMG\\LOGO.GIF"},
        {"C:\\A", "..\\..\\..\\X.TXT", "\\", "\\X.TXT"}, // more ".." than folders
        {"C:\\A", "D:\\X.TXT", "\\", "D:\\X.TXT"},
        {"C:\\A", "\\X.TXT", "\\", "C:\\A\\X.TXT"},
        {"", "X.TXT", "\\", ""},
        {"/home/u/etude", "..\\img\\a.gif", "/", "/home/u/img/a.gif"},
        {"/home/u/etude/", "../img/a.gif", "/", "/home/u/img/a.gif"},
        {"http://site/dir", "page.htm", "/", "http://site/dir/page.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chemin);
        EXPECT_EQ(
            CheminAbsolu(QString::fromUtf8(c.base), QString::fromUtf8(c.chemin), QString::fromUtf8(c.sep)),
            QString::fromUtf8(c.result));
    }
}

TEST(PathFunctions, ResoutCheminFichierOnATree)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    Touch(root + QStringLiteral("/Etude/Img/Logo.gif"));
    Touch(root + QStringLiteral("/Etude/Seul.gif"));
    Touch(root + QStringLiteral("/Autre/Seul.gif"));
    Touch(root + QStringLiteral("/Styles/site.css"));
    // Q.P is never created: the reference serves for its folder.
    const QString reference = root + QStringLiteral("/Etude/Q.P");

    // Relative to the reference's folder, found without regard to case.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("IMG\\LOGO.GIF"), reference),
              root + QStringLiteral("/Etude/Img/Logo.gif"));
    // Only the bare name exists beside the reference.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("IMG\\SEUL.GIF"), reference),
              root + QStringLiteral("/Etude/Seul.gif"));
    // A stored absolute path elsewhere: the bare name beside the reference.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("C:\\ANCIEN\\seul.gif"), reference),
              root + QStringLiteral("/Etude/Seul.gif"));
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("..\\styles\\SITE.CSS"), reference),
              root + QStringLiteral("/Styles/site.css"));
    // Nothing exists: the absolute form.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("..\\absent.gif"), reference),
              root + QStringLiteral("/absent.gif"));
    EXPECT_EQ(ResoutCheminFichier(QString(), reference), QString());

    // A list tries its folders in order.
    const QString liste =
        root + QStringLiteral("/Vide/x.p;") + root + QStringLiteral("/Autre/y.p;") + reference;
    // The folder Vide does not exist and is passed over; Autre comes before Etude in the list, so
    // its Seul.gif wins.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("seul.gif"), liste),
              root + QStringLiteral("/Autre/Seul.gif"));
    // Logo.gif lies in Etude/Img, and subfolders are not searched, so the stored path comes back
    // as it was.
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("C:\\X\\logo.gif"), liste),
              QStringLiteral("C:\\X\\logo.gif"));
    EXPECT_EQ(ResoutCheminFichier(QStringLiteral("C:\\X\\Seul.gif"), liste),
              root + QStringLiteral("/Autre/Seul.gif"));
    const QString existing = root + QStringLiteral("/Etude/Seul.gif");
    // A path that exists is kept, though the list would find Autre first.
    EXPECT_EQ(ResoutCheminFichier(existing, liste), existing);
}

TEST(PathFunctions, ListeFichiersMasque)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    for (const char* name : {"ENQ.P", "enq.S01", "ENQ", "ENQX.P", "autre.txt", "Sub/ENQ.S02"})
        Touch(root + QLatin1Char('/') + QString::fromUtf8(name));
    TStringList liste;
    // The extension in the mask does not filter here: enq.S* also returns ENQ and ENQ.P. The name
    // before it must match in full, without case, which leaves out ENQX.P.
    ListeFichiersMasque(root + QStringLiteral("/enq.S*"), liste, false);
    EXPECT_EQ(liste.ToQStringList(),
              QStringList({root + QStringLiteral("/ENQ"), root + QStringLiteral("/ENQ.P"),
                           root + QStringLiteral("/enq.S01")}));
    liste.Clear();
    ListeFichiersMasque(root + QStringLiteral("/*.*"), liste, true);
    // Five files in the root and one in Sub; *.* also takes ENQ, which has no dot.
    EXPECT_EQ(liste.Count(), 6);
    EXPECT_GE(liste.IndexOf(root + QStringLiteral("/Sub/ENQ.S02")), 0);
}

TEST(PathFunctions, SuffixAndFileKinds)
{
    // The dot in DATA.V1 belongs to a folder and must not be taken for the start of an extension.
    EXPECT_EQ(AjouteSuffixeNom(QStringLiteral("C:\\DATA.V1\\ENQ.TXT"), QStringLiteral("_S")),
              QStringLiteral("C:\\DATA.V1\\ENQ_S.TXT"));
    EXPECT_EQ(AjouteSuffixeNom(QStringLiteral("C:\\DATA.V1\\ENQ"), QStringLiteral("_S")),
              QStringLiteral("C:\\DATA.V1\\ENQ_S"));

    QTemporaryDir tmp;
    // The UTF-16 rows give their length, 4, because a QByteArray built from a plain literal would
    // stop at the zero byte.
    const struct
    {
        const char* name;
        QByteArray bytes;
        qint32 kind;
    } cases[] = {
        {"short", QByteArray("ab"), 0},
        {"plain", QByteArray("abc"), 1},
        {"utf8", QByteArray("\xEF\xBB\xBFx"), 2},
        {"utf16le", QByteArray("\xFF\xFEx\0", 4), 3},
        {"utf16be", QByteArray("\xFE\xFF\0x", 4), 4},
        {"rtf", QByteArray("{\\rtf1"), 5},
        {"ole", QByteArray("\xD0\xCF\x11\xE0"), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QString::fromUtf8(c.name));
        Touch(path, c.bytes);
        EXPECT_EQ(TypeTexte(c.bytes), c.kind);
        // The kind of what a template's one reading found, its name matched
        // without case.
        T_TagParser lu;
        // The path is put in capitals, then the temporary folder is restored, so the file name
        // alone differs from the disk.
        ASSERT_TRUE(lu.LoadFromFile(path.toUpper().replace(tmp.path().toUpper(), tmp.path()), true));
        EXPECT_EQ(lu.TypeTexteLu(), c.kind);
    }
    T_TagParser absent;
    EXPECT_FALSE(absent.LoadFromFile(tmp.filePath(QStringLiteral("absent")), true));
    EXPECT_EQ(absent.TypeTexteLu(), 0);
}
