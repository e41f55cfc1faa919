/*
 * Tests how a document keeps its texts in several languages: the list of languages, the reference
 * and active ones, and the translations held by the title, the elements, the browser messages and
 * the file names. Most tests list the languages, fill some texts, call one operation on the
 * document and read the translations back by language id. Adding to Langues() changes the list
 * alone, whereas AddLangue on the document also gives the texts an entry. A text that lacks a
 * listed language is completed later, by CheckTraduction or when the texts are gathered.
 */
#include <gtest/gtest.h>

#include "base/langues.h"
#include "fixturedocument.h"
#include "optiondocsessai.h"
#include "platform/winpath.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tmfparametres.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tobjetdv.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class Langues : public FixtureDocument
{
protected:
    // A document in French and English, French the reference.
    static void Bilingue(TLDVNode& doc)
    {
        // Goes through the list and not through the document's AddLangue, so the texts get no
        // translation here. Tests that need some add them by hand or call the operation that
        // creates them.
        doc.Langues().AddLangue(QStringLiteral("FRA"));
        doc.Langues().AddLangue(QStringLiteral("ENG"));
        doc.SetLangueReference(QStringLiteral("FRA"));
    }
};

// Computed before main runs, so GetIDLangue cannot count on anything a fixture sets up. The list
// and the texts are searched by these ids, while several document calls take the three-letter
// code.
const qint32 kFRA = GetIDLangue(QStringLiteral("FRA"));
const qint32 kENG = GetIDLangue(QStringLiteral("ENG"));
const qint32 kDEU = GetIDLangue(QStringLiteral("DEU"));

TEST_F(Langues, ReferenceDefaultsAreStored)
{
    TLDVNode doc;
    // Reading the reference stores the default it returns. The new default given next comes too
    // late for this document, which is why the second half of the test needs another one that has
    // not been read yet.
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("FRA"));
    doc.SetDefaultLangueReference(QStringLiteral("ENG"));
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("FRA")) << "the first answer was stored";

    TLDVNode autre;
    autre.SetDefaultLangueReference(QStringLiteral("ENG"));
    EXPECT_EQ(autre.GetLangueReference(), QStringLiteral("ENG"));
}

TEST_F(Langues, AddedLanguageTranslatesTitleAndElements)
{
    struct Cas
    {
        bool vide;
        const char* existante;
        const char* attendu;
    };
    // With no translation yet, the flag decides: an empty text when set, a copy of the title when
    // not. An existing translation is kept in both settings. The last row holds blanks only, so it
    // is handled like the first.
    const Cas cas[] = {
        {true, nullptr, ""},
        {false, nullptr, "Enquête"},
        {true, "Survey", "Survey"},
        {false, "Survey", "Survey"},
        {true, "  ", ""}, // a blank translation is no translation
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.vide << " " << (c.existante ? c.existante : "-"));
        TLDVNode doc;
        Construit(doc, "Q");
        doc.Langues().AddLangue(QStringLiteral("FRA"));
        doc.OptionDoc().SetTitreDocument(QStringLiteral("Enquête"));
        doc.SetUseLibelleVideTrad(c.vide);
        // The translation must exist before the language is added, as AddLangue has to find it to
        // keep it.
        if (c.existante)
            doc.OptionDoc().TitreTrad().AddLangueEtMessage(kENG, QString::fromUtf8(c.existante));
        // Building the document and setting its title may mark it modified; clearing the mark here
        // makes the last check speak for AddLangue alone.
        doc.SetModified(false);
        doc.AddLangue(QStringLiteral("ENG"));

        EXPECT_GE(doc.Langues().IndexOfLangueID(kENG), 0);
        EXPECT_EQ(doc.OptionDoc().TitreTrad().GetChaineFrom(kENG, false), QString::fromUtf8(c.attendu));
        // The question gets its translation too; the closing element none.
        EXPECT_EQ(doc.GetObjetDV(0)->Traduction().IndexOfLangueID(kENG) >= 0, true);
        // The closing element is part of the list but carries nothing to translate, so the search
        // must return a negative index.
        EXPECT_LT(doc.GetObjetDV(doc.Count() - 1)->Traduction().IndexOfLangueID(kENG), 0);
        EXPECT_GE(doc.FichiersPrTraductions().IndexOfLangueID(kENG), 0);
        EXPECT_GE(doc.FichierMessages().IndexOfLangueID(kENG), 0);
        EXPECT_TRUE(doc.Modified());
    }
}

