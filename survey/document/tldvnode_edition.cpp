// Editing the node list: adding, inserting, answers, deleting, changing an
// element's class. Every operation leaves the list in order (a choice
// question followed by its answers) and, unless a quick flag defers it, ends
// with one refresh walk whose index shift is the number of entries it really
// moved.
#include "platform/exception.h"
#include "survey/document/classesdocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tobjetdv.h"

namespace {

using enum TTMajQuestionnaire;

bool EstQualiVide(const TObjetDV* element)
{
    return EstQuali(element) && element->Count() == 0 && element->Texte().isEmpty();
}

TTMajQuestionnaire TypeInsertion(const TObjetDV* element)
{
    return element->GetIsLikeSautdepage() ? ttmAddPage : ttmInsert;
}

TTMajQuestionnaire TypeSuppression(const TObjetDV* element)
{
    return element->GetIsLikeSautdepage() ? ttmDeletePage : ttmDelete;
}

} // namespace

// ---- adding -----------------------------------------------------------------------------

int TLDVNode::Add(std::unique_ptr<TObjetDV> LeObjetDV)
{
    if (!Admet(LeObjetDV, ttmAjout))
        return -1;
    TObjetDV* element = LeObjetDV.get();
    FLNode.push_back(EntreePossedee(std::move(LeObjetDV)));
    IndexQuestPerime();
    AttribueNumeroUnique(element);
    SetModified(true);
    return Count() - 1;
}

int TLDVNode::AddObjetDV(std::unique_ptr<TObjetDV> LeObjetDV)
{
    if (!Admet(LeObjetDV, ttmAjout))
        return -1;
    TObjetDV* element = LeObjetDV.get();
    FLNode.push_back(EntreePossedee(std::move(LeObjetDV)));
    IndexQuestPerime();
    const int index = Count() - 1;
    if (FQuickAddODV)
        element->SetAbsoluteIndex(index);
    AttribueNumeroUnique(element);
    if (EstQuali(element))
        for (int k = 0; k < element->Count(); ++k) {
            FLNode.push_back(EntreeReponse(element->Fils(k), index));
            if (FQuickAddODV)
                element->Fils(k)->SetAbsoluteIndex(Count() - 1);
        }
    if (!FQuickAddODV)
        MajPereLNode(element, index - 1, ttmNone, IsObjetQuestion(element), 0);
    SetModified(true);
    return index;
}

int TLDVNode::AddBeforeEmptyODV(std::unique_ptr<TObjetDV> LeObjetDV)
{
    if (Count() == 0 || (Count() == 1 && !EstQualiVide(GetObjetDV(0))))
        return AddObjetDV(std::move(LeObjetDV));
    if (!Admet(LeObjetDV, ttmAjout))
        return -1;
    TObjetDV* element = LeObjetDV.get();
    const int index = Count() - 1;
    InsereEntree(index, EntreePossedee(std::move(LeObjetDV)));
    if (FQuickAddODV)
        element->SetAbsoluteIndex(index);
    AttribueNumeroUnique(element);
    if (EstQuali(element))
        for (int k = 0; k < element->Count(); ++k) {
            InsereEntree(index + 1 + k, EntreeReponse(element->Fils(k), index));
            if (FQuickAddODV)
                element->Fils(k)->SetAbsoluteIndex(index + 1 + k);
        }
    if (FQuickAddODV) {
        // The closing element moved on; nothing else did.
        if (TObjetDV* fermeture = GetObjetDV(Count() - 1))
            fermeture->SetAbsoluteIndex(Count() - 1);
    } else {
        MajPereLNode(element, index - 1, ttmNone, IsObjetQuestion(element), 0);
    }
    SetModified(true);
    return index;
}

bool TLDVNode::Insert(int item, std::unique_ptr<TObjetDV> LeObjetDV, int IndexMAJ)
{
    if (item < 0 || item > Count())
        throw Exception(SIndexListeHorsBorne);
    // Between a choice question and its answers nothing else may stand.
    if (item < Count() && Node(item)->FPere >= 0)
        throw Exception(SNoNonValide);
    if (!Admet(LeObjetDV, ttmInsert))
        return false;
    TObjetDV* element = LeObjetDV.get();
    const int reponses = EstQuali(element) ? element->Count() : 0;
    for (int k = reponses - 1; k >= 0; --k)
        InsereEntree(item, EntreeReponse(element->Fils(k), item));
    InsereEntree(item, EntreePossedee(std::move(LeObjetDV)));
    AttribueNumeroUnique(element);
    MajPeres();
    MajPereLNodeInterne(element, item - 1, TypeInsertion(element), IsObjetQuestion(element), IndexMAJ,
                        reponses + 1);
    SetModified(true);
    return true;
}

