// A generated document holding open-text questions in each of their forms and
// closed questions in each of their renderings (with and without template,
// in and out of a table, one shown under a condition): its scripts compile
// and its page loads in a browser.
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Generates whole questionnaire pages and checks them by searching their text, then with external
// tools. The fixture holds one document and one temporary directory: its helpers add questions to
// the document or write pictures and templates into the directory, and hand back pointers or
// paths. A test adds the elements, calls Maj, sets the remaining options and then generates the
// HTML beside the document's own file. SetUp registers the classes and page emitters before any of
// this, and TearDown withdraws the emitters and resets the folder root so that later tests do not
// inherit them.
class PagesQuali : public ::testing::Test
{
protected:
    // Registration has to come before the generation that relies on it. The root of the standard
    // folders is moved into the temporary directory, so they lead there and not to the machine's
    // own.
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    // The emitters and the folder root are held outside the fixture and would outlive it, while
    // the directory that the root names is about to be deleted.
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }
    // Returns the path so that a file can be written and assigned in one expression. The file is
    // closed on return, so its content is there when the page is generated.
    QString Fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dir.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    QString Image(const QString& nom)
    {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(dir.filePath(nom), "PNG"));
        return dir.filePath(nom);
    }
    // AddObjetDV takes over the new element and returns its index, through which the pointer is
    // fetched again. The document remains the owner, so callers must not delete what they get.
    TDVTexte* Texte(const char* libelle)
    {
        return dynamic_cast<TDVTexte*>(
            doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QString::fromUtf8(libelle)))));
    }
    // Builds a closed question with n labelled answers and one more whose label is empty, so n = 3
    // adds four children. The apostrophe in the labels would end a single-quoted script string
    // early if it were not escaped.
    TDVQuali* Quali(const char* libelle, TTypePresQuali pres, TTypeRepQuali rep, int n = 3)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QString::fromUtf8(libelle));
        q->SetPresentation(pres);
        q->SetRepQuali(rep);
        // A single-answer question is given 1; the other kinds get 2, tqIllimite included.
        q->SetNbReponses(rep == TTypeRepQuali::tqUneSeule ? 1 : 2);
        for (int i = 1; i <= n + 1; ++i)
            q->AddChild(
                CreateObjetDV<TDVReponse>(&doc, i <= n ? QStringLiteral("Réponse l'%1").arg(i) : QString()));
        // q is empty after the move, hence the lookup by index to get the pointer to return.
        return dynamic_cast<TDVQuali*>(doc.GetObjetDV(doc.AddObjetDV(std::move(q))));
    }

    // Declared before doc and so destroyed after it: the directory still exists while the document
    // is torn down.
    QTemporaryDir dir;
    TLDVNode doc;
};

} // namespace

