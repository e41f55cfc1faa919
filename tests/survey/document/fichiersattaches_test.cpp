// Stored file names resolved and translated, the files that go with a
// document and those its options name, the options' calendar files, and
// the whole-document operations on files, options and unique numbers.
#include "base/streamio.h"
#include "documentessai.h"
#include "fluxdocument.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "support/ecrivains.h"
#include "support/files.h"
#include "support/golden.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/traduitnomfichier.h"
#include "survey/model/copiesressources.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// Gives each test a new temporary folder with `etude` for the document and `styles` for shared
// files, and a document named `etude/enq.dvs` that is not itself written to disk. File names built
// on the document's name therefore begin with `enq`.
class FichiersAttaches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        QDir(FDossier.path()).mkpath(QStringLiteral("etude"));
        QDir(FDossier.path()).mkpath(QStringLiteral("styles"));
        FDoc.SetFichier(Chemin(QStringLiteral("etude/enq.dvs")));
        FDoc.SetPathStyle(Chemin(QStringLiteral("styles")) + QLatin1Char('/'));
    }
    QString Chemin(const QString& relatif) const { return FDossier.filePath(relatif); }
    // The content is a single `x`, for tests where only the presence of the file counts.
    void Cree(const QString& relatif) { WriteAll(Chemin(relatif), "x"); }

    // Declared before `FDoc` so that it is destroyed after it: the folder outlives the document
    // that refers to it.
    QTemporaryDir FDossier;
    TLDVNode FDoc;
};

