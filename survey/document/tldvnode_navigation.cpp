// Queries over the node list: parents and children, neighbours of a kind,
// look-ups by classic question number, pages and themes.
#include "platform/exception.h"
#include "survey/document/classesdocument.h"
#include "survey/document/idureetheme.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

// Compares the exact class name, ignoring case, so an element whose class merely derives from
// classe does not match. A null element matches nothing.
bool EstClasse(const TObjetDV* element, const QString& classe)
{
    return element && element->ClassName().compare(classe, Qt::CaseInsensitive) == 0;
}

} // namespace

int TLDVNode::GetParent(const TDVNode* ND) const
{
    if (IndexOf(ND) < 0)
        ObjetNonTrouve();
    // FPere is an index into this list, -1 for a top-level entry, so it holds only as long as the
    // entries keep their places.
    return ND->FPere;
}

// Relies on children directly following their parent. With children of entry 4 at 5 to 7, the walk
// stops at 8 and answers 7; an entry without children answers its own index.
int TLDVNode::LastChild(int Item) const
{
    int i = Item + 1;
    while (i < Count() && Node(i)->FPere == Item)
        ++i;
    // A run of children reaching the end of the list gives -1, not the last child.
    if (i >= Count())
        return -1;
    return i - 1;
}

int TLDVNode::GetPrevNodeBase(const TDVNode* ND) const
{
    const int depart = IndexOf(ND);
    if (depart < 0)
        ObjetNonTrouve();
    for (int i = depart - 1; i >= 0; --i)
        if (IsObjetQuestion(Node(i)->FLeObjetDV))
            return i;
    return -1;
}

// Unlike the backward search, this one falls back on the last entry whatever its kind, so -1 means
// that nothing follows ND. Callers must check what they get before treating it as a question.
int TLDVNode::GetNextNodeBase(const TDVNode* ND) const
{
    // An entry that is not listed counts as lying before the first one.
    for (int i = IndexOf(ND) + 1; i < Count(); ++i)
        if (IsObjetQuestion(Node(i)->FLeObjetDV) || i == Count() - 1)
            return i;
    return -1;
}

int TLDVNode::GetPrevNodeTab(const TDVNode* ND) const
{
    const int depart = IndexOf(ND);
    if (depart < 0)
        ObjetNonTrouve();
    for (int i = depart - 1; i >= 0; --i)
        if (InheritsFrom(Node(i)->FLeObjetDV, QStringLiteral("TDVDebTableau")))
            return i;
    return -1;
}

int TLDVNode::GetNextObjDVBase(const TObjetDV* ODV) const
{
    // The start comes from the element's own AbsoluteIndex, not from a search of the list. A null
    // element starts the walk at entry 0.
    const int depart = ODV ? ODV->AbsoluteIndex() : -1;
    for (int i = qMax(depart + 1, 0); i < Count(); ++i)
        if (IsObjetQuestion(Node(i)->FLeObjetDV) || i == Count() - 1)
            return i;
    return -1;
}

int TLDVNode::GetPrevObjDVBase(const TObjetDV* ODV) const
{
    const int depart = ODV ? ODV->AbsoluteIndex() : -1;
    if (depart == -1)
        ObjetNonTrouve();
    // The cap keeps the walk inside the list when the element's index lies past its end.
    for (int i = qMin(depart, Count()) - 1; i >= 0; --i)
        if (IsObjetQuestion(Node(i)->FLeObjetDV))
            return i;
    return -1;
}

int TLDVNode::GetNextObjUtilisepourHTML(const TObjetDV* ODV) const
{
    const int depart = IndexOfDVObjet(ODV);
    // The last entry is refused as a starting point too, since nothing follows it.
    if (depart < 0 || depart >= Count() - 1)
        ObjetNonTrouve();
    for (int i = depart + 1; i < Count(); ++i)
        if (IsObjetUtilisePourHTML(Node(i)->FLeObjetDV) || i == Count() - 1)
            return i;
    return -1;
}

// The closing last entry is never answered: among 5 entries, index 2 leads to 3, but index 3 gives
// -1. A null element asks for the first entry.
int TLDVNode::GetNextObjetDV(const TObjetDV* ODV) const
{
    if (!ODV)
        return Count() < 2 ? -1 : 0;
    const int i = IndexOfDVObjet(ODV);
    if (i < 0 || i + 1 >= Count() - 1)
        return -1;
    return i + 1;
}