bool TLDVNode::_InsertObjetDV(int item, std::unique_ptr<TObjetDV> LeObjetDV)
{
    return Insert(item, std::move(LeObjetDV), 0);
}

// ---- answers ------------------------------------------------------------------------------

int TLDVNode::AddChild(int No, std::unique_ptr<TObjetDV> TCS)
{
    VerifieIndex(No);
    TObjetDV* question = GetObjetDV(No);
    if (!EstQuali(question)) {
        if (question)
            question->AddChild(std::move(TCS));
        return -1;
    }
    if (!Admet(TCS, ttmAjout))
        return -1;
    TObjetDV* reponse = TCS.get();
    question->AddChild(std::move(TCS));
    const int dernier = LastChild(No);
    const int index = dernier == -1 ? Count() : dernier + 1;
    InsereEntree(index, EntreeReponse(reponse, No));
    SetModified(true);
    // The entry that was at the new index moved on: indexes from there shift.
    if (!FQuickAddChild)
        MajPereLNodeDecale(reponse, index - 1, ttmAjout, IsObjetQuestion(reponse), 1);
    else
        MajPeres();
    return index;
}

int TLDVNode::AddChild(TObjetDV* ODVPere, std::unique_ptr<TObjetDV> TCS)
{
    const int index = IndexOfDVObjet(ODVPere);
    if (index < 0)
        return -1;
    return AddChild(index, std::move(TCS));
}

void TLDVNode::InsertChild(int IdxChild, std::unique_ptr<TObjetDV> TCS)
{
    VerifieIndex(IdxChild);
    const TDVNode* entree = Node(IdxChild);
    if (!EstReponse(entree->FLeObjetDV) || entree->FPere < 0)
        throw Exception(SNoNonValide);
    const int pere = entree->FPere;
    TObjetDV* question = GetObjetDV(pere);
    const int k = question ? question->IndexOf(entree->FLeObjetDV) : -1;
    if (!EstQuali(question) || k < 0)
        return;
    if (!Admet(TCS, ttmInsert))
        return;
    if (const auto* quali = dynamic_cast<const IQuestionQuali*>(question))
        TCS->SetVisible(quali->Expanded());
    TObjetDV* reponse = TCS.get();
    question->InsertChild(k, std::move(TCS));
    InsereEntree(IdxChild, EntreeReponse(reponse, pere));
    SetModified(true);
    // From the entry before the new one: the question and the answers before
    // it stay where they were.
    MajPereLNodeDecale(reponse, IdxChild - 1, TypeInsertion(reponse), false, 1);
}

void TLDVNode::RegisterChilds(TObjetDV* ODV)
{
    const int q = IndexOfDVObjet(ODV);
    if (!EstQuali(ODV) || q < 0)
        return;
    // Each missing answer goes in at its place among its question's answers;
    // a run of answers put in together makes one notice.
    int apres = q;
    int debutRun = -1;
    int longueurRun = 0;
    auto finRun = [&] {
        if (longueurRun > 0 && !FQuickAddChild)
            MajPereLNodeDecale(ODV, debutRun - 1, ttmRegisterChilds, true, longueurRun);
        longueurRun = 0;
    };
    for (int k = 0; k < ODV->Count(); ++k) {
        TObjetDV* reponse = ODV->Fils(k);
        if (apres + 1 < Count() && Node(apres + 1)->FLeObjetDV == reponse) {
            finRun();
            ++apres;
            continue;
        }
        if (longueurRun == 0)
            debutRun = apres + 1;
        InsereEntree(apres + 1, EntreeReponse(reponse, q));
        ++apres;
        ++longueurRun;
        SetModified(true);
    }
    finRun();
    MajPeres();
}