TEST_F(FichiersAttaches, StoredNamesResolveBesideTheDocumentThenInTheStyleFolder)
{
    Cree(QStringLiteral("etude/logo.gif"));
    Cree(QStringLiteral("styles/fond.gif"));
    // `logo.gif` is in both folders, which shows which one wins.
    Cree(QStringLiteral("styles/logo.gif"));
    struct Cas
    {
        QString nom;
        QString attendu;
    };
    // `default` and the empty name come back untouched. `LOGO.GIF` is matched without regard to
    // case and returned with the spelling on disk. A Windows path is cut to its last part before
    // the search, so `C:\Ailleurs\fond.gif` is found in `styles`. A file found nowhere still gets
    // a path, in the style folder.
    const Cas cas[] = {
        {QStringLiteral("default"), QStringLiteral("default")},
        {QString(), QString()},
        {QStringLiteral("logo.gif"), Chemin(QStringLiteral("etude/logo.gif"))},
        {QStringLiteral("LOGO.GIF"), Chemin(QStringLiteral("etude/logo.gif"))},
        {QStringLiteral("fond.gif"), Chemin(QStringLiteral("styles/fond.gif"))},
        {QStringLiteral("C:\\Ailleurs\\fond.gif"), Chemin(QStringLiteral("styles/fond.gif"))},
        {QStringLiteral("absent.gif"), Chemin(QStringLiteral("styles/absent.gif"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        EXPECT_EQ(FDoc.GetCheminFichierDocument(c.nom), c.attendu);
    }
}

TEST_F(FichiersAttaches, NamesAndTextsAreTranslatedThroughTheirSets)
{
    Cree(QStringLiteral("etude/page.htm"));
    Cree(QStringLiteral("etude/page_ENG.htm"));
    // The reference set lists full names; each set starts as a copy of the
    // first one.
    const QString page = Chemin(QStringLiteral("etude/page.htm"));
    const QString pageEng = Chemin(QStringLiteral("etude/page_ENG.htm"));
    TLMsgLanguesGen& fichiers = FDoc.FichiersPrTraductions();
    fichiers.GetMsgLangue(fichiers.AddLangue(QStringLiteral("FRA")))->Add(page);
    // `Put(0)` replaces the entry copied from the first set. Translation goes by position, so
    // entry 0 of ENG must answer entry 0 of FRA; an `Add` would leave the French name at 0 and put
    // the English one at 1.
    fichiers.GetMsgLangue(fichiers.AddLangue(QStringLiteral("ENG")))->Put(0, pageEng);
    fichiers.SetLangueReference(QStringLiteral("FRA"));
    fichiers.SetLangueActive(QStringLiteral("ENG"));
    TLMsgLanguesJvs& messages = FDoc.FichierMessages();
    messages.GetMsgLangue(messages.AddLangue(QStringLiteral("FRA")))->Add(QStringLiteral("Suivant"));
    messages.GetMsgLangue(messages.AddLangue(QStringLiteral("ENG")))->Put(0, QStringLiteral("Next"));
    messages.SetLangueReference(QStringLiteral("FRA"));
    messages.SetLangueActive(QStringLiteral("ENG"));

    // The active language is already ENG, but nothing is translated until `SetTraduire(true)`.
    EXPECT_EQ(FDoc.GetCheminFichierDocument(QStringLiteral("page.htm")), page);
    EXPECT_EQ(FDoc.TraduitTexteDocument(QStringLiteral("Suivant")), QStringLiteral("Suivant"));
    FDoc.SetTraduire(true);
    // The short name is first resolved to its full path, which is the form the reference set
    // holds, and then replaced by the ENG entry at the same position.
    EXPECT_EQ(FDoc.GetCheminFichierDocument(QStringLiteral("page.htm")), pageEng);
    EXPECT_EQ(FDoc.GetCheminFichierLangueActive(page), pageEng);
    EXPECT_EQ(FDoc.GetCheminFichierLangue(QStringLiteral("page.htm"), QStringLiteral("ENG")), pageEng);
    // No DEU set was added, so the untranslated page is returned.
    EXPECT_EQ(FDoc.GetCheminFichierLangue(QStringLiteral("page.htm"), QStringLiteral("DEU")), page);
    EXPECT_EQ(FDoc.TraduitTexteDocument(QStringLiteral("Suivant")), QStringLiteral("Next"));
    // A text missing from the reference set comes back as it is.
    EXPECT_EQ(FDoc.TraduitTexteDocument(QStringLiteral("Autre")), QStringLiteral("Autre"));

    // A name listed once resolved is found through the folders.
    TStringList reference, cible;
    reference.Add(Chemin(QStringLiteral("etude/page.htm")));
    cible.Add(QStringLiteral("traduit.htm"));
    EXPECT_EQ(TraduitNomFichier(Chemin(QStringLiteral("styles")) + QLatin1Char(';') +
                                    Chemin(QStringLiteral("etude")),
                                reference, cible, QStringLiteral("page.htm")),
              QStringLiteral("traduit.htm"));
}

TEST_F(FichiersAttaches, AttachedFilesListEachExistingFileOnce)
{
    Cree(QStringLiteral("etude/a.js"));
    Cree(QStringLiteral("etude/s.css"));
    // No setting names this file: it is found through the document's own name, `enq`.
    Cree(QStringLiteral("etude/enq.CST"));
    Cree(QStringLiteral("styles/entete.gif"));
    FDoc.FonctionsJavascriptExt().Add(QStringLiteral("a.js"));
    // Named by the document but missing on disk, so it must not appear in the list.
    FDoc.FonctionsJavascriptExt().Add(QStringLiteral("absent.js"));
    FDoc.StyleCssExt().Add(QStringLiteral("s.css"));
    FDoc.DocumentTemplate().SetEntete(QStringLiteral("entete.gif"));
    // The check below is on the exact list, in order; with these two settings off it holds just
    // the four files created above.
    FDoc.SetGenJavaExterieur(false);
    FDoc.OptionDoc().UseModeleBulleAideInformation = false;
    TStringList liste;
    FDoc.AttachedFiles(liste, false);
    // The second call works on the list already filled and must add nothing to it.
    FDoc.AttachedFiles(liste, false);
    QStringList lignes;
    for (int i = 0; i < liste.Count(); ++i)
        lignes.append(QFileInfo(liste.Strings(i)).fileName());
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("a.js"), QStringLiteral("s.css"), QStringLiteral("enq.CST"),
                                   QStringLiteral("entete.gif")}));
}

