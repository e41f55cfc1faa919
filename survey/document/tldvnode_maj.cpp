// The refresh walk: the change notice of an edit, its tour of the elements,
// the page table and counts it leaves behind; the page count.
#include "survey/document/classesdocument.h"
#include "survey/document/iactivationsautdepage.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/deplacementfichiersannexes.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

using enum TTMajQuestionnaire;

void TLDVNode::Maj()
{
    MajPereLNode(nullptr, 0, ttmNone, false, 0);
}

void TLDVNode::MajFrom(TObjetDV* sender, TTMajQuestionnaire typeMaj)
{
    MajPereLNode(sender, sender ? sender->AbsoluteIndex() : 0, typeMaj, IsObjetQuestion(sender), 0);
}

void TLDVNode::MajPereLNode(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                            int IndexMaj)
{
    MajPereLNodeInterne(Sender, Item, TypeMaj, TypeDeBase, IndexMaj, std::nullopt);
}

void TLDVNode::MajPereLNodeDecale(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                                  qint32 DecalageIndex)
{
    MajPereLNodeInterne(Sender, Item, TypeMaj, TypeDeBase, 0, DecalageIndex);
}

// The question number after which numbers move: the number of the element
// now at Item2 or of the question before it, 0 across a sub-questionnaire.
qint32 TLDVNode::NoQuestionAvant(int Item2) const
{
    const TObjetDV* element = GetObjetDV(Item2);
    if (IsObjetQuestion(element))
        return Item2 == 0 ? 0 : element->NoVulQuestion();
    if (EstReponse(element) && Node(Item2)->FPere >= 0)
        return GetObjetDV(Node(Item2)->FPere) ? GetObjetDV(Node(Item2)->FPere)->NoVulQuestion() : 0;
    if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
        return 0;
    for (int i = Item2 - 1; i >= 0; --i) {
        TObjetDV* precedent = GetObjetDV(i);
        if (!IsObjetQuestion(precedent))
            continue;
        auto* ici = const_cast<TObjetDV*>(element);
        const TObjetDV* sousQuestIci = ici ? ici->GetObjInfoStructure()->SousQuestionnaire() : nullptr;
        if (precedent->GetObjInfoStructure()->SousQuestionnaire() != sousQuestIci)
            return 0;
        return precedent->NoVulQuestion();
    }
    return 0;
}