TEST_F(Langues, ReferenceLanguageTextIsTheSourceAndMarkedAutomatic)
{
    TLDVNode doc;
    doc.OptionDoc().SetTitreDocument(QStringLiteral("Enquête"));
    doc.AddLangue(QStringLiteral("FRA"));
    // The document was given no reference, so FRA is the default one. Its entry is filled from the
    // title itself and not from a translation, which is what the automatic state records.
    TObjLangue& titre = doc.OptionDoc().TitreTrad();
    ASSERT_EQ(titre.Count(), 1);
    EXPECT_EQ(titre.GetChaine(0), QStringLiteral("Enquête"));
    EXPECT_EQ(titre.Etat(kFRA), TObjLangueTradEtat::tdAutoTraduit);
}

TEST_F(Langues, DelLangueLeavesEveryText)
{
    TLDVNode doc;
    Construit(doc, "Q");
    Bilingue(doc);
    doc.AddLangue(QStringLiteral("ENG"));
    // The language has to leave five places together: the list, the title, the elements, the
    // translated file names and the browser messages. An entry left in one of them would no longer
    // match the list.
    doc.DelLangue(QStringLiteral("ENG"));
    EXPECT_LT(doc.Langues().IndexOfLangueID(kENG), 0);
    EXPECT_LT(doc.OptionDoc().TitreTrad().IndexOfLangueID(kENG), 0);
    EXPECT_LT(doc.GetObjetDV(0)->Traduction().IndexOfLangueID(kENG), 0);
    EXPECT_LT(doc.FichiersPrTraductions().IndexOfLangueID(kENG), 0);
    EXPECT_LT(doc.FichierMessages().IndexOfLangueID(kENG), 0);
}

TEST_F(Langues, ActiveLanguageMustBeOneOfTheDocument)
{
    TLDVNode doc;
    Bilingue(doc);
    // DEU is not listed, so the active language comes out as the reference. The messages and the
    // file names keep an active language of their own, which must follow the document's after a
    // refused change and after an accepted one.
    doc.SetLangueActive(QStringLiteral("DEU"));
    EXPECT_EQ(doc.LangueActive(), QStringLiteral("FRA"));
    EXPECT_EQ(doc.FichierMessages().LangueActive(), QStringLiteral("FRA"));
    doc.SetLangueActive(QStringLiteral("ENG"));
    EXPECT_EQ(doc.LangueActive(), QStringLiteral("ENG"));
    EXPECT_EQ(doc.FichiersPrTraductions().LangueActive(), QStringLiteral("ENG"));
}

TEST_F(Langues, MobileMessagesFollowTheLanguages)
{
    TLDVNode doc;
    auto* mobile = dynamic_cast<TOptionDocKordane*>(doc.ParametresKordane());
    ASSERT_NE(mobile, nullptr);
    ASSERT_TRUE(doc.IsParametresKordane());
    QList<qint32> initialisees;
    // The handler is called to fill the messages of a newly added language. Recording the ids
    // shows how often: two additions of ENG must give a single call, or texts already edited would
    // be filled over again.
    doc.SetOnInitMessages([&](TObject*, TCstmLMSGLangues* messages, qint32 id) {
        EXPECT_EQ(messages, &mobile->FMessages);
        initialisees.append(id);
    });
    doc.AddLangue(QStringLiteral("ENG"));
    doc.AddLangue(QStringLiteral("ENG")); // already there: no second fill
    EXPECT_EQ(initialisees, QList<qint32>{kENG});
    doc.SetLangueReference(QStringLiteral("ENG"));
    EXPECT_EQ(mobile->FMessages.LangueReference(), QStringLiteral("ENG"));
    // ENG has just become the reference of these messages, and it is removed all the same. This
    // call names the language by id, where the other test gives its code.
    doc.DelLangue(kENG);
    EXPECT_LT(mobile->FMessages.IndexOfLangueID(kENG), 0);
}

