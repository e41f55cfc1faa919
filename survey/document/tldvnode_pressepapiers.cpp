// Copy, cut and paste of entries, and moves. A paste re-creates elements by
// copy; a move takes the entries themselves to their new place, so the
// element keeps its identity and everything that names it.
#include "platform/exception.h"
#include "survey/document/classesdocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

#include <algorithm>

using enum TTMajQuestionnaire;

// ---- copy, cut, paste --------------------------------------------------------------------

void TLDVNode::CopyNode(int Item)
{
    if (FCouper) {
        ClearCopyNode();
        FCouper = false;
    }
    TDVNode* entree = GetNode(Item);
    if (std::find(FLCopyNode.begin(), FLCopyNode.end(), entree) == FLCopyNode.end())
        FLCopyNode.push_back(entree);
}

void TLDVNode::CutNode(int Item)
{
    VerifieIndex(Item);
    CoupeEntrees({Item});
}

void TLDVNode::CutNode(TListInt& TLI)
{
    TLI.Tri();
    // An entry named twice is cut once.
    for (int i = TLI.Count() - 1; i > 0; --i)
        if (TLI.GetEntier(i) == TLI.GetEntier(i - 1))
            TLI.Delete(i);
    QList<int> items;
    for (int i = 0; i < TLI.Count(); ++i) {
        VerifieIndex(TLI.GetEntier(i));
        items << TLI.GetEntier(i);
    }
    CoupeEntrees(items);
}

void TLDVNode::CoupeEntrees(const QList<int>& Items)
{
    // Noted before anything leaves: the numbering the cut entries and what
    // names them are read in.
    QSet<QString> coupees;
    for (const int item : Items) {
        TDVNode* entree = Node(item);
        FLCopyNode.push_back(entree);
        FNumerosCoupes.insert(entree, NumerosDuBlocDe(entree->FLeObjetDV));
        if (entree->FLeObjetDV)
            coupees.insert(entree->FLeObjetDV->ObjetID().ToString());
    }
    const size_t premier = FNommantCoupees.size();
    QHash<const TObjetDV*, NumerosParIdentite> numerosParBloc;
    for (const auto& entree : FLNode) {
        TObjetDV* e = entree->FLeObjetDV;
        if (!e || entree->FPere != -1 || coupees.contains(e->ObjetID().ToString()))
            continue;
        const TObjetDV* bloc = e->GetObjInfoStructure()->SousQuestionnaire();
        if (!numerosParBloc.contains(bloc))
            numerosParBloc.insert(bloc, NumerosDuBlocDe(e));
        const NumerosParIdentite& numeros = numerosParBloc[bloc];
        const TReferencesQuestion tenues = TReferencesQuestion::DElement(*e);
        bool nomme = false;
        const TSensReferences releve = [&](qint32 n) {
            const auto trouve = numeros.Numeros.find(n);
            if (trouve != numeros.Numeros.end() && coupees.contains(trouve->second.first))
                nomme = true;
            return TCibleReference{n, nullptr, 0};
        };
        TReferencesQuestion lues;
        QList<TReferenceLaissee> laissees;
        ReferencesTraduites(*e, tenues, releve, [](qint32) { return false; }, false, lues, laissees);
        if (nomme)
            FNommantCoupees.push_back({e, e->ObjetID().ToString(), tenues, numeros, {}});
    }
    FCouper = true;
    QHash<const TObjetDV*, QStringList> textes;
    FTextesCoupe = &textes;
    try {
        // From the last entry up: the indexes before it stay valid.
        for (auto it = Items.crbegin(); it != Items.crend(); ++it)
            FEntreesCoupees.push_back(ClearLeNode(*it));
    } catch (...) {
        FTextesCoupe = nullptr;
        throw;
    }
    FTextesCoupe = nullptr;
    for (size_t k = premier; k < FNommantCoupees.size(); ++k) {
        FNommantCoupees[k].Textes = textes.value(FNommantCoupees[k].Element);
        FNommantCoupees[k].Element = nullptr;
    }
    SetModified(true);
}