void TLDVNode::PrepareNotice(TInfoObjetDV& Info, TObjetDV* Sender, int Item, int Item2,
                             TTMajQuestionnaire TypeMaj, bool TypeDeBase, std::optional<qint32> DecalageIndex)
{
    Info.SetPageEnCours(1);
    Info.SetFichier(Fichier());
    Info.SetNoVulQuestion(0);
    Info.SetModAbsoluteIndex(Item == -1 ? -1 : Item2);
    Info.SetNbQuest(GetCountQuestions());
    Info.SetTypeModifOriginal(TypeMaj);
    Info.SetSenderObjDV(Sender);

    if (!AutoActualise) {
        // Nothing moves, but a deletion keeps its kind so that references to
        // the element about to be freed are dropped: such a reference must
        // never be followed.
        switch (TypeMaj) {
        case ttmAjout:
        case ttmInsert:
        case ttmAddPage:
            Info.SetTypeModifOriginal(ttmNone);
            break;
        case ttmDelete:
        case ttmDeletePage:
            Info.SetTypeModifOriginal(ttmDelete);
            break;
        default:
            break;
        }
        Info.SetTypeModif(ttmNone);
        return;
    }

    if (TypeMaj == ttmAddPage || TypeMaj == ttmDeletePage) {
        int page = 1;
        for (int i = Item2 - 1; i >= 0; --i)
            if (GetObjetDV(i) && GetObjetDV(i)->GetIsLikeSautdepage()) {
                page = GetObjetDV(i)->NoPage() + 1;
                break;
            }
        Info.SetModifPage(page);
    }

    const qint32 bloc = EstQuali(Sender) ? Sender->Count() + 1 : 1;
    qint32 decalage = 0;
    switch (TypeMaj) {
    case ttmAjout:
    case ttmInsert:
    case ttmAddPage:
        decalage = bloc;
        break;
    case ttmDelete:
    case ttmDeletePage:
        decalage = -bloc;
        break;
    case ttmRegisterChilds:
        decalage = EstQuali(Sender) ? Sender->Count() : 0;
        break;
    case ttmChangeType:
    case ttmUnregisterChilds:
        decalage = EstQuali(Sender) ? -Sender->Count() : 0;
        break;
    default:
        break;
    }
    Info.SetModifNbDecAbsoluteIndex(DecalageIndex.value_or(decalage));

    qint32 apartirDe = NoQuestionAvant(Item2);
    if (TypeMaj == ttmDelete && TypeDeBase && IsObjetQuestion(GetObjetDV(Item2)) && Item2 != 0 &&
        apartirDe > 1)
        apartirDe -= 1;
    Info.SetModifApartirDe(apartirDe);

    TTMajQuestionnaire travail = TypeMaj;
    qint32 nombre = 0;
    if (TypeDeBase) {
        const qint32 n = IsObjetQuestion(Sender) ? Sender->GetNbQuestions() : 1;
        if (TypeMaj == ttmAjout || TypeMaj == ttmInsert)
            nombre = n;
        else if (TypeMaj == ttmDelete)
            nombre = -n;
    } else if (TypeMaj != ttmAddPage && TypeMaj != ttmDeletePage) {
        travail = ttmNone;
    }
    Info.SetModifNbDecalage(nombre);
    Info.SetTypeModif(travail);
}

void TLDVNode::MajPereLNodeInterne(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                                   int IndexMaj, std::optional<qint32> DecalageIndex)
{
    MajPeres();
    if (Item > Count() - 1)
        return;
    const int item2 = Item < 0 ? 0 : Item;
    TInfoObjetDV info(this);
    PrepareNotice(info, Sender, Item, item2, TypeMaj, TypeDeBase, DecalageIndex);
    const TTMajQuestionnaire demande = info.TypeModifOriginal();

    // Here the answer links and display conditions of the options drop what
    // names a deleted or replaced element, or re-resolve after a load.

    // Here the options take the notice.
    FLstQuestReprise.DecaleNoQuestions(info);
    FLstQuestRepriseOpt.DecaleNoQuestions(info);
    MajIndexControles(info);
    FListPage.Clear();
    FListBreakPage.clear();
    // Rotation bounds follow the questions as quota numbers do, so a
    // rotation keeps shuffling the questions its author chose.
    FListeQuota.Actualise(info);
    FListeRotation.Actualise(info);
    FYaTilSousQuestionnaire = false;
    FIsUploadFile = false;
    FIsRubrique = false;
    FIsMemoTextExists = false;
    FIsTagsExists = false;
    FIsMetaDataExists = false;
    FIsGoogleAnalytics = false;
    if (demande == ttmLoad) {
        FListeNumeroUnique.Clear();
        if (FIsVerifierNumeroUnique)
            FNoMaxQuestionnaire = 0;
    }
    FListElementsDernierePage.clear();
    // Here the options' Google Analytics settings raise FIsGoogleAnalytics.

    for (int i = qMax(IndexMaj, 0); i < Count();) {
        info.SetAbsoluteIndex(i);
        TObjetDV* element = GetObjetDV(i);
        int dernier = i;
        if (element) {
            // The element inserted is not renumbered by its own insertion.
            const TTMajQuestionnaire travail = info.TypeModif();
            const bool neutre = element == Sender && (travail == ttmAjout || travail == ttmInsert);
            if (neutre)
                info.SetTypeModif(ttmNone);
            dernier = element->MajDesElements(info);
            if (neutre)
                info.SetTypeModif(travail);
            const TObjInfoStructureDV& structure = info.ObjInfoStructureDV();
            FIsRubrique = FIsRubrique || structure.Rubrique();
            FIsTagsExists = FIsTagsExists || structure.IsTagsExists();
            FIsGoogleAnalytics = FIsGoogleAnalytics || structure.IsGoogleAnalytics();
            FIsMetaDataExists = FIsMetaDataExists || structure.IsMetaDataExists();
            FIsUploadFile = FIsUploadFile || structure.IsUploadFile();
            if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
                FYaTilSousQuestionnaire = true;
        }
        // An element answers the last entry it handled; the walk never goes
        // back.
        i = qMax(dernier, i) + 1;
    }

    // The side files of renumbered questions move once every element has
    // told its old and new number.
    DeplaceFichiersAnnexes(info.DeplacementsFichiers());

    const TList3Int& pages = info.ListPages();
    for (int p = 0; p < pages.Count(); ++p)
        FListPage.Add(pages.GetEntier1(p), pages.GetEntier2(p), pages.GetEntier3(p));
    if (const int derniere = FListPage.Count() - 1; derniere >= 0) {
        const TObjetDV* avantFermeture = GetObjetDV(Count() - 2);
        if (FListPage.Count() == 1 ||
            (avantFermeture && avantFermeture->NoPage() == FListPage.GetEntier1(derniere)))
            FListPage.SetEntier3(derniere, Count() - 2);
    }
    FListElementsDernierePage = info.ElementsSautDePage();
    if (!FListElementsDernierePage.isEmpty())
        FListElementsDernierePage.removeLast();
    FNbQuestions = info.NoVulQuestion() - 1;
    FPageCount = info.PageEnCours();

    if (demande != ttmLoad) {
        // Here the page numbers of the answer links are refreshed.
        FireOnMajElement(Sender, demande);
    }
    // The load's walk comes once every element and option is in place: the
    // targets refresh themselves then, and follow every other notice.
    if (FCibles) {
        if (demande == ttmLoad)
            FCibles->UpdateAfterLoad();
        else
            FCibles->Actualise(info);
    }
}