TEST_F(Langues, CheckTraduction)
{
    TLDVNode doc;
    Bilingue(doc);

    TObjLangue trois;
    trois.AddLangueEtMessage(kFRA, QStringLiteral("ancien"));
    trois.AddLangueEtMessage(kENG, QStringLiteral("old"));
    trois.AddLangueEtMessage(kDEU, QStringLiteral("alt"));
    // The result tells whether the languages had to be brought into line. The text holds three
    // against the document's two, so DEU is dropped and true comes back. The reference text is
    // replaced by the one passed, and the other translation is left alone.
    EXPECT_TRUE(doc.CheckTraduction(trois, QStringLiteral("nouveau")));
    ASSERT_EQ(trois.Count(), 2);
    EXPECT_LT(trois.IndexOfLangueID(kDEU), 0);
    EXPECT_EQ(trois.GetChaineFrom(kFRA, false), QStringLiteral("nouveau"));
    EXPECT_EQ(trois.GetChaineFrom(kENG, false), QStringLiteral("old"));

    // Aligned: only the reference text changes; an untranslated state turns
    // automatic, a translated one stays.
    trois.GetItem(trois.IndexOfLangueID(kFRA))->SetEtat(TObjLangueTradEtat::tdNonTraduit);
    // The reference text does change here, yet the result is false because the languages already
    // matched. A caller cannot use the result to learn whether the text changed.
    EXPECT_FALSE(doc.CheckTraduction(trois, QStringLiteral("encore")));
    EXPECT_EQ(trois.GetChaineFrom(kFRA, false), QStringLiteral("encore"));
    EXPECT_EQ(trois.GetChaineFrom(kENG, false), QStringLiteral("old"));
    EXPECT_EQ(trois.Etat(kFRA), TObjLangueTradEtat::tdAutoTraduit);
    trois.GetItem(trois.IndexOfLangueID(kFRA))->SetEtat(TObjLangueTradEtat::tdTraduit);
    // The text passed is the one already held, so this covers the state of a translated entry
    // whose text stays the same.
    doc.CheckTraduction(trois, QStringLiteral("encore"));
    EXPECT_EQ(trois.Etat(kFRA), TObjLangueTradEtat::tdTraduit);

    // Missing languages: the reference gets the text, the others an empty
    // one or the text, as the document asks.
    for (bool vide : {true, false}) {
        SCOPED_TRACE(vide);
        doc.SetUseLibelleVideTrad(vide);
        TObjLangue manque;
        // Starting from no entry, both languages are added. With the flag set the pair becomes
        // "texte" and an empty text; without it, "texte" twice.
        EXPECT_TRUE(doc.CheckTraduction(manque, QStringLiteral("texte")));
        EXPECT_EQ(manque.GetChaineFrom(kFRA, false), QStringLiteral("texte"));
        EXPECT_EQ(manque.GetChaineFrom(kENG, false), vide ? QString() : QStringLiteral("texte"));
    }

    // During a load nothing changes.
    doc.SetEnChargement(true);
    TObjLangue intact;
    intact.AddLangueEtMessage(kDEU, QStringLiteral("alt"));
    // Outside a load, DEU would be dropped and FRA and ENG added. Here the entry stays, and true
    // is returned although nothing was done, so true does not prove a change.
    EXPECT_TRUE(doc.CheckTraduction(intact, QStringLiteral("x")));
    EXPECT_EQ(intact.Count(), 1);
    // ClearTraduction obeys the same rule: it does nothing during a load and empties the text once
    // the load is over. It also accepts a null pointer.
    doc.ClearTraduction(&intact);
    EXPECT_EQ(intact.Count(), 1);
    doc.SetEnChargement(false);
    doc.ClearTraduction(&intact);
    EXPECT_EQ(intact.Count(), 0);
    doc.ClearTraduction(nullptr);
}

TEST_F(Langues, ChangeLangueReferenceToTheCurrentOneOnlyStoresTheCode)
{
    TLDVNode doc;
    Bilingue(doc);
    doc.SetModified(false);
    // False means that no texts were swapped. The mark was cleared beforehand, so this also shows
    // that asking for the current reference leaves the document unmodified.
    EXPECT_FALSE(doc.ChangeLangueReference(QStringLiteral("FRA")));
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("FRA"));
    EXPECT_FALSE(doc.Modified());
    // A language the document lacks: only the code too.
    EXPECT_FALSE(doc.ChangeLangueReference(QStringLiteral("DEU")));
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("DEU"));
}