TEST_F(FichiersAttaches, AFileNamedByManyElementsIsListedOnceResolved)
{
    Cree(QStringLiteral("etude/donnees.csv"));
    Construit(FDoc, "O O");
    for (int i = 0; i < 2; ++i) {
        FDoc.GetObjetDV(i)->SetUseFichierDonnee(true);
        // The two elements name the same file with different case. Both resolve to the spelling on
        // disk, which is how the second one is recognised as a duplicate.
        FDoc.GetObjetDV(i)->SetFichierDonnee(i == 0 ? QStringLiteral("donnees.csv")
                                                    : QStringLiteral("DONNEES.CSV"));
    }
    FDoc.SetGenJavaExterieur(false);
    FDoc.OptionDoc().UseModeleBulleAideInformation = false;
    TStringList liste;
    FDoc.AttachedFiles(liste, false);
    int fois = 0;
    // The count ignores case so that a second entry left as `DONNEES.CSV` would be seen and make
    // it 2.
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.Strings(i).endsWith(QStringLiteral("donnees.csv"), Qt::CaseInsensitive)) {
            ++fois;
            EXPECT_EQ(liste.Strings(i), Chemin(QStringLiteral("etude/donnees.csv")));
        }
    EXPECT_EQ(fois, 1);
}

TEST_F(FichiersAttaches, SaveCopiesReferencedFilesBesideTheDocument)
{
    Cree(QStringLiteral("styles/entete.gif"));
    Cree(QStringLiteral("styles/lib.js"));
    WriteAll(Chemin(QStringLiteral("etude/s.css")), "body {}");
    FDoc.DocumentTemplate().SetEntete(QStringLiteral("entete.gif"));
    // A file that exists nowhere: the copy passes over it, does not report it in `NonCopiees`, and
    // leaves its name in the template.
    FDoc.DocumentTemplate().SetPiedDePage(QStringLiteral("absent.gif"));
    FDoc.FonctionsJavascriptExt().Add(QStringLiteral("lib.js"));
    FDoc.StyleCssExt().Add(QStringLiteral("s.css"));
    {
        TCopiesRessources copies;
        FDoc.CopieFichierAttache(copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("etude/entete.gif"))));
    // The stored header name must now lead to the copy beside the document, no longer to the one
    // in `styles`.
    EXPECT_EQ(QFileInfo(FDoc.DocumentTemplate().EnteteStocke()).absoluteFilePath(),
              QFileInfo(Chemin(QStringLiteral("etude/entete.gif"))).absoluteFilePath());
    // `absent.gif` has 10 characters; taking the last 10 leaves aside any folder put before the
    // name.
    EXPECT_EQ(FDoc.DocumentTemplate().PiedDePage().right(10), QStringLiteral("absent.gif"));
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("etude/lib.js"))));
    // A file already beside the document is not copied onto itself.
    EXPECT_EQ(ReadAll(Chemin(QStringLiteral("etude/s.css"))), QByteArray("body {}"));
}

TEST_F(FichiersAttaches, AllAttachedFilesNameEveryPageOfACgiSurvey)
{
    // The two `P` cut the three questions into three pages, and the page files are numbered from
    // 1.
    Construit(FDoc, "Q P Q P Q");
    ASSERT_EQ(FDoc.GetPageCount(), 3);
    ASSERT_EQ(FDoc.ParamExploit(), TTypeExploitation::teCGI);
    Cree(QStringLiteral("etude/enq.OPT"));
    TStringList liste;
    FDoc.AllAttachedFiles(liste);
    // Only `enq.OPT` was created on disk. The pages and `enq.P` are expected in the list even
    // though they do not exist yet.
    for (const char* page : {"enq_1.HTM", "enq_2.HTM", "enq_3.HTM", "enq.P", "enq.OPT"}) {
        SCOPED_TRACE(page);
        EXPECT_GE(liste.IndexOf(Chemin(QStringLiteral("etude/")) + QString::fromLatin1(page)), 0);
    }
}

TEST_F(FichiersAttaches, CalendarOfTheReferenceLanguageComesFirst)
{
    SetDossierBaseDocument(Chemin(QStringLiteral("base")) + QLatin1Char('/'));
    TLDVNode doc;
    // The base folder is a global setting, put back as soon as `doc` is built. The document has
    // taken it at construction, as the path checked below shows, so other tests do not see it.
    SetDossierBaseDocument(QString());
    doc.SetLangueReference(QStringLiteral("FRA"));
    const QString dossier = doc.PathJavascript();
    ASSERT_TRUE(dossier.startsWith(Chemin(QStringLiteral("base"))));
    // The script folder is not created by the document. Its path already ends with a separator, so
    // file names are appended to it directly.
    QDir().mkpath(dossier);
    doc.OptionDoc().IsPopUpCalendar = true;
    WriteAll(dossier + QStringLiteral("Calendar.html"), "x");
    TStringList liste;
    // With no file for FRA, the calendar without a language suffix is used.
    doc.OptionDoc().GetFichiersCalendrier(liste);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(QFileInfo(liste.Strings(0)).fileName(), QStringLiteral("Calendar.html"));

    WriteAll(dossier + QStringLiteral("Calendar_FRA.html"), "x");
    WriteAll(dossier + QStringLiteral("Calendar_FRA.js"), "x");
    liste.Clear();
    doc.OptionDoc().GetFichiersCalendrier(liste);
    // Once files for the reference language exist they replace `Calendar.html`, which is still on
    // disk but no longer listed. The page comes before its script.
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(QFileInfo(liste.Strings(0)).fileName(), QStringLiteral("Calendar_FRA.html"));
    EXPECT_EQ(QFileInfo(liste.Strings(1)).fileName(), QStringLiteral("Calendar_FRA.js"));
}