int TLDVNode::GetPrevObjetDV(const TObjetDV* ODV) const
{
    if (!ODV)
        return Count() > 1 ? Count() - 2 : -1;
    const int i = IndexOfDVObjet(ODV);
    // Index 0 is not answered from an element: index 2 leads to 1, index 1 gives -1. An element
    // that is not listed ends up at -1 as well.
    return i - 1 > 0 ? i - 1 : -1;
}

int TLDVNode::GetNextObjetDV(const QString& typeQuest, const TObjetDV* odv) const
{
    // An unlisted element gives -1 + 1 = 0, which the next test tells apart from a null one, for
    // which 0 is the real start.
    const int depart = odv ? IndexOfDVObjet(odv) + 1 : 0;
    if (odv && depart == 0)
        return -1;
    for (int i = depart; i < Count() - 1; ++i)
        if (EstClasse(Node(i)->FLeObjetDV, typeQuest))
            return i;
    return -1;
}

int TLDVNode::GetPrevObjetDV(const QString& TypeQuest, const TObjetDV* ODV) const
{
    // Without an element the walk starts just before the closing entry. Entry 0 can be answered
    // here, unlike in the overload without a class name.
    int depart = Count() - 2;
    if (ODV) {
        const int i = IndexOfDVObjet(ODV);
        if (i < 0)
            return -1;
        depart = qMin(i - 1, Count() - 2);
    }
    for (int i = depart; i >= 0; --i)
        if (EstClasse(Node(i)->FLeObjetDV, TypeQuest))
            return i;
    return -1;
}

// The argument order selects the meaning: class name first looks for that class, element first
// skips the class named second.
int TLDVNode::GetNextObjetDV(const TObjetDV* ODV, const QString& Excluding) const
{
    int depart = 0;
    if (ODV) {
        const int i = IndexOfDVObjet(ODV);
        if (i < 0)
            return -1;
        depart = i + 1;
    } else if (Count() < 2) {
        return -1;
    }
    for (int i = depart; i < Count() - 1; ++i)
        if (!EstClasse(Node(i)->FLeObjetDV, Excluding))
            return i;
    return -1;
}

int TLDVNode::GetPrevObjetDV(const TObjetDV* ODV, const QString& Excluding) const
{
    // Without an element the walk goes down to entry 0 inclusive.
    if (!ODV) {
        for (int i = Count() - 2; i >= 0; --i)
            if (!EstClasse(Node(i)->FLeObjetDV, Excluding))
                return i;
        return -1;
    }
    // From an element the first entry is never answered.
    for (int i = IndexOfDVObjet(ODV) - 1; i > 0; --i)
        if (!EstClasse(Node(i)->FLeObjetDV, Excluding))
            return i;
    return -1;
}

// Looks for the theme end and table end lying between ODV and the next question or opening. With
// answers at 4 and 5, a table end at 6, a theme end at 7 and a question at 8, it gives IdxTheme 7
// and IdxTableau 6. Whatever is not met stays -1.
void TLDVNode::GetNextThemeTableau(const TObjetDV* ODV, int& IdxTheme, int& IdxTableau) const
{
    IdxTheme = -1;
    IdxTableau = -1;
    for (int i = IndexOfDVObjet(ODV) + 1; i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        // Child entries such as answers are passed over; they neither stop the search nor count.
        if (Node(i)->FPere != -1 || !element)
            continue;
        // A closing met beyond a new question or opening would no longer directly follow ODV, so
        // the walk stops here.
        if (IsObjetQuestion(element) || InheritsFrom(element, QStringLiteral("TDVDebTableau")) ||
            InheritsFrom(element, QStringLiteral("TDVTheme")))
            break;
        if (IdxTheme == -1 && InheritsFrom(element, QStringLiteral("TDVFinTheme")))
            IdxTheme = i;
        if (IdxTableau == -1 && InheritsFrom(element, QStringLiteral("TDVFinTableau")))
            IdxTableau = i;
    }
}

// The mirror of the forward search: it collects openings going up and stops at a question or a
// closing. The nearest opening of each kind is kept.
void TLDVNode::GetPrevThemeTableau(const TObjetDV* ODV, int& IdxTheme, int& IdxTableau) const
{
    IdxTheme = -1;
    IdxTableau = -1;
    const int depart = IndexOfDVObjet(ODV);
    // An unlisted element starts the walk just before the closing entry.
    for (int i = (depart < 0 ? Count() - 1 : depart) - 1; i >= 0; --i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        if (Node(i)->FPere != -1 || !element)
            continue;
        if (IsObjetQuestion(element) || InheritsFrom(element, QStringLiteral("TDVFinTableau")) ||
            InheritsFrom(element, QStringLiteral("TDVFinTheme")))
            break;
        if (IdxTheme == -1 && InheritsFrom(element, QStringLiteral("TDVTheme")))
            IdxTheme = i;
        if (IdxTableau == -1 && InheritsFrom(element, QStringLiteral("TDVDebTableau")))
            IdxTableau = i;
    }
}

