/*
 * Exercises mail parameters, notes and folder settings: their completeness rules, their streams
 * and their translations. Recharge carries the full round trips, while the tests of damaged or
 * short input build a frame by hand around a block and load that. The completeness cases start
 * from the valid set made by Complets and alter it. Where languages matter, the parameters hang on
 * an element of a fake document, and the document's translation flag and active language, changed
 * between checks, decide which text the getters return.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "blocsobjetdv.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "base/tlobjlangue.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvinfopath.h"
#include "survey/model/tfichenote.h"
#include "survey/model/tparametremessagesmtp.h"

#include <gtest/gtest.h>

namespace {

// Saves one object and loads the other from the same stream. The rewind is needed because writing
// leaves the position at the end, and the last check catches a reader that leaves bytes behind.
template <class T> void Recharge(T& source, T& cible)
{
    TMemoryStream flux;
    source.SaveToStream(flux);
    flux.SetPosition(0);
    cible.LoadFromStream(flux);
    EXPECT_TRUE(flux.AtEnd());
}

// Makes the smallest set used as valid: server, sender question, message file, recipient question
// and subject. A case can then break a single part and know that the result comes from it.
std::unique_ptr<TParametreMessageSMTP> Complets()
{
    auto p = New<TParametreMessageSMTP>();
    p->ServeurSMTP = QStringLiteral("smtp.exemple");
    p->AdresseExpediteurQuest = 3;
    p->ARMessFile = QStringLiteral("message.htm");
    p->ARMailQuest = 2;
    p->SetSujet(QStringLiteral("Merci"));
    return p;
}

} // namespace

TEST(TParametreMessageSMTP, NewParametersHaveNoQuestions)
{
    auto p = New<TParametreMessageSMTP>();
    EXPECT_EQ(p->ARMailQuest, -1);
    EXPECT_EQ(p->AdresseExpediteurQuest, -1);
    EXPECT_FALSE(p->IsARMessageHTML);
    EXPECT_FALSE(p->VerifProprietes());
}

TEST(TParametreMessageSMTP, VerifProprietesNeedsEveryPart)
{
    EXPECT_TRUE(Complets()->VerifProprietes());

    struct Cas {
        const char* nom;
        void (*change)(TParametreMessageSMTP&);
        bool attendu;
    };
    // A part may come from several sources. A question number of 0 counts as absent, but a typed
    // sender address replaces the sender question, a message text replaces the file, and a
    // recipient line or the further address replaces the recipient question. Subject and server
    // have no substitute here.
    const Cas cas[] = {
        {"blank subject", [](TParametreMessageSMTP& p) { p.SetSujet(QStringLiteral("  ")); }, false},
        {"no server", [](TParametreMessageSMTP& p) { p.ServeurSMTP.clear(); }, false},
        {"no sender", [](TParametreMessageSMTP& p) { p.AdresseExpediteurQuest = 0; }, false},
        {"sender address", [](TParametreMessageSMTP& p) {
             p.AdresseExpediteurQuest = 0;
             p.AdresseExpediteur = QStringLiteral("a@b.c");
         }, true},
        {"no message", [](TParametreMessageSMTP& p) { p.ARMessFile.clear(); }, false},
        {"message text", [](TParametreMessageSMTP& p) {
             p.ARMessFile.clear();
             p.SetARMessage(QStringLiteral("Bonjour"));
         }, true},
        {"no recipient", [](TParametreMessageSMTP& p) { p.ARMailQuest = 0; }, false},
        {"recipient line", [](TParametreMessageSMTP& p) {
             p.ARMailQuest = 0;
             p.Destinataires.Add(QStringLiteral("x@y.z"));
         }, true},
        {"further address", [](TParametreMessageSMTP& p) {
             p.ARMailQuest = 0;
             p.ARMailMPS = QStringLiteral("x@y.z");
         }, true},
    };
    for (const Cas& c : cas) {
        // A new set for each case keeps one change from leaking into the next.
        auto p = Complets();
        c.change(*p);
        EXPECT_EQ(p->VerifProprietes(), c.attendu) << c.nom;
    }
}

TEST(TParametreMessageSMTP, ReloadsReferenceTextsAndTranslationsWhateverTheActiveLanguage)
{
    RegisterSurveyModelClasses();
    TFauxDocumentDV doc;
    doc.FTraduire = true;
    auto element = CreateObjetDV<TObjetDV>(&doc);
    // The element ties the parameters to doc; without that link the translations below could not
    // follow the active language.
    TParametreMessageSMTP source(element.get());
    source.Init();
    source.ServeurSMTP = QStringLiteral("  smtp.exemple ");
    source.Destinataires.Add(QStringLiteral("a@b.c"));
    source.Destinataires.Add(QStringLiteral("d@e.f"));
    source.FichiersJoint.Add(QStringLiteral("joint.pdf"));
    source.SetARMessage(QStringLiteral("Merci de votre réponse"));
    source.SetSujet(QStringLiteral("Enquête"));
    source.ARMessageTrad().AddLangueEtMessage(LcidFrancais, QStringLiteral("Merci de votre réponse"));
    source.ARMessageTrad().AddLangueEtMessage(LcidAnglais, QStringLiteral("Thank you"));
    source.SujetTrad().AddLangueEtMessage(LcidFrancais, QStringLiteral("Enquête"));
    source.SujetTrad().AddLangueEtMessage(LcidAnglais, QStringLiteral("Survey"));
    source.IsARMessageHTML = true;
    source.AdresseExpediteurQuest = 4;
    source.ARMailQuest = 5;

    // English stays active through the save and the load, so the round trip runs while the getters
    // return translations and not the reference texts.
    doc.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(source.Sujet(), QStringLiteral("Survey"));
    EXPECT_EQ(source.ARMessage(), QStringLiteral("Thank you"));

    TParametreMessageSMTP lu(element.get());
    lu.Init();
    Recharge(source, lu);
    EXPECT_EQ(lu.ServeurSMTP, QStringLiteral("smtp.exemple")); // stored trimmed
    EXPECT_EQ(lu.Destinataires.Count(), 2);
    EXPECT_EQ(lu.Destinataires[1], QStringLiteral("d@e.f"));
    EXPECT_EQ(lu.FichiersJoint.Count(), 1);
    EXPECT_TRUE(lu.IsARMessageHTML);
    EXPECT_EQ(lu.AdresseExpediteurQuest, 4);
    EXPECT_EQ(lu.ARMailQuest, 5);
    EXPECT_EQ(lu.Sujet(), QStringLiteral("Survey"));
    // Asks for the English entry itself, without going through the active language, to show that
    // the translations travelled in the stream.
    EXPECT_EQ(lu.ARMessageTrad().GetChaineFrom(LcidAnglais, false), QStringLiteral("Thank you"));
    doc.FLangueActive = QStringLiteral("FRA");
    EXPECT_EQ(lu.Sujet(), QStringLiteral("Enquête"));
    EXPECT_EQ(lu.ARMessage(), QStringLiteral("Merci de votre réponse"));

    // Copying takes the texts as read, here in English.
    doc.FLangueActive = QStringLiteral("ENG");
    auto copie = New<TParametreMessageSMTP>();
    copie->Assign(lu);
    EXPECT_EQ(copie->Sujet(), QStringLiteral("Survey"));

    // Both texts take their English version as the new reference. Translation is then turned off,
    // so the getters show the stored text and not a translated one.
    lu.ChangeLangueReference(LcidAnglais);
    doc.FTraduire = false;
    EXPECT_EQ(lu.Sujet(), QStringLiteral("Survey"));
    EXPECT_EQ(lu.ARMessage(), QStringLiteral("Thank you"));
}

TEST(TParametreMessageSMTP, ShortBlockKeepsDefaults)
{
    TMemoryStream bloc;
    // The block ends after the server name. Reading has to stop at its end and leave the remaining
    // fields at their initial values, here -1 for both question numbers.
    StreamWriteAnsiStr(bloc, QStringLiteral("smtp"));
    TMemoryStream flux;
    WriteObjectFrame(flux, 0, bloc);
    flux.SetPosition(0);
    auto p = New<TParametreMessageSMTP>();
    p->LoadFromStream(flux);
    EXPECT_EQ(p->ServeurSMTP, QStringLiteral("smtp"));
    EXPECT_EQ(p->ARMailQuest, -1);
    EXPECT_EQ(p->AdresseExpediteurQuest, -1);
}

TEST(TFicheNote, ThreeLinesRoundTrip)
{
    auto note = New<TFicheNote>();
    note->LeTexte.Add(QStringLiteral("un"));
    // The empty middle line must come back as a line of its own, otherwise the third would move
    // up.
    note->LeTexte.Add(QString());
    note->LeTexte.Add(QStringLiteral("trois é"));
    // The fraction .25 is exact in binary, so the date can be compared without a tolerance.
    note->DateCreation = 45000.25;
    note->Automatique = true;
    auto lue = New<TFicheNote>();
    Recharge(*note, *lue);
    EXPECT_EQ(lue->LeTexte.ToQStringList(),
              (QStringList{QStringLiteral("un"), QString(), QStringLiteral("trois é")}));
    EXPECT_EQ(lue->DateCreation, 45000.25);
    EXPECT_TRUE(lue->Automatique);
}

TEST(TFicheNote, EmptyBlockKeepsCreationDate)
{
    auto note = New<TFicheNote>();
    // A new note already carries a date. It is saved before the load because an empty block must
    // neither reset nor replace it.
    const double date = note->DateCreation;
    EXPECT_GT(date, 40000.0);
    TMemoryStream flux;
    WriteObjectFrame(flux, 0, TMemoryStream());
    flux.SetPosition(0);
    note->LoadFromStream(flux);
    EXPECT_EQ(note->DateCreation, date);
    EXPECT_EQ(note->LeTexte.Count(), 0);
}

TEST(TFicheNote, CountBeyondTheBlockReadsTheLinesPresent)
{
    TMemoryStream bloc;
    // The announced count is a million but the block holds one line. Loading stops at the end of
    // the block, without padding the list with empty lines up to the count.
    StreamWriteInt32(bloc, 1000000);
    StreamWriteAnsiStr(bloc, QStringLiteral("seule"));
    TMemoryStream flux;
    WriteObjectFrame(flux, 0, bloc);
    flux.SetPosition(0);
    auto note = New<TFicheNote>();
    note->LoadFromStream(flux);
    EXPECT_EQ(note->LeTexte.ToQStringList(), QStringList{QStringLiteral("seule")});
}

TEST(TDVInfoPath, InitializedByEitherFolder)
{
    TDVInfoPath chemins;
    EXPECT_FALSE(chemins.IsInitialized());
    chemins.PathModelCaseCustom = QStringLiteral("c:\\modeles\\");
    EXPECT_TRUE(chemins.IsInitialized());
    TDVInfoPath copie;
    copie.Assign(&chemins);
    // Assigning from null leaves the copy as it was; Clear is what empties it.
    copie.Assign(nullptr);
    EXPECT_EQ(copie.PathModelCaseCustom, chemins.PathModelCaseCustom);
    copie.Clear();
    EXPECT_FALSE(copie.IsInitialized());
}

TEST(TParametreMessageSMTP, TranslationsJoinTheListOnlyWithADocument)
{
    RegisterSurveyModelClasses();
    TFauxDocumentDV doc;
    auto element = CreateObjetDV<TObjetDV>(&doc);
    TParametreMessageSMTP p(element.get());
    p.Init();
    p.SetSujet(QStringLiteral("Enquête"));
    p.SetARMessage(QStringLiteral(" "));
    TLObjLangue liste;
    p.SetListeObjLangue(liste);
    // A blank acknowledgement text has nothing to translate.
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.GetItem(0), &p.SujetTrad());
    EXPECT_EQ(doc.FAlignements, QStringList{QStringLiteral("Enquête")});

    p.SetARMessage(QStringLiteral("Merci"));
    // The list is not emptied in between: the subject is added a second time and the message once,
    // so 1 + 2 gives 3. A caller who wants no duplicates has to start from an empty list.
    p.SetListeObjLangue(liste);
    EXPECT_EQ(liste.Count(), 3);

    // Created without an element, these parameters have no document to align translations with, so
    // the list stays empty.
    auto seul = New<TParametreMessageSMTP>();
    TLObjLangue vide;
    seul->SetListeObjLangue(vide);
    EXPECT_EQ(vide.Count(), 0);
}