TEST_F(FichiersAttaches, OptionsFilesAreListedOnceAndMovedByName)
{
    Cree(QStringLiteral("etude/modele.htm"));
    Cree(QStringLiteral("etude/joint.pdf"));
    Cree(QStringLiteral("etude/accueil.htm"));
    TOptionDoc& options = FDoc.OptionDoc();
    options.UseModeleBulleAideInformation = false;
    options.SetFichierModeleHTML(QStringLiteral("modele.htm"));
    options.UseSymboleObligatoire = true;
    // This Windows path leads to no file here, yet it must be listed exactly as it was given.
    options.ImageSymboleObligatoire = QStringLiteral("C:\\img\\etoile.gif");
    options.FileAttached.Add(QStringLiteral("joint.pdf"));
    options.SetPageAcceuil(QStringLiteral("accueil.htm"));

    // Both modes must give a stable list. With `AllFiles` on, the template appears as a
    // `copy=name` line, so a second call that copied it somewhere else would add a line and raise
    // the count.
    for (const bool tous : {false, true}) {
        SCOPED_TRACE(tous);
        options.AllFiles = tous;
        TStringList liste;
        options.AttachedFiles(liste, QString());
        const int avant = liste.Count();
        options.AttachedFiles(liste, QString());
        EXPECT_EQ(liste.Count(), avant);
        EXPECT_GE(liste.IndexOf(QStringLiteral("C:\\img\\etoile.gif")), 0);
        bool modele = false;
        // Searching inside the line accepts the template with a folder before it as well as in its
        // `copy=name` form.
        for (int i = 0; i < liste.Count(); ++i)
            modele = modele || liste.Strings(i).contains(QStringLiteral("modele.htm"));
        EXPECT_TRUE(modele);
    }
}

// The folder the template was copied to, from its "copy=name" line: a
// folder of its own inside `temp`; "" when the line is not there.
QString DossierDesCopies(const TStringList& liste, const QString& temp)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.Strings(i).endsWith(QStringLiteral("/modele.htm=modele.htm"))) {
            // From `temp/x/modele.htm=modele.htm` the part before the first `=` is kept, then its
            // folder, `temp/x`. That folder must sit directly in `temp`; a copy placed in `temp`
            // itself has the parent of `temp` one level up, and gives the empty string.
            const QString dossier = QFileInfo(liste.Strings(i).section(u'=', 0, 0)).absolutePath();
            return QFileInfo(dossier).absolutePath() == QFileInfo(temp).absoluteFilePath() ? dossier
                                                                                           : QString();
        }
    return QString();
}

