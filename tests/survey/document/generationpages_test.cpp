#include "classesdocument.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tlistactioncompagnon.h"
#include "tests/support/compagnons.h"
#include "tests/support/ecrivains.h"
#include "tests/support/outilsexternes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every routine the page writer may call, recorded under its name with
// what the recording needs from the call.
const QStringList kEmetteursGeneration{
    "GenCadreEntete",         "GenCadrePied",         "GenEnteteHTML",         "GenSautPageImpression",
    "GetStylesQuestionsHTML", "GenJvsTestDocSubmit",  "GenJvsMessagesLangue",  "GenJvsVariablesGlobales",
    "GenJvsCommun",           "GenJvsDisableBack",    "GenJvsTestSendMail",    "GenJvsControles",
    "GenJvsSourisEtBulles",   "GenJvsQuestRep",       "GenJvsCompter",         "GenJvsChangeLangueFormulaire",
    "GenJvsGotoPage",         "GenJvsAbandonner",     "GenJvsSuivant",         "GenJvsImprimerPDF",
    "GenJvsChangeLangue",     "GenJvsSetValeurObjet", "GenJvsCheckEt",         "GenJvsCookies",
    "GenJvsTraiteResult",     "GenJvsRefreshCode",    "GenJvsSelectionApercu", "GenBaliseBody",
    "GenTitreDocument",       "GenBaliseForm",        "GenChampsCaches"};

class GenerationPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // The lambda takes `nom` by value because the loop variable is gone when the generation
        // calls it, and `this` because the log lives in the fixture.
        for (const QString& nom : kEmetteursGeneration)
            EnregistreEmetteurPage(nom, [this, nom](TContexteEmetteur& c) {
                QString trace = nom;
                // The first integer is kept for the script routines alone, so a log entry reads
                // "GenJvsSuivant(0)" when the call carries 0, and plain "GenJvsCommun" when it
                // carries no integer. Expected lists must spell the names in this form.
                if (!c.Entiers.isEmpty() && nom.startsWith(QLatin1String("GenJvs")))
                    trace += u'(' + QString::number(c.Entiers.first()) + u')';
                if (!c.Textes.isEmpty() && nom == QLatin1String("GenJvsCheckEt"))
                    trace += u'(' + c.Textes.first() + u')';
                // The entry is added before the page list is looked at, so the log shows the call
                // whatever the pages hold.
                FAppels << trace;
                if (nom == QLatin1String("GenChampsCaches")) {
                    // The page list is passed by the generation and is read during the call; the
                    // counts are copied out so that tests can check them afterwards. With no page
                    // at all the action count is -1, which tells that case from a page without
                    // actions.
                    FPages = c.Pages.Count();
                    FActionsPage1 =
                        c.Pages.Count() > 0 ? c.Pages.GetItem(0)->ListActionCompagnon().Count() : -1;
                }
            });
    }
    // The registered lambdas hold the fixture's address, so they have to leave the registry before
    // the fixture is destroyed.
    void TearDown() override { RetireTousEmetteursPages(); }

    // Questions 1 and 2 on page 1, a page break, question 3 on page 2 (or
    // all three on one page); the
    // document file exists in the temporary folder.
    void Document(bool avecFichier = true, bool avecSaut = true)
    {
        // These follow whatever the test has already added: an element and a break put in
        // beforehand push Q1 and Q2 to page 2 and Q3 to page 3.
        FEssai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
        FEssai.Ajoute<TDVTexte>(QStringLiteral("Q2"));
        if (avecSaut)
            FEssai.Saut();
        FEssai.Ajoute<TDVTexte>(QStringLiteral("Q3"));
        FEssai.Termine();
        // The path is given to the document in both cases; without `avecFichier` the document
        // names a file that does not exist.
        const QString fichier = FDossier.filePath(QStringLiteral("enq.dvs"));
        if (avecFichier) {
            // Opening for writing is enough to create the file, which stays empty and is closed at
            // the end of the block.
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FDocument.SetFichier(fichier);
        FDocument.SetJavaScript(true);
        FDocument.SetGenJavaExterieur(false);
    }
    void Genere(TTypeExploitation exploitation, TTypeModUtilisation mode)
    {
        // The options are set before each run, and the log is cleared so that it holds the calls
        // of this run alone. FPages and FActionsPage1 are not reset: they keep their last values
        // until GenChampsCaches is called again.
        FDocument.OptionDoc().SetParamExploit(exploitation);
        FDocument.OptionDoc().ModDravenhol = mode;
        FAppels.clear();
        FDocument.GenereHTML(-1, false);
    }
    // The recorded calls between two names, both included.
    QStringList Entre(const QString& premier, const QString& dernier) const
    {
        // Takes the first occurrence of both names, matched whole, argument included. With the
        // first at 3 and the last at 18, mid(3, 16) gives the sixteen entries from one to the
        // other. A missing name or a reversed order gives an empty list, which cannot equal a list
        // of expected calls.
        const int a = FAppels.indexOf(premier);
        const int b = FAppels.indexOf(dernier);
        return a >= 0 && b >= a ? FAppels.mid(a, b - a + 1) : QStringList();
    }

    QTemporaryDir FDossier;
    DocumentEssai FEssai;
    // A shortcut into FEssai, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    TLDVNode& FDocument = FEssai.FDocument;
    QStringList FAppels;
    // -1 as long as GenChampsCaches has not been called, so a generation that never reaches it
    // cannot pass for one with no pages.
    int FPages = -1;
    int FActionsPage1 = -1;
};

} // namespace