// Built in one walk when the list or any element's number changed since the
// last one, so that looking a question up costs the same wherever it lies.
const QHash<qint32, int>& TLDVNode::IndexQuest() const
{
    const MarqueElements marque = Marque();
    if (FIndexQuestMarque == marque)
        return FIndexQuest;
    FIndexQuest.clear();
    // Like the other walks by number, the last entry is left out.
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        // When several questions share a number, the first in list order is kept, as a plain
        // search from the top would find.
        if (IsObjetQuestion(element))
            if (const qint32 n = element->NoVulQuestion(); !FIndexQuest.contains(n))
                FIndexQuest.insert(n, i);
    }
    // The mark is stored only once the index is complete, so that a matching mark vouches for a
    // finished walk.
    FIndexQuestMarque = marque;
    return FIndexQuest;
}

int TLDVNode::IndexOfQuest(qint32 NoVulQuest) const
{
    return IndexQuest().value(NoVulQuest, -1);
}

// The sub-questionnaire start enclosing an element (itself for a start).
int TLDVNode::SousQuestionnaireDe(const TObjetDV* Element) const
{
    if (!Element)
        return -1;
    if (InheritsFrom(Element, QStringLiteral("TDVSousQuestionnaireV2")))
        return IndexOfDVObjet(Element);
    auto* element = const_cast<TObjetDV*>(Element);
    return IndexOfDVObjet(element->GetObjInfoStructure()->SousQuestionnaire());
}

// The questions of one sub-questionnaire block, nested blocks left out.
int TLDVNode::IndexOfNoVulQuestionDans(qint32 NoQuest, int Debut) const
{
    // Counts the nested blocks currently open. A nested start raises it to 1 and hides its
    // questions until its end brings it back to 0; an end met at 0 closes the block being
    // searched.
    int profondeur = 0;
    for (int i = Debut + 1; i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2"))) {
            ++profondeur;
        } else if (InheritsFrom(element, QStringLiteral("TDVFinSousQuestionnaireV2"))) {
            if (profondeur == 0)
                return -1;
            --profondeur;
        } else if (profondeur == 0 && IsObjetQuestion(element) && element->NoVulQuestion() == NoQuest) {
            return i;
        }
    }
    return -1;
}

int TLDVNode::IndexOfNoVulQuestion(qint32 NoQuest, const TObjetDV* SousQuest) const
{
    if (NoQuest <= 0)
        return -1;
    // A sub-questionnaire that is not in the list does not fail the look-up; the search goes on
    // over the whole document.
    if (const int debut = SousQuest ? IndexOfDVObjet(SousQuest) : -1; debut >= 0)
        return IndexOfNoVulQuestionDans(NoQuest, debut);
    // The list pairs an entry index (first value) with a question number (second value), so the
    // number is searched in the second and the index read from the first.
    if (FYaTilSousQuestionnaire) {
        TList2Int questions;
        GetListeNumerosQuestions(*this, questions);
        const int i = questions.IndexOf2(NoQuest);
        return i < 0 ? -1 : questions.GetEntier1(i);
    }
    return IndexOfQuest(NoQuest);
}

int TLDVNode::IndexOfNoVulQuestionRef(qint32 noQuest, const TObjetDV* ref) const
{
    const TObjetDV* sousQuest = nullptr;
    if (FYaTilSousQuestionnaire)
        sousQuest = GetObjetDV(SousQuestionnaireDe(ref));
    return IndexOfNoVulQuestion(noQuest, sousQuest);
}

int TLDVNode::IndexOfNoVulQuestionPage(qint32 NoQuest, int FromPage) const
{
    const TObjetDV* sousQuest = nullptr;
    // The first element of the page decides which sub-questionnaire the number is read in.
    if (FYaTilSousQuestionnaire)
        sousQuest = GetObjetDV(SousQuestionnaireDe(GetFirstODVPage(FromPage)));
    return IndexOfNoVulQuestion(NoQuest, sousQuest);
}

