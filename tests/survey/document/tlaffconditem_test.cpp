/*
 * Checks the conditions that show or hide a question according to the answers to another. A list
 * gathers conditions with a source, a target, a state and the answers awaited, and turns those of
 * one target into a formula or a page test. Targets are held either as absolute indexes or as
 * question numbers, and the arguments given to the list must follow the same choice. Records
 * without the newer fields are read as numbers and converted by the load walk. The remaining tests
 * cover deletion, copying and the variant for table columns.
 */
#include "classesdocument.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/model/octets.h"
#include "survey/model/tinfoobjetdv.h"

namespace {

// Question numbers and absolute indexes differ because answers take an index too: Q3 is at 2 with
// its answers at 3 and 4, Q7 at 8 with its answer at 9, Q8 at 10 and the table at 11. The expected
// records and texts use these numbers.
class ConditionsAffichage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FEssai.Ajoute<TDVTexte>();
        FQ2 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Nom"));
        FQ3 = FEssai.AjouteQuali(QStringLiteral("Sexe"), {QStringLiteral("H"), QStringLiteral("F")});
        FQ4 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Ville"));
        FQ5 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Age"));
        FEssai.Ajoute<TDVTexte>();
        FQ7 = FEssai.AjouteQuali(QStringLiteral("Enfants"), {QStringLiteral("Oui")});
        FQ8 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Prénom"));
        FTableau = FEssai.Ajoute<TDVDebTableau>(QStringLiteral("Grille"));
        FEssai.Termine();
        ASSERT_EQ(FQ8->NoVulQuestion(), 8);
    }

    // Builds a condition, gives it to the list and returns a borrowed pointer, valid as long as
    // the list keeps the item. The target may be null, as for a column condition whose number is
    // set afterwards.
    TAffCondItem* Condition(TLAffCondItem& liste, TObjetDV* source, TObjetDV* cible, TTypeAffichage statut,
                            bool quali, const QStringList& reponses)
    {
        auto condition = std::make_unique<TAffCondItem>(&liste);
        condition->SetObjIndexSrce(source);
        condition->SetObjIndexDest(cible);
        condition->SetStatut(statut);
        condition->TypeQuali = quali;
        condition->LRep.Assign(reponses);
        auto* p = condition.get();
        liste.Add(std::move(condition));
        return p;
    }

    // Goes from the number seen in the formulas to the element, by way of its absolute index.
    TObjetDV* Question(qint32 no)
    {
        return FDocument.GetObjetDV(FDocument.IndexOfNoVulQuestionRef(no, nullptr));
    }

    static QByteArray Enregistre(TLAffCondItem& liste)
    {
        TMemoryStream flux;
        liste.SaveToStream(flux);
        return flux.Data();
    }

    DocumentEssai FEssai;
    TLDVNode& FDocument = FEssai.FDocument;
    TObjetDV* FTableau = nullptr;
    TObjetDV* FQ2 = nullptr;
    TObjetDV* FQ3 = nullptr;
    TObjetDV* FQ4 = nullptr;
    TObjetDV* FQ5 = nullptr;
    TObjetDV* FQ7 = nullptr;
    TObjetDV* FQ8 = nullptr;
};

} // namespace

