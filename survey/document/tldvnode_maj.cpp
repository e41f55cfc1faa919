// The refresh walk: the change notice of an edit, its tour of the elements,
// the page table and counts it leaves behind; the page count.
#include "survey/document/classesdocument.h"
#include "survey/document/iactivationsautdepage.h"
#include "survey/document/majpagesliaisons.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/deplacementfichiersannexes.h"
#include "survey/model/renumerotationquestions.h"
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

    // Question numbers follow the edit's renumbering, told by the document
    // once the walk has numbered the elements anew.
    Info.SetTypeModif(TypeDeBase || TypeMaj == ttmAddPage || TypeMaj == ttmDeletePage ? TypeMaj : ttmNone);
}

void TLDVNode::MajPereLNodeInterne(TObjetDV* Sender, int Item, TTMajQuestionnaire TypeMaj, bool TypeDeBase,
                                   int IndexMaj, std::optional<qint32> DecalageIndex)
{
    MajPeres();
    if (Item > Count() - 1)
        return;
    const int item2 = Item < 0 ? 0 : Item;
    // The numbers the questions have before the edit, while every element
    // still holds the one the last walk gave it.
    const std::unique_ptr<NumerotationAvant> avant = NumerotationAvantEdition(Sender, TypeMaj);
    TInfoObjetDV info(this);
    PrepareNotice(info, Sender, Item, item2, TypeMaj, TypeDeBase, DecalageIndex);
    // Once the elements are numbered, every question number and reference
    // follows the edit's renumbering instead of a shift.
    if (avant && (info.TypeModif() == ttmInsert || info.TypeModif() == ttmDelete))
        info.SetTypeModif(ttmNone);
    const TTMajQuestionnaire demande = info.TypeModifOriginal();

    MajReferencesOptions(info, Sender);
    FOptionDoc->Actualise(info);
    FLstQuestReprise.DecaleNoQuestions(info);
    FLstQuestRepriseOpt.DecaleNoQuestions(info);
    MajIndexControles(info);
    if (demande == ttmLoad) {
        FListeNumeroUnique.Clear();
        if (FIsVerifierNumeroUnique)
            FNoMaxQuestionnaire = 0;
    }
    ParcoursElements(info, IndexMaj, Sender);

    // The side files of renumbered questions move once every element has
    // told its old and new number.
    DeplaceFichiersAnnexesEtDit(info.DeplacementsFichiers());
    if (avant)
        RenumeroteApresEdition(*avant, Sender, TypeMaj);

    if (demande != ttmLoad) {
        MajPagesLiaisons(FOptionDoc->ListPageLiaison());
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
    if (avant)
        IndexQuestPerime();
}

void TLDVNode::ParcoursElements(TInfoObjetDV& Info, int Debut, TObjetDV* Neutre)
{
    FListPage.Clear();
    FListBreakPage.clear();
    FYaTilSousQuestionnaire = false;
    FIsUploadFile = false;
    FIsRubrique = false;
    FIsMemoTextExists = false;
    FIsTagsExists = false;
    FIsMetaDataExists = false;
    FIsGoogleAnalytics = false;
    FListElementsDernierePage.clear();
    FIsGoogleAnalytics = FOptionDoc->IsGoogleAnalyticsExists();

    for (int i = qMax(Debut, 0); i < Count();) {
        Info.SetAbsoluteIndex(i);
        TObjetDV* element = GetObjetDV(i);
        int dernier = i;
        if (element) {
            // The element inserted is not renumbered by its own insertion.
            const TTMajQuestionnaire travail = Info.TypeModif();
            const TRenumerotationQuestions* renumerotation = Info.Renumerotation();
            const bool neutre =
                element == Neutre && (travail == ttmAjout || travail == ttmInsert || renumerotation);
            if (neutre) {
                Info.SetTypeModif(ttmNone);
                Info.SetRenumerotation(nullptr);
            }
            dernier = element->MajDesElements(Info);
            if (neutre) {
                Info.SetTypeModif(travail);
                Info.SetRenumerotation(renumerotation);
            }
            const TObjInfoStructureDV& structure = Info.ObjInfoStructureDV();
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

    const TList3Int& pages = Info.ListPages();
    for (int p = 0; p < pages.Count(); ++p)
        FListPage.Add(pages.GetEntier1(p), pages.GetEntier2(p), pages.GetEntier3(p));
    if (const int derniere = FListPage.Count() - 1; derniere >= 0) {
        const TObjetDV* avantFermeture = GetObjetDV(Count() - 2);
        if (FListPage.Count() == 1 ||
            (avantFermeture && avantFermeture->NoPage() == FListPage.GetEntier1(derniere)))
            FListPage.SetEntier3(derniere, Count() - 2);
    }
    FListElementsDernierePage = Info.ElementsSautDePage();
    if (!FListElementsDernierePage.isEmpty())
        FListElementsDernierePage.removeLast();
    FNbQuestions = Info.NoVulQuestion() - 1;
    FPageCount = Info.PageEnCours();
}

// The links and display conditions of the options hold elements: a
// deleted or replaced element leaves them; after a load they find their
// elements again from the stored indexes (display conditions stored from
// minor version 115 on already follow the notice).
void TLDVNode::MajReferencesOptions(TInfoObjetDV& Info, TObjetDV* Sender)
{
    TListPageLiaison& liaisons = FOptionDoc->ListPageLiaison();
    TLAffCondItem& conditions = FOptionDoc->LstAffCond();
    switch (Info.TypeModifOriginal()) {
    case ttmDelete:
    case ttmChangeType:
    case ttmUnregisterChilds:
        // A link without an element must not pass for one of Sender's.
        for (int p = 0; Sender && p < liaisons.Count(); ++p) {
            TLLiaisonQuest* page = liaisons.Items(p);
            for (int i = page->Count() - 1; i >= 0; --i)
                if (page->Items(i)->ObjDVSource() == Sender || page->Items(i)->ObjDVDest() == Sender)
                    page->Delete(i);
        }
        conditions.Actualise(Info);
        break;
    case ttmLoad:
        liaisons.MajObjetsFromObjLDV();
        if (FVersionMineur > 114)
            conditions.Actualise(Info);
        else
            conditions.MajObjetsFromObjLDV(this);
        break;
    default:
        break;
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
