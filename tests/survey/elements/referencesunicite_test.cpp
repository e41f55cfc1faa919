// Question references, uniqueness checks and analytics parameters: their
// blocks, how their references follow the document, and their page output.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvgoogleanalytics.h"
#include "survey/elements/tdvobjethtml.h"
#include "survey/elements/tdvreferencequest.h"
#include "survey/elements/tdvunicite.h"
#include "survey/model/classificationobjetsdv.h"

namespace {

// Checks elements that point at other questions of the document, at three levels: the bytes of
// their own block, the links themselves when the document is edited or reloaded, and the lines
// they write in a page. Block tests work on loose elements made by CreeElementPage, while link
// tests insert them in the document, since its edits are what must reach them. A link is held as
// an object in memory and saved as an index, so both forms are checked after a deletion. The
// fixture registers the element classes before each test, which creating them by name relies on.
class ReferencesUnicite : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// A saved document read back into a new one.
void Recharge(TLDVNode& source, TLDVNode& cible)
{
    TMemoryStream flux;
    source.SaveToStream(flux);
    // Rewound so that loading starts at the first byte written.
    flux.SetPosition(0);
    cible.LoadFromStream(flux, nullptr);
}

} // namespace

TEST_F(ReferencesUnicite, NewBlocksAndBack)
{
    TLDVNode doc;
    // Eight questions, so that index 7 used below exists. The three elements tested are held by
    // this function and not inserted in the document.
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q");
    auto reference = CreeElementPage(doc, QStringLiteral("TDVReferenceQuest"));
    auto unicite = CreeElementPage(doc, QStringLiteral("TDVUnicite"));
    auto* u = dynamic_cast<TDVUnicite*>(unicite.get());
    u->Questions().Add()->Question = doc.GetObjetDV(3);
    u->Questions().Add()->Question = doc.GetObjetDV(7);
    auto analytics = CreeElementPage(doc, QStringLiteral("TDVGoogleAnalytics"));
    dynamic_cast<TDVGoogleAnalytics*>(analytics.get())->ParamGoogleAnalytics().UACode =
        QStringLiteral("UA-1");
    struct Cas
    {
        TObjetDV* element;
        QByteArray attendu;
    };
    const Cas cas[] = {
        {reference.get(), Hex("08000000 FFFFFFFF FFFFFFFF")},
        {unicite.get(),
         Hex("00000000 1C000000 02000000 00000000 04000000 03000000 00000000 04000000 07000000 00")},
        {analytics.get(), Hex("00000000 10000000 08000000 550041002D003100 00000000")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.element->ClassName().toStdString());
        // Both directions are checked against the same bytes: the element set up above must write
        // them, and a fresh element of the same class that reads them must write them again. A
        // reader and a writer that were wrong in the same way would still fail the first
        // comparison.
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*c.element)));
        auto relu = CreeElementPage(doc, c.element->ClassName());
        Relit(*relu, AvecBlocPropre(*relu, c.attendu));
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*relu)));
    }
}

TEST_F(ReferencesUnicite, OlderAndDamagedBlocks)
{
    TLDVNode doc;
    // Analytics texts written without their frame.
    auto analytics = CreeElementPage(doc, QStringLiteral("TDVGoogleAnalytics"));
    Relit(*analytics, AvecBlocPropre(*analytics, Hex("08000000 550041002D003100 02000000 7800")));
    auto& p = dynamic_cast<TDVGoogleAnalytics*>(analytics.get())->ParamGoogleAnalytics();
    EXPECT_EQ(p.UACode, QStringLiteral("UA-1"));
    EXPECT_EQ(p.CustomCodeJS, QStringLiteral("x"));

    auto reference = CreeElementPage(doc, QStringLiteral("TDVReferenceQuest"));
    // A damaged block must end in an exception. The same element is then read again with a good
    // block, so a failed read must not leave it unusable.
    EXPECT_ANY_THROW(Relit(*reference, AvecBlocPropre(*reference, Hex("FFFFFF7F 00"))));
    // An empty block reads nothing; a block holding one integer reads it.
    Relit(*reference, AvecBlocPropre(*reference, Hex("04000000 05000000")));
    // The value missing from the short block keeps its default of -1, and writing gives the full
    // two-value block again.
    EXPECT_TRUE(BytesEqual(Hex("08000000 05000000 FFFFFFFF"), BlocPropre(*reference)));

    auto unicite = CreeElementPage(doc, QStringLiteral("TDVUnicite"));
    EXPECT_ANY_THROW(Relit(*unicite, AvecBlocPropre(*unicite, Hex("00000000 08000000 FFFFFF7F 00000000"))));
    // Without its alignment byte the element keeps the default.
    Relit(*unicite, AvecBlocPropre(*unicite, Hex("00000000 04000000 00000000")));
    EXPECT_EQ(dynamic_cast<TDVUnicite*>(unicite.get())->PosTxt, TPosTxt::tsLeft);
}