TEST_F(Langues, ChangeLangueReferenceSwapsTheTexts)
{
    TLDVNode doc;
    Construit(doc, "Q");
    doc.OptionDoc().SetTitreDocument(QStringLiteral("Enquête"));
    Bilingue(doc);
    // Both languages need a text before the swap: the new reference's text becomes the visible
    // title or label, and the old one must remain available as a translation.
    doc.GetObjetDV(0)->Traduction().AddLangueEtMessage(kFRA, QStringLiteral("Q"));
    doc.GetObjetDV(0)->Traduction().AddLangueEtMessage(kENG, QStringLiteral("Question"));
    doc.OptionDoc().TitreTrad().AddLangueEtMessage(kFRA, QStringLiteral("Enquête"));
    doc.OptionDoc().TitreTrad().AddLangueEtMessage(kENG, QStringLiteral("Survey"));
    EXPECT_TRUE(doc.ChangeLangueReference(QStringLiteral("ENG")));
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("ENG"));
    EXPECT_EQ(doc.FichierMessages().LangueReference(), QStringLiteral("ENG"));
    // The title and the label are read through their own accessors, not through the translations:
    // the swap must reach the text the document shows.
    EXPECT_EQ(doc.OptionDoc().TitreDocument(), QStringLiteral("Survey"));
    EXPECT_EQ(doc.GetObjetDV(0)->Libelle(), QStringLiteral("Question"));
    EXPECT_FALSE(doc.Traduire());
    EXPECT_TRUE(doc.Modified());
}

TEST_F(Langues, ModifierLangueReferenceRenamesOnly)
{
    TLDVNode doc;
    Construit(doc, "Q");
    Bilingue(doc);
    doc.OptionDoc().TitreTrad().AddLangueEtMessage(kFRA, QStringLiteral("Enquête"));
    // The texts stay as they are and only their language changes: "Enquête" was filed under FRA
    // and is found under DEU, which takes the place of FRA in the list. ChangeLangueReference,
    // given an unlisted language, stores the code and leaves the list and texts.
    doc.ModifierLangueReference(QStringLiteral("DEU"));
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("DEU"));
    EXPECT_GE(doc.Langues().IndexOfLangueID(kDEU), 0);
    EXPECT_LT(doc.Langues().IndexOfLangueID(kFRA), 0);
    EXPECT_EQ(doc.OptionDoc().TitreTrad().GetChaineFrom(kDEU, false), QStringLiteral("Enquête"));
    // Without languages only the code is stored.
    TLDVNode seul;
    seul.ModifierLangueReference(QStringLiteral("ENG"));
    EXPECT_EQ(seul.LangueReference(), QStringLiteral("ENG"));
}