// The order in which the elements are added fixes their numbers, and names searched for in the
// page depend on it. An element inserted among the first ones shifts those names and the index
// used for the condition.
TEST_F(PagesQuali, EachFormLoadsInABrowser)
{
    // Open text: plain, several lines, search, suggestion list with the
    // other field, suggest box, hidden.
    Texte("Nom")->SetIsObligatoire(true);
    Texte("Commentaire")->SetNbLignes(3);
    TDVTexte* recherche = Texte("Recherche");
    TDVTexte* liste = Texte("Liste");
    TDVTexte* suggestion = Texte("Suggestion");
    TDVTexte* cache = Texte("Caché");

    // Closed: each rendering.
    Quali("Numérotée", TTypePresQuali::tqCocheNumGauche, TTypeRepQuali::tqUneSeule)->SetIsObligatoire(true);
    Quali("Puces", TTypePresQuali::tqCocheNonNumDroite, TTypeRepQuali::tqIllimite)->SetRotation(true);
    // Five labelled answers instead of three; the fifth is the one the search for Q9R5 looks for.
    TDVQuali* colonnes = Quali("Colonnes", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqlimite, 5);
    Quali("Liste", TTypePresQuali::tqListe, TTypeRepQuali::tqlimite)->SetIsObligatoire(true);
    TDVQuali* curseur = Quali("Curseur", TTypePresQuali::tqCurseur, TTypeRepQuali::tqUneSeule);
    TDVQuali* carte = Quali("Carte", TTypePresQuali::tqImageMAP, TTypeRepQuali::tqUneSeule, 2);
    TDVQuali* flash = Quali("Flash", TTypePresQuali::tqFlash, TTypeRepQuali::tqUneSeule);
    TDVQuali* flashOrdonne =
        Quali("Flash ordonné", TTypePresQuali::tqOrdonneeFlash, TTypeRepQuali::tqIllimite);
    TDVQuali* ordre = Quali("Ordre", TTypePresQuali::tqOrdonneeHTML, TTypeRepQuali::tqIllimite);
    TDVQuali* selection = Quali("Sélection", TTypePresQuali::tqSelectRepByHTML, TTypeRepQuali::tqIllimite);
    Quali("Classement", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqIllimite)->SetOrdonnee(true);
    TDVQuali* modele = Quali("Modèle", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqUneSeule);
    TDVQuali* conditionnelle =
        Quali("Quand l'été ?", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqUneSeule);
    // The opening and closing elements bracket the two questions between them, so both are
    // generated inside a table.
    doc.AddObjetDV(CreateObjetDV<TDVDebTableau>(&doc));
    Quali("Ligne l'une", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqUneSeule, 4);
    Quali("Ligne liste", TTypePresQuali::tqListe, TTypeRepQuali::tqUneSeule);
    doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();

    recherche->SetUseChaineConnexion(true);
    recherche->SetChaineConnexion(QStringLiteral("C:\\DATA\\BASE.G01"));
    liste->SetUseFichierAideSaisie(true);
    // Adds a field for an answer that is not in the list, which is the Q4A looked for below.
    liste->SetEnrichissable(true);
    suggestion->SetUseFichierAideSaisie(true);
    suggestion->SetUseRechercheAsynchrone(true);
    cache->SetVoirHTML(false);
    colonnes->SetRepEnPlusieursColonne(true);
    colonnes->SetNbrColonne(2);
    // Image() writes the picture before its path is stored, so the file exists by the time the
    // page refers to it.
    curseur->Curseurs().Add(Image(QStringLiteral("pos1.png")));
    curseur->Curseurs().Add(Image(QStringLiteral("pos2.png")));
    curseur->SetImageCurseurHorizontal(Image(QStringLiteral("barre.png")));
    curseur->SetImageBoutonCurseurH(Image(QStringLiteral("bouton.png")));
    // The path is not needed: carte.htm names plan.png relatively, so it is enough that the
    // picture lies in the same directory.
    Image(QStringLiteral("plan.png"));
    carte->SetIsMapping(true);
    carte->SetFichierMapping(
        Fichier(QStringLiteral("carte.htm"),
                "<html><body><img src=\"plan.png\" usemap=\"#m\"><map name=\"m\">"
                "<area shape=\"rect\" coords=\"0,0,5,5\" href=\"#\" alt=\"a\"><area shape=\"rect\" "
                "coords=\"5,5,9,9\" href=\"#\" alt=\"b\"></map></body></html>"));
    // Two pairs, for the two areas of the map and the two labelled answers given to "Carte".
    carte->ZoneMapping().SetText(QStringLiteral("1=1\n2=2"));
    flash->PropFlash().Add()->Reponse = 1;
    // The file holds only the three-byte signature of a Flash movie, so no check here can depend
    // on it playing.
    flash->SetModeleFlash(Fichier(QStringLiteral("choix.swf"), "FWS"));
    flashOrdonne->SetModeleFlash(flash->ModeleFlash());
    ordre->SetModeleFlash(
        Fichier(QStringLiteral("ordre.htm"),
                "<html><body><table><tr><td>[LR]</td><td><input type=\"text\" Ordonnee=\"1\"></td></tr>"
                "</table></body></html>"));
    selection->SetModeleFlash(
        Fichier(QStringLiteral("selection.htm"),
                "<html><body><div dvsmod=\"C\"><div dvsmod=\"R\">[LR]</div></div></body></html>"));
    modele->SetUseFichierModele(true);
    // One marker for the question and one for each of the three labelled answers that Quali() adds
    // by default; a change to that default has to be followed here.
    modele->SetFichierModele(
        Fichier(QStringLiteral("modele.htm"),
                "<html><body><div>[Q]</div><div>[R1]</div><div>[R2]</div><div>[R3]</div></body></html>"));

    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    // In a document that starts empty, the six open texts take indexes 0 to 5, so 6 is
    // "Numérotée", the first closed question. The condition depends on its answer 1.
    condition->SetObjIndexSrce(doc.GetObjetDV(6));
    condition->SetObjIndexDest(conditionnelle);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    // The list takes ownership and leaves condition null, so it has to be filled in completely
    // before this line.
    conditions.Add(std::move(condition));
    conditionnelle->SetAffichageConditionnel(true);

    // Nothing is loaded from this empty file. Its path tells the generator where to write: enq.fge
    // gives enq.HTM beside it, with an extension in capitals that counts on a case-sensitive file
    // system.
    const QString fichier = Fichier(QStringLiteral("enq.fge"), QByteArray());
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);

    QFile page(dir.filePath(QStringLiteral("enq.HTM")));
    // A missing page ends the test here, and the message lists the directory to show what was
    // written instead.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // The numbers in the names count questions from 1: "Liste" is the fourth, hence Q4A, and
    // "Colonnes" the ninth, hence Q9R5 for its fifth answer.
    for (const char* attendu : {"vultar.dll?FIND=", "NAME=\"Q4A\"", "CallSuggest(", "<OL>",
                                "<UL type=\"disc\">", "cell_", "NAME=\"Q9R5\"", "CrsBgQ", "ClickReponse(",
                                "flash_", "line_", "IdxR1_", "RotationTbl(", "init_Map(", "init_flashShelf("})
        EXPECT_TRUE(html.contains(QLatin1String(attendu))) << attendu;
    // Without tidy just this check is left out. Node and Chromium come after the checks that need
    // no tool, so those have already run when one of them is absent.
    if (OutilPresent(QStringLiteral("tidy"))) {
        EXPECT_EQ(ErreursTidy(page.fileName(), QStringLiteral("tidy-pages.txt")).toStdString(), "");
    }
    SKIP_SANS_OUTIL("node");
    // The errors come back as text and are compared with an empty string, so a failure prints the
    // errors themselves.
    EXPECT_EQ(ErreursScriptsPages({page.fileName()}).toStdString(), "");
    SKIP_SANS_OUTIL("chromium");
    EXPECT_EQ(ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")}).toStdString(), "");
}

