/*
 * Checks the navigation script generated for framed pages and its insertion into a page on disk.
 * The first test looks at the generated lines in memory, while the others write small pages to a
 * temporary folder, call the insertion and read the file back. Together they fix that the script
 * goes just before the BODY tag, that a second insertion is refused, and that a refusal leaves the
 * existing page as it was.
 */
#include "platform/tstringlist.h"
#include "support/golden.h"
#include "survey/model/dvsnavigationframes.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Latin-1 turns each byte into one character, so comparing the returned strings compares the bytes
// of the file. EXPECT is used because ASSERT needs a function that returns void.
QString Lire(const QString& fichier)
{
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
}

// The file is closed when f goes out of scope, so the bytes are written before the code under test
// opens the page.
void Ecrire(const QString& fichier, const QByteArray& contenu)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

TEST(NavigationFrames, LinesForFrameTwo)
{
    TStringList liste;
    GenScriptNavigationFrames(liste, 2, QStringLiteral("Patientez"));
    // One empty line, then nine functions of eleven lines each: 1 + 99 = 100.
    ASSERT_EQ(liste.Count(), 1 + 9 * 11);
    const QStringList attendu = {
        QString(),
        QStringLiteral(" function legoto(i,valeur)"),
        QStringLiteral(" {"),
        QStringLiteral("  if ((top.frames[2].document.MRLFLD != null) && "
                       "(top.frames[2].document.MRLFLD.NBINDIV.value != '0'))"),
        QStringLiteral("  {"),
        QStringLiteral("   top.frames[2].gotopage (i,valeur)"),
        QStringLiteral("  }"),
        QStringLiteral("  else"),
        QStringLiteral("  {"),
        QStringLiteral("   alert (\"Patientez\")"),
        QStringLiteral("  }"),
        QStringLiteral(" }"),
        QStringLiteral(" function suspendre()"),
        QStringLiteral(" {"),
        QStringLiteral("  if ((top.frames[2].document.MRLFLD != null) && "
                       "(top.frames[2].document.MRLFLD.NBINDIV.value != '0'))"),
        QStringLiteral("  {"),
        QStringLiteral("  top.frames[2]._suspendre()"),
        QStringLiteral("  }"),
        QStringLiteral("  else"),
        QStringLiteral("  {"),
        QStringLiteral("  alert (\"Patientez\")"),
        QStringLiteral("  }"),
        QStringLiteral(" }"),
    };
    EXPECT_EQ(liste.ToQStringList().mid(0, attendu.size()), attendu);
    const QStringList lignes = liste.ToQStringList();
    const char* noms[] = {"abandonner", "effacer", "precedent", "recalculer",
                          "sommaire",   "suivant", "valider"};
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE(noms[f]);
        // legoto and suspendre come first and are compared in full above, so f = 0 starts at 1 + 2
        // * 11 = 23 and f = 6 at 89. The call into the frame is the fifth line of a function,
        // hence base + 4.
        const int base = 1 + (f + 2) * 11;
        EXPECT_EQ(lignes[base], QStringLiteral(" function %1()").arg(QLatin1String(noms[f])));
        EXPECT_EQ(lignes[base + 4], QStringLiteral("  top.frames[2]._%1()").arg(QLatin1String(noms[f])));
    }
    EXPECT_EQ(lignes.last(), QStringLiteral(" }"));
}

TEST(NavigationFrames, InsertedOnceBeforeBody)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("cadre.htm"));
    Ecrire(page, "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY bgcolor=white>x</BODY></HTML>");

    ASSERT_TRUE(InsereScriptNavigationFrames(page, 1));
    const QString apres = Lire(page);
    // The empty first line of the generated list is what puts the line break after the SCRIPT tag.
    EXPECT_TRUE(apres.contains(QStringLiteral("</HEAD><SCRIPT>\r\n function legoto(i,valeur)\r\n")));
    EXPECT_TRUE(apres.contains(QStringLiteral("   alert (\"You need to log in first\")")));
    EXPECT_TRUE(apres.contains(QStringLiteral("top.frames[1]._valider()")));
    EXPECT_TRUE(apres.contains(QStringLiteral(" }</SCRIPT><BODY bgcolor=white>x</BODY>")));

    EXPECT_FALSE(InsereScriptNavigationFrames(page, 1));
    EXPECT_EQ(Lire(page), apres);
    EXPECT_EQ(Lire(page).count(QStringLiteral("function legoto")), 1);
}

TEST(NavigationFrames, RefusalsLeaveThePageAlone)
{
    QTemporaryDir dir;
    const QString sansBody = dir.filePath(QStringLiteral("a.htm"));
    Ecrire(sansBody, "<HTML><FRAMESET><FRAME SRC=b.htm></FRAMESET></HTML>");
    EXPECT_FALSE(InsereScriptNavigationFrames(sansBody, 1));
    EXPECT_EQ(Lire(sansBody), QStringLiteral("<HTML><FRAMESET><FRAME SRC=b.htm></FRAMESET></HTML>"));

    const QString page = dir.filePath(QStringLiteral("b.htm"));
    Ecrire(page, "<BODY></BODY>");
    // This page does have a BODY tag, so the negative frame number alone causes the refusal.
    EXPECT_FALSE(InsereScriptNavigationFrames(page, -1));
    EXPECT_FALSE(InsereScriptNavigationFrames(dir.filePath(QStringLiteral("absent.htm")), 1));
    EXPECT_EQ(Lire(page), QStringLiteral("<BODY></BODY>"));
}

TEST(NavigationFrames, Utf8PageStaysUtf8WithoutByteOrderMark)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("u.htm"));
    Ecrire(page, "\xEF\xBB\xBF<HTML><BODY>\xC3\xA9t\xC3\xA9</BODY></HTML>");
    ASSERT_TRUE(InsereScriptNavigationFrames(page, 0));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // The three bytes of the mark are gone, and frame 0 is accepted as a valid number.
    EXPECT_TRUE(octets.startsWith("<HTML><SCRIPT>"));
    EXPECT_TRUE(octets.contains("<BODY>\xC3\xA9t\xC3\xA9</BODY>"));
}