void TLDVNode::UnRegisterChilds(TObjetDV* ODV)
{
    const int q = IndexOfDVObjet(ODV);
    if (!EstQuali(ODV) || q < 0)
        return;
    // The notice names a copy: the question stays, and what names it must
    // not be dropped.
    std::unique_ptr<TObjetDV> copie = ClassesObjetsDV().Create(ODV->ClassName(), this, QString());
    if (copie) {
        copie->CopySource(*ODV, TSetTypeCopie(TTypeCopie::tcAll));
        copie->SetAbsoluteIndex(ODV->AbsoluteIndex());
    }
    const int n = NbEntreesReponses(q);
    for (int k = 0; k < n; ++k)
        SupprimeEntree(q + 1);
    SetModified(true);
    if (!FQuickAddChild)
        MajPereLNodeDecale(copie.get(), q, ttmUnregisterChilds, true, -n);
    else
        MajPeres();
}

// ---- removing ---------------------------------------------------------------------------

void TLDVNode::Delete(int Item)
{
    VerifieIndex(Item);
    TDVNode* entree = Node(Item);
    TObjetDV* element = entree->FLeObjetDV;
    const bool question = IsObjetQuestion(element);
    std::unique_ptr<TObjetDV> possede = std::move(entree->FPossede);
    entree->FLeObjetDV = nullptr;
    IndexQuestPerime();
    SetModified(true);
    if (entree->FPere >= 0 && element && element->Parent()) {
        TObjetDV* parent = element->Parent();
        possede = parent->Delete(parent->IndexOf(element));
    }
    const int reponses = EstQuali(element) ? NbEntreesReponses(Item) : 0;
    std::unique_ptr<TDVNode> retiree = RetireEntree(Item);
    OublieCopie(retiree.get());
    for (int k = 0; k < reponses; ++k)
        SupprimeEntree(Item);
    if (!FQuickDelete && element)
        MajPereLNodeDecale(element, Item, TypeSuppression(element), question, -(reponses + 1));
    else
        MajPeres();
    try {
        possede.reset();
        retiree.reset();
    } catch (...) {
        // A failing destructor leaves the document as it is.
    }
    SetModified(true);
}

void TLDVNode::DeleteSelection()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (i < Count() && Node(i)->FToDelete)
            Delete(i);
}

std::unique_ptr<TDVNode> TLDVNode::ClearLeNode(int Item)
{
    VerifieIndex(Item);
    TObjetDV* element = Node(Item)->FLeObjetDV;
    const int reponses = EstQuali(element) ? NbEntreesReponses(Item) : 0;
    std::unique_ptr<TDVNode> entree = RetireEntree(Item);
    for (int k = 0; k < reponses; ++k)
        SupprimeEntree(Item);
    if (entree->FPere >= 0 && element && element->Parent()) {
        TObjetDV* parent = element->Parent();
        entree->FPossede = parent->Delete(parent->IndexOf(element));
    }
    SetModified(true);
    if (element)
        MajPereLNodeDecale(element, Item, TypeSuppression(element), IsObjetQuestion(element),
                           -(reponses + 1));
    else
        MajPeres();
    return entree;
}

void TLDVNode::ClearListe()
{
    for (const auto& entree : FLNode)
        OublieCopie(entree.get());
    FLNode.clear();
    IndexQuestPerime();
    SetModified(true);
}

void TLDVNode::EffaceReponses(int Item)
{
    VerifieIndex(Item);
    TObjetDV* question = GetObjetDV(Item);
    if (EstQuali(question)) {
        const int reponses = NbEntreesReponses(Item);
        for (int k = 0; k < reponses; ++k)
            SupprimeEntree(Item + 1);
        question->Clear();
        MajPeres();
    }
    SetModified(true);
}

void TLDVNode::ClearObjetDVChild(TObjetDV* ODV)
{
    if (!ODV)
        return;
    const int q = IndexOfDVObjet(ODV);
    if (EstQuali(ODV) && q >= 0) {
        // Each answer leaves as a deletion of its own: what names it is
        // dropped, and every later index moves back by one.
        for (int e = q + NbEntreesReponses(q); e > q; --e) {
            TObjetDV* reponse = Node(e)->FLeObjetDV;
            std::unique_ptr<TObjetDV> possede;
            if (reponse && reponse->Parent() == ODV)
                possede = ODV->Delete(ODV->IndexOf(reponse));
            SupprimeEntree(e);
            MajPereLNodeDecale(reponse, e, ttmDelete, false, -1);
        }
    }
    ODV->Clear();
    SetModified(true);
}