// A frame-set template goes to the temporary folder; each frame copy is
// given the navigation script naming the survey's frame, which the frame
// set then opens through the server.
TEST_F(FichiersAttaches, FrameTemplateIsCopiedWithItsNavigationScript)
{
    QDir(FDossier.path()).mkpath(QStringLiteral("temp"));
    const QString temp = Chemin(QStringLiteral("temp"));
    // The temporary folder is a setting shared by the whole program, so the former value is kept
    // to be put back.
    const QString avant = StandardFolders::Folder(StandardFolders::Temp);
    StandardFolders::SetFolder(StandardFolders::Temp, temp);
    WriteAll(
        Chemin(QStringLiteral("etude/modele.htm")),
        "<HTML><FRAMESET rows=\"20%,*\"><FRAME SRC=\"haut.htm\"><FRAME SRC=\"corps.htm\"></FRAMESET></HTML>");
    WriteAll(Chemin(QStringLiteral("etude/haut.htm")), "<HTML><BODY>haut</BODY></HTML>");
    WriteAll(Chemin(QStringLiteral("etude/corps.htm")), "<HTML><BODY>corps</BODY></HTML>");
    TOptionDoc& options = FDoc.OptionDoc();
    options.UseModeleBulleAideInformation = false;
    options.SetFichierModeleHTML(QStringLiteral("modele.htm"));
    // `corps.htm` is the frame that will show the survey. It is the second of the frame set, hence
    // number 1 in the scripts, which count from 0.
    options.SetFichierCadre(QStringLiteral("corps.htm"));
    options.AllFiles = true;

    TStringList liste;
    options.AttachedFiles(liste, QString());
    // Put back before the checks, since a failed `ASSERT` leaves the test at once and would pass
    // this folder on to the following tests.
    StandardFolders::SetFolder(StandardFolders::Temp, avant);

    const QString copies = DossierDesCopies(liste, temp);
    ASSERT_FALSE(copies.isEmpty());
    const QString copieModele = copies + QStringLiteral("/modele.htm");
    EXPECT_GE(liste.IndexOf(copieModele + QStringLiteral("=modele.htm")), 0);
    EXPECT_GE(liste.IndexOf(copies + QStringLiteral("/haut.htm=haut.htm")), 0);
    EXPECT_GE(liste.IndexOf(copies + QStringLiteral("/corps.htm=corps.htm")), 0);
    // Both frames get the same number: the script points to the frame of the survey, not to the
    // frame it is written in.
    for (const char* frame : {"/haut.htm", "/corps.htm"}) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(ReadAll(copies + QString::fromLatin1(frame)).contains("top.frames[1]"));
    }
    const QByteArray modele = ReadAll(copieModele);
    // In the copied frame set the source of the survey frame is replaced by a call to the server,
    // so `corps.htm` disappears from it while `haut.htm` stays.
    EXPECT_TRUE(modele.contains("VULTAR.DLL"));
    EXPECT_TRUE(modele.contains("haut.htm"));
    EXPECT_FALSE(modele.contains("corps.htm"));
    // The template beside the document is left as it was.
    EXPECT_TRUE(ReadAll(Chemin(QStringLiteral("etude/modele.htm"))).contains("corps.htm"));
}

