/*
 * Runs a survey document's options through their defaults, file lookups, translated texts, events
 * and copying. Each test gets a fresh temporary folder, set as the shared document base before the
 * body and reset afterwards, so the model, CGI and script files a test creates are the ones the
 * options find. A TOptionDoc built alone shows the behaviour without a document; the one reached
 * through a TLDVNode also depends on that document's file name, folders, languages and translation
 * switch. Several getters answer from what is on disk at that moment, so the order of file
 * creation, removal and calls is part of what is checked.
 */
#include "base/tobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "documentessai.h"
#include "platform/winpath.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tdvcalleventcalcul.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/model/tdvparamgoogleanalytics.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

namespace {

using enum TTActBarreNavig;

// Creates the parent folders first, because opening a QFile does not. ASSERT_TRUE needs a function
// returning void, and a failure leaves only this helper, not the test that called it. The one-byte
// content does not matter to the lookups, which depend on the file being there.
void CreeFichier(const QString& nom)
{
    QDir().mkpath(ExtractFileDir(nom));
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// A document whose text translation marks what went through it.
class DocumentTraducteur : public TLDVNode
{
public:
    // The angle brackets make the passage visible: a caption read back as "<Précédent>" went
    // through here, while a plain "Suivant" did not.
    QString TraduitTexteDocument(const QString& texte) const override
    {
        return QStringLiteral("<%1>").arg(texte);
    }
};

class OptionDoc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // folder that could not be created.
        ASSERT_TRUE(dossier.isValid());
        SetDossierBaseDocument(dossier.path());
    }
    // Drops the base path before the fixture's folder is deleted, so the next test does not start
    // with a path that is gone.
    void TearDown() override { SetDossierBaseDocument(QString()); }
    QString Chemin(const char* nom) const { return dossier.filePath(QString::fromLatin1(nom)); }

    // gtest builds a new fixture object for each test, so files left by one test are not seen by
    // another. The folder is removed with the fixture.
    QTemporaryDir dossier;
};

// Collects the actions in a set, so the comparison ignores the order of the buttons in the list
// and would not notice the same action shown twice.
std::set<TTActBarreNavig> BoutonsVisibles(TOptionDoc& options)
{
    std::set<TTActBarreNavig> visibles;
    for (int i = 0; i < options.LstBouton().Count(); ++i)
        if (options.LstBouton().Items(i)->GetVisible())
            visibles.insert(options.LstBouton().Items(i)->Action());
    return visibles;
}

TEST_F(OptionDoc, NewOptionsHoldTheirDefaults)
{
    TOptionDoc options;
    EXPECT_DOUBLE_EQ(options.VersionObj(), 1.6);
    EXPECT_DOUBLE_EQ(options.Version(), 1.6);
    EXPECT_FALSE(options.IsTagsExists());
    EXPECT_FALSE(options.IsGoogleAnalyticsExists());
    EXPECT_FALSE(options.IsUseCallEventCalcul());
    EXPECT_EQ(BoutonsVisibles(options), (std::set{tabAnnuler, tabEnvoyer}));
    EXPECT_EQ(options.CaptionNext(), QStringLiteral("Suivant"));
    EXPECT_EQ(options.CaptionPrior(), QStringLiteral("Précédent"));
    EXPECT_EQ(options.CaptionRecalcul(), QStringLiteral("Recalculer"));
    EXPECT_EQ(options.ParamExploit(), TTypeExploitation::teCGI);
    EXPECT_EQ(options.AdrCGIScript, QStringLiteral("votre_dossier"));
    EXPECT_TRUE(options.AdresseSite.contains(QStringLiteral("votre_site")));
    EXPECT_TRUE(options.AdresseFTP.contains(QStringLiteral("votre_domaine")));
    EXPECT_TRUE(options.PassWord.contains(QStringLiteral("votre_domaine")));
    EXPECT_EQ(options.PoliceTitleTab, options.PoliceQues);
    EXPECT_EQ(options.PoliceQues.Name(), QStringLiteral("VERDANA"));
    EXPECT_TRUE(options.PoliceQues.Style().testFlag(TFontStyle::fsBold));
    EXPECT_EQ(options.PoliceTitre.Size(), 14);
    EXPECT_EQ(options.PoliceTheme.Name(), QStringLiteral("calibri"));
    EXPECT_EQ(options.PoliceBulleAideInformation.Name(), QStringLiteral("ARIAL"));
    // Without a document the bubble model is on, with no file.
    EXPECT_TRUE(options.UseModeleBulleAideInformation);

    // The setter's value does not come back: after asking for "iso-8859-1" the getter still
    // answers "utf-8".
    options.SetEncodageHTML(QStringLiteral("iso-8859-1"));
    EXPECT_EQ(options.EncodageHTML(), QStringLiteral("utf-8"));

    // Created on first use, freed by Clear.
    options.Tags();
    // The call is made for its side effect: asking for the object creates it, which the
    // Is...Exists tests then report without creating anything themselves.
    options.GoogleAnalytics();
    options.CallEventCalcul()->Add(New<TDVCallEventCalculItem>());
    EXPECT_TRUE(options.IsTagsExists() && options.IsGoogleAnalyticsExists() &&
                options.IsUseCallEventCalcul());
    options.Clear();
    EXPECT_FALSE(options.IsTagsExists() || options.IsGoogleAnalyticsExists() ||
                 options.IsUseCallEventCalcul());
}