// ---- changing the class of an element ---------------------------------------------------------

bool TLDVNode::ChangeType(TObjetDV* Dest, const QString& ChangeTo)
{
    if (!Dest || ChangeTo.isEmpty() || Dest->ClassName().compare(ChangeTo, Qt::CaseInsensitive) == 0)
        return false;
    const int item = IndexOfDVObjet(Dest);
    VerifieIndex(item);
    const QString nomChamp = Dest->FieldName();
    std::unique_ptr<TObjetDV> nouveau = ClassesObjetsDV().Create(ChangeTo, this, nomChamp);
    if (!nouveau)
        return false;
    TObjetDV* remplacant = nouveau.get();
    RetientQuestionRemplacee(Dest, remplacant);
    const int reponses = EstQuali(Dest) ? NbEntreesReponses(item) : 0;
    for (int k = 0; k < reponses; ++k)
        SupprimeEntree(item + 1);
    TDVNode* entree = Node(item);
    std::unique_ptr<TObjetDV> ancien;
    if (TObjetDV* parent = entree->FPere >= 0 ? Dest->Parent() : nullptr) {
        // An answer changes class inside its question too.
        const int k = parent->IndexOf(Dest);
        ancien = parent->Delete(k);
        parent->InsertChild(k, std::move(nouveau));
    } else {
        ancien = std::move(entree->FPossede);
        entree->FPossede = std::move(nouveau);
    }
    entree->FLeObjetDV = remplacant;
    IndexQuestPerime();
    MajPereLNodeDecale(Dest, item, ttmChangeType, IsObjetQuestion(remplacant), -reponses);
    try {
        ancien.reset();
    } catch (...) {
        // A failing destructor leaves the document as it is.
    }
    SetModified(true);
    return true;
}

bool TLDVNode::ChangeAndAssignType(const TObjetDV* Srce, TObjetDV* Dest)
{
    if (!Srce || !Dest || Srce->ClassName().compare(Dest->ClassName(), Qt::CaseInsensitive) == 0)
        return false;
    const int item = IndexOfDVObjet(Dest);
    const QString nomChamp = Dest->FieldName();
    // A copy takes its source's number too: the element keeps the one its
    // place gives it.
    const qint32 numero = Dest->NoVulQuestion();
    if (EstQuali(Srce)) {
        std::unique_ptr<TObjetDV> copie =
            ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), this, QString());
        if (!copie)
            return false;
        RetientQuestionRemplacee(Dest, copie.get());
        // One edit, a change of kind: the numbers before it, then the
        // element taken out and its replacement put in without a
        // renumbering each, then one renumbering in which the replacement
        // is the question it replaces.
        const std::unique_ptr<NumerotationAvant> avant = NumerotationAvantEdition(Dest, ttmChangeType);
        TObjetDV* remplacant = copie.get();
        const bool autoActualise = AutoActualise;
        AutoActualise = false;
        Delete(item);
        copie->CopySource(*Srce, TSetTypeCopie(TTypeCopie::tcAll));
        copie->SetFieldName(nomChamp);
        copie->SetNoVulQuestion(numero);
        Insert(item, std::move(copie), 0);
        AutoActualise = autoActualise;
        if (avant) {
            avant->Blocs.remove(Dest);
            for (NumerotationAvant::Numerote& n : avant->Numerotes)
                if (n.Element == Dest)
                    n.Element = remplacant;
            // What it took from its model stays as the model held it, as
            // on the other road, where it is copied after the renumbering.
            const TReferencesQuestion duModele = TReferencesQuestion::DElement(*remplacant);
            RenumeroteApresEdition(*avant, remplacant, ttmChangeType);
            duModele.DansElement(*remplacant);
            IndexQuestPerime();
        }
    } else if (ChangeType(Dest, Srce->ClassName())) {
        TObjetDV* nouveau = GetObjetDV(item);
        const qint32 numeroPlace = nouveau->NoVulQuestion();
        nouveau->CopySource(*Srce, TSetTypeCopie(TTypeCopie::tcAll));
        nouveau->SetFieldName(nomChamp);
        nouveau->SetNoVulQuestion(numeroPlace);
    }
    return false;
}