// The shared temporary folder is open to every user: the template and its
// frames go to a folder of this run's own there, which no one else can
// enter, so that names planted beforehand (links to another study's data
// file) are neither followed nor in the way.
TEST_F(FichiersAttaches, TheTemplateGoesToAFolderOfItsOwnInTheSharedTemporaryFolder)
{
    QDir(FDossier.path()).mkpath(QStringLiteral("temp"));
    const QString temp = Chemin(QStringLiteral("temp"));
    const QString autre = Chemin(QStringLiteral("AUTRE.S001"));
    WriteAll(autre, "les individus d'une autre étude");
    // The names the three copies would have directly in `temp` are taken in advance by links to
    // `autre`. Writing through any of them would change that file.
    for (const char* nom : {"/modele.htm", "/haut.htm", "/corps.htm"})
        ASSERT_EQ(::symlink(QFile::encodeName(autre).constData(),
                            QFile::encodeName(temp + QString::fromLatin1(nom)).constData()),
                  0);
    const QString avant = StandardFolders::Folder(StandardFolders::Temp);
    StandardFolders::SetFolder(StandardFolders::Temp, temp);
    WriteAll(
        Chemin(QStringLiteral("etude/modele.htm")),
        "<HTML><FRAMESET rows=\"20%,*\"><FRAME SRC=\"haut.htm\"><FRAME SRC=\"corps.htm\"></FRAMESET></HTML>");
    WriteAll(Chemin(QStringLiteral("etude/haut.htm")), "<HTML><BODY>haut</BODY></HTML>");
    WriteAll(Chemin(QStringLiteral("etude/corps.htm")), "<HTML><BODY>corps</BODY></HTML>");
    TOptionDoc& options = FDoc.OptionDoc();
    options.UseModeleBulleAideInformation = false;
    options.SetFichierModeleHTML(QStringLiteral("modele.htm"));
    options.SetFichierCadre(QStringLiteral("corps.htm"));
    options.AllFiles = true;

    TStringList liste;
    // The call is run inside `CeQuiEstDit` to collect what would be told to the user; an empty
    // result means the links caused no message.
    const QString dit = CeQuiEstDit([&] { options.AttachedFiles(liste, QString()); });
    StandardFolders::SetFolder(StandardFolders::Temp, avant);

    EXPECT_EQ(dit, QString());
    EXPECT_EQ(ReadAll(autre), QByteArray("les individus d'une autre étude"));
    // The links must still be there and lead to the same file: they are neither removed nor
    // replaced.
    for (const char* nom : {"/modele.htm", "/haut.htm", "/corps.htm"})
        EXPECT_EQ(QFileInfo(temp + QString::fromLatin1(nom)).symLinkTarget(),
                  QFileInfo(autre).absoluteFilePath());
    const QString copies = DossierDesCopies(liste, temp);
    ASSERT_FALSE(copies.isEmpty());
    // The mask keeps only the rights of the group and of others, and none may remain. The owner's
    // rights are not looked at.
    EXPECT_EQ(QFileInfo(copies).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Shows that the copies were really made in the new folder, with the same changes as when
    // nothing is in the way.
    EXPECT_TRUE(ReadAll(copies + QStringLiteral("/modele.htm")).contains("VULTAR.DLL"));
    EXPECT_TRUE(ReadAll(copies + QStringLiteral("/haut.htm")).contains("top.frames[1]"));
}

TEST_F(FichiersAttaches, RepeatedUniqueNumbersGetNewOnes)
{
    TLDVNode doc;
    Construit(doc, "Q Q Q");
    // The first 5 keeps its number. The second takes the highest number plus one, 7 + 1 = 8, which
    // becomes the new highest.
    const qint32 numeros[] = {5, 5, 7};
    for (int i = 0; i < 3; ++i)
        doc.GetObjetDV(i)->SetNumeroUniqueDeQuestion(numeros[i]);
    doc.SetNoMaxQuestionnaire(7);
    // Cleared so that the flag read below can only come from the renumbering.
    doc.SetModified(false);
    doc.VerifNumeroUnique();
    EXPECT_EQ(doc.GetObjetDV(0)->NumeroUniqueDeQuestion(), 5);
    EXPECT_EQ(doc.GetObjetDV(1)->NumeroUniqueDeQuestion(), 8);
    EXPECT_EQ(doc.GetObjetDV(2)->NumeroUniqueDeQuestion(), 7);
    EXPECT_EQ(doc.NoMaxQuestionnaire(), 8);
    EXPECT_TRUE(doc.Modified());

    // A highest number below those in use never gives one out twice.
    doc.GetObjetDV(1)->SetNumeroUniqueDeQuestion(7);
    doc.GetObjetDV(2)->SetNumeroUniqueDeQuestion(5);
    doc.SetNoMaxQuestionnaire(4);
    doc.VerifNumeroUnique();
    EXPECT_EQ(doc.GetObjetDV(2)->NumeroUniqueDeQuestion(), 6);

    // The numbers in use are 5, 7 and 6: the check brings a highest number that is too low up to
    // 7.
    doc.SetNoMaxQuestionnaire(1);
    doc.VerifNoMaxQuestionnaire();
    EXPECT_EQ(doc.NoMaxQuestionnaire(), 7);
}

TEST_F(FichiersAttaches, OptionsAndHeaderAloneAreReadFromAFile)
{
    const QByteArray elements = BlocElements({EnregistrementFermeture()}).d;
    const QString ancien = Chemin(QStringLiteral("ancien.dvs"));
    // The values follow each other in the order they are read: version, header, element block,
    // options, title. Moving one would shift everything after it.
    WriteAll(ancien, Octets()
                         .dbl(2.36)
                         .brut(Entete().d)
                         .brut(elements)
                         .brut(OptionsNues().d)
                         .ansi(QStringLiteral("Titre lu"))
                         .b(false)
                         .d);
    TLDVNode doc;
    // The document starts with one element, so the count of 0 after the load shows that the old
    // content was dropped and that no element was taken from the file.
    Construit(doc, "Q");
    ASSERT_TRUE(doc.LoadOption(ancien));
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.OptionDoc().Version(), 1.0);
    EXPECT_TRUE(doc.GetTitlePage().startsWith(QStringLiteral("Titre lu")));
    EXPECT_FALSE(doc.AutoActualise);

    const QString tresAncien = Chemin(QStringLiteral("v22.dvs"));
    // This older form has no header between the version and the elements. `LoadInfo` returns false
    // for it, but the document is emptied all the same.
    WriteAll(tresAncien, Octets().dbl(2.2).brut(elements).d);
    Construit(doc, "Q");
    EXPECT_FALSE(doc.LoadInfo(tresAncien));
    EXPECT_EQ(doc.Count(), 0);
    const QString recent = Chemin(QStringLiteral("recent.dvs"));
    // The file stops after the elements: `LoadInfo` gets the identifier from the header and does
    // without the options that `LoadOption` reads.
    WriteAll(recent, Octets().dbl(2.38).brut(Entete().d).brut(elements).d);
    EXPECT_TRUE(doc.LoadInfo(recent));
    EXPECT_EQ(doc.IdQuestionnaire(), QStringLiteral("ID2026"));

    // Must exist before the calls that fail, as it collects the message each one shows. A missing
    // file and an empty name give the same text, and both also throw.
    ScriptedMessageBoxes boites;
    EXPECT_THROW(doc.LoadOption(Chemin(QStringLiteral("absent.dvs"))), Exception);
    EXPECT_THROW(doc.LoadInfo(QString()), Exception);
    EXPECT_EQ(boites.Texts(), (QStringList{SNomFichierIncorrect, SNomFichierIncorrect}));
}

