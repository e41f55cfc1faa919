// What the document and a table start read of the real question classes:
// a reloaded document paired with its classic questionnaire widens a text
// over the linked texts that follow it and names a block's data file; a
// table knows it holds cursor or scroll-bar questions.
#include "platform/scripteddialogs.h"
#include "platform/tmemorystream.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Survey documents are built in memory, saved to a stream and read back beside a classic
// questionnaire written to disk, to see what the elements take from that companion. The fixture
// registers the question classes before each test body and gives it a temporary folder of its own,
// where the questionnaire and the document's path share the base name "quest". The last test needs
// no stream: it builds small tables directly and asks the opening element about the questions
// placed after it.
class ElementsDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
    }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }

    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

} // namespace

TEST_F(ElementsDocument, AReloadedTextTakesTheWidthOfTheLinkedTextsOfTheClassicFile)
{
    TLDVNode source;
    source.AddObjetDV(CreateObjetDV<TDVTexte>(&source, QStringLiteral("Adresse")));
    source.Maj();
    TMemoryStream flux;
    ASSERT_TRUE(source.SaveToStream(flux));

    const QString quest = Chemin(QStringLiteral("quest"));
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
    // The {LINK} titles mark texts that continue the one before. They stand in the classic file
    // only, as the document holds the single text "Adresse".
    questions.push_back(TexteEssai(QStringLiteral("{LINK}"), 5));
    questions.push_back(TexteEssai(QStringLiteral("{LINK}"), 20));
    EcrireQuestionnaire(quest + QStringLiteral(".p"), std::move(questions));

    // The questionnaire is read back from disk and stays owned here, since the load below receives
    // only a bare pointer to it.
    auto param = LireQuestionnaire(quest + QStringLiteral(".p"));
    TLDVNode relu;
    relu.SetFichier(quest + QStringLiteral(".dvs"));
    // Saving left the stream at its end, so it is rewound before the same bytes are read.
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, param.get()));
    auto* lu = dynamic_cast<TDVTexte*>(relu.GetObjetDV(0));
    ASSERT_NE(lu, nullptr);
    // The three classic widths add up on one line: 10 + 5 + 20 = 35 characters.
    EXPECT_EQ(lu->NbLignes(), 1);
    EXPECT_EQ(lu->NbCaracteres(), 10 + 5 + 20);
}

TEST_F(ElementsDocument, AReloadedBlockNamesTheDataFileOfItsCompanion)
{
    TLDVNode source;
    source.AddObjetDV(CreateObjetDV<TDVSousQuestionnaireV2>(&source, QStringLiteral("Enfants")));
    source.AddObjetDV(CreateObjetDV<TDVTexte>(&source, QStringLiteral("Prénom")));
    source.AddObjetDV(CreateObjetDV<TDVFinSousQuestionnaireV2>(&source));
    source.Maj();
    TMemoryStream flux;
    ASSERT_TRUE(source.SaveToStream(flux));

    const QString quest = Chemin(QStringLiteral("quest"));
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    // The companion holds one ordinary text and nothing titled "Enfants", so the block's file name
    // cannot come from a matching title.
    questions.push_back(TexteEssai(QStringLiteral("Nom"), 10));
    EcrireQuestionnaire(quest + QStringLiteral(".p"), std::move(questions));
    auto param = LireQuestionnaire(quest + QStringLiteral(".p"));
    TLDVNode relu;
    relu.SetFichier(quest + QStringLiteral(".dvs"));
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, param.get()));
    auto* lu = dynamic_cast<TDVSousQuestionnaireV2*>(relu.GetObjetDV(0));
    ASSERT_NE(lu, nullptr);
    // Only the file name is compared, because the temporary folder changes from run to run. It
    // starts with the base name "quest" of the document's path.
    EXPECT_EQ(QFileInfo(lu->FichierDonneesSsousQuestionnaire()).fileName(), QStringLiteral("quest_1.g01"));

    // Read alone, the block names no data file.
    TLDVNode seul;
    // The same bytes are read again, this time with neither a path set on the document nor a
    // questionnaire passed to the load.
    flux.SetPosition(0);
    ASSERT_TRUE(seul.LoadFromStream(flux, nullptr));
    lu = dynamic_cast<TDVSousQuestionnaireV2*>(seul.GetObjetDV(0));
    ASSERT_NE(lu, nullptr);
    EXPECT_TRUE(lu->FichierDonneesSsousQuestionnaire().isEmpty());
}

TEST_F(ElementsDocument, ATableKnowsItsCursorAndScrollBarQuestions)
{
    struct Cas
    {
        // Name of the case, shown by the trace when a check fails.
        const char* nom;
        // Adds a numeric question after the choice question; when false, barre is not used.
        bool quanti;
        TTypePresQuali presentation; // of the first choice question
        bool barre;                  // of the numeric question
        bool curseur;
        bool defilement;
    };
    // The last row mixes both kinds: a choice question shown as a cursor, then a numeric one with
    // a scroll bar. The table must then report the scroll bar and not the cursor.
    const Cas cas[] = {
        {"choices as a list", false, TTypePresQuali::tqListe, false, false, false},
        {"choices as a cursor", false, TTypePresQuali::tqCurseur, false, true, false},
        {"choices as a cursor without image", false, TTypePresQuali::tqCurseurSansImage, false, true, false},
        {"a plain numeric question", true, TTypePresQuali::tqListe, false, false, false},
        {"a numeric question with a scroll bar", true, TTypePresQuali::tqCurseur, true, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode doc;
        auto debut = CreateObjetDV<TDVDebTableau>(&doc, QStringLiteral("Grille"));
        // Taken before the move, which leaves debut null. The document owns the element from then
        // on, so this pointer is good only while doc lives.
        TDVDebTableau* tableau = debut.get();
        doc.AddObjetDV(std::move(debut));
        auto quali = CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Note"));
        quali->SetPresentation(c.presentation);
        doc.AddObjetDV(std::move(quali));
        if (c.quanti) {
            auto quanti = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Combien"));
            quanti->SetUseBarreDefilement(c.barre);
            doc.AddObjetDV(std::move(quanti));
        }
        doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
        // Called once the closing element is in place, so the table is complete when its two flags
        // are read.
        doc.Maj();
        EXPECT_EQ(tableau->IsUseCurseurHTML(), c.curseur);
        EXPECT_EQ(tableau->IsUseBarreDefilementHTML(), c.defilement);
    }
}
