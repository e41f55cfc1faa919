/*
 * Runs the generation of pages, start pages, style sheets and previews against file names that are
 * already taken, and checks that it stops with a message and changes nothing. Each route is a
 * small set-up that makes the generation write to one given path, which FormesHostiles then
 * occupies in its own ways. The message passes through DitLaGeneration, which also demands the
 * sentence telling the designer what to do. A second test runs on free names, to show that the
 * refusals come from the name. A third covers CopieFichierGenere when it is told to keep an
 * existing file.
 */
#include "fakedocumentdv.h"
#include "support/ecrivains.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tdvelementsapercu.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Must appear in every refusal; DitLaGeneration and the copy test both look for it.
const QString kConsigne = QStringLiteral("La génération n'est pas terminée");

// What the generation tells when it stops; a text without the generation's
// word on what to do is not what the designer must read.
QString DitLaGeneration(const std::function<void()>& genere)
{
    // Three outcomes: empty when nothing was said, the message itself when it holds kConsigne, and
    // otherwise a fixed marker in its place, so the caller does not get the wording of an
    // incomplete message.
    const QString dit = CeQuiEstDit(genere);
    return dit.isEmpty() || dit.contains(kConsigne) ? dit : QStringLiteral("(no word on what to do) ");
}

void EcritFichierTest(const QString& chemin, const QByteArray& octets)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on with the failure
    // recorded. The file is closed when `f` goes out of scope.
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// The name `chemin` less its suffix: the page file whose derived name it is.
QString SansSuffixe(const QString& chemin, const QString& suffixe)
{
    // "page_start.htm" with "_start" gives "page.htm". The suffix is matched only together with
    // ".htm", so the same letters elsewhere in the path stay.
    QString page = chemin;
    return page.replace(suffixe + QStringLiteral(".htm"), QStringLiteral(".htm"));
}

std::unique_ptr<TDVPageHTML> PageDeCorps(const QString& corps)
{
    auto page = std::make_unique<TDVPageHTML>();
    page->NoPage = 1;
    page->CorpsHTML.Add(corps);
    return page;
}