// Re-applying the template: the options take its presentation and every
// pending option change is applied, then forgotten.
TEST_F(FichiersAttaches, ReinitialisingAppliesTheTemplateAndEmptiesThePendingChanges)
{
    TLDVNode doc;
    Construit(doc, "Q Q");
    // The template has options of its own; the 4 set here reaches the document's options only
    // through `ReinitDocument`.
    doc.DocumentTemplate().OptionDoc()->NbSautDeLigne = 4;
    doc.ReinitDocument();
    EXPECT_EQ(doc.OptionDoc().NbSautDeLigne, 4);
    EXPECT_EQ(doc.OptChanges(), TOptChanges());
    doc.OptionDoc().setAllOptChanges(true);
    // Makes sure some changes are really pending, without which the last check would pass even if
    // nothing were emptied.
    ASSERT_NE(doc.OptChanges(), TOptChanges());
    doc.ReinitWithOptionDoc();
    EXPECT_EQ(doc.OptChanges(), TOptChanges());
}

TEST_F(FichiersAttaches, AssignCopiesTheElementsSoTheCopySavesLikeTheSource)
{
    TLDVNode source;
    Construit(source, "O C3 T( Q Q )T");
    source.OptionDoc().SetTitreDocument(QStringLiteral("Source"));
    source.SetTypeGenerationHTML(TTypeGenerationHTML::tghHTML5);
    TLDVNode copie;
    // The target starts with other elements, which `Assign` has to replace, not add to.
    Construit(copie, "Q Q");
    copie.Assign(source);
    ASSERT_EQ(copie.Count(), source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        EXPECT_EQ(copie.GetObjetDV(i)->ClassName(), source.GetObjetDV(i)->ClassName());
        // Same class but different objects: the two documents share no element.
        EXPECT_NE(copie.GetObjetDV(i), source.GetObjetDV(i));
    }
    EXPECT_EQ(copie.OptionDoc().TitreDocument(), QStringLiteral("Source"));
    EXPECT_EQ(copie.TypeGenerationHTML(), TTypeGenerationHTML::tghHTML5);

    // The element blocks written are the same.
    TMemoryStream a, b;
    source.SaveToStream(a);
    copie.SaveToStream(b);
    // Cuts the element block out of a saved stream so that it can be compared alone, apart from
    // what comes before and after it.
    const auto blocElements = [](const QByteArray& flux) {
        TMemoryStream flx(flux);
        // Skips the version, a double of 8 bytes.
        flx.SetPosition(8);
        // The size is read before the move, so the jump starts just after it. With a header of 100
        // bytes: position 8, then 12 once the size is read, then 112; the block size is read there
        // and the block starts at 116.
        flx.Seek(StreamReadInt32(flx), TSeekOrigin::soCurrent);
        const qint32 taille = StreamReadInt32(flx);
        return flux.mid(flx.Position(), taille);
    };
    EXPECT_TRUE(BytesEqual(blocElements(a.Data()), blocElements(b.Data())));
}

} // namespace
