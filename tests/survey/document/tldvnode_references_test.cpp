// After every editing operation and its walk, each stored reference still
// designates the element it designated, or nothing when that element left
// the document: references held by elements (the element, re-resolved by
// the notice) and the answer-control groups (indexes only).
#include "documentessai.h"
#include "platform/exception.h"
#include "support/golden.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

class References : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsEssai(); }
};

// Index:             0 1 2(3 4 5) 6 7 8  9 10(11 12) 13 14 15 16 17 18(19 20)
const char* const Motif = "R Q C3 P Q T( Q C2 )T O P Q X Q C2";

struct Etat
{
    TLDVNode doc;
    TDVRefEssai* refs = nullptr;
    std::vector<TObjetDV*> origines; // the element each reference and group named
    // Elements replaced by another (a change of class): their references
    // follow the replacement.
    std::map<TObjetDV*, TObjetDV*> remplaces;
    // Elements that left the list for a while: a group names an element by
    // its index only, so it lets such an element go for good.
    std::vector<TObjetDV*> sortis;

    Etat()
    {
        Construit(doc, Motif);
        refs = static_cast<TDVRefEssai*>(doc.GetObjetDV(0));
        // Nothing names the closing element: it moves as the list grows.
        for (int i = 1; i < doc.Count() - 1; ++i) {
            TObjetDV* element = doc.GetObjetDV(i);
            origines.push_back(element);
            refs->Designe(element);
            doc.LstControl().Add()->ListObjetDV().Add(i);
        }
    }

    TObjetDV* E(int i) const { return doc.GetObjetDV(i); }

    bool EstReponseListeeOuGardee(const TObjetDV* element) const
    {
        for (int i = 0; i < doc.Count(); ++i) {
            const TObjetDV* question = doc.GetObjetDV(i);
            for (int k = 0; question && k < question->Count(); ++k)
                if (question->Fils(k) == element)
                    return true;
        }
        return false;
    }

    // An element gone for good: its address may be given to a new element,
    // so from then on only the emptiness of its references is checked.
    std::vector<bool> perdus;

    void Verifie()
    {
        perdus.resize(origines.size());
        for (int i = 0; i < doc.Count(); ++i) {
            TObjetDV* element = doc.GetObjetDV(i);
            ASSERT_EQ(element->AbsoluteIndex(), i) << "entry " << i;
            // A choice question is followed by its answers, each naming it.
            if (doc.GetNode(i)->Pere() >= 0) {
                ASSERT_EQ(element->Parent(), doc.GetObjetDV(doc.GetNode(i)->Pere())) << "entry " << i;
                continue;
            }
            ASSERT_EQ(element->Parent(), nullptr) << "entry " << i;
            if (InheritsFrom(element, QStringLiteral("TDVQuali")) && doc.LastChild(i) != i) {
                for (int k = 0; k < element->Count(); ++k)
                    ASSERT_EQ(doc.GetObjetDV(i + 1 + k), element->Fils(k))
                        << "entry " << i << " answer " << k;
            }
        }
        for (size_t r = 0; r < origines.size(); ++r) {
            SCOPED_TRACE(r);
            const TDVRefEssai::Reference& ref = refs->FReferences[r];
            const TListInt& groupe = doc.LstControl().Items(static_cast<int>(r))->ListObjetDV();
            if (perdus[r]) {
                EXPECT_EQ(ref.Element, nullptr);
                EXPECT_EQ(groupe.Count(), 0);
                continue;
            }
            TObjetDV* attendu = origines[r];
            if (const auto it = remplaces.find(attendu); it != remplaces.end())
                attendu = it->second;
            // By address only: a freed element is never read.
            int index = -1;
            for (int i = 0; i < doc.Count(); ++i)
                if (doc.GetObjetDV(i) == attendu)
                    index = i;
            if (index >= 0) {
                EXPECT_EQ(ref.Element, attendu);
                const bool sorti = std::find(sortis.begin(), sortis.end(), attendu) != sortis.end();
                ASSERT_EQ(groupe.Count(), sorti ? 0 : 1);
                if (!sorti) {
                    EXPECT_EQ(groupe.GetEntier(0), index);
                }
            } else {
                // Gone, or still an answer of its question but off the list.
                if (!EstReponseListeeOuGardee(attendu)) {
                    EXPECT_EQ(ref.Element, nullptr);
                    perdus[r] = true;
                } else if (ref.Element) {
                    EXPECT_EQ(ref.Element, attendu);
                }
                EXPECT_EQ(groupe.Count(), 0);
            }
        }
    }
};

struct Operation
{
    const char* nom;
    std::function<void(Etat&)> faire;
};