// Three runs on the same two-page document, changing the means of deployment, then the usage mode.
// Comparing whole stretches of the log checks the order and also that no other recorded routine
// slips in between.
TEST_F(GenerationPages, OrdreEtConditionsSelonLeDeploiement)
{
    Document();
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    // The frames and the header come first and the hidden fields last; what lies between depends
    // on the mode and is compared separately.
    EXPECT_EQ(FAppels.mid(0, 3), (QStringList{"GenCadreEntete", "GenCadrePied", "GenEnteteHTML"}));
    EXPECT_EQ(FAppels.mid(FAppels.size() - 4),
              (QStringList{"GenBaliseBody", "GenTitreDocument", "GenBaliseForm", "GenChampsCaches"}));
    // Deployed page by page: the action functions with the usage mode, no
    // mail test, no edition scripts, no bubbles.
    EXPECT_EQ(Entre("GetStylesQuestionsHTML", "GenJvsTraiteResult"),
              (QStringList{"GetStylesQuestionsHTML", "GenJvsMessagesLangue", "GenJvsVariablesGlobales",
                           "GenJvsCommun", "GenJvsControles", "GenJvsCompter", "GenJvsChangeLangueFormulaire",
                           "GenJvsGotoPage", "GenJvsAbandonner(0)", "GenJvsSuivant(0)",
                           "GenJvsImprimerPDF(0)", "GenJvsChangeLangue", "GenJvsSetValeurObjet",
                           "GenJvsCheckEt(et)", "GenJvsCookies", "GenJvsTraiteResult"}));
    EXPECT_EQ(FPages, 2);

    // By mail: the send test, no action functions, one page for the whole
    // document.
    Genere(TTypeExploitation::teEMail, TTypeModUtilisation::tmuDeploiement);
    EXPECT_EQ(Entre("GenJvsCommun", "GenJvsSetValeurObjet"),
              (QStringList{"GenJvsCommun", "GenJvsTestSendMail", "GenJvsControles", "GenJvsCompter",
                           "GenJvsSetValeurObjet"}));
    // The page break is still in the document: the same elements gave 2 pages in the run before.
    EXPECT_EQ(FPages, 1);

    // A preview: bubbles, then the edition scripts after the inline script.
    FDocument.OptionDoc().ShowScore = true;
    // ShowScore and the preview mode both change before this run, so the calls checked below
    // depend on the pair, not on one of them alone. The argument of GenJvsSuivant goes from 0 in
    // deployment to 2 here.
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuApercuWeb);
    EXPECT_TRUE(FAppels.contains("GenJvsSourisEtBulles"));
    EXPECT_TRUE(FAppels.contains("GenJvsQuestRep"));
    EXPECT_TRUE(FAppels.contains("GenJvsSuivant(2)"));
    // The list is exact: between the end of the inline script and the body tag, the two edition
    // routines are the only recorded calls.
    EXPECT_EQ(
        Entre("GenJvsTraiteResult", "GenBaliseBody"),
        (QStringList{"GenJvsTraiteResult", "GenJvsRefreshCode", "GenJvsSelectionApercu", "GenBaliseBody"}));
}