void TLDVNode::FireOnMajElement(TObjetDV* Sender, TTMajQuestionnaire TypeMaj)
{
    if (OnMajElement)
        OnMajElement(this, Sender, TypeMaj);
}

// The groups of answer controls designate elements by index only: they
// follow the shift of the notice, and an index of an entry that left the
// document is removed.
void TLDVNode::MajIndexControles(const TInfoObjetDV& Info)
{
    const TTMajQuestionnaire demande = Info.TypeModifOriginal();
    const qint32 m = Info.ModAbsoluteIndex();
    const qint32 retires = -Info.ModifNbDecAbsoluteIndex();
    FLstControl.MajIndex([&](qint32 index) {
        if (retires > 0) {
            const bool supprime = demande == ttmDelete || demande == ttmDeletePage;
            const bool reponsesRetirees = demande == ttmChangeType || demande == ttmUnregisterChilds;
            if (supprime && index >= m && index < m + retires)
                return -1;
            if (reponsesRetirees && index > m && index <= m + retires)
                return -1;
        }
        return DecaleIndexAbsolu(index, Info);
    });
}

int TLDVNode::GetPageCount()
{
    if (FPageCount != 0)
        return FPageCount;
    int pages = 1;
    const TTypeExploitation exploitation = ParamExploit();
    if (exploitation != TTypeExploitation::teEMail && exploitation != TTypeExploitation::teEMailSite)
        for (const auto& entree : FLNode)
            if (entree->FLeObjetDV && entree->FLeObjetDV->GetIsLikeSautdepage())
                pages += entree->FLeObjetDV->NBPage();
    FPageCount = pages;
    return FPageCount;
}

void TLDVNode::SetStateSautdePage(bool Enable)
{
    for (const auto& entree : FLNode)
        if (InheritsFrom(entree->FLeObjetDV, QStringLiteral("TDVSautDePage")))
            if (auto* saut = dynamic_cast<IActivationSautDePage*>(entree->FLeObjetDV))
                saut->SetEnabled(Enable);
}