TEST_F(ReferencesUnicite, ReferenceFollowsItsQuestion)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q Q Q Q Q");
    // Twelve questions take indexes 0 to 11, so the one at index 11 is Q12; the reference goes in
    // right after it, at index 12.
    doc.GetObjetDV(11)->LeTexte(QStringLiteral("Age"));
    doc.Insert(12, CreeElementPage(doc, QStringLiteral("TDVReferenceQuest")), 0);
    auto* reference = ElementA<TDVReferenceQuest>(doc, 12);
    reference->SetQuestReferencerObj(doc.GetObjetDV(11));
    // The label is checked after this refresh, which follows the change of target.
    doc.Maj();
    EXPECT_EQ(reference->FFieldName, QStringLiteral("Question à référencer : Q12 - Age"));
    EXPECT_EQ(reference->Libelle(), QStringLiteral("Age"));
    // The reference answers with the number of the question it points at.
    EXPECT_EQ(reference->NoVulQuestion(), 12);

    // Saved with the question's index, loaded back onto it.
    TLDVNode relu;
    Recharge(doc, relu);
    auto* r = ElementA<TDVReferenceQuest>(relu, 12);
    ASSERT_NE(r, nullptr);
    // The target must be the question of the reloaded document, not the one of the document that
    // was saved.
    EXPECT_EQ(r->QuestReferencerObj(), relu.GetObjetDV(11));

    // The question goes but the reference stays in the document, so the pointer to it is still
    // good. Its link is emptied, its index becomes -1 and its label falls back to number 0 with no
    // text.
    doc.Delete(11);
    EXPECT_EQ(reference->QuestReferencerObj(), nullptr);
    EXPECT_EQ(reference->FFieldName, QStringLiteral("Question à référencer : Q0 - "));
    EXPECT_EQ(reference->IdxQuestReferencer(), -1);
}

TEST_F(ReferencesUnicite, ReferenceWritesItsElementAndTheWalkGoesOn)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVQuali", "TDVObjetHTML", "TDVReferenceQuest", "TDVReferenceQuest"});
    ElementA<TDVObjetHTML>(doc, 1)->TexteObjetHTML().Add(QStringLiteral("<P>x</P>"));
    auto* reference = ElementA<TDVReferenceQuest>(doc, 2);
    reference->SetQuestReferencerObj(doc.GetObjetDV(1));
    auto pages = PagesBlocs();
    // The reference at index 2 writes the lines of the element at index 1, yet the value returned
    // is its own index, 2. Returning 1 would send the walk back to an element already passed.
    EXPECT_EQ(GenereBloc(*reference, *pages), 2);
    EXPECT_EQ(LignesBlocs(pages->GetItem(0)->CorpsHTML), QStringLiteral("<P>x</P>"));

    // Only a reference to a choice question counts as one.
    EXPECT_EQ(GetQualiOuReference(reference), nullptr);
    auto* autre = ElementA<TDVReferenceQuest>(doc, 3);
    autre->SetQuestReferencerObj(doc.GetObjetDV(0));
    // What comes back is the choice question itself, not the reference that led to it.
    EXPECT_EQ(GetQualiOuReference(autre), doc.GetObjetDV(0));
}

TEST_F(ReferencesUnicite, UniquenessInformationAndMessage)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q");
    doc.Insert(7, CreeElementPage(doc, QStringLiteral("TDVUnicite"), QStringLiteral("Déjà saisi")), 0);
    auto* u = ElementA<TDVUnicite>(doc, 7);
    u->Questions().Add()->Question = doc.GetObjetDV(2);
    // An item without question between two filled ones: the text must skip it without leaving a
    // stray comma. Indexes 2 and 6 give "Q3, Q7".
    u->Questions().Add();
    u->Questions().Add()->Question = doc.GetObjetDV(6);
    EXPECT_EQ(u->Questions().Information(), QStringLiteral("Q3, Q7"));
    u->setFieldInfo();
    EXPECT_EQ(u->FieldInfo, QStringLiteral("Contrôle d'unicité : Q3, Q7"));

    struct Cas
    {
        TTypeModUtilisation mode;
        bool cache;
    };
    // The block is written in both modes, but hidden in deployment and visible in the web preview.
    for (const Cas& c :
         {Cas{TTypeModUtilisation::tmuDeploiement, true}, Cas{TTypeModUtilisation::tmuApercuWeb, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        doc.OptionDoc().ModDravenhol = c.mode;
        auto pages = PagesBlocs();
        GenereBloc(*u, *pages);
        const TStringList& corps = pages->GetItem(0)->CorpsHTML;
        EXPECT_EQ(corps[0].contains(QStringLiteral("display:none")), c.cache) << corps[0];
        // The accented message is accepted either as HTML entities or as plain characters.
        EXPECT_TRUE(LignesBlocs(corps).contains(QStringLiteral("D&eacute;j&agrave; saisi")) ||
                    LignesBlocs(corps).contains(QStringLiteral("Déjà saisi")));
        EXPECT_EQ(corps[corps.Count() - 1], QStringLiteral("</DIV>"));
    }

    // A deleted question leaves its item without question.
    doc.Delete(2);
    // Deleting index 2 moves the question at index 6 to index 5, so Q7 becomes Q6. The first item
    // remains in the list, and its index reads -1.
    EXPECT_EQ(u->Questions().Information(), QStringLiteral("Q6"));
    EXPECT_EQ(u->Questions().Items(0)->QuestionIdxLu(), -1);
}
