/*
 * Exercises the rules that show, hide or require an element according to the answer given to
 * another. A list holds the source element and each of its rules holds an action, the expected
 * answers and a destination; a profile list groups several such lists. The fixture builds one
 * small survey, and the tests then check the condition formulas, editor texts, merging, index
 * tracking, stored records and searches. Rules refer to elements by position in the document, so
 * they have to be told of insertions and deletions.
 */
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/model/octets.h"
#include "survey/model/tinfoobjetdv.h"

namespace {

// Eight questions, where Q5 brings two answers that also take a place in the document. From zero,
// Q5 is at 4, its answers at 5 and 6, Q7 at 8 and Q8 at 9. Tests use both question numbers and
// positions, so adding an element here shifts the expected values.
class ReglesControle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEssai.Ajoute<TDVTexte>();
        FEssai.Ajoute<TDVTexte>();
        FQ3 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Age du conjoint"));
        FEssai.Ajoute<TDVTexte>();
        FQ5 = FEssai.AjouteQuali(QStringLiteral("Couleur préférée"),
                                 {QStringLiteral("Bleu"), QStringLiteral("Rouge")});
        FEssai.Ajoute<TDVTexte>();
        FQ7 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Age"));
        FQ8 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Nom"));
        FEssai.Termine();
        // The formulas and searches below are written with fixed question numbers, so the fixture
        // stops at once if the numbering differs.
        ASSERT_EQ(FQ8->NoVulQuestion(), 8);
    }

    // A rule of a list whose source is `source`.
    TCtrlQuestRep_Item* Regle(TLCtrlQuestRep& liste, TObjetDV* source, TTypeAffichage action,
                              const QString& valeur)
    {
        // The source belongs to the list, not to the rule: calling this with another source on the
        // same list would change it for the rules already there.
        liste.SetObjetDVSrce(source);
        TCtrlQuestRep_Item* regle = liste.Add();
        regle->Action = action;
        regle->SrceReponses.Add(valeur);
        return regle;
    }

    DocumentEssai FEssai;
    // Bound to a member of FEssai, so it must stay declared after it: members are initialised in
    // declaration order.
    TLDVNode& FDocument = FEssai.FDocument;
    TObjetDV* FQ3 = nullptr;
    TObjetDV* FQ5 = nullptr;
    TObjetDV* FQ7 = nullptr;
    TObjetDV* FQ8 = nullptr;
};

} // namespace

