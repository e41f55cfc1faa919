/*
 * Tests how editing a TLDVNode document keeps its list, its answers and its observers in step.
 * Construit builds the list from a short text, where C2 stands for a question with two answers,
 * and a closing element follows the last one named; answers sit in the list right after their
 * question. Edits are judged by the list itself, through VerifieListe, by the announcements the
 * fixture's callback collects and by the notices a TDVEspion element receives. Tests that read
 * these two records clear them once the document is built, so that what they count comes from the
 * edit under test.
 */
#include "documentessai.h"
#include "optiondocsessai.h"
#include "platform/exception.h"
#include "support/golden.h"

namespace {

using enum TTMajQuestionnaire;

// googletest builds a new fixture for each test, so a document and its record of announcements are
// not shared between tests.
class Edition : public ::testing::Test
{
protected:
    // Registration comes before any test body because tests name element classes by text, as
    // ChangeType does with "TQuestionEssai". The callback writes into this fixture, so
    // announcements made while Construit runs are recorded too, and a test that counts them has to
    // clear the record first.
    void SetUp() override
    {
        RegisterElementsEssai();
        doc.OnMajElement = [this](TObject*, TObjetDV* element, TTMajQuestionnaire kind) {
            annonces.push_back({element, kind});
        };
    }

    // Every index of the list holds the element that says it is there, and
    // every answer entry names its question.
    void VerifieListe()
    {
        for (int i = 0; i < doc.Count(); ++i) {
            SCOPED_TRACE(i);
            // A fatal failure here leaves this helper but not the test that called it, so checks
            // after VerifieListe still run.
            ASSERT_EQ(doc.GetObjetDV(i)->AbsoluteIndex(), i);
            TObjetDV* parent = doc.GetObjetDV(i)->Parent();
            // Pere is the question's index in the list, or -1 for an element without a parent.
            // With a question at 4 and its three answers at 5 to 7, the answers hold 4 and the
            // question holds -1. An edit that shifts a question must therefore rewrite the entries
            // of its answers as well.
            EXPECT_EQ(doc.GetNode(i)->Pere(), parent ? doc.IndexOfDVObjet(parent) : -1);
        }
    }

    TLDVNode doc;
    // Element and kind, in the order announced. The pointers own nothing and serve to compare
    // identity; after a deletion the tests look at the kind alone.
    std::vector<std::pair<TObjetDV*, TTMajQuestionnaire>> annonces;
};

TEST_F(Edition, ChoiceQuestionWithThreeAnswersInsertedAtFour)
{
    // Places 0 to 8 go to the nine elements named and place 9 to the closing one. The spy at 2
    // lies before the insertion point, so it shows that elements whose own index does not move are
    // told as well.
    Construit(doc, "Q Q E Q O Q E P Q");
    auto* espion = static_cast<TDVEspion*>(doc.GetObjetDV(2));
    const std::vector<TObjetDV*> avant = Elements(doc);
    espion->FNotices.clear();
    annonces.clear();

    // Insert takes ownership of the question, so its address is kept beforehand to recognise it in
    // the list, in the notices and in the announcement.
    std::unique_ptr<TObjetDV> question = CreeQuali(doc, 3);
    TObjetDV* q = question.get();
    ASSERT_TRUE(doc.Insert(4, std::move(question), 0));

    EXPECT_EQ(doc.Count(), static_cast<int>(avant.size()) + 4);
    EXPECT_EQ(doc.GetObjetDV(4), q);
    EXPECT_EQ(doc.GetNode(4)->Pere(), -1);
    for (int i = 5; i <= 7; ++i) {
        EXPECT_EQ(doc.GetNode(i)->Pere(), 4);
        EXPECT_EQ(doc.GetObjetDV(i), q->Fils(i - 5));
    }
    // The question and its three answers take four places, so what stood at 4 now stands at 8 and
    // the closing element goes from 9 to 13.
    for (size_t i = 4; i < avant.size(); ++i)
        EXPECT_EQ(avant[i]->AbsoluteIndex(), static_cast<int>(i) + 4);
    VerifieListe();
    // Told twice: once to take its place, then, the questions after it
    // being numbered anew, to follow their new numbers.
    ASSERT_EQ(espion->FNotices.size(), 2u);
    EXPECT_EQ(espion->FNotices[1].TypeModifOriginal, ttmNone);
    EXPECT_EQ(espion->FNotices[0].TypeModifOriginal, ttmInsert);
    // The shift counts the answers along with the question: 1 + 3 = 4. The index reported is 3,
    // the place just before the insertion point 4.
    EXPECT_EQ(espion->FNotices[0].ModifNbDecAbsoluteIndex, 4);
    EXPECT_EQ(espion->FNotices[0].ModAbsoluteIndex, 3);
    EXPECT_EQ(espion->FNotices[0].Sender, q);
    // Outside observers get one announcement for the whole insertion, carrying the question; the
    // three answers are not announced separately.
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces[0], std::make_pair(q, ttmInsert));