TEST_F(OptionDoc, DocumentOptionsLookInTheModelAndCgiFolders)
{
    CreeFichier(Chemin("MOD/ModeleBulle.htm"));
    CreeFichier(Chemin("CGI/debut.htm"));
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    EXPECT_TRUE(options.UseModeleBulleAideInformation);
    EXPECT_EQ(options.ModeleBulleAideInformation, doc.PathMod() + QStringLiteral("ModeleBulle.htm"));
    // "FondBleu.gif" is not created in this test, so this default is a path built without looking
    // for the file, unlike the bubble model and the start and end pages.
    EXPECT_EQ(options.BarreProgressionAuto().ModeleBarre, doc.PathMod() + QStringLiteral("FondBleu.gif"));
    EXPECT_EQ(options.PageAcceuil(),
              IncludeTrailingPathDelimiter(Chemin("CGI")) + QStringLiteral("debut.htm"));
    EXPECT_EQ(options.PageFin(), QString()); // "fin.htm" is missing
    EXPECT_EQ(options.EditPreviewJs(), doc.PathJavascript() + QStringLiteral("EditPreview\\edtprev.js"));
    EXPECT_EQ(options.Calendrier(), doc.PathJavascript() + QStringLiteral("calendar\\calendarembd.js"));
    // The same options object answers false, then true once the script exists, so the file is
    // looked up at each call and no earlier answer is kept.
    EXPECT_FALSE(options.UseMrlCommonJs());
    CreeFichier(Chemin("javascript/Common/mrlfldcommon.js"));
    EXPECT_TRUE(options.UseMrlCommonJs());

    TLDVNode sansModele;
    QFile::remove(Chemin("MOD/ModeleBulle.htm"));
    // Clear puts the defaults back and looks for the bubble model again. The removal just before
    // therefore counts, although the document was built while the file still existed: the option
    // goes off and the name becomes empty.
    sansModele.OptionDoc().Clear();
    EXPECT_FALSE(sansModele.OptionDoc().UseModeleBulleAideInformation);
    EXPECT_EQ(sansModele.OptionDoc().ModeleBulleAideInformation, QString());
}

TEST_F(OptionDoc, FrameFileNeedsATemplate)
{
    TOptionDoc options;
    // Without a template the frame name is not even kept in the stored value, so setting a
    // template later cannot bring "cadre.htm" back.
    options.SetFichierCadre(QStringLiteral("cadre.htm"));
    EXPECT_EQ(options.FichierCadre(), QString());
    EXPECT_EQ(options.FichierCadreStocke(), QString()); // lost

    const QString modele = Chemin("modele.htm");
    CreeFichier(modele);
    options.SetFichierModeleHTML(modele);
    EXPECT_EQ(options.FichierModeleHTML(), modele);
    // With a template and no frame file of its own, the frame getter answers the template.
    EXPECT_EQ(options.FichierCadre(), modele);
    EXPECT_FALSE(options.IsModeleHTMLNoFRAME());

    // A template that does not exist is not stored. The previous one is dropped as well, and the
    // stored frame name is empty with it.
    options.SetFichierModeleHTML(Chemin("absent.htm"));
    EXPECT_EQ(options.FichierModeleHTMLStocke(), QString());
    EXPECT_EQ(options.FichierCadreStocke(), QString());
}