// Every file a page generation writes of its own, under whatever stands
// under its name: the generation stops, tells the designer which file and
// why, and leaves the name and what it leads to as they were.
TEST(FichiersGeneres, AFileThatCannotBeWrittenStopsThePagesAndIsNamed)
{
    // `fichier` is the name to occupy and `genere` must make the generation write exactly there.
    // Some of these names are derived by the generation from a page name, so they cannot be chosen
    // freely.
    struct Route
    {
        const char* nom;
        QString fichier;
        std::function<void(const QString& chemin)> genere;
    };
    // The two routes that need a start page call GenereHTML(0); those for the page, the script and
    // the style sheet call GenereHTML(-1).
    const std::vector<Route> routes = {
        {"a page", QStringLiteral("page.htm"),
         [](const QString& chemin) {
             TLDVPageHTML pages;
             pages.Fichier = chemin;
             pages.FichierHTML = chemin;
             pages.IsADeployer = true;
             pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
             pages.PageCount = 1;
             pages.GenereHTML(-1);
         }},
        {"the pages' script file", QStringLiteral("scripts.js"),
         [](const QString& chemin) {
             TLDVPageHTML pages;
             pages.Fichier = chemin;
             // The page goes to quest.htm in the same folder, so that the script file is the only
             // occupied name. The script is given by its bare name and has to end up beside the
             // page.
             pages.FichierHTML = QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("quest.htm"));
             pages.NomFichierJavacript = QFileInfo(chemin).fileName();
             pages.JavasScriptExterne.Add(QStringLiteral("var a = 1;"));
             pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
             pages.GenereHTML(-1);
         }},
        {"the start page", QStringLiteral("page_start.htm"),
         [](const QString& chemin) {
             // Holds the template and is deleted with its content at the end of the lambda, so it
             // has to live until GenereHTML has read it.
             QTemporaryDir modeles;
             const QString accueil = modeles.filePath(QStringLiteral("accueil.htm"));
             EcritFichierTest(accueil, "<HTML><HEAD></HEAD><BODY>Bienvenue</BODY></HTML>");
             TLDVPageHTML pages;
             pages.Fichier = chemin;
             // The page is page.htm, from which the generation derives page_start.htm, the
             // occupied name.
             pages.FichierHTML = SansSuffixe(chemin, QStringLiteral("_start"));
             pages.PageAccueil = accueil;
             pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
             pages.GenereHTML(0);
         }},
        {"a picture the start page names", QStringLiteral("fond.gif"),
         [](const QString& chemin) {
             QTemporaryDir modeles;
             const QString image = QFileInfo(chemin).fileName();
             // The source picture has the same file name as the target but sits beside the
             // template. The IMG tag names it without a folder, so the generation must find it
             // there and copy it next to the page.
             EcritFichierTest(modeles.filePath(image), "GIF89a le fond");
             const QString accueil = modeles.filePath(QStringLiteral("accueil.htm"));
             EcritFichierTest(accueil, "<HTML><HEAD></HEAD><BODY><IMG SRC=\"" + image.toUtf8() +
                                           "\">Bienvenue</BODY></HTML>");
             TLDVPageHTML pages;
             pages.Fichier = chemin;
             pages.FichierHTML = QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("quest.htm"));
             pages.PageAccueil = accueil;
             pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
             pages.GenereHTML(0);
         }},
        {"a customised style sheet", QStringLiteral("style.css"),
         [](const QString& chemin) {
             QTemporaryDir modeles;
             const QString feuille = QFileInfo(chemin).fileName();
             // The sheet carries a dv marker before its value. Together with the customised rule
             // (14px against 12px here) it makes the generation write its own style.css beside the
             // page.
             EcritFichierTest(modeles.filePath(feuille),
                              ".titre{/*dv:Taille;type:Number*/font-size:12px}\r\n");
             const QString modele = modeles.filePath(QStringLiteral("modele.htm"));
             EcritFichierTest(modele, "<HTML><HEAD><LINK rel=\"stylesheet\" href=\"" + feuille.toUtf8() +
                                          "\"></HEAD><BODY></BODY></HTML>");
             TLDVPageHTML pages;
             pages.Fichier = chemin;
             pages.FichierHTML = QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("quest.htm"));
             pages.ModeleHTML = modele;
             pages.ModeleCSSCustomized.Add(QStringLiteral(".titre{font-size:14px}"));
             pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
             pages.GenereHTML(-1);
         }},
        {"a preview of a page's elements", QStringLiteral("page_P2.htm"),
         [](const QString& chemin) {
             // Owns the element, so it must outlive the preview that is given the bare pointer.
             TFauxDocumentDV document;
             auto* element = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
             element->SetNoPage(2);
             TStringList source;
             source.Add(QStringLiteral("<p>a</p>"));
             TDVElementsApercu apercu;
             apercu.Add(element, source, 0, -1);
             // Page 2 is asked for and the element is on page 2, so the name derived from page.htm
             // is page_P2.htm.
             apercu.GenereHTML(SansSuffixe(chemin, QStringLiteral("_P2")), 2);
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        const FormesHostiles formes(r.fichier);
        // Verifie supplies each path and receives what the generation said about it; an empty
        // answer means that it went through without a word.
        formes.Verifie([&](const QString& chemin) { return DitLaGeneration([&] { r.genere(chemin); }); });
    }
}