void TLDVNode::PasteNode(int Item)
{
    // Each pasted element with the references it was copied with and the
    // numbering they were read in: translated once every element is in, so
    // that pasted elements naming one another find each other.
    struct Collee
    {
        TObjetDV* Element;
        TReferencesQuestion Tenues;
        NumerosParIdentite Numeros;
    };
    std::vector<Collee> collees;
    const auto traduitCollees = [&] {
        for (const Collee& c : collees)
            if (IndexOfDVObjet(c.Element) >= 0)
                TraduitReferencesCollees(*c.Element, c.Tenues, c.Numeros);
    };
    for (TDVNode* entree : FLCopyNode) {
        TObjetDV* source = entree->FLeObjetDV;
        if (!source)
            continue;
        std::unique_ptr<TObjetDV> copie = ClassesObjetsDV().Create(source->ClassName(), this, QString());
        if (!copie)
            continue;
        copie->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAll));
        // An answer goes among answers, anything else among the others.
        if (EstReponse(source) != EstReponse(GetObjetDV(Item))) {
            traduitCollees();
            return;
        }
        FCopyNode = entree;
        if (EstReponse(source)) {
            InsertChild(Item, std::move(copie));
            ++Item;
            continue;
        }
        // A question cut and pasted is the same question: its number and
        // its identifier go with it, so that the records of a study holding
        // respondents still know it.
        if (FCouper && IsObjetQuestion(source)) {
            copie->SetNumeroUniqueDeQuestion(source->NumeroUniqueDeQuestion());
            copie->SetObjetID(const_cast<TObjetDV*>(source)->ObjetID());
        }
        // A cut element was read in the numbering of its cut; a copied one
        // follows its source, which every edit renumbers.
        Collee collee{copie.get(), TReferencesQuestion::DElement(*copie),
                      FCouper ? FNumerosCoupes.value(entree) : NumerosDuBlocDe(source)};
        const int pas = EstQuali(copie.get()) ? copie->Count() + 1 : 1;
        if (Insert(Item, std::move(copie), 0)) {
            Item += pas;
            collees.push_back(std::move(collee));
        }
    }
    traduitCollees();
    FCopyNode = nullptr;
    if (FCouper) {
        RendNommantCoupees();
        FCouper = false;
        FLCopyNode.clear();
        FNumerosCoupes.clear();
        // The cut elements are no longer in the document: the pasted copies
        // stand for them.
        FEntreesCoupees.clear();
    }
}

bool TLDVNode::PasteNode(int Item, std::unique_ptr<TObjetDV> ODV)
{
    if (!ODV || EstReponse(ODV.get()) != EstReponse(GetObjetDV(Item)))
        return false;
    SetModified(true);
    if (EstReponse(ODV.get()))
        InsertChild(Item, std::move(ODV));
    else
        Insert(Item, std::move(ODV), 0);
    return true;
}

void TLDVNode::ClearCopyNode()
{
    FCopyNode = nullptr;
    FLCopyNode.clear();
    FNumerosCoupes.clear();
    FNommantCoupees.clear();
    try {
        FEntreesCoupees.clear();
    } catch (...) {
        // A failing destructor leaves the rest as it is.
    }
}

// ---- moves -------------------------------------------------------------------------------------

std::vector<TObjetDV*> TLDVNode::ElementsParIndex() const
{
    std::vector<TObjetDV*> elements;
    elements.reserve(FLNode.size());
    for (const auto& entree : FLNode)
        elements.push_back(entree->FLeObjetDV);
    return elements;
}

// The groups of answer controls name elements by index: after a move each
// index follows its element.
void TLDVNode::RenumeroteControlesApresDeplacement(const std::vector<TObjetDV*>& Avant)
{
    FLstControl.MajIndex([&](qint32 index) -> qint32 {
        if (index < 0 || index >= static_cast<qint32>(Avant.size()))
            return index;
        const int nouveau = IndexOfDVObjet(Avant[static_cast<size_t>(index)]);
        return nouveau < 0 ? index : nouveau;
    });
}