std::vector<Operation> Operations()
{
    using E = Etat;
    return {
        {"insert a choice question", [](E& e) { e.doc.Insert(6, CreeQuali(e.doc, 2), 0); }},
        {"insert at the start", [](E& e) { e.doc.Insert(0, CreeMot(e.doc, QStringLiteral("Q")), 0); }},
        {"insert a page break", [](E& e) { e.doc.Insert(8, CreeMot(e.doc, QStringLiteral("P")), 0); }},
        {"append", [](E& e) { e.doc.AddBeforeEmptyODV(CreeQuali(e.doc, 1)); }},
        {"delete a question", [](E& e) { e.doc.Delete(1); }},
        {"delete a choice question", [](E& e) { e.doc.Delete(2); }},
        {"delete an answer", [](E& e) { e.doc.Delete(4); }},
        {"delete a page break", [](E& e) { e.doc.Delete(6); }},
        {"delete a selection",
         [](E& e) {
             e.doc.GetNode(7)->SetToDelete(true);
             e.doc.GetNode(11)->SetToDelete(true);
             e.doc.DeleteSelection();
         }},
        {"change a question's class",
         [](E& e) {
             TObjetDV* ancien = e.E(7);
             e.doc.ChangeType(ancien, QStringLiteral("TDVEspion"));
             e.remplaces[ancien] = e.E(7);
         }},
        {"change a choice question's class",
         [](E& e) {
             TObjetDV* ancien = e.E(2);
             e.doc.ChangeType(ancien, QStringLiteral("TQuestionEssai"));
             e.remplaces[ancien] = e.E(2);
         }},
        {"change an answer's class",
         [](E& e) {
             TObjetDV* ancien = e.E(11);
             e.doc.ChangeType(ancien, QStringLiteral("TDVEspion"));
             e.remplaces[ancien] = e.E(11);
         }},
        {"cut and paste",
         [](E& e) {
             e.doc.CutNode(7);
             e.doc.PasteNode(14);
         }},
        {"cut a choice question and paste it",
         [](E& e) {
             e.doc.CutNode(10);
             e.doc.PasteNode(1);
         }},
        {"cut several and paste",
         [](E& e) {
             TListInt liste;
             liste.Add(13);
             liste.Add(1);
             e.doc.CutNode(liste);
             e.doc.PasteNode(4);
         }},
        {"copy and paste",
         [](E& e) {
             e.doc.CopyNode(2);
             e.doc.CopyNode(9);
             e.doc.PasteNode(15);
         }},
        {"cut an answer and paste it among the answers",
         [](E& e) {
             e.doc.CutNode(5);
             e.doc.PasteNode(3);
         }},
        {"move by index forward", [](E& e) { e.doc.MoveNode(2, 9); }},
        {"move by index backward", [](E& e) { e.doc.MoveNode(16, 1); }},
        {"move an answer by index", [](E& e) { e.doc.MoveNode(3, 5); }},
        {"move a question onto another", [](E& e) { e.doc.MoveNode(e.E(14), e.E(1)); }},
        {"move onto a page break", [](E& e) { e.doc.MoveNode(e.E(1), e.E(15)); }},
        {"move a table", [](E& e) { e.doc.MoveNode(e.E(8), e.E(1)); }},
        {"move a page break onto another", [](E& e) { e.doc.MoveNode(e.E(6), e.E(15)); }},
        {"move an answer onto an answer", [](E& e) { e.doc.MoveNode(e.E(3), e.E(5)); }},
        {"move an answer onto its question", [](E& e) { e.doc.MoveNode(e.E(5), e.E(2)); }},
        {"clear a choice question's answers", [](E& e) { e.doc.ClearObjetDVChild(e.E(2)); }},
        {"take the answers off the list", [](E& e) { e.doc.UnRegisterChilds(e.E(2)); }},
        {"take them off and back",
         [](E& e) {
             for (int k = 0; k < e.E(10)->Count(); ++k)
                 e.sortis.push_back(e.E(10)->Fils(k));
             e.doc.UnRegisterChilds(e.E(10));
             e.doc.RegisterChilds(e.E(10));
         }},
        {"add an answer", [](E& e) { e.doc.AddChild(2, CreeElement(e.doc, QStringLiteral("TDVReponse"))); }},
        {"insert an answer",
         [](E& e) { e.doc.InsertChild(4, CreeElement(e.doc, QStringLiteral("TDVReponse"))); }},
    };
}

TEST_F(References, EachOperationKeepsEveryReference)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.nom);
        Etat e;
        e.Verifie();
        op.faire(e);
        e.Verifie();
    }
}

TEST_F(References, OneOperationAfterAnother)
{
    Etat e;
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.nom);
        // The element holding the references stays first.
        if (QByteArray(op.nom) == "insert at the start")
            continue;
        // Indexes meant for the first layout may now be refused; a refusal
        // changes nothing.
        try {
            op.faire(e);
        } catch (const Exception&) {
        }
        e.Verifie();
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