int TLDVNode::IndexOfNoVulQuestionContainer(qint32 NoQuest, int FromPage) const
{
    int depart = 0;
    // The page only sets where the walk starts; it runs on past that page to the end of the
    // document.
    if (FYaTilSousQuestionnaire || FromPage != -1)
        depart = IndexOfDVObjet(GetFirstODVPage(FromPage));
    for (int i = qMax(depart, 0); i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        if (!IsObjetQuestion(element))
            continue;
        const qint32 n = element->NoVulQuestion();
        // One element can cover several numbers: numbered 5 with 3 questions, it answers for 5 to
        // 7. Elements without a positive number are skipped.
        if (n > 0 && NoQuest >= n && NoQuest <= n + element->GetNbQuestions() - 1)
            return i;
    }
    return -1;
}

int TLDVNode::SearchNoVulQuestionPage(qint32 NoQuest, int NumPage) const
{
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        if (IsObjetQuestion(element) && element->NoVulQuestion() == NoQuest && element->NoPage() == NumPage)
            return i;
    }
    return -1;
}

TObjetDV* TLDVNode::GetFirstODVPage(int Nopage) const
{
    // Each row of FListPage holds a page number, its first index and its last index, -1 standing
    // for an unset index. Without a usable row the entries themselves are scanned.
    const int ligne = FListPage.IndexOf1(Nopage);
    if (ligne >= 0 && FListPage.GetEntier2(ligne) != -1)
        return GetObjetDV(FListPage.GetEntier2(ligne));
    for (int i = 0; i < Count(); ++i)
        if (Node(i)->FLeObjetDV && Node(i)->FLeObjetDV->NoPage() == Nopage)
            return Node(i)->FLeObjetDV;
    return GetObjetDV(0);
}

TObjetDV* TLDVNode::GetLastODVPage(int noPage)
{
    const int ligne = FListPage.IndexOf1(noPage);
    if (ligne >= 0 && FListPage.GetEntier2(ligne) != -1 && FListPage.GetEntier3(ligne) != -1) {
        // The closing element belongs to no page.
        const int dernier = FListPage.GetEntier3(ligne);
        return GetObjetDV(dernier >= Count() - 1 ? Count() - 2 : dernier);
    }
    for (int i = Count() - 2; i >= 0; --i)
        if (Node(i)->FLeObjetDV && Node(i)->FLeObjetDV->NoPage() == noPage)
            return Node(i)->FLeObjetDV;
    // A page found nowhere gets the last element before the closing one, so callers cannot tell an
    // unknown page from this result.
    return GetObjetDV(Count() - 2);
}

// A page is normally represented by its last element, when that implements IElementsPage. The
// final page may end without such an element, and the document itself then stands for it.
IElementsPage* TLDVNode::GetInterfacePage(int Nopage)
{
    if (auto* page = dynamic_cast<IElementsPage*>(GetLastODVPage(Nopage)))
        return page;
    if (Nopage == GetPageCount())
        return this;
    return nullptr;
}

// Appends one row per theme: question count, then duration. TLI is not cleared first.
void TLDVNode::GetNbQuestParTheme(TList2Int& TLI) const
{
    int ligne = -1;
    for (int i = 0; i < Count() - 1; ++i) {
        const TObjetDV* element = Node(i)->FLeObjetDV;
        if (InheritsFrom(element, QStringLiteral("TDVTheme"))) {
            const auto* theme = dynamic_cast<const IDureeTheme*>(element);
            ligne = TLI.Add(0, theme ? theme->Duree() : 0);
        } else if (ligne >= 0 && IsObjetQuestion(element)) {
            // Each question element counts for 1, however many numbers it covers. Questions before
            // the first theme are counted nowhere.
            TLI.SetEntier1(ligne, TLI.GetEntier1(ligne) + 1);
        }
    }
}

void TLDVNode::GetListeThemes(TList2Int& TLI) const
{
    for (int i = 0; i < Count() - 1; ++i)
        if (InheritsFrom(Node(i)->FLeObjetDV, QStringLiteral("TDVTheme")))
            TLI.Add(i, i);
}

int TLDVNode::GetCountQuestions() const
{
    // A positive stored count is trusted as it is; otherwise the questions are counted afresh at
    // each call, the result not being stored. An element covering 3 questions adds 3.
    if (FNbQuestions > 0)
        return FNbQuestions;
    int n = 0;
    for (int i = 0; i < Count() - 1; ++i)
        if (IsObjetQuestion(Node(i)->FLeObjetDV))
            n += Node(i)->FLeObjetDV->GetNbQuestions();
    return n;
}

int TLDVNode::GetCountTopNodes() const
{
    int n = 0;
    // Everything but answers counts, questions or not, and the closing entry is left out.
    for (int i = 0; i < Count() - 1; ++i)
        if (!EstReponse(Node(i)->FLeObjetDV))
            ++n;
    return n;
}