TEST_F(OptionDoc, DocumentTemplateIsFoundBesideTheDocument)
{
    CreeFichier(Chemin("etude/Modeles/page.htm"));
    TLDVNode doc;
    // Gives the document its folder, "etude", against which relative names are resolved. The .dvs
    // file itself is not created: only its path matters.
    doc.SetFichier(Chemin("etude/enquete.dvs"));
    // A stored Windows name relative to the document.
    doc.OptionDoc().SetFichierModeleHTML(QStringLiteral("MODELES\\PAGE.HTM"));
    EXPECT_TRUE(FileExists(doc.OptionDoc().FichierModeleHTML()));
    // The stored name has backslashes and capitals, the file on disk is "Modeles/page.htm". Ending
    // in lower case "page.htm" shows that the lookup ignores case and returns the name as spelled
    // on disk, which a case-sensitive file system needs.
    EXPECT_TRUE(doc.OptionDoc().FichierModeleHTML().endsWith(QStringLiteral("page.htm")));

    // The sort plan and the box images are found beside the document, or
    // stay as stored.
    CreeFichier(Chemin("etude/tri.pdt"));
    CreeFichier(Chemin("etude/coche.gif"));
    doc.OptionDoc().SetPlanDeTri(QStringLiteral("TRI.PDT"));
    doc.OptionDoc().SetModeleCaseQualiUniqueChecked(QStringLiteral("COCHE.GIF"));
    // An absolute Windows path that leads to no file here must come back unchanged, so that saving
    // the document does not lose it.
    doc.OptionDoc().SetModeleCaseQualiUniqueEmpty(QStringLiteral("C:\\modeles\\vide.gif"));
    EXPECT_EQ(doc.OptionDoc().PlanDeTri(), Chemin("etude/tri.pdt"));
    EXPECT_EQ(doc.OptionDoc().ModeleCaseQualiUniqueChecked(), Chemin("etude/coche.gif"));
    EXPECT_EQ(doc.OptionDoc().ModeleCaseQualiUniqueEmpty(), QStringLiteral("C:\\modeles\\vide.gif"));
    doc.OptionDoc().SetPlanDeTri(QStringLiteral("..\\absent.pdt"));
    EXPECT_EQ(doc.OptionDoc().PlanDeTri(), QStringLiteral("..\\absent.pdt"));

    // The box-image folders come from the handler when not set.
    int demandes = 0;
    // Captures the counter by reference, so the test can tell how often the folders are asked for.
    doc.OptionDoc().OnGetInfoPath = [&](TObject*, TDVInfoPath& chemins) {
        ++demandes;
        chemins.PathModelCase = Chemin("cases") + u'/';
    };
    CreeFichier(Chemin("cases/vide.gif"));
    // "VIDE.GIF" is not beside the document, so the lookup goes on to the folder given by the
    // handler and finds "vide.gif" there, again ignoring case.
    doc.OptionDoc().SetModeleCaseQualiUniqueEmpty(QStringLiteral("VIDE.GIF"));
    EXPECT_EQ(doc.OptionDoc().ModeleCaseQualiUniqueEmpty(), Chemin("cases/vide.gif"));
    doc.OptionDoc().RefPathModeleCase();
    // The image getter and the direct call to RefPathModeleCase share one request: the folder is
    // kept after the first answer.
    EXPECT_EQ(demandes, 1);
}