TEST_F(ReglesControle, ConditionFormulas)
{
    struct Cas
    {
        const char* nom;
        bool quali;
        TTypeAffichage action;
        bool nonRepondu;
        TTypeOperateur operateur;
        bool valeurQuestion;
        const char* valeur;
        const char* formule;
        const char* test;
    };
    // For a choice the formula names the answer, Q5R2; hiding wraps it in @NON and the unanswered
    // case replaces it with @NR(Q5). The test text ignores both and stays Q5M2. For a number the
    // value is quoted, unless it is a question number: "3" then becomes Q3 without quotes.
    const Cas cas[] = {
        {"choice shown", true, TTypeAffichage::taAfficher, false, TTypeOperateur::toEgal, false, "2", "Q5R2",
         "Q5M2"},
        {"choice hidden", true, TTypeAffichage::taCacher, false, TTypeOperateur::toEgal, false, "2",
         "@NON(Q5R2)", "Q5M2"},
        {"not answered", true, TTypeAffichage::taAfficher, true, TTypeOperateur::toEgal, false, "2",
         "@NR(Q5)", "Q5M2"},
        {"value", false, TTypeAffichage::taAfficher, false, TTypeOperateur::toSuperieurEgal, false, "18",
         "Q7>=\"18\"", "Q7>=\"18\""},
        {"question value", false, TTypeAffichage::taObligatoire, false, TTypeOperateur::toSuperieurEgal, true,
         "3", "Q7>=Q3", "Q7>=Q3"},
        {"different", false, TTypeAffichage::taAfficher, false, TTypeOperateur::toDifferent, false, "",
         "Q7<>\"\"", "Q7<>\"\""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto liste = New<TLCtrlQuestRep>(&FDocument);
        TCtrlQuestRep_Item* regle = Regle(*liste, c.quali ? FQ5 : FQ7, c.action, QString::fromUtf8(c.valeur));
        regle->NonRepondu = c.nonRepondu;
        regle->Operateur = c.operateur;
        regle->IsValeurQuestion = c.valeurQuestion;
        EXPECT_EQ(regle->TextCond(), QString::fromUtf8(c.formule));
        EXPECT_EQ(regle->TextAffCondTest(), QString::fromUtf8(c.test));
    }
    auto liste = New<TLCtrlQuestRep>(&FDocument);
    TCtrlQuestRep_Item* sansAction = Regle(*liste, FQ5, TTypeAffichage::taNone, QStringLiteral("2"));
    // Without an action there is no condition to apply, but the raw text still describes the
    // source and answer.
    EXPECT_EQ(sansAction->TextCond(), QString());
    EXPECT_EQ(sansAction->TextCondRaw(), QStringLiteral("Q5R2"));
    // A rule outside a list has no source, so even its raw text is empty.
    TCtrlQuestRep_Item horsListe;
    EXPECT_EQ(horsListe.TextCondRaw(), QString());
}

TEST_F(ReglesControle, EditorTexts)
{
    auto liste = New<TLCtrlQuestRep>(&FDocument);
    TCtrlQuestRep_Item* regle = Regle(*liste, FQ5, TTypeAffichage::taCacher, QStringLiteral("2"));
    regle->SetObjetDVDest(FQ8);
    // The source label is cut after ten characters, "Couleur pr", and the answer number is
    // followed by its label.
    EXPECT_EQ(regle->TextConditionForInterface(), QStringLiteral("Q5 - Couleur pr...=R2 - Rouge"));
    EXPECT_EQ(regle->TextActionForInterface(), QStringLiteral("Cacher Q8 - Nom"));
    // A destination that is no question shows its label only.
    regle->SetObjetDVDest(FQ5->Fils(1));
    EXPECT_EQ(regle->TextActionForInterface(), QStringLiteral("Cacher Rouge"));
    // Q5 has only two answers, so for 9 the number is shown without a label.
    regle->SrceReponses.Put(0, QStringLiteral("9"));
    EXPECT_EQ(regle->TextConditionForInterface(), QStringLiteral("Q5 - Couleur pr...=R9"));
    // The unanswered state takes the place of the answer, although "9" is still stored in the
    // rule.
    regle->NonRepondu = true;
    EXPECT_EQ(regle->TextConditionForInterface(), QStringLiteral("Q5 - Couleur pr... Non Répondu"));
    // The callback receives the finished text by reference and has the last word on it.
    regle->OnTextConditionForInterface = [](TCtrlQuestRep_Item&, QString& texte) {
        texte = QStringLiteral("x");
    };
    EXPECT_EQ(regle->TextConditionForInterface(), QStringLiteral("x"));
}

TEST_F(ReglesControle, AddingAListToItselfAddsNothing)
{
    auto liste = New<TLCtrlQuestRep>(&FDocument);
    Regle(*liste, FQ5, TTypeAffichage::taAfficher, QStringLiteral("1"))->SetObjetDVDest(FQ7);
    Regle(*liste, FQ5, TTypeAffichage::taCacher, QStringLiteral("2"))->SetObjetDVDest(FQ8);
    // Both rules equal ones already present, so nothing is added and the result is false.
    EXPECT_FALSE(liste->AddTLCtrlQuestRep(*liste));
    EXPECT_EQ(liste->Count(), 2);

    auto autre = New<TLCtrlQuestRep>(&FDocument);
    autre->Add()->Assign(*liste->Items(0));
    TCtrlQuestRep_Item* nouvelle = autre->Add();
    nouvelle->Assign(*liste->Items(1));
    nouvelle->SrceReponses.Put(0, QStringLiteral("3"));
    // The first copied rule equals an existing one and is skipped; the second differs by its
    // answer "3" and is added. The count goes from 2 to 3, not to 4.
    EXPECT_TRUE(liste->AddTLCtrlQuestRep(*autre));
    EXPECT_EQ(liste->Count(), 3);
    EXPECT_EQ(liste->Items(2)->GetObjetDVDest(), FQ8);

    const auto& trouvees = liste->GetListCtrlWithSrceIndex(2);
    ASSERT_EQ(trouvees.size(), 1);
    EXPECT_EQ(trouvees.first(), liste->Items(1));
    // Searches by text where the call above used a number. Only the merged rule expects "3", so
    // one rule is removed.
    liste->DeleteList(liste->GetListCtrlWithSrceIndex(QStringLiteral("3")));
    EXPECT_EQ(liste->Count(), 2);
}

TEST_F(ReglesControle, ReferencesFollowDeletionsAndInsertions)
{
    auto liste = New<TLCtrlQuestRep>(&FDocument);
    TCtrlQuestRep_Item* regle = Regle(*liste, FQ5, TTypeAffichage::taAfficher, QStringLiteral("1"));
    regle->SetObjetDVDest(FQ8);
    ASSERT_EQ(regle->AbsoluteIndexDvDest(), 9);

    // An element inserted before the destination: the walk renumbers, the
    // rule's index follows its element.
    ASSERT_TRUE(FDocument.Insert(8, CreateObjetDV<TDVTexte>(&FDocument), 0));
    TInfoObjetDV insertion(&FDocument);
    // The rule does not watch the document by itself: the notice passed to Actualise is what
    // refreshes its index.
    insertion.SetTypeModifOriginal(TTMajQuestionnaire::ttmInsert);
    liste->Actualise(insertion);
    EXPECT_EQ(regle->AbsoluteIndexDvDest(), 10);
    // The source lies before the insertion point 8, so its position does not move.
    EXPECT_EQ(liste->AbsoluteIndexSrce(), 4);

    TInfoObjetDV suppression(&FDocument);
    suppression.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    // The notice alone detaches the rule: Q8 is still in the document here. The destination
    // becomes -1 and null, and the source is kept.
    suppression.SetSenderObjDV(FQ8);
    liste->Actualise(suppression);
    EXPECT_EQ(regle->AbsoluteIndexDvDest(), -1);
    EXPECT_EQ(regle->GetObjetDVDest(), nullptr);
    EXPECT_EQ(liste->GetObjetDVSrce(), FQ5);
}

TEST_F(ReglesControle, RecordsRoundTrip)
{
    auto liste = New<TLCtrlQuestRep>(&FDocument);
    liste->NomProfil = QStringLiteral("Enquêteur");
    TCtrlQuestRep_Item* regle = Regle(*liste, FQ5, TTypeAffichage::taCacher, QStringLiteral("1"));
    regle->SrceReponses.Add(QStringLiteral("3"));
    regle->SetObjetDVDest(FQ8);
    regle->Operateur = TTypeOperateur::toDifferent;
    // In order: action, destination position 9, operator, a flag, the answers joined by line
    // breaks, and a flag. The list record that follows adds the rule count, the source position 4
    // and the profile name.
    const Octets enregistrementRegle = Octets().i32(0).bloc(
        Octets().bloc(Octets().u8(2).i32(9).u8(5).b(false).ansi(QStringLiteral("1\r\n3")).b(false)));
    const QByteArray attendu =
        Octets()
            .i32(0)
            .bloc(Octets().i32(1).brut(enregistrementRegle.d).i32(4).u16(QStringLiteral("Enquêteur")))
            .d;
    TMemoryStream flux;
    liste->SaveToStream(flux);
    EXPECT_TRUE(BytesEqual(attendu, flux.Data()));

    auto relue = New<TLCtrlQuestRep>(&FDocument);
    // Reads the handwritten bytes rather than the saved ones, so an error made alike in saving and
    // loading cannot go unnoticed. Positions 4 and 9 become elements again only because the
    // document is the same.
    TMemoryStream lecture(attendu);
    relue->LoadFromStream(lecture);
    ASSERT_EQ(relue->Count(), 1);
    EXPECT_EQ(relue->GetObjetDVSrce(), FQ5);
    EXPECT_EQ(relue->Items(0)->GetObjetDVDest(), FQ8);
    EXPECT_EQ(relue->Items(0)->SrceReponses.Count(), 2);
    EXPECT_EQ(relue->NomProfil, QStringLiteral("Enquêteur"));
    EXPECT_TRUE(relue->Items(0)->Equals(*regle));

    // A rule block cut after its action keeps the other defaults.
    auto courte = New<TLCtrlQuestRep>(&FDocument);
    TMemoryStream court(Octets().i32(0).bloc(Octets().i32(1).i32(0).bloc(Octets().bloc(Octets().u8(1)))).d);
    courte->LoadFromStream(court);
    ASSERT_EQ(courte->Count(), 1);
    EXPECT_EQ(courte->Items(0)->Action, TTypeAffichage::taAfficher);
    EXPECT_EQ(courte->Items(0)->AbsoluteIndexDvDest(), -1);
    // The list block also ends right after its rule, so the source position is missing and stays
    // at -1.
    EXPECT_EQ(courte->AbsoluteIndexSrce(), -1);
}

TEST_F(ReglesControle, ProfilesSearchedByDestination)
{
    TLProfileUtilisateur profils(&FDocument);
    TLCtrlQuestRep* p1 = profils.Add();
    p1->NomProfil = QStringLiteral("A");
    Regle(*p1, FQ5, TTypeAffichage::taAfficher, QStringLiteral("1"))->SetObjetDVDest(FQ8);
    Regle(*p1, FQ5, TTypeAffichage::taAfficher, QStringLiteral("2"))->SetObjetDVDest(FQ7);
    // Repeats the first rule on purpose, to show that a search merges equal rules.
    Regle(*p1, FQ5, TTypeAffichage::taAfficher, QStringLiteral("1"))->SetObjetDVDest(FQ8);
    TLCtrlQuestRep* p2 = profils.Add();
    Regle(*p2, FQ3, TTypeAffichage::taCacher, QStringLiteral("5"))->SetObjetDVDest(FQ8);
    TLCtrlQuestRep* p3 = profils.Add();
    Regle(*p3, FQ7, TTypeAffichage::taCacher, QStringLiteral("5"))->SetObjetDVDest(FQ5);

    TLProfileUtilisateur& trouves = profils.SearchFromCriteria(nullptr, FQ8);
    // Only the lists with a rule aimed at Q8 are returned. The third one aims at Q5 and is left
    // out.
    ASSERT_EQ(trouves.Count(), 2);
    EXPECT_EQ(trouves.Items(0)->GetObjetDVSrce(), FQ5);
    EXPECT_EQ(trouves.Items(0)->NomProfil, QStringLiteral("A"));
    EXPECT_EQ(trouves.Items(0)->Count(), 1) << "an equal rule is kept once";
    EXPECT_EQ(trouves.Items(1)->GetObjetDVSrce(), FQ3);

    TLProfileUtilisateur& parSource = profils.SearchFromCriteria(FQ7, FQ8);
    // A list matches by source or by destination, not by both: the first two come in through Q8
    // and the third through its source Q7.
    ASSERT_EQ(parSource.Count(), 3);
    EXPECT_EQ(parSource.Items(2)->GetObjetDVSrce(), FQ7);
    // The argument is a question number: Q3 is the source of the second list, at index 1.
    EXPECT_EQ(profils.IndexOfSource(3), 1);
    int profil = 0;
    int regle = 0;
    EXPECT_TRUE(profils.IndexOfDest(FQ5, profil, regle));
    EXPECT_EQ(profil, 2);
    EXPECT_EQ(regle, 0);

    TMemoryStream flux;
    profils.SaveToStream(flux);
    TLProfileUtilisateur relus(&FDocument);
    // Saving leaves the position at the end, so reading has to go back to the start first.
    flux.SetPosition(0);
    relus.LoadFromStream(flux);
    ASSERT_EQ(relus.Count(), 3);
    // Saving keeps the repeated rule; only a search drops it.
    EXPECT_EQ(relus.Items(0)->Count(), 3);
    EXPECT_EQ(relus.Items(2)->GetObjetDVSrce(), FQ7);
}
