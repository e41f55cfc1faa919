// The files an inserted HTML page or a table template refers to are copied
// into the document's folder, over older copies. When the page already
// refers to the file in that folder, under whatever spelling, the copy must
// leave it be: generating pages used to delete the user's picture.
#include "base/ttagparserhtml.h"
#include "platform/tstringlist.h"
#include "support/files.h"
#include "support/orthographes.h"
#include "support/tirage.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/fichiersmodele.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <random>

namespace {

QByteArray Page(const QString& image)
{
    return QByteArrayLiteral("<HTML><BODY><P>Choisissez</P><IMG SRC=\"") + image.toUtf8() +
           QByteArrayLiteral("\"><IMG SRC=\"autre.gif\"></BODY></HTML>");
}

} // namespace

// Every spelling of the picture in the page, against every spelling of the
// document's folder: the picture and its links stay as they were, and the
// page's other picture is still copied.
TEST(CopiesRessources, APageReferringToTheDocumentsOwnFileLeavesItUnderEverySpelling)
{
    QStringList pertes;
    int cas = 0;
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 7; ++k) {
            QTemporaryDir dir;
            const OrthographesFichier f(dir.path(), QStringLiteral("photo.png"));
            const QString& image = f.Noms.at(i);
            const QString& dossier = f.Dossiers.at(k);
            SCOPED_TRACE(QString(image + QStringLiteral(" into ") + dossier).toStdString());
            const QString modeles = dir.filePath(QStringLiteral("modeles"));
            QDir().mkpath(modeles);
            const QString page = modeles + QStringLiteral("/page.html");
            WriteAll(modeles + QStringLiteral("/autre.gif"), "GIF89a");
            WriteAll(page, Page(image));
            {
                // The page does refer to the picture: the case is not void.
                TTagParserHTML parser;
                parser.LoadFromFile(page, true);
                TStringList ressources;
                LocaliseRessourcesHTML(parser, page, &ressources, modeles);
                ASSERT_EQ(ressources.Count(), 2);
            }
            TTagParserHTML parser;
            EXPECT_TRUE(ChargeFichierHTMLLocalise(parser, page, dossier));
            EXPECT_EQ(ReadAll(f.Dossier + QStringLiteral("/autre.gif")), QByteArray("GIF89a"));
            QFile::remove(f.Dossier + QStringLiteral("/autre.gif"));
            ++cas;
            const ::testing::AssertionResult intact = f.Intact();
            if (!intact)
                pertes << QStringLiteral("%1 into %2: %3")
                              .arg(i)
                              .arg(k)
                              .arg(QString::fromUtf8(intact.message()));
        }
    EXPECT_TRUE(pertes.isEmpty()) << pertes.size() << " of " << cas << " cases lost the picture:\n"
                                  << pertes.join(QLatin1Char('\n')).toStdString();
}

// The copy routine of the templates and inserted pages, given the file's own
// spellings and the folder's: nothing copied, nothing lost; another file is
// copied over its older copy; a failure is reported.
TEST(CopiesRessources, ResourcesAreCopiedOverOlderCopiesButNeverOntoThemselves)
{
    QTemporaryDir dir;
    const OrthographesFichier f(dir.path(), QStringLiteral("fond.jpg"));
    for (const QString& dossier : f.Dossiers) {
        SCOPED_TRACE(dossier.toStdString());
        TStringList ressources;
        for (const QString& nom : f.Noms)
            ressources.Add(nom);
        EXPECT_TRUE(CopieRessourcesDansDossier(ressources, dossier));
        ASSERT_TRUE(f.Intact());
    }

    const QString modeles = dir.filePath(QStringLiteral("modeles"));
    QDir().mkpath(modeles);
    WriteAll(modeles + QStringLiteral("/bouton.gif"), "nouveau");
    WriteAll(f.Dossier + QStringLiteral("/bouton.gif"), "ancien");
    TStringList ressources;
    ressources.Add(modeles + QStringLiteral("/bouton.gif"));
    ressources.Add(modeles + QStringLiteral("/absent.gif")); // skipped, as a page without it
    EXPECT_TRUE(CopieRessourcesDansDossier(ressources, f.Dossiers.at(1)));
    EXPECT_EQ(ReadAll(f.Dossier + QStringLiteral("/bouton.gif")), QByteArray("nouveau"));
    EXPECT_FALSE(CopieRessourcesDansDossier(ressources, dir.filePath(QStringLiteral("absent/"))));
}

// The same over spellings drawn at random for the page's picture and the
// document's folder (a fixed seed here; any seed and a larger sweep through
// SAISIE_GRAINE and SAISIE_TOURS).
TEST(CopiesRessources, GeneratedSpellingsOfThePictureAndItsFolderNeverLoseIt)
{
    const quint64 graine = tirage::Graine(1120);
    const int cas = tirage::Tours(80);
    tirage::Annonce(graine, cas);
    std::mt19937 aleas(tirage::Germe32(graine));
    QTemporaryDir dir;
    const OrthographesFichier f(dir.path(), QStringLiteral("photo.png"));
    const QString page = dir.filePath(QStringLiteral("page.html"));
    for (int i = 0; i < cas; ++i) {
        const QString image = f.NomAuHasard(aleas);
        const QString dossier = f.DossierAuHasard(aleas);
        WriteAll(page, Page(image));
        TTagParserHTML parser;
        EXPECT_TRUE(ChargeFichierHTMLLocalise(parser, page, dossier));
        ASSERT_TRUE(f.Intact()) << "case " << i << ": " << image.toStdString() << " into "
                                << dossier.toStdString() << "\nreplay: " << tirage::Rejoue(graine, cas);
    }
}