TEST_F(OptionDoc, TranslatedTextsFallBackToTheReferenceText)
{
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    options.SetTitreDocument(QStringLiteral("Titre"));
    options.SetMessageExclusionTxt(QStringLiteral("Exclu"));
    // The translation lists hold only German entries. The French texts are the plain title and
    // message set above, which serve as the fallback.
    options.TitreTrad().AddLangueEtMessage(QStringLiteral("DEU"), QStringLiteral("Titel"));
    options.MessageExclusionTxtTrad().AddLangueEtMessage(QStringLiteral("DEU"), QStringLiteral("Gesperrt"));
    options.Langues().AddLangue(QStringLiteral("FRA"));
    options.Langues().AddLangue(QStringLiteral("DEU"));
    doc.SetLangueReference(QStringLiteral("FRA"));

    struct Cas
    {
        bool traduire;
        const char* active;
        const char* titre;
        const char* exclusion;
    };
    // A translation is used only when translating is on and the active language has an entry.
    // German gives "Titel"; English has no entry and gives "Titre"; with translating off, German
    // gives "Titre" too.
    const Cas cas[] = {
        {true, "DEU", "Titel", "Gesperrt"},
        {true, "ENG", "Titre", "Exclu"}, // no entry for the active language
        {true, "FRA", "Titre", "Exclu"},
        {false, "DEU", "Titre", "Exclu"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.active);
        doc.SetTraduire(c.traduire);
        doc.SetLangueActive(QString::fromLatin1(c.active));
        EXPECT_EQ(options.TitreDocument(), QString::fromUtf8(c.titre));
        EXPECT_EQ(options.MessageExclusionTxt(), QString::fromUtf8(c.exclusion));
    }
}

TEST_F(OptionDoc, ComputedFlags)
{
    TOptionDoc options;
    // Both parts must be set: question 3 with answer 0 is off and with answer 1 is on, while index
    // -1 stays off even with answer 5.
    const std::tuple<qint32, qint32, bool> quotas[] = {{3, 0, false}, {3, 1, true}, {-1, 5, false}};
    for (const auto& [index, reponse, attendu] : quotas) {
        options.IdxQuesValidationQuota = index;
        options.RepIntValidationQuota = reponse;
        EXPECT_EQ(options.UseQuestValidationQuota(), attendu) << index << "," << reponse;
    }

    // An empty address or the default one means not deployed. The default is passed in capitals to
    // show that the comparison ignores case.
    const std::pair<QString, bool> sites[] = {
        {QString(), false},
        {TOptionDoc::AdresseSiteDefaut().toUpper(), false},
        {QStringLiteral("http://enquetes.exemple.fr"), true},
    };
    for (const auto& [site, attendu] : sites) {
        options.AdresseSite = site;
        EXPECT_EQ(options.IsDeployed(), attendu) << site.toStdString();
    }

    options.SetRefUrlResource(QStringLiteral("http://cdn.exemple.fr/res"));
    EXPECT_EQ(options.RefUrlResource(), QStringLiteral("http://cdn.exemple.fr/res/"));
    // A closing slash is added to a real address, but a blank one is kept as it is; otherwise "  "
    // would become "  /" and look like an address.
    options.SetRefUrlResource(QStringLiteral("  "));
    EXPECT_EQ(options.RefUrlResource(), QStringLiteral("  "));
}