TEST_F(Langues, GatheringLeavesOutTheEmptyAnswerAndTheClosingElement)
{
    TLDVNode doc;
    // A choice question with two answers and the empty last one, a
    // question, the closing element.
    auto quali = CreeQuali(doc, 2);
    // Added without a text as the third and last answer. It has to come last, since the check
    // below reaches it through LastChild.
    quali->AddChild(CreeElement(doc, QStringLiteral("TDVReponse")));
    TObjetDV* question = quali.get();
    doc.AddObjetDV(std::move(quali));
    doc.AddObjetDV(CreeMot(doc, QStringLiteral("Q")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVQuali")));
    doc.Maj();
    Bilingue(doc);
    TObjetDV* reponse = question->Fils(0);
    reponse->SetInformationQuestion(QStringLiteral("Aide"));
    reponse->TradInformationQuestion().AddLangueEtMessage(kENG, QStringLiteral("Help"));

    TLObjLangue& liste = doc.GetListeLibellePrTraduc();
    // Compares addresses, not wording, so two texts that read the same stay distinct. It keeps a
    // reference to the list, and later calls to GetListeLibellePrTraduc ignore what they return:
    // the lambda works because the same list is filled again.
    auto contient = [&liste](const TObjLangue* texte) {
        for (int i = 0; i < liste.Count(); ++i)
            if (liste.GetItem(i) == texte)
                return true;
        return false;
    };
    EXPECT_TRUE(contient(&question->Traduction()));
    EXPECT_TRUE(contient(&reponse->Traduction()));
    EXPECT_FALSE(contient(&question->LastChild()->Traduction()));
    EXPECT_FALSE(contient(&doc.GetObjetDV(doc.Count() - 1)->Traduction()));
    // Gathered texts are aligned with the languages.
    EXPECT_EQ(question->Traduction().Count(), 2);
    // Gathering completes the entries, so a text that had none now holds FRA and ENG, and the
    // document counts as up to date.
    EXPECT_TRUE(doc.IsTradAjour());
    // The answer keeps its information text and its translations.
    EXPECT_EQ(reponse->InformationQuestion(), QStringLiteral("Aide"));
    EXPECT_EQ(reponse->TradInformationQuestion().GetChaineFrom(kENG, false), QStringLiteral("Help"));

    // The kind filter: without answers, no answer is gathered.
    doc.ObjLanguesARecup = TRecupObjLangue::trQuestion;
    doc.GetListeLibellePrTraduc();
    EXPECT_FALSE(contient(&reponse->Traduction()));
    EXPECT_TRUE(contient(&question->Traduction()));

    // Inserted texts: gathered unless read from a file or filtered out.
    doc.ObjLanguesARecup = TRecupObjLangue::trInsertTexte;
    auto texte = CreeElement(doc, QStringLiteral("TDVInsertTexte"), QStringLiteral("Bonjour"));
    auto* insere = static_cast<TDVInsertTexte*>(texte.get());
    // Placed before the closing element, which has to stay last to be recognised and left out.
    doc.AddBeforeEmptyODV(std::move(texte));
    doc.GetListeLibellePrTraduc();
    EXPECT_TRUE(contient(&insere->Traduction()));
    EXPECT_FALSE(contient(&question->Traduction()));
    insere->FDeFichier = true;
    doc.GetListeLibellePrTraduc();
    EXPECT_FALSE(contient(&insere->Traduction()));

    // A new language leaves the texts behind until they are gathered again.
    doc.ObjLanguesARecup = TRecupObjLangues(0x1F);
    doc.GetListeLibellePrTraduc();
    ASSERT_TRUE(doc.IsTradAjour());
    // Added to the list alone, so the texts still hold two languages against three. That gap is
    // what IsTradAjour must report.
    doc.Langues().AddLangue(kDEU);
    EXPECT_FALSE(doc.IsTradAjour());
}

TEST_F(Langues, ClearListeLibellePrTraducEmptiesTheTexts)
{
    TLDVNode doc;
    Construit(doc, "Q");
    Bilingue(doc);
    // Gathering fills the texts with FRA and ENG, which gives the clearing something to remove.
    // Both the question and the title must end with no entry at all.
    doc.GetListeLibellePrTraduc();
    ASSERT_EQ(doc.GetObjetDV(0)->Traduction().Count(), 2);
    doc.ClearListeLibellePrTraduc();
    EXPECT_EQ(doc.GetObjetDV(0)->Traduction().Count(), 0);
    EXPECT_EQ(doc.OptionDoc().TitreTrad().Count(), 0);
}

TEST_F(Langues, TranslatedHTMLFile)
{
    TLDVNode doc;
    Bilingue(doc);
    const QString fichier = dossier.filePath(QStringLiteral("quest.dvs"));
    doc.SetFichier(fichier);
    doc.SetLangueActive(QStringLiteral("ENG"));
    // The active language alone does not alter the name; Traduire must be on as well. Then the
    // language code goes between the base name and the extension: quest.dvs gives quest.HTM, then
    // quest_ENG.HTM, in the same folder.
    EXPECT_EQ(doc.GetFichierHTMLTraduit(), dossier.filePath(QStringLiteral("quest.HTM")));
    doc.SetTraduire(true);
    EXPECT_EQ(doc.GetFichierHTMLTraduit(), dossier.filePath(QStringLiteral("quest_ENG.HTM")));
}

TEST_F(Langues, BrowserMessagesTakeTheButtonCaptions)
{
    TLDVNode doc;
    Bilingue(doc);
    doc.Langues().AddLangue(kDEU);
    TOptionDoc& options = doc.OptionDoc();
    // The captions are set before GetFichierMessages because that call copies them into the
    // messages.
    options.SetCaptionNext(QStringLiteral("Suivant >"));
    options.SetCaptionPrior(QStringLiteral("< Retour"));
    options.SetCaptionCancel(QStringLiteral("Annuler"));
    options.SetCaptionRecalcul(QStringLiteral("Recalculer"));
    options.SetCaptionSend(QStringLiteral("Envoyer"));
    TLMsgLanguesJvs& messages = doc.GetFichierMessages();
    for (qint32 id : {kFRA, kENG, kDEU})
        EXPECT_GE(messages.IndexOfLangueID(id), 0);
    TMsgLangue* reference = messages.Reference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->LangueID(), kFRA);
    // Stops the test before the reads below if the list is too short to hold places 15 to 19.
    ASSERT_GE(reference->Count(), kNbMessagesNavigateur);
    const QStringList attendues = {QStringLiteral("Suivant >"), QStringLiteral("< Retour"),
                                   QStringLiteral("Annuler"), QStringLiteral("Recalculer"),
                                   QStringLiteral("Envoyer")};
    // The captions take five places in a row from 15, in the order next, prior, cancel,
    // recalculate, send: k = 3 reads place 18, "Recalculer". The order of the expected list must
    // follow those places.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(reference->Strings(15 + k), attendues[k]) << 15 + k;
}

TEST_F(Langues, BrowserMessagesLoseTrailingBlanksBeyondTheReference)
{
    TLDVNode doc;
    Bilingue(doc);
    TLMsgLanguesJvs& messages = doc.FichierMessages();
    // FichierMessages gives the list as it stands, so it can be filled by hand;
    // GetFichierMessages, called below, is what brings it into line.
    messages.Add(kFRA, QStringLiteral("un"));
    messages.Add(kFRA, QStringLiteral("deux"));
    for (const char* m : {"one", " ", "two", "", "  "})
        messages.Add(kENG, QString::fromLatin1(m));
    messages.SetLangueReference(QStringLiteral("FRA"));
    doc.GetFichierMessages();
    // Five English messages face two in French. From the end, "  " and the empty one go, leaving
    // three; "two" holds text and is passed over; " " goes, leaving two, and the trimming stops.
    // "two" thus moves from place 2 to place 1.
    TMsgLangue* anglais = messages.GetMsgLangue(messages.IndexOfLangueID(kENG));
    // Blanks go from the end, past the messages that hold text, until the
    // count matches the reference's.
    ASSERT_EQ(anglais->Count(), 2);
    EXPECT_EQ(anglais->Strings(0), QStringLiteral("one"));
    EXPECT_EQ(anglais->Strings(1), QStringLiteral("two"));
}

TEST_F(Langues, TranslatedFileNameSurvivesARebuild)
{
    TLDVNode doc;
    Bilingue(doc);
    doc.SetFichier(dossier.filePath(QStringLiteral("quest.dvs")));
    const QString accueil = dossier.filePath(QStringLiteral("accueil.htm"));
    const QString fin = dossier.filePath(QStringLiteral("fin.htm"));
    // The pages are really written to disk. Each QFile closes when its turn of the loop ends, so
    // the files are complete before the document looks at them.
    for (const QString& f : {accueil, fin}) {
        QFile page(f);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    TOptionDoc& options = doc.OptionDoc();
    options.usePageAccueil = true;
    options.SetPageAcceuil(accueil);
    options.usePageFin = true;
    options.SetPageFin(fin);

    TLMsgLanguesGen& fichiers = doc.FichiersPrTraductions();
    // A file and its translated name are paired by their place in the two lists. Only the welcome
    // page has a pair before the rebuild; the end page is new to it.
    fichiers.Add(kFRA, accueil);
    fichiers.Add(kENG, QStringLiteral("welcome.htm"));
    doc.SetModified(true);
    doc.GetFichiersPrTraductions();

    TMsgLangue* francais = fichiers.GetMsgLangue(fichiers.IndexOfLangueID(kFRA));
    TMsgLangue* anglais = fichiers.GetMsgLangue(fichiers.IndexOfLangueID(kENG));
    // The places are looked up and not taken to be 0 and 1, since the rebuild may order the files
    // as it likes. The search uses the paths the options return, not the ones passed to them.
    const int a = francais->IndexOf(options.PageAcceuil());
    const int f = francais->IndexOf(options.PageFin());
    ASSERT_GE(a, 0);
    ASSERT_GE(f, 0);
    // The English name must be found at the place its French file now has. The end page had no
    // translation, so its own name fills the place, which keeps both lists the same length and the
    // pairing valid.
    EXPECT_EQ(anglais->Strings(a), QStringLiteral("welcome.htm"));
    EXPECT_EQ(anglais->Strings(f), options.PageFin()) << "a new file keeps its own name";
    EXPECT_EQ(anglais->Count(), francais->Count());
}

} // namespace