// A document deployed to mobile entry: closed questions become answer
// cards; an open text inside a table and one taking its value from a search.
TEST_F(PagesQuali, MobileCardsAndTableTextsLoad)
{
    // Layout 1 here and the mobile mode teCAMI further down are what set this question apart from
    // the similar ones in the first test.
    Quali("Cartes", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqUneSeule, 4)
        ->VultarMultimedia()
        .Layout = 1;
    // Kept in a variable because its search options are set only after Maj, once all the elements
    // are in place.
    TDVTexte* reprise = Texte("Reprise");
    doc.AddObjetDV(CreateObjetDV<TDVDebTableau>(&doc));
    Quali("Ligne", TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqUneSeule, 2);
    // An open text between the table's two ends; the first test has only closed questions there.
    Texte("Dans le tableau");
    doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    reprise->SetUseChaineConnexion(true);
    reprise->SetIsRepriseValeurQuest(true);
    doc.SetFichier(Fichier(QStringLiteral("mobile.fge"), QByteArray()));
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    // The one generation option that differs from the first test, which uses teCGI.
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCAMI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);

    QFile page(dir.filePath(QStringLiteral("mobile.HTM")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QLatin1String("<table cellpading=\"0\" cellspacing=\"0\">")));
    if (OutilPresent(QStringLiteral("tidy"))) {
        EXPECT_EQ(ErreursTidy(page.fileName(), QStringLiteral("tidy-pages.txt")).toStdString(), "");
    }
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreursScriptsPages({page.fileName()}).toStdString(), "");
    SKIP_SANS_OUTIL("chromium");
    // The page is named relative to the directory. Each test has its own, so the first test's page
    // is not there to be checked again.
    EXPECT_EQ(ErreursChromium(dir.path(), {QStringLiteral("mobile.HTM")}).toStdString(), "");
}