void TLDVNode::DeplaceEntrees(int Debut, int Nombre, int Avant)
{
    std::vector<std::unique_ptr<TDVNode>> bloc;
    for (int k = 0; k < Nombre; ++k)
        bloc.push_back(RetireEntree(Debut));
    int destination = Avant > Debut ? Avant - Nombre : Avant;
    for (auto& entree : bloc)
        InsereEntree(destination++, std::move(entree));
}

void TLDVNode::MoveNode(int Srce, int Dest)
{
    if (FCouper && !FLCopyNode.empty())
        return;
    if (Srce < 0 || Srce >= Count() || Dest < 0 || Dest >= Count())
        return;
    if (Srce < Dest)
        Dest += 1 + (EstQuali(GetObjetDV(Dest)) ? NbEntreesReponses(Dest) : 0);
    if (Dest >= Count() || Dest == Srce || Node(Srce)->FPere != Node(Dest)->FPere)
        return;
    const int reponses = EstQuali(GetObjetDV(Srce)) ? NbEntreesReponses(Srce) : 0;
    if (Dest > Srce && Dest <= Srce + reponses)
        return;
    const std::vector<TObjetDV*> avant = ElementsParIndex();
    if (const int pere = Node(Srce)->FPere; pere >= 0) {
        // Among the answers of one question: the question's children follow.
        TObjetDV* question = GetObjetDV(pere);
        TObjetDV* reponse = GetObjetDV(Srce);
        TObjetDV* cible = GetObjetDV(Dest);
        if (question && question->IndexOf(reponse) >= 0 && question->IndexOf(cible) >= 0) {
            const int de = question->IndexOf(reponse);
            const int vers = question->IndexOf(cible);
            question->MoveChild(de, de < vers ? vers - 1 : vers);
        }
    }
    DeplaceEntrees(Srce, reponses + 1, Dest);
    RenumeroteControlesApresDeplacement(avant);
    MajPereLNode(nullptr, 0, ttmMove, false, 0);
}

bool TLDVNode::DeplaceReponse(TObjetDV* Srce, TObjetDV* Dest, int IdxSrce, int IdxDest)
{
    const int pereSrce = Node(IdxSrce)->FPere;
    const std::vector<TObjetDV*> avant = ElementsParIndex();
    if (pereSrce >= 0 && pereSrce == Node(IdxDest)->FPere) {
        TObjetDV* question = GetObjetDV(pereSrce);
        const int de = question ? question->IndexOf(Srce) : -1;
        const int vers = question ? question->IndexOf(Dest) : -1;
        if (de >= 0 && vers >= 0)
            question->MoveChild(de, vers);
        auto entree = RetireEntree(IdxSrce);
        InsereEntree(IdxDest, std::move(entree));
    } else if (pereSrce == IdxDest) {
        TObjetDV* question = Dest;
        if (question->Count() > 0) {
            const int k = question->Count() - 2;
            // One answer alone has no place before the last: the list's own
            // bounds error, before anything moves.
            const int cible = IndexOfDVObjet(question->Fils(k));
            const int de = question->IndexOf(Srce);
            if (de >= 0)
                question->MoveChild(de, k);
            auto entree = RetireEntree(IdxSrce);
            InsereEntree(cible, std::move(entree));
        } else {
            TDVNode* entree = Node(IdxSrce);
            if (!entree->FPossede)
                return false;
            question->AddChild(std::move(entree->FPossede));
            auto retiree = RetireEntree(IdxSrce);
            InsereEntree(qMin(IdxDest + 1, Count()), std::move(retiree));
        }
    } else {
        // An answer leaves neither its question nor the answers.
        return false;
    }
    RenumeroteControlesApresDeplacement(avant);
    MajPereLNode(nullptr, 0, ttmMove, false, 0);
    return true;
}