TEST_F(OptionDoc, CaptionsAndTheReferenceMessages)
{
    DocumentTraducteur doc;
    TOptionDoc& options = doc.OptionDoc();
    // Only the previous button's caption goes through the text translation.
    EXPECT_EQ(options.CaptionPrior(), QStringLiteral("<Précédent>"));
    EXPECT_EQ(options.CaptionNext(), QStringLiteral("Suivant"));

    TLMsgLanguesJvs& messages = doc.FichierMessages();
    const int i = messages.AddLangue(QStringLiteral("FRA"));
    // Twenty messages, m0 to m19, are needed because the captions write by position: the next
    // button at 15, the send button at 19.
    for (int k = 0; k < 20; ++k)
        messages.GetMsgLangue(i)->Add(QStringLiteral("m%1").arg(k));
    messages.SetLangueReference(QStringLiteral("FRA"));
    // Reads the list again at each call, so it sees what the caption setters have written since.
    const auto message = [&](int k) { return messages.GetMsgLangue(i)->Strings(k); };

    // The caption itself changes, but the message stays "m15": the options list no language yet,
    // even though the messages already have French.
    options.SetCaptionNext(QStringLiteral("Continuer")); // no language yet
    EXPECT_EQ(options.CaptionNext(), QStringLiteral("Continuer"));
    EXPECT_EQ(message(15), QStringLiteral("m15"));

    options.Langues().AddLangue(QStringLiteral("FRA"));
    // Translating also blocks the copy into the messages: "Avancer" is set while it is on, and
    // position 15 is untouched.
    doc.SetTraduire(true);
    options.SetCaptionNext(QStringLiteral("Avancer"));
    EXPECT_EQ(message(15), QStringLiteral("m15"));

    // With a language listed and translating off, each caption is also written to the reference
    // messages, at its own position only: 15 and 19 change, 16 does not.
    doc.SetTraduire(false);
    options.SetCaptionNext(QStringLiteral("Aller"));
    options.SetCaptionSend(QStringLiteral("Expédier"));
    EXPECT_EQ(message(15), QStringLiteral("Aller"));
    EXPECT_EQ(message(19), QStringLiteral("Expédier"));
    EXPECT_EQ(message(16), QStringLiteral("m16"));
}

TEST_F(OptionDoc, ChangingTheReferenceLanguageTakesItsTexts)
{
    TLDVNode doc;
    TOptionDoc& options = doc.OptionDoc();
    options.SetTitreDocument(QStringLiteral("Titre"));
    options.TitreTrad().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Title"));
    TLMsgLanguesJvs& messages = doc.FichierMessages();
    const int i = messages.AddLangue(QStringLiteral("ENG"));
    for (int k = 0; k < 20; ++k)
        messages.GetMsgLangue(i)->Add(QStringLiteral("e%1").arg(k));

    // Takes the language's identifier, not its code. The title comes from the English entry of the
    // title translations, the captions from positions 15 and 19 of the English messages: "e15" and
    // "e19".
    options.ChangeLangueReference(messages.GetMsgLangue(i)->LangueID());
    EXPECT_EQ(options.TitreDocument(), QStringLiteral("Title"));
    EXPECT_EQ(messages.LangueReference(), QStringLiteral("ENG"));
    EXPECT_EQ(options.CaptionNext(), QStringLiteral("e15"));
    EXPECT_EQ(options.CaptionSend(), QStringLiteral("e19"));
}

TEST_F(OptionDoc, AssignLeavesTheDocumentBoundOptions)
{
    CreeFichier(Chemin("CGI/debut.htm"));
    CreeFichier(Chemin("CGI/fin.htm"));
    TOptionDoc source;
    source.SetTitreDocument(QStringLiteral("Source"));
    // The pages, the font name and the title translations are given values of their own so that
    // the checks below can prove they were not copied.
    source.SetPageAcceuil(QStringLiteral("autre_debut.htm"));
    source.SetPageFin(QStringLiteral("autre_fin.htm"));
    source.PoliceNum.SetName(QStringLiteral("Courier"));
    source.NbTentative = 4;
    source.SetShowNext(true);
    source.SetJavaScript(false);
    source.Tags();
    source.TitreTrad().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Title"));

    TOptionDoc cible;
    // Read before the copy to compare with afterwards. It must not be empty, or an equality
    // between two empty names would prove nothing.
    const QString debut = cible.PageAcceuil();
    ASSERT_FALSE(debut.isEmpty());
    std::vector<bool> scripts;
    cible.OnChangeJavaScript = [&](bool v) { scripts.push_back(v); };
    // The target has analytics settings and the source has none, so the copy must remove them;
    // tags are the reverse case and must be created.
    cible.GoogleAnalytics();
    cible.Assign(source);
    EXPECT_EQ(cible.TitreDocument(), QStringLiteral("Source"));
    EXPECT_EQ(cible.NbTentative, 4);
    EXPECT_TRUE(cible.ShowNext());
    EXPECT_FALSE(cible.JavaScript());
    // The copy also notifies the listener; the last value it was given must match the copied
    // setting.
    EXPECT_EQ(scripts.back(), false);
    EXPECT_TRUE(cible.IsTagsExists());
    EXPECT_FALSE(cible.IsGoogleAnalyticsExists());
    EXPECT_EQ(cible.PageAcceuil(), debut);
    EXPECT_TRUE(cible.PageFin().endsWith(QStringLiteral("fin.htm")));
    EXPECT_FALSE(cible.PageFin().contains(QStringLiteral("autre")));
    EXPECT_EQ(cible.PoliceNum.Name(), TFont().Name());
    EXPECT_EQ(cible.TitreTrad().Count(), 0);
}