    espion->FNotices.clear();
    annonces.clear();
    // Deleting the question takes its answers along, hence a shift of -4. The list must then hold
    // the very same elements in the same order as before the insertion, compared by address.
    doc.Delete(4);
    ASSERT_EQ(espion->FNotices.size(), 2u);
    EXPECT_EQ(espion->FNotices[0].TypeModifOriginal, ttmDelete);
    EXPECT_EQ(espion->FNotices[0].ModifNbDecAbsoluteIndex, -4);
    EXPECT_EQ(Elements(doc), avant);
    VerifieListe();
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces[0].second, ttmDelete);

    // A page break goes and comes as a page.
    annonces.clear();
    espion->FNotices.clear();
    // With the first list restored, 7 is the page break again. The spy stands before it at 2, yet
    // its last notice carries the page count change.
    doc.Delete(7);
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces[0].second, ttmDeletePage);
    EXPECT_EQ(espion->FNotices.back().ModifPage, 1);
    doc.Insert(7, CreeMot(doc, QStringLiteral("P")), 0);
    EXPECT_EQ(annonces.back().second, ttmAddPage);
    VerifieListe();
}

TEST_F(Edition, RefusedAdmissionFreesTheElementAndChangesNothing)
{
    Construit(doc, "Q C2 O");
    const std::vector<TObjetDV*> avant = Elements(doc);
    std::vector<TTMajQuestionnaire> demandes;
    // Set after Construit, since a handler that refuses everything would also keep the document
    // from being built. It records the kind of each request before refusing it.
    doc.OnBeforeAdd = [&](TObject* sender, TObjetDV*, TTMajQuestionnaire kind, bool& allow) {
        EXPECT_EQ(sender, &doc);
        demandes.push_back(kind);
        allow = false;
    };
    // The methods report a refusal differently, -1 where an index is returned and false for
    // Insert. Each lambda turns that into true for "refused", so one loop can check them all.
    const struct
    {
        const char* operation;
        std::function<bool(std::unique_ptr<TObjetDV>)> appel;
        TTMajQuestionnaire kind;
    } cases[] = {
        {"Add", [&](auto e) { return doc.Add(std::move(e)) == -1; }, ttmAjout},
        {"AddObjetDV", [&](auto e) { return doc.AddObjetDV(std::move(e)) == -1; }, ttmAjout},
        {"AddBeforeEmptyODV", [&](auto e) { return doc.AddBeforeEmptyODV(std::move(e)) == -1; }, ttmAjout},
        {"Insert", [&](auto e) { return !doc.Insert(1, std::move(e), 0); }, ttmInsert},
        {"AddChild", [&](auto e) { return doc.AddChild(1, std::move(e)) == -1; }, ttmAjout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        bool libere = false;
        // The spy is given the address of a local flag, through which the test learns that the
        // element is gone. The call takes ownership, so a refused element must already be freed
        // when it returns, with no caller left to do it.
        auto espion = CreateObjetDV<TDVEspion>(&doc);
        espion->FLibere = &libere;
        demandes.clear();
        EXPECT_TRUE(c.appel(std::move(espion)));
        EXPECT_TRUE(libere);
        // Methods may share their admission path, but the handler must be asked once per element,
        // not once per layer.
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_EQ(demandes[0], c.kind);
        EXPECT_EQ(Elements(doc), avant);
    }
    // During a load every admission says so.
    doc.SetEnChargement(true);
    // The handler is still in place and still refuses; what changes is the kind, ttmLoad where the
    // same Add gave ttmAjout above.
    doc.Add(CreateObjetDV<TDVEspion>(&doc));
    EXPECT_EQ(demandes.back(), ttmLoad);
}

TEST_F(Edition, BadIndexesRaiseAndLeaveTheList)
{
    Construit(doc, "Q C2 O");
    const std::vector<TObjetDV*> avant = Elements(doc);
    TObjetDV* horsListe = nullptr;
    // This element belongs to the test and never enters the list, so searches by address cannot
    // find it. The entry declared below plays the same part for the methods that take a TDVNode.
    auto etranger = CreateObjetDV<TObjetDV>(&doc);
    horsListe = etranger.get();
    TDVNode entreeEtrangere;
    // The list is question 0, choice question 1, answers 2 and 3, question 4, closing element 5,
    // so Count is 6. Two refusals are told apart by their text: an index outside the list, such as
    // -1 or 6, and an index inside it but of the wrong sort. InsertChild at 1 meets a question
    // where it needs an answer, and Insert at 2 would split a question from its answers.
    const struct
    {
        const char* operation;
        std::function<void()> appel;
        const char* texte;
    } cases[] = {
        {"AddChild -1", [&] { doc.AddChild(-1, CreeMot(doc, QStringLiteral("O"))); },
         "Index liste hors borne"},
        {"AddChild Count", [&] { doc.AddChild(doc.Count(), CreeMot(doc, QStringLiteral("O"))); },
         "Index liste hors borne"},
        {"InsertChild Count", [&] { doc.InsertChild(doc.Count(), CreeMot(doc, QStringLiteral("O"))); },
         "Index liste hors borne"},
        {"InsertChild on a question", [&] { doc.InsertChild(1, CreeMot(doc, QStringLiteral("O"))); },
         "No non valide."},
        {"Insert among answers", [&] { doc.Insert(2, CreeMot(doc, QStringLiteral("O")), 0); },
         "No non valide."},
        {"Insert beyond Count", [&] { doc.Insert(doc.Count() + 1, CreeMot(doc, QStringLiteral("O")), 0); },
         "Index liste hors borne"},
        {"Delete -1", [&] { doc.Delete(-1); }, "Index liste hors borne"},
        {"Delete Count", [&] { doc.Delete(doc.Count()); }, "Index liste hors borne"},
        {"ClearLeNode Count", [&] { doc.ClearLeNode(doc.Count()); }, "Index liste hors borne"},
        {"EffaceReponses -1", [&] { doc.EffaceReponses(-1); }, "Index liste hors borne"},
        {"ChangeType unlisted", [&] { doc.ChangeType(horsListe, QStringLiteral("TDVTheme")); },
         "Index liste hors borne"},
        {"GetParent", [&] { doc.GetParent(&entreeEtrangere); }, "Objet non trouvé"},
        {"GetPrevNodeBase", [&] { doc.GetPrevNodeBase(&entreeEtrangere); }, "Objet non trouvé"},
        {"GetPrevNodeTab", [&] { doc.GetPrevNodeTab(&entreeEtrangere); }, "Objet non trouvé"},
        {"GetPrevObjDVBase", [&] { doc.GetPrevObjDVBase(horsListe); }, "Objet non trouvé"},
        {"GetNextObjUtilisepourHTML closing",
         [&] { doc.GetNextObjUtilisepourHTML(doc.GetObjetDV(doc.Count() - 1)); }, "Objet non trouvé"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        try {
            c.appel();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // The expected texts hold accents, so they are decoded as UTF-8 before the comparison.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.texte));
        }
        EXPECT_EQ(Elements(doc), avant);
    }
    VerifieListe();
}

TEST_F(Edition, AnswersComeAndGoWithTheirQuestion)
{
    Construit(doc, "Q C2 E O");
    TObjetDV* question = doc.GetObjetDV(1);
    auto* espion = static_cast<TDVEspion*>(doc.GetObjetDV(4));

    // A new answer goes after the last one.
    espion->FNotices.clear();
    // The answers hold 2 and 3, so the new one lands at 4, the spy's old place, and the spy moves
    // to 5.
    const int index = doc.AddChild(1, CreeElement(doc, QStringLiteral("TDVReponse"), QStringLiteral("CC")));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(question->Count(), 3);
    EXPECT_EQ(espion->AbsoluteIndex(), 5);
    EXPECT_EQ(espion->FNotices.back().ModifNbDecAbsoluteIndex, 1);
    VerifieListe();

    // Inserted before the second answer, it takes the question's display.
    static_cast<TDVQuali*>(question)->FExpanded = false;
    auto nouvelle = CreeElement(doc, QStringLiteral("TDVReponse"), QStringLiteral("CX"));
    TObjetDV* cx = nouvelle.get();
    // InsertChild takes a place in the whole list, not a rank among the answers: 3 is the second
    // answer, so the new one becomes Fils(1). The question was collapsed just before, and that is
    // why the answer must come out hidden.
    doc.InsertChild(3, std::move(nouvelle));
    EXPECT_EQ(question->Fils(1), cx);
    EXPECT_FALSE(cx->Visible());
    EXPECT_EQ(doc.GetObjetDV(3), cx);
    VerifieListe();

    // Taken off the list, the answers stay the question's; put back, they
    // follow it again.
    doc.UnRegisterChilds(question);
    EXPECT_EQ(doc.Count(), 5);
    EXPECT_EQ(question->Count(), 4);
    EXPECT_EQ(espion->FNotices.back().TypeModifOriginal, ttmUnregisterChilds);
    EXPECT_EQ(espion->FNotices.back().ModifNbDecAbsoluteIndex, -4);
    VerifieListe();
    doc.RegisterChilds(question);
    EXPECT_EQ(doc.Count(), 9);
    EXPECT_EQ(espion->FNotices.back().TypeModifOriginal, ttmRegisterChilds);
    EXPECT_EQ(espion->FNotices.back().ModifNbDecAbsoluteIndex, 4);
    VerifieListe();

    // Unlike UnRegisterChilds, this empties the question itself. LastChild then returns the
    // question's own index, 1, so it gives a usable place even without answers.
    doc.EffaceReponses(1);
    EXPECT_EQ(question->Count(), 0);
    EXPECT_EQ(doc.Count(), 5);
    EXPECT_EQ(doc.LastChild(1), 1);
}

TEST_F(Edition, UniqueNumbersAreGivenOnce)
{
    Construit(doc, "Q O Q");
    EXPECT_EQ(doc.GetObjetDV(0)->NumeroUniqueDeQuestion(), 1);
    EXPECT_EQ(doc.GetObjetDV(1)->NumeroUniqueDeQuestion(), -1);
    EXPECT_EQ(doc.GetObjetDV(2)->NumeroUniqueDeQuestion(), 2);
    // 1 and 2 were given by Construit, and 4 and 3 are entered out of order. Adding one to the
    // last number entered would give 4, which is taken; the new question must get 5.
    doc.ListeNumeroUnique().Add(4);
    doc.ListeNumeroUnique().Add(3);
    auto question = CreeMot(doc, QStringLiteral("Q"));
    TObjetDV* q = question.get();
    doc.AddBeforeEmptyODV(std::move(question));
    EXPECT_EQ(q->NumeroUniqueDeQuestion(), 5);
    // This overload looks up a unique number and returns the element, while the one VerifieListe
    // uses takes an element and returns its index.
    EXPECT_EQ(doc.IndexOfDVObjet(qint32(5)), q);
}

TEST_F(Edition, ChangeTypeKeepsTheFieldNameAndReplacesAnAnswerInItsQuestion)
{
    Construit(doc, "R C2 O");
    auto* refs = static_cast<TDVRefEssai*>(doc.GetObjetDV(0));
    TObjetDV* question = doc.GetObjetDV(1);
    TObjetDV* reponse = doc.GetObjetDV(2);
    // The three references cover three fates: an element that is replaced, one that disappears
    // with it and one that merely moves.
    refs->Designe(question);
    refs->Designe(reponse);
    refs->Designe(doc.GetObjetDV(4));
    question->SetFieldName(QStringLiteral("Q7"));

    ASSERT_TRUE(doc.ChangeType(question, QStringLiteral("TQuestionEssai")));
    // The replacement is a new object, so it is fetched by its place rather than through the old
    // pointer. The two answers left with the question, so Count falls from 6 to 4 and the last
    // question named moves from 4 to 2.
    TObjetDV* nouveau = doc.GetObjetDV(1);
    EXPECT_EQ(nouveau->ClassName(), QStringLiteral("TQuestionEssai"));
    EXPECT_EQ(nouveau->FieldName(), QStringLiteral("Q7"));
    EXPECT_EQ(doc.Count(), 4);
    VerifieListe();
    // What named the question names its replacement; its answers went.
    EXPECT_EQ(refs->FReferences[0].Element, nouveau);
    EXPECT_EQ(refs->FReferences[1].Element, nullptr);
    EXPECT_EQ(refs->FReferences[2].Element->AbsoluteIndex(), 2);

    // Class names are compared without regard to case, so this asks for the class the element
    // already has. That and an unknown class both return false instead of raising.
    EXPECT_FALSE(doc.ChangeType(nouveau, QStringLiteral("tquestionessai")));
    EXPECT_FALSE(doc.ChangeType(nouveau, QStringLiteral("TClasseInconnue")));

    // An answer changes class inside its question too.
    const int q = doc.AddBeforeEmptyODV(CreeQuali(doc, 2));
    TObjetDV* quali = doc.GetObjetDV(q);
    // Here the element lives in two places, the document's list and its question's own answers.
    // Both must show the replacement, and its parent must be set again.
    ASSERT_TRUE(doc.ChangeType(quali->Fils(0), QStringLiteral("TDVEspion")));
    EXPECT_EQ(doc.GetObjetDV(q + 1), quali->Fils(0));
    EXPECT_EQ(quali->Fils(0)->ClassName(), QStringLiteral("TDVEspion"));
    EXPECT_EQ(quali->Fils(0)->Parent(), quali);
    VerifieListe();
}

} // namespace