TEST_F(ConditionsAffichage, ClassicFormulas)
{
    struct Cond
    {
        qint32 source;
        TTypeAffichage statut;
        bool quali;
        QStringList reponses;
    };
    struct Cas
    {
        const char* nom;
        TAffCondOperateur operateur;
        QList<Cond> conditions;
        const char* formule;
    };
    using enum TTypeAffichage;
    // Hiding reverses the test: = becomes <> and each answer of a closed question gets a NOT.
    // Answers of one condition are joined by @ET, whatever the operator, which only joins separate
    // conditions. Thus Q3 shown for 2 gives @ET(Q3M2), Q5 hidden for 10 gives Q5<>10, and the
    // operator wraps the two. Text stands between ¤ signs, a number stands bare, and an empty
    // answer is a blank between ¤ signs.
    const Cas cas[] = {
        {"hidden when empty", TAffCondOperateur::tafcOU, {{2, taCacher, false, {}}}, "@SI(Q2<>¤ ¤;1;0)"},
        {"text value", TAffCondOperateur::tafcOU, {{4, taAfficher, false, {"abc"}}}, "@SI(Q4=¤abc¤;1;0)"},
        {"numeric empty", TAffCondOperateur::tafcOU, {{5, taAfficher, false, {""}}}, "@SI(Q5=¤ ¤;1;0)"},
        {"two conditions, all",
         TAffCondOperateur::tafcET,
         {{3, taAfficher, true, {"2"}}, {5, taCacher, false, {"10"}}},
         "@SI(@ET(@ET(Q3M2);Q5<>10);1;0)"},
        {"two conditions, any",
         TAffCondOperateur::tafcOU,
         {{3, taCacher, true, {"1", "2"}}, {4, taAfficher, false, {"x"}}},
         "@SI(@OU(@ET(NOT(Q3M1);NOT(Q3M2));Q4=¤x¤);1;0)"},
        {"one condition under ET",
         TAffCondOperateur::tafcET,
         {{3, taAfficher, true, {"1"}}},
         "@SI(@ET(Q3M1);1;0)"},
        // An answer that is not a number is left out rather than raising.
        {"bad answer number",
         TAffCondOperateur::tafcOU,
         {{3, taAfficher, true, {"1", "x", "3"}}},
         "@SI(@ET(Q3M1;Q3M3);1;0)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLAffCondItem liste(&FDocument);
        liste.SetTypeOperateur(c.operateur);
        for (const Cond& cond : c.conditions)
            Condition(liste, Question(cond.source), FQ8, cond.statut, cond.quali, cond.reponses);
        // Another target's conditions stay out.
        Condition(liste, FQ2, FQ7, taAfficher, false, {QStringLiteral("z")});
        // The target is asked for by absolute index, here 10, not by its number 8.
        EXPECT_EQ(liste.ConditionDVS(FQ8->AbsoluteIndex()), QString::fromUtf8(c.formule));
    }
    TLAffCondItem vide(&FDocument);
    // Without any condition the formula keeps its shell around nothing, while the page test is an
    // empty string.
    EXPECT_EQ(vide.ConditionDVS(3), QStringLiteral("@SI(;1;0)"));
    EXPECT_EQ(vide.ConditionHTML(3), QString());
}

TEST_F(ConditionsAffichage, ARuleListSettlesTheFormula)
{
    TLAffCondItem liste(&FDocument);
    Condition(liste, FQ3, FQ8, TTypeAffichage::taAfficher, true, {QStringLiteral("2")});
    Condition(liste, FQ3, FQ7, TTypeAffichage::taCacher, true, {QStringLiteral("2")});
    // Once the rule list holds a source and an answer, the result is a plain 1 or 0 in place of a
    // formula. Both conditions await answer 2, which the rule supplies: Q8 is shown on it and
    // gives 1, Q7 is hidden on it and gives 0.
    liste.Critere().SetObjetDVSrce(FQ3);
    liste.Critere().Add()->SrceReponses.Add(QStringLiteral("2"));
    EXPECT_EQ(liste.ConditionDVS(FQ8->AbsoluteIndex()), QStringLiteral("1"));
    EXPECT_EQ(liste.ConditionDVS(FQ7->AbsoluteIndex()), QStringLiteral("0"));
}

TEST_F(ConditionsAffichage, PageTestsAndDescription)
{
    TLAffCondItem liste(&FDocument);
    // This list holds its targets as question numbers, so the 7 passed to ConditionHTML below
    // means Q7.
    liste.SetUseAbsoluteIndexDest(false);
    Condition(liste, FQ3, FQ7, TTypeAffichage::taAfficher, true, {QStringLiteral("1"), QStringLiteral("2")});
    EXPECT_EQ(liste.Items(0)->Text(), QStringLiteral("Q3=\"1 / 2\" afficher la question Q7"));
    // With absolute indexes the target element is looked up.
    TLAffCondItem absolue(&FDocument);
    Condition(absolue, FQ3, FQ7, TTypeAffichage::taCacher, true, {QStringLiteral("2")});
    // A target that is not a question is described by its kind, its absolute index and its label:
    // the table is 11 and the answer Oui is 9.
    Condition(absolue, FQ3, FTableau, TTypeAffichage::taAfficher, true, {QStringLiteral("1")});
    Condition(absolue, FQ3, FQ7->Fils(0), TTypeAffichage::taAfficher, true, {});
    EXPECT_EQ(absolue.Items(0)->Text(), QStringLiteral("Q3=\"2\" cacher la question Q7"));
    EXPECT_EQ(absolue.Items(1)->Text().toStdString(), "Q3=\"1\" afficher la question Tableau (11) - Grille");
    EXPECT_EQ(absolue.Items(2)->Text().toStdString(), "Q3=\"\" afficher la question élément (9) - Oui");
    EXPECT_EQ(liste.ConditionHTML(7), QStringLiteral("document.MRLFLD.TESTQ7.value==\"1\""));
    // The second argument replaces the number in the field name only; the conditions are still
    // looked up for 7.
    EXPECT_EQ(liste.ConditionHTML(7, 12), QStringLiteral("document.MRLFLD.TESTQ12.value==\"1\""));
    EXPECT_EQ(liste.ConditionHTML(8), QString());

    TLAffCondItemCol colonnes(&FDocument);
    auto premiere = std::make_unique<TAffCondItem>(&colonnes);
    // In the column variant the target is a column number, set through the list.
    colonnes.SetIndexDest(*premiere, 1);
    colonnes.Add(std::move(premiere));
    auto seconde = std::make_unique<TAffCondItem>(&colonnes);
    colonnes.SetIndexDest(*seconde, 2);
    colonnes.Add(std::move(seconde));
    // The first number is the table's and the second the column's. Column 3 has no condition, so
    // its test is empty.
    EXPECT_EQ(colonnes.ConditionHTML(4, 2), QStringLiteral("document.MRLFLD.TESTQTab4_2.value==\"1\""));
    EXPECT_EQ(colonnes.ConditionHTML(4, 3), QString());
}

TEST_F(ConditionsAffichage, RecordsAndTheLoadWalk)
{
    TLAffCondItem liste(&FDocument);
    // The blank in front of the 2 must reach the record as it is, without trimming.
    Condition(liste, FQ3, FQ8, TTypeAffichage::taCacher, true, {QStringLiteral(" 2")});
    liste.SetTypeOperateur(TAffCondOperateur::tafcET);
    // The fields are the source's number, the target's index, the answers, the state, the
    // closed-question flag and the source's index. Q3 thus appears twice, as number 3 and as index
    // 2. The block is 27 bytes long.
    const Octets condition =
        Octets().bloc(Octets().i32(3).i32(10).i32(1).ansi(QStringLiteral(" 2")).i32(2).b(true).i32(2));
    // After the conditions come the operator, 1 for tafcET, and the flag that says the targets are
    // absolute indexes.
    const QByteArray attendu = Octets().bloc(Octets().i32(1).brut(condition.d).u8(1).b(true)).d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(liste)));

    // The same record without its last byte: the targets are read as
    // question numbers until the load walk.
    Octets ancien = Octets().bloc(
        Octets().i32(1).brut(Octets().bloc(Octets().i32(3).i32(8).i32(0).i32(2).b(false)).d).u8(1));
    TLAffCondItem relue(&FDocument);
    TMemoryStream flux(ancien.d);
    relue.LoadFromStream(flux);
    ASSERT_EQ(relue.Count(), 1);
    EXPECT_FALSE(relue.UseAbsoluteIndexDest());
    // The value -1 says that no index was read for the source, which must then be found by its
    // number.
    EXPECT_EQ(relue.Items(0)->ObjIndexSrceAbsoluteIndexLu(), -1);
    TInfoObjetDV chargement(&FDocument);
    chargement.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    relue.Actualise(chargement);
    EXPECT_TRUE(relue.UseAbsoluteIndexDest());
    ASSERT_EQ(relue.Count(), 1);
    EXPECT_EQ(relue.Items(0)->ObjIndexSrce(), FQ3);
    EXPECT_EQ(relue.Items(0)->ObjIndexDest(), FQ8);
    // The walk has turned number 8 into index 10 and switched the list to absolute indexes along
    // with it; one without the other would point at the wrong element.
    EXPECT_EQ(relue.Items(0)->IndexDest(), FQ8->AbsoluteIndex());

    // Damaged: a zero length reads nothing; a length past the end raises.
    TLAffCondItem vide(&FDocument);
    TMemoryStream zero(Octets().i32(0).d);
    vide.LoadFromStream(zero);
    EXPECT_EQ(vide.Count(), 0);
    EXPECT_TRUE(vide.UseAbsoluteIndexDest());
    // The length announces 40 bytes and only 4 follow.
    TMemoryStream troncature(Octets().i32(40).i32(1).d);
    EXPECT_THROW(vide.LoadFromStream(troncature), EReadError);
}