TObjetDV* TLDVNode::CibleDeplacement(TObjetDV* Srce, TObjetDV* Dest)
{
    const bool srceSaut = Srce->GetIsLikeSautdepage();
    const bool destSaut = Dest->GetIsLikeSautdepage();
    if (!srceSaut && destSaut) {
        TObjetDV* dernier = GetLastODVPage(Dest->NoPage());
        return dernier ? dernier : GetObjetDV(Count() - 1);
    }
    if (Srce->IsContainer() && Dest->IsContainer() && !srceSaut)
        return Dest;
    if (!srceSaut && Dest->IsContainer())
        return Dest->GetObjInfoStructure()->FinContainer();
    if (!srceSaut && !destSaut)
        return Dest;
    if (srceSaut && destSaut) {
        IElementsPage* page = GetInterfacePage(Dest->NoPage());
        if (!page || page->GetElementsDernierePage().isEmpty())
            return nullptr;
        return page->GetElementsDernierePage().first();
    }
    return nullptr;
}

QList<int> TLDVNode::BlocDeplace(TObjetDV* Srce, bool SurSautDePage)
{
    const int debut = IndexOfDVObjet(Srce);
    QList<int> bloc;
    if (EstQuali(Srce)) {
        for (int k = 0; k <= NbEntreesReponses(debut); ++k)
            bloc.append(debut + k);
    } else if (Srce->IsContainer()) {
        const TObjInfoStructureDV* structure = Srce->GetObjInfoStructure();
        const int fin = IndexOfDVObjet(structure->FinContainer());
        const int dernier = fin < debut ? debut : (structure->FinContainerVirtuel() ? fin - 1 : fin);
        for (int i = debut; i <= dernier; ++i)
            bloc.append(i);
    } else if (SurSautDePage && Srce->GetIsLikeSautdepage()) {
        if (auto* page = dynamic_cast<IElementsPage*>(Srce))
            for (TObjetDV* element : page->GetElementsDernierePage())
                if (const int i = IndexOfDVObjet(element); i >= 0 && i != debut)
                    bloc.append(i);
        bloc.append(debut);
        // The walk may list an element twice (answers are walked by their
        // question, then as entries).
        std::sort(bloc.begin(), bloc.end());
        bloc.erase(std::unique(bloc.begin(), bloc.end()), bloc.end());
    } else {
        bloc.append(debut);
    }
    return bloc;
}

bool TLDVNode::MoveNode(TObjetDV* Srce, TObjetDV* Dest)
{
    const int idxSrce = IndexOfDVObjet(Srce);
    const int idxDest = IndexOfDVObjet(Dest);
    if (idxSrce < 0 || idxDest < 0 || Srce == Dest)
        return false;
    if (Node(idxSrce)->FPere >= 0)
        return DeplaceReponse(Srce, Dest, idxSrce, idxDest);
    if (Node(idxDest)->FPere >= 0)
        return false;

    TObjetDV* cible = CibleDeplacement(Srce, Dest);
    const int ancre = IndexOfDVObjet(cible);
    if (ancre < 0)
        return false;
    const QList<int> bloc = BlocDeplace(Srce, Dest->GetIsLikeSautdepage());
    if (bloc.contains(ancre))
        return false;
    const std::vector<TObjetDV*> avant = ElementsParIndex();
    TDVNode* entreeAncre = Node(ancre);
    std::vector<std::unique_ptr<TDVNode>> retirees;
    for (auto it = bloc.crbegin(); it != bloc.crend(); ++it)
        retirees.push_back(RetireEntree(*it));
    int position = IndexOf(entreeAncre);
    for (auto it = retirees.rbegin(); it != retirees.rend(); ++it)
        InsereEntree(position++, std::move(*it));
    bool deplace = false;
    for (int i = 0; i < Count(); ++i)
        if (Node(i)->FLeObjetDV != avant[static_cast<size_t>(i)])
            deplace = true;
    if (!deplace)
        return false;
    RenumeroteControlesApresDeplacement(avant);
    MajPereLNode(nullptr, 0, ttmMove, false, 0);
    return true;
}