// The same roads on a name free to take write their file: the refusal
// above is the name's, not the road's.
TEST(FichiersGeneres, AFreeNameIsWrittenWhole)
{
    // A new folder, so nothing stands under either name. One generation writes both the page and
    // its script file, and the content of each is checked.
    QTemporaryDir dossier;
    const QString page = dossier.filePath(QStringLiteral("page.htm"));
    TLDVPageHTML pages;
    pages.Fichier = page;
    pages.FichierHTML = page;
    pages.IsADeployer = true;
    pages.NomFichierJavacript = QStringLiteral("scripts.js");
    pages.JavasScriptExterne.Add(QStringLiteral("var a = 1;"));
    pages.Add(PageDeCorps(QStringLiteral("<p>corps</p>")));
    pages.PageCount = 1;
    EXPECT_EQ(DitLaGeneration([&] { pages.GenereHTML(-1); }), QString());
    EXPECT_TRUE(FormesHostiles::Contenu(page).contains("<p>corps</p>"));
    EXPECT_TRUE(
        FormesHostiles::Contenu(dossier.filePath(QStringLiteral("scripts.js"))).contains("var a = 1;"));
}

} // namespace

// A generated page's copy that keeps what is there (a navigation bar's
// picture): a file of its own under the name is kept, anything else stops
// the generation naming it, nothing written through.
TEST(FichiersGeneres, ACopyThatKeepsWhatIsThereKeepsOnlyAFileOfItsOwn)
{
    QTemporaryDir dossier;
    // Stands for data that must survive: the symbolic link and the second name below both lead to
    // this file, so a write through either would show in its content.
    const QString autre = dossier.filePath(QStringLiteral("AUTRE.S001"));
    EcritFichierTest(autre, "les individus d'une autre étude");
    const QString source = dossier.filePath(QStringLiteral("fleche.gif"));
    EcritFichierTest(source, "GIF89a la flèche");
    struct Cas
    {
        // `fait` puts something under the target name and tells whether that worked; `raison` is
        // the wording the refusal must contain.
        const char* nom;
        std::function<bool(const QString&)> fait;
        QString raison; // "" : kept
    };
    const Cas cas[] = {
        {"a file of its own",
         [](const QString& c) {
             EcritFichierTest(c, "déjà là");
             return true;
         },
         QString()},
        {"a link to another study's data file",
         [&](const QString& c) { return FaitLienSymbolique(autre, c); },
         QStringLiteral("lien symbolique vers ") + autre},
        {"a second name of that file", [&](const QString& c) { return FaitLienPhysique(autre, c); },
         QStringLiteral("lien physique")},
        {"a named pipe", [](const QString& c) { return FaitTube(c); }, QStringLiteral("tube nommé")},
        {"a folder", [](const QString& c) { return QDir().mkpath(c); }, QStringLiteral("dossier")},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case has a folder of its own, so all can use the name fleche.gif without meeting
        // what an earlier case left.
        const QString chemin = dossier.filePath(QStringLiteral("cas%1/fleche.gif").arg(++n));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(chemin).absolutePath()));
        // Without the obstacle the case would prove nothing, so a link or pipe that cannot be made
        // ends the test here.
        ASSERT_TRUE(c.fait(chemin));
        // Kind and content are noted before the copy and compared after it. Content alone would
        // not show a link replaced by an ordinary file with the same bytes.
        const QString nature = NatureNom(chemin);
        const QByteArray avant = FormesHostiles::Contenu(chemin);
        // The false asks for the copy that keeps what is there. For the file of its own this must
        // pass in silence, with the old content still in place and not the picture's.
        const QString dit = CeQuiEstDit([&] { CopieFichierGenere(source, chemin, false); });
        if (c.raison.isEmpty()) {
            EXPECT_EQ(dit, QString());
        } else {
            // The designer needs all three: which file, why it was refused and what to do.
            for (const QString& attendu : {chemin, c.raison, kConsigne})
                EXPECT_TRUE(dit.contains(attendu)) << qPrintable(attendu) << "\n" << qPrintable(dit);
        }
        EXPECT_EQ(NatureNom(chemin), nature);
        EXPECT_EQ(FormesHostiles::Contenu(chemin), avant);
        // Checked after every case, not only the links, so damage is reported under the case that
        // caused it.
        EXPECT_EQ(FormesHostiles::Contenu(autre), QByteArray("les individus d'une autre étude"));
    }
}