TEST_F(ConditionsAffichage, DeletingTheSourceRemovesTheCondition)
{
    TLAffCondItem liste(&FDocument);
    Condition(liste, FQ3, FQ8, TTypeAffichage::taAfficher, true, {QStringLiteral("1")});
    // A second condition with the same target but another source shows that only the one that lost
    // Q3 goes.
    Condition(liste, FQ5, FQ8, TTypeAffichage::taAfficher, false, {QStringLiteral("1")});
    TInfoObjetDV suppression(&FDocument);
    suppression.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    suppression.SetSenderObjDV(FQ3);
    liste.Actualise(suppression);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Items(0)->ObjIndexSrce(), FQ5);
    // The column variant follows only its sources.
    TLAffCondItemCol colonnes(&FDocument);
    Condition(colonnes, FQ5, nullptr, TTypeAffichage::taAfficher, false, {});
    // The target is column 3, a number that names no element of the document.
    colonnes.Items(0)->ForceSetIndexDest(3);
    TInfoObjetDV autre(&FDocument);
    autre.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    // Deleting Q8 must leave the column condition alone, since its target is not an element;
    // deleting its source Q5 removes it.
    autre.SetSenderObjDV(FQ8);
    colonnes.Actualise(autre);
    EXPECT_EQ(colonnes.Count(), 1);
    suppression.SetSenderObjDV(FQ5);
    colonnes.Actualise(suppression);
    EXPECT_EQ(colonnes.Count(), 0);
}

TEST_F(ConditionsAffichage, AssignCopiesConditionsAndOperator)
{
    TLAffCondItem source(&FDocument);
    source.SetTypeOperateur(TAffCondOperateur::tafcET);
    Condition(source, FQ3, FQ8, TTypeAffichage::taCacher, true, {QStringLiteral("2")});
    TLAffCondItem copie(&FDocument);
    // The copy has the other way of holding targets. Assign must bring over the conditions and the
    // operator but leave this setting alone.
    copie.SetUseAbsoluteIndexDest(false);
    copie.Assign(source);
    ASSERT_EQ(copie.Count(), 1);
    EXPECT_EQ(copie.TypeOperateur(), TAffCondOperateur::tafcET);
    EXPECT_FALSE(copie.UseAbsoluteIndexDest());
    // Copied conditions belong to the new list, while their sources remain the same elements.
    EXPECT_EQ(copie.Items(0)->Owner(), &copie);
    EXPECT_EQ(copie.Items(0)->ObjIndexSrce(), FQ3);
    copie.Clear();
    // Clear also puts the operator back to tafcOU, so a list that is to be refilled needs tafcET
    // set again.
    EXPECT_EQ(copie.TypeOperateur(), TAffCondOperateur::tafcOU);
}