// Follows one document from no file on disk, to a single page, to a translated generation; each
// step relies on the state left by the one before.
TEST_F(GenerationPages, PageUniqueEtFichiers)
{
    Document(false, false);
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    EXPECT_TRUE(FAppels.isEmpty()); // no document file: nothing at all

    // Creates the missing file under the name the document already carries, so its existence is
    // the one thing that changes before the next run's options are set.
    QFile f(FDocument.Fichier());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // One page: it takes the companion actions of the options.
    FDocument.OptionDoc().ActionsCompagnon().Add()->Action = TTypeActionPage::tapLoadPage;
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    EXPECT_EQ(FPages, 1);
    // The action was added to the options, not to a page; finding exactly one on page 1 shows that
    // the generation carried it over.
    EXPECT_EQ(FActionsPage1, 1);

    // Translating: the files carry the active language.
    FDocument.AddLangue(QStringLiteral("ENG"));
    // The language is added to the document before it is made active, and translation is switched
    // on before the run.
    FDocument.SetTraduire(true);
    FDocument.SetLangueActive(QStringLiteral("ENG"));
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    const QStringList ecrits = QDir(FDossier.path()).entryList(QDir::Files);
    EXPECT_TRUE(std::any_of(ecrits.begin(), ecrits.end(), [](const QString& n) {
        return n.contains(QLatin1String("_ENG"), Qt::CaseInsensitive);
    })) << ecrits.join(u' ').toStdString();
    // The flag that marks a generation in progress has to be down again once GenereHTML returns.
    EXPECT_FALSE(FDocument.EnGenerationHTML());
}

// DeployTo switches the usage mode for the time of the generation and has to put the former one
// back, on a normal return as well as when a page routine throws.
TEST_F(GenerationPages, DeploiementRendLeModeMemeSurErreur)
{
    Document();
    FDocument.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    QTemporaryDir cible;
    // Starts on a value that is neither the mode set above nor the one expected, so the check
    // below fails if the routine is never called.
    TTypeModUtilisation pendant = TTypeModUtilisation::tmuApercuPage;
    // Reads the mode from inside the generation, the one moment when the switch can be seen.
    EnregistreEmetteurPage(QStringLiteral("GenCadreEntete"),
                           [&](TContexteEmetteur& c) { pendant = c.Document.OptionDoc().ModDravenhol; });
    FDocument.DeployTo(cible.path());
    EXPECT_EQ(pendant, TTypeModUtilisation::tmuDeploiement);
    EXPECT_EQ(FDocument.OptionDoc().ModDravenhol, TTypeModUtilisation::tmuApercuWeb);

    EnregistreEmetteurPage(QStringLiteral("GenCadreEntete"),
                           [](TContexteEmetteur&) { throw std::runtime_error("échec d'écriture"); });
    // The exception has to reach the caller and still leave the document as it was: preview mode
    // back, generation flag down. Without that, a failed deployment would leave later runs in
    // deployment mode.
    EXPECT_THROW(FDocument.DeployTo(cible.path()), std::runtime_error);
    EXPECT_EQ(FDocument.OptionDoc().ModDravenhol, TTypeModUtilisation::tmuApercuWeb);
    EXPECT_FALSE(FDocument.EnGenerationHTML());
}