TEST_F(OptionDoc, SettersFireTheirEvents)
{
    TLDVNode doc;
    // Builds three objects in this order; index 1 is the page break and index 0 a question.
    Construit(doc, "Q P Q");
    auto* saut = dynamic_cast<TDVSautDePage*>(doc.GetObjetDV(1));
    ASSERT_NE(saut, nullptr);
    // The setting reaches the document and its page breaks: e-mail turns the break off, and the
    // Java mode turns it back on.
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teEMail);
    EXPECT_EQ(doc.ParamExploit(), TTypeExploitation::teEMail);
    EXPECT_FALSE(saut->FEnabled);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teJava);
    EXPECT_TRUE(saut->FEnabled);

    doc.OptionDoc().SetJavaScript(false);
    EXPECT_FALSE(doc.JavaScript());
    EXPECT_FALSE(doc.GetObjetDV(0)->JavaScript());
}

TEST_F(OptionDoc, ValidatingQuestion)
{
    TLDVNode doc;
    Construit(doc, "Q Q");
    TOptionDoc& options = doc.OptionDoc();
    TObjetDV* question = doc.GetObjetDV(1);
    options.NoQuestValid = question->NoVulQuestion();
    options.NoRepIntValid = 2;
    options.NoRepTxtValid = QStringLiteral("Oui");
    // The variant's type picks the reference: an integer is compared with 2, a string with "Oui"
    // whatever its case. Other types do not match even when the value looks equal, such as the
    // double 2.0 or "Oui" held as varUString.
    const std::pair<TVariant, bool> cas[] = {
        {TVariant::FromInt(2), true},
        {TVariant::FromInt(3), false},
        {TVariant::FromString(QStringLiteral("OUI")), true},
        {TVariant::FromString(QStringLiteral("non")), false},
        {TVariant::FromDouble(2.0), false},
        {TVariant::FromString(QStringLiteral("Oui"), varUString), false},
    };
    for (const auto& [rep, attendu] : cas)
        EXPECT_EQ(options.IsQuestValid(question, rep), attendu) << rep.AsString().toStdString();
    // The right answer on another question does not count, and a null question is accepted and
    // gives false.
    EXPECT_FALSE(options.IsQuestValid(doc.GetObjetDV(0), TVariant::FromInt(2)));
    EXPECT_FALSE(options.IsQuestValid(nullptr, TVariant::FromInt(2)));
}

TEST_F(OptionDoc, PageFragments)
{
    TLDVNode doc;
    Construit(doc, "Q");
    // With no resource address only the file name of the Windows path is left; with one, the name
    // is joined to it by a slash.
    EXPECT_EQ(GetUrlRessource(&doc, QStringLiteral("C:\\images\\logo.gif")), QStringLiteral("logo.gif"));
    doc.OptionDoc().SetRefUrlResource(QStringLiteral("http://res.exemple.fr/img"));
    EXPECT_EQ(GetUrlRessource(&doc, QStringLiteral("C:\\images\\logo.gif")),
              QStringLiteral("http://res.exemple.fr/img/logo.gif"));

    // The result is text for a script, "true" or "false", taken from the options of the question's
    // document; a null question gives "false".
    EXPECT_EQ(GetJvsIsCadreObligatoire(doc.GetObjetDV(0)), QStringLiteral("false"));
    doc.OptionDoc().IsCadreObligatoire = true;
    EXPECT_EQ(GetJvsIsCadreObligatoire(doc.GetObjetDV(0)), QStringLiteral("true"));
    EXPECT_EQ(GetJvsIsCadreObligatoire(nullptr), QStringLiteral("false"));
}

} // namespace