namespace {

// A file that cannot be opened reads as empty text. A check that expects a count of 0 would
// therefore pass on a missing file, which is why it stands beside checks that expect 1.
QString LitFichierGeneration(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Ignores case, so the tags are counted however the page writes them.
int CompteGeneration(const QString& texte, const QString& motif)
{
    return texte.count(motif, Qt::CaseInsensitive);
}

} // namespace

// The home page does not exist at first, so the first call creates it. The two methods are then
// called again on their own output, which must not pile up links, forms or closing tags.
TEST_F(GenerationPages, PageAccueilLienEtMotsDePasse)
{
    Document();
    const QString accueil = FDossier.filePath(QStringLiteral("accueil.htm"));
    FDocument.OptionDoc().SetPageAcceuil(accueil);
    FDocument.OptionDoc().SetTitreDocument(QStringLiteral("Santé & <vie>"));
    FDocument.GenLienFirstPage();
    QString page = LitFichierGeneration(accueil);
    // The title is escaped on its way into the page: "é" becomes &eacute;, "&" becomes &amp; and
    // "<" becomes &lt;. The fixed word "Résultats" before it keeps its plain accent.
    EXPECT_TRUE(page.contains(QStringLiteral("<TITLE>Résultats:Sant&eacute; &amp; &lt;vie&gt;</TITLE>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(
        QLatin1String("<p><a href=\"vultar.dll?NEXT=SURVEY\">Remplir le questionnaire</a></p>")))
        << page.toStdString();
    FDocument.GenLienFirstPage(); // already linked: the link is not added again
    EXPECT_EQ(CompteGeneration(LitFichierGeneration(accueil), QStringLiteral("vultar.dll?NEXT=SURVEY")), 1);
    EXPECT_EQ(CompteGeneration(LitFichierGeneration(accueil), QStringLiteral("</BODY>")), 1);

    // Two passes in a row: the first puts the form in place of the link, the second has to find it
    // there and add nothing. Hence the counts of 1 for the form and its fields, and of 0 for the
    // link.
    FDocument.GenFieldMotsDePasse();
    FDocument.GenFieldMotsDePasse();
    page = LitFichierGeneration(accueil);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("<FORM ")), 1) << page.toStdString();
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("</FORM>")), 1);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("NAME=\"USER\"")), 1);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("NAME=\"MPASSE\"")), 1);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("TYPE=\"SUBMIT\"")), 1);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("TYPE=\"HIDDEN\"")), 1);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("href=\"vultar.dll")), 0);
    EXPECT_EQ(CompteGeneration(page, QStringLiteral("</HTML>")), 1);
    // Written in UTF-8 and read back as such, pass after pass.
    EXPECT_TRUE(page.contains(QStringLiteral("<TITLE>Résultats:"))) << page.toStdString();
}

// The home page's name comes with the document and may stand for anything
// in the folder: a link to another study's data file, a second name of it,
// a pipe. The generation writes nothing through it and waits on nothing.
TEST_F(GenerationPages, PageAccueilNEcritRienAuTraversDeSonNom)
{
    Document();
    const QString autre = FDossier.filePath(QStringLiteral("AUTRE.S001"));
    const QByteArray donnees = QByteArrayLiteral("les individus d'une autre étude\r\n");
    {
        // The inner block closes the file, so its bytes are on disk before a link to it is made.
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(donnees);
    }
    struct Cas
    {
        // Serves both as the label in a failure message and as the base of the file name, so it
        // must differ from case to case: "lien" gives lien.htm.
        const char* nom;
        std::function<bool(const QString&)> fait;
    };
    // The symbolic link gets a bare name, which is resolved from the folder that holds the link;
    // the second name needs the full path of an existing file.
    const std::vector<Cas> cas = {
        {"lien", [&](const QString& c) { return FaitLienSymbolique(QStringLiteral("AUTRE.S001"), c); }},
        {"second nom", [&](const QString& c) { return FaitLienPhysique(autre, c); }},
        {"tube", [&](const QString& c) { return FaitTube(c); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString accueil = FDossier.filePath(QString::fromUtf8(c.nom) + QStringLiteral(".htm"));
        ASSERT_TRUE(c.fait(accueil));
        const QString avant = NatureNom(accueil);
        FDocument.OptionDoc().SetPageAcceuil(accueil);
        // Opening a pipe can block until its other end is opened, so the calls run under a time
        // bound that returns no value when it is passed. Otherwise a wait would hang the whole
        // test program.
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            FDocument.GenLienFirstPage();
            FDocument.GenFieldMotsDePasse();
            return QByteArray("fait");
        });
        ASSERT_TRUE(issue.has_value()) << "the generation waited past its bound";
        // Two separate checks: the name must still be the same kind of thing, not replaced by a
        // plain file, and the other study's data must be unchanged byte for byte.
        EXPECT_EQ(NatureNom(accueil), avant);
        QFile f(autre);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), donnees);
    }
}

namespace {

// A page file of two pages as the generation writes it, each page closed by
// its page number and a rule.
const QByteArray kPageDeuxPages = "<HTML><HEAD></HEAD><BODY><FORM NAME=\"MRLFLD\">"
                                  "<P>un</P><INPUT TYPE=\"HIDDEN\" NAME=\"NUMPAGE\" VALUE=\"1\"><HR>"
                                  "<P>deux</P><INPUT TYPE=\"HIDDEN\" NAME=\"NUMPAGE\" VALUE=\"2\"><HR>"
                                  "</FORM></BODY></HTML>";

// The name `chemin` less its suffix `_1`: the page file it is cut from.
QString PageDecoupee(const QString& chemin)
{
    // Turns "enq_1.HTM" into "enq.HTM". The match is case-sensitive, and a path without that
    // ending comes back unchanged.
    return QString(chemin).replace(QStringLiteral("_1.HTM"), QStringLiteral(".HTM"));
}

void EcritPage(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

} // namespace

// The home page and the pages cut from the page file: a name that cannot
// be written stops the generation, which tells the designer the file, why,
// and what to do, and touches nothing under the name.
TEST(FichiersGeneresDocument, AFileThatCannotBeWrittenStopsTheGenerationAndIsNamed)
{
    const QString consigne = QStringLiteral("La génération n'est pas terminée");
    // Silence stays an empty text and a message that holds the instruction passes through as it
    // is. Any other message is replaced by a text with neither the file name nor the reason, so it
    // cannot satisfy a check that looks for them.
    const auto dit = [&](const std::function<void()>& genere) {
        const QString texte = CeQuiEstDit(genere);
        return texte.isEmpty() || texte.contains(consigne) ? texte
                                                           : QStringLiteral("(no word on what to do)");
    };
    // One way of writing a file: `fichier` is the name under test, `prepare` sets up what the
    // generation reads beforehand and may be empty, `genere` builds a fresh document and runs it
    // on the path received.
    struct Route
    {
        const char* nom;
        QString fichier;
        std::function<void(const QString&)> prepare;
        std::function<void(const QString&)> genere;
    };
    const std::vector<Route> routes = {
        {"the home page's link",
         QStringLiteral("accueil.htm"),
         {},
         [](const QString& chemin) {
             DocumentEssai essai;
             essai.Termine();
             essai.FDocument.OptionDoc().SetPageAcceuil(chemin);
             essai.FDocument.GenLienFirstPage();
         }},
        {"the home page's password form",
         QStringLiteral("accueil.htm"),
         {},
         [](const QString& chemin) {
             DocumentEssai essai;
             essai.Termine();
             essai.FDocument.OptionDoc().SetPageAcceuil(chemin);
             essai.FDocument.GenFieldMotsDePasse();
         }},
        {"a page cut from the page file", QStringLiteral("enq_1.HTM"),
         [](const QString& chemin) { EcritPage(PageDecoupee(chemin), kPageDeuxPages); },
         [](const QString& chemin) {
             DocumentEssai essai;
             essai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
             essai.Saut();
             essai.Ajoute<TDVTexte>(QStringLiteral("Q2"));
             essai.Termine();
             // From "enq_1.HTM" the document gets "enq.dvs", so that its page file is the
             // "enq.HTM" prepared above and its first cut page falls on the name under test.
             essai.FDocument.SetFichier(ChangeFileExt(PageDecoupee(chemin), QStringLiteral(".dvs")));
             // Keeps the prepared page file as the source of the cut, instead of one generated
             // from the questions.
             essai.FDocument.OptionDoc().LockHTML = true;
             essai.FDocument.GenereHTML(-1, false);
         }},
        {"the copy of a one-page file", QStringLiteral("seule_1.HTM"),
         [](const QString& chemin) { EcritPage(PageDecoupee(chemin), "<HTML><BODY>seule</BODY></HTML>"); },
         [](const QString& chemin) {
             DocumentEssai essai;
             essai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
             essai.Termine();
             essai.FDocument.SetFichier(ChangeFileExt(PageDecoupee(chemin), QStringLiteral(".dvs")));
             essai.FDocument.OptionDoc().LockHTML = true;
             // A deployed one-page file is its own page: no copy.
             essai.FDocument.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
             essai.FDocument.GenereHTML(-1, false);
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        const FormesHostiles formes(r.fichier, r.prepare);
        // The paths are chosen by FormesHostiles, so a route must derive its other names from the
        // one it receives and not from a fixed folder.
        formes.Verifie([&](const QString& chemin) { return dit([&] { r.genere(chemin); }); });
    }
}

// What the cut writes on names free to take: one file per page.
TEST(FichiersGeneresDocument, APageFileIsCutIntoOneFilePerPage)
{
    // The counterpart of the test above, on names nothing occupies: the same two-page file and the
    // same locked document, with nothing said to the designer.
    QTemporaryDir dossier;
    EcritPage(dossier.filePath(QStringLiteral("enq.HTM")), kPageDeuxPages);
    DocumentEssai essai;
    essai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
    essai.Saut();
    essai.Ajoute<TDVTexte>(QStringLiteral("Q2"));
    essai.Termine();
    essai.FDocument.SetFichier(dossier.filePath(QStringLiteral("enq.dvs")));
    essai.FDocument.OptionDoc().LockHTML = true;
    EXPECT_EQ(CeQuiEstDit([&] { essai.FDocument.GenereHTML(-1, false); }), QString());
    const QByteArray un = FormesHostiles::Contenu(dossier.filePath(QStringLiteral("enq_1.HTM")));
    const QByteArray deux = FormesHostiles::Contenu(dossier.filePath(QStringLiteral("enq_2.HTM")));
    // The pages are told apart by their text. The second is checked for "<P>un" and not for "un"
    // alone, since two letters could turn up elsewhere in the markup.
    EXPECT_TRUE(un.contains("un") && !un.contains("deux")) << un.constData();
    EXPECT_TRUE(deux.contains("deux") && !deux.contains("<P>un")) << deux.constData();
}

namespace {

// A question that leaves its obligatory-answer check on its page.
class TQuestionObligGeneration : public TDVTexte
{
public:
    DECLARE_CLASS_NAME(TQuestionObligGeneration, TDVTexte)
    using TDVTexte::TDVTexte;
    int GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                 int& Index) override
    {
        // For a question named Q1 this leaves ` if (Fo.Q1.value=="") result=false` on the page
        // being written. `Fo` and `result` are variables of verifQuestOblig, the function that the
        // document's script builds around these lines.
        PHtm->GetItem(IdxPHtm)->TSLOblig.Add(
            QStringLiteral(" if (Fo.%1.value==\"\") result=false").arg(NameHTML()));
        return Index;
    }
};

} // namespace

TEST_F(GenerationPages, ScriptDuDocumentEtQuestionsObligatoires)
{
    // Document() adds its own questions behind these, so page 1 holds the first check, page 2 the
    // second along with plain questions, and page 3 has none. The expected script accordingly has
    // a block for "1" and "2" and nothing for "3".
    FEssai.Ajoute<TQuestionObligGeneration>(QStringLiteral("Q1"));
    FEssai.Saut();
    FEssai.Ajoute<TQuestionObligGeneration>(QStringLiteral("Q2"));
    Document();
    QStringList script;
    // The script is complete by the time the body tag is asked for; it is copied here because the
    // pages belong to the generation.
    EnregistreEmetteurPage(QStringLiteral("GenBaliseBody"),
                           [&](TContexteEmetteur& c) { script = c.Pages.JavascriptsAndCSS.ToQStringList(); });
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    const int debut = script.indexOf(QStringLiteral("<Script language =\"javascript\">"));
    const int fin = script.indexOf(QStringLiteral("</script>"));
    ASSERT_GE(debut, 0);
    ASSERT_GT(fin, debut);
    const QStringList bloc = script.mid(debut + 1, fin - debut - 1);
    const int f = bloc.indexOf(QStringLiteral("function verifQuestOblig(valeur,ZoneTest)"));
    ASSERT_GT(f, 0);
    // Starts at the blank line before the function, hence the check that f is above 0, and runs to
    // the end of the block, so the function must also be the last thing in the script.
    EXPECT_EQ(bloc.mid(f - 1),
              (QStringList{"", "function verifQuestOblig(valeur,ZoneTest)", "{", " Fo = document.MRLFLD",
                           " var result = true", "if (valeur==\"1\")", " {",
                           " if (Fo.Q1.value==\"\") result=false", " }", "if (valeur==\"2\")", " {",
                           " if (Fo.Q2.value==\"\") result=false", " }", "return result", "}"}));
    // Placed after the text comparisons, so those still count on a machine without node; the
    // syntax check alone is skipped.
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(bloc.join(u'\n')), QString());
}

TEST_F(GenerationPages, StylesParDefautManquants)
{
    Document();
    // Stands in for the default style sheet with two rules. The page built below redefines the
    // first and lacks the second.
    EnregistreEmetteurPage(QStringLiteral("GenStyleCSSDefaut"), [](TContexteEmetteur& c) {
        c.Lignes.Add(QStringLiteral("<style type=\"text/css\">"));
        c.Lignes.Add(QStringLiteral(".fontquestmarl {font-weight:bold}"));
        c.Lignes.Add(QStringLiteral(".fontrepmarl {color:red}"));
        c.Lignes.Add(QStringLiteral("</style>"));
    });
    TLDVPageHTML pages;
    auto page = std::make_unique<TDVPageHTML>();
    page->StyleCSSInt().Add(QString(), QStringLiteral(".fontquestmarl{color:blue}"),
                            QStringLiteral(".fontquestmarl"));
    pages.Add(std::move(page));
    TStringList styles;
    FDocument.GenStylesCSSManquants(pages, styles);
    const QString texte = styles.Text();
    // The page's own rule wins; the one it lacks is added.
    EXPECT_TRUE(texte.contains(QLatin1String(".fontrepmarl"))) << texte.toStdString();
    // Both rules for .fontquestmarl share the selector, so the default one is recognised by its
    // content: bold here, blue on the page.
    EXPECT_FALSE(texte.contains(QLatin1String("font-weight:bold"))) << texte.toStdString();
}

namespace {

// A summary repeated on every page: records the pages it is written into.
class TDVSommaireDVS : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSommaireDVS, TObjetDV)
    using TObjetDV::TObjetDV;
    bool IsRepeterSurPages() const override { return true; }
    // Keeps the number announced before the writing, to be set against the page actually written
    // into.
    void SetPageEnCoursGeneration(int Page) override { FPageEnCours = Page; }
    int GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                 int& Index) override
    {
        // Notes "page written:page announced". "2:2" means the number was given before the call;
        // without any announcement page 1 would read "1:0".
        FEcrit << QStringLiteral("%1:%2").arg(PHtm->GetItem(IdxPHtm)->NoPage).arg(FPageEnCours);
        return Index;
    }
    int FPageEnCours = 0;
    QStringList FEcrit;
};

} // namespace

TEST_F(GenerationPages, SommaireRepeteSurChaquePage)
{
    // Added before Document(), so its own place is on page 1, ahead of Q1.
    auto* sommaire = FEssai.Ajoute<TDVSommaireDVS>();
    Document();
    Genere(TTypeExploitation::teCGI, TTypeModUtilisation::tmuDeploiement);
    // Written in its place on page 1, then again at the top of page 2.
    EXPECT_EQ(sommaire->FEcrit, (QStringList{"1:1", "2:2"}));
    sommaire->FEcrit.clear();
    Genere(TTypeExploitation::teEMail, TTypeModUtilisation::tmuDeploiement);
    // By mail the document makes a single page, so there is no second page to repeat the summary
    // on.
    EXPECT_EQ(sommaire->FEcrit, QStringList{"1:1"});
}

// The pages and the files that go with the document land in the folder;
// with languages, the translation switch comes back off.
TEST_F(GenerationPages, DeploiementCopieLesFichiersJoints)
{
    Document();
    QFile feuille(FDossier.filePath(QStringLiteral("style.css")));
    ASSERT_TRUE(feuille.open(QIODevice::WriteOnly));
    feuille.close();
    // The style sheet is known by its bare name and lies in the document's folder; the deployment
    // has to find it there and copy it to the target.
    FDocument.StyleCssExt().Add(QStringLiteral("style.css"));
    FDocument.AddLangue(QStringLiteral("ENG"));
    QTemporaryDir cible;
    FDocument.DeployTo(cible.path());
    const QStringList copies = QDir(cible.path()).entryList(QDir::Files);
    EXPECT_TRUE(copies.contains(QStringLiteral("style.css"))) << copies.join(u' ').toStdString();
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [](const QString& n) {
        return n.endsWith(QLatin1String(".HTM"), Qt::CaseInsensitive);
    })) << copies.join(u' ').toStdString();
    // The document has a language, which can turn translation on during the deployment; the caller
    // must find it off, as it was.
    EXPECT_FALSE(FDocument.Traduire());
}
