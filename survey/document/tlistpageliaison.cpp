/*
 * Holds answer links grouped by page, searches them, indexes them by source and stores them in two
 * parts. A link carries numbers and, when known, pointers to document elements;
 * MajLiaisonFromObjets refreshes the numbers from the elements, and MajObjetsFromObjLDV goes the
 * other way. When that refresh shows links that have changed page, the page list rebuilds its
 * groups. Search results and the index hold bare pointers to links, so they must be rebuilt after
 * links are removed or regrouped.
 */
#include "survey/document/tlistpageliaison.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

namespace {

bool EstTexte(const TVariant& v)
{
    return v.VarType() == varString || v.VarType() == varOleStr || v.VarType() == varUString;
}

} // namespace

// ---- TLLiaisonQuest ------------------------------------------------------------

TLCtrlQuestRep* TLLiaisonQuest::Critere() const
{
    // The criteria belong to the page list, so a group without an owner has none.
    return FOwner ? &FOwner->Critere() : nullptr;
}

int TLLiaisonQuest::Add(std::unique_ptr<TLiaisonQuestItem> Item)
{
    Item->SetOwner(this);
    return TObjectList::Add(std::move(Item));
}

TLiaisonQuestItem* TLLiaisonQuest::Add()
{
    auto lien = std::make_unique<TLiaisonQuestItem>(this);
    // The pointer is taken before the move empties the unique_ptr; it stays valid as long as the
    // list keeps the link.
    auto* p = lien.get();
    Add(std::move(lien));
    return p;
}

void TLLiaisonQuest::Clear()
{
    // The last search result points at the links about to be freed, so it is emptied first.
    FResultatRecherche.clear();
    TObjectList::Clear();
    FModified = false;
}

void TLLiaisonQuest::Assign(const TLLiaisonQuest& Item)
{
    if (&Item == this)
        return;
    Clear();
    Nopage = Item.Nopage;
    for (const auto& lien : Item)
        Add()->Assign(*lien);
}

int TLLiaisonQuest::IndexOfSrce(qint32 Value, int ApartirDe)
{
    // A negative start counts as 0; passing the last hit plus one finds the next match.
    for (int i = qMax(ApartirDe, 0); i < Count(); ++i)
        if (Items(i)->IndexSrce() == Value)
            return i;
    return -1;
}

int TLLiaisonQuest::IndexOfDest(qint32 Value, bool IsQuest, int ApartirDe)
{
    // The kind is compared as well because 7 may be a question number in one link and an absolute
    // index in another.
    for (int i = qMax(ApartirDe, 0); i < Count(); ++i)
        if (Items(i)->IndexDest() == Value && Items(i)->IsQuestDest() == IsQuest)
            return i;
    return -1;
}

int TLLiaisonQuest::IndexOfDest(const TObjetDV* Value) const
{
    // Elements are compared by address, so a null value finds the first link whose destination is
    // not set.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjDVDest() == Value)
            return i;
    return -1;
}

const QList<TLiaisonQuestItem*>& TLLiaisonQuest::GetItemsCriteria(qint32 QuestSrce, const TVariant& SrceRep,
                                                                  TTypeOperateurs TypeOperations, qint32 Dest,
                                                                  TTypeDestinaire TypeDest,
                                                                  TTypeLiaisons Actions)
{
    // The result list is shared by successive searches, so a caller that needs two results must
    // copy the first. For example, QuestSrce 5, integer answer 2, Dest -1, tdAll and empty sets
    // keep each link from question 5 triggered by answer 2, wherever it leads.
    FResultatRecherche.clear();
    for (const auto& lien : *this) {
        if (QuestSrce > 0 && lien->IndexSrce() != QuestSrce)
            continue;
        // Integer 0 does not filter, and a variant that is neither integer nor text passes both
        // answer tests.
        if (SrceRep.VarType() == varInteger && SrceRep.AsInteger() != 0 &&
            SrceRep.AsInteger() != lien->SrceRepInt)
            continue;
        if (EstTexte(SrceRep) && SrceRep.AsString().compare(lien->SrceRepTxt, Qt::CaseInsensitive) != 0)
            continue;
        if (!TypeOperations.isEmpty() && !TypeOperations.contains(lien->TypeOperation()))
            continue;
        // tdNone meets none of these conditions, so it rejects each link whether or not Dest is
        // given.
        const bool genreAccepte = TypeDest == TTypeDestinaire::tdAll ||
                                  (TypeDest == TTypeDestinaire::tdQuestion && lien->IsQuestDest()) ||
                                  (TypeDest == TTypeDestinaire::tdNoQuestion && !lien->IsQuestDest());
        if (Dest != -1 && (lien->IndexDest() != Dest || !genreAccepte))
            continue;
        if (Dest == -1 && !genreAccepte)
            continue;
        if (!Actions.isEmpty() && !Actions.contains(lien->Liaison()))
            continue;
        FResultatRecherche.append(lien.get());
    }
    return FResultatRecherche;
}

void TLLiaisonQuest::MajLiaisonFromObjets()
{
    FModified = false;
    for (const auto& lien : *this) {
        lien->MajLiaisonFromObjets();
        // With links on pages 2, 2 and 3 the third differs from the first, so the group is marked
        // modified and Nopage keeps its old value until the page list regroups. An empty group is
        // not modified and gets page -1.
        if (lien->NoPage() != First()->NoPage())
            FModified = true;
    }
    if (!FModified)
        Nopage = Count() > 0 ? First()->NoPage() : -1;
}

void TLLiaisonQuest::MajObjetsFromObjLDV(IDocumentDV* ObjLDV)
{
    for (const auto& lien : *this)
        lien->MajObjetsFromObjLDV(ObjLDV);
}

void TLLiaisonQuest::LoadFromStream1(TStream& Flx)
{
    // A stream that ends early is accepted between fields: a missing count reads as 0 and a
    // missing page leaves Nopage unchanged.
    const qint32 nombre = !Flx.AtEnd() ? StreamReadInt32(Flx) : 0;
    for (qint32 i = 0; i < nombre && !Flx.AtEnd(); ++i)
        Add()->LoadFromStream1(Flx);
    if (!Flx.AtEnd())
        Nopage = StreamReadInt32(Flx);
}

void TLLiaisonQuest::SaveToStream1(TStream& Flx)
{
    StreamWriteInt32(Flx, Count());
    for (const auto& lien : *this)
        lien->SaveToStream1(Flx);
    StreamWriteInt32(Flx, Nopage);
}

// Part 2 has no link identity: its records are matched by position with the links part 1 created,
// so part 1 must be loaded first. The sub-block confines the reading to this group's data.
void TLLiaisonQuest::LoadFromStream2(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    if (!bloc.AtEnd())
        FVersionLu = StreamReadInt32(bloc);
    const qint32 nombre = !bloc.AtEnd() ? StreamReadInt32(bloc) : 0;
    // Part-2 records beyond the links read are consumed and ignored.
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        if (i < Count()) {
            Items(i)->LoadFromStream2(bloc);
        } else {
            // Reading into a throwaway link moves the stream on to the next record.
            TLiaisonQuestItem ignore;
            ignore.LoadFromStream2(bloc);
        }
    }
}

void TLLiaisonQuest::SaveToStream2(TStream& Flx) const
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FVersion);
    StreamWriteInt32(bloc, Count());
    for (const auto& lien : *this)
        lien->SaveToStream2(bloc);
    WriteSubBlock(Flx, bloc);
}

// ---- index -------------------------------------------------------------------------

int TLLiaisSrceDest::Add(qint32 IndexDest, TLiaisonQuestItem* Item)
{
    // Repeated destinations are not merged, so two links from one source to the same element give
    // two pairs.
    auto paire = std::make_unique<TLiasDestItem>();
    paire->FindexDest = IndexDest;
    paire->FItem = Item;
    return TObjectList::Add(std::move(paire));
}

int TLLiaisSrceDest::IndexOfIndexDest(qint32 Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FindexDest == Value)
            return i;
    return -1;
}

// Does not look for an existing key; callers try IndexOfIndexSrce first to keep one entry per
// source.
int TLiaisSrce::Add(qint32 IndexSrce)
{
    auto entree = std::make_unique<TLLiaisSrceDest>();
    entree->IndexSrce = IndexSrce;
    return TObjectList::Add(std::move(entree));
}

int TLiaisSrce::IndexOfIndexSrce(qint32 Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IndexSrce == Value)
            return i;
    return -1;
}

// ---- TListPageLiaison ----------------------------------------------------------------

TListPageLiaison::TListPageLiaison(IDocumentDV* aObjLDV)
    : FCritere(New<TLCtrlQuestRep>(aObjLDV)), FObjLDV(aObjLDV)
{
}

// Defined here because the unique_ptr needs the complete TLCtrlQuestRep, which the header only
// forward-declares.
TListPageLiaison::~TListPageLiaison() = default;

int TListPageLiaison::Add(std::unique_ptr<TLLiaisonQuest> Item)
{
    Item->SetOwner(this);
    return TObjectList::Add(std::move(Item));
}

TLLiaisonQuest* TListPageLiaison::Add()
{
    auto page = std::make_unique<TLLiaisonQuest>(this);
    auto* p = page.get();
    Add(std::move(page));
    return p;
}

void TListPageLiaison::Clear()
{
    FModified = false;
    // The index points at links owned by the pages, so it is emptied before they are freed.
    TSLSrceDest.Clear();
    TObjectList::Clear();
}

void TListPageLiaison::Assign(const TListPageLiaison& Item)
{
    if (&Item == this)
        return;
    Clear();
    for (const auto& page : Item)
        Add()->Assign(*page);
    // Elements are looked up in this list's own document, which may differ from the source's. The
    // index stays empty until an Analyse call.
    MajObjetsFromObjLDV();
}

int TListPageLiaison::IndexOfPage(qint32 NoPage) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Nopage == NoPage)
            return i;
    return -1;
}

TLLiaisonQuest* TListPageLiaison::GetItemPage(qint32 NoPage) const
{
    const int i = IndexOfPage(NoPage);
    return i >= 0 ? Items(i) : nullptr;
}

int TListPageLiaison::IndexOfDest(const TObjetDV* ODV) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IndexOfDest(ODV) >= 0)
            return i;
    return -1;
}

bool TListPageLiaison::GetIsPageObligatoire(qint32 NoPage) const
{
    const TLLiaisonQuest* page = GetItemPage(NoPage);
    // A page without a group has no links, hence nothing compulsory.
    if (!page)
        return false;
    for (const auto& lien : *page)
        if (lien->Liaison() == TTypeLiaison::tlObligatoire)
            return true;
    return false;
}

bool TListPageLiaison::IsQuestObligatoire() const
{
    for (const auto& page : *this)
        for (const auto& lien : *page)
            if (lien->Liaison() == TTypeLiaison::tlObligatoire)
                return true;
    return false;
}

void TListPageLiaison::Analyse()
{
    // Links 5 to 7, 5 to 9 and 6 to 7 give two entries: 5 with 7 and 9, and 6 with 7. Nothing
    // updates the index afterwards, so it must be run again when links change.
    TSLSrceDest.Clear();
    for (const auto& page : *this)
        for (const auto& lien : *page) {
            int entree = TSLSrceDest.IndexOfIndexSrce(lien->IndexSrce());
            if (entree < 0)
                entree = TSLSrceDest.Add(lien->IndexSrce());
            TSLSrceDest.Items(entree)->Add(lien->IndexDest(), lien.get());
        }
}

void TListPageLiaison::AnalyseWithAbsoluteIndex(IDocumentDV* LDV)
{
    TSLSrceDest.Clear();
    const auto* ldv = dynamic_cast<const TLDVNode*>(LDV);
    // The index has already been emptied, so another kind of document leaves no stale entries.
    if (!ldv)
        return;
    for (const auto& page : *this)
        for (const auto& lien : *page) {
            // The source element gives the key directly when it is set. Otherwise the question
            // number is looked up, together with the page when the document has
            // sub-questionnaires. Only the source key is converted; destinations keep the link's
            // own number.
            qint32 cle = -1;
            if (lien->ObjDVSource())
                cle = lien->ObjDVSource()->AbsoluteIndex();
            else if (ldv->YaTilSousQuestionnaire())
                cle = ldv->IndexOfNoVulQuestionPage(lien->IndexSrce(), lien->NoPage());
            else
                cle = ldv->IndexOfQuest(lien->IndexSrce());
            int entree = TSLSrceDest.IndexOfIndexSrce(cle);
            if (entree < 0)
                entree = TSLSrceDest.Add(cle);
            TSLSrceDest.Items(entree)->Add(lien->IndexDest(), lien.get());
        }
}

void TListPageLiaison::MajLiaisonFromObjets()
{
    FModified = false;
    bool deplace = false;
    for (const auto& page : *this) {
        page->MajLiaisonFromObjets();
        // Each page must be refreshed even after a move has been found, so the loop does not stop
        // early.
        deplace = deplace || page->Modified();
    }
    if (!deplace)
        return;
    RegroupeParPage();
    // Set after regrouping, because RegroupeParPage ends in Assign, whose Clear resets the flag.
    FModified = true;
}

void TListPageLiaison::RegroupeParPage()
{
    // The groups already there keep their places; a page met for the first
    // time gets a group after them. Groups left without link go.
    TListPageLiaison regroupee(FObjLDV);
    // Groups sharing a page number are merged into one here.
    for (const auto& page : *this)
        if (!regroupee.GetItemPage(page->Nopage))
            regroupee.Add()->Nopage = page->Nopage;
    // With groups 1 and 2, a link moved from page 1 to page 3 gives groups 1, 2 and 3; if it was
    // the only link of page 1, groups 2 and 3 remain.
    for (const auto& page : *this)
        for (const auto& lien : *page) {
            TLLiaisonQuest* groupe = regroupee.GetItemPage(lien->NoPage());
            if (!groupe) {
                groupe = regroupee.Add();
                groupe->Nopage = lien->NoPage();
            }
            groupe->Add()->Assign(*lien);
        }
    // Going backwards keeps the indexes still to be visited valid after a deletion.
    for (int i = regroupee.Count() - 1; i >= 0; --i)
        if (regroupee.Items(i)->Count() == 0)
            regroupee.Delete(i);
    // Replaces the links by new copies, so pointers to the former ones no longer hold.
    Assign(regroupee);
}

void TListPageLiaison::MajObjetsFromObjLDV()
{
    for (const auto& page : *this)
        page->MajObjetsFromObjLDV(FObjLDV);
}

void TListPageLiaison::LoadFromStream(TStream& Flx)
{
    Clear();
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    const qint32 nombre = !bloc.AtEnd() ? StreamReadInt32(bloc) : 0;
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        const qint32 longueur = StreamReadInt32(bloc);
        if (longueur <= 0)
            continue;
        // Checked before the buffer is sized, so a wrong length raises a read error instead of
        // driving the allocation and the copy.
        if (longueur > bloc.Remaining())
            throw EReadError(SReadError);
        // A stream per page makes the end-of-stream tests in LoadFromStream1 stop at that page's
        // data.
        TMemoryStream partie;
        partie.SetSize(longueur);
        bloc.ReadBuffer(const_cast<char*>(partie.Memory()), longueur);
        partie.SetPosition(0);
        Add()->LoadFromStream1(partie);
    }
    // A block that ends after part 1 is accepted; the links then keep their defaults for what part
    // 2 holds.
    if (nombre <= 0 || bloc.AtEnd())
        return;
    const qint32 nombre2 = StreamReadInt32(bloc);
    for (qint32 i = 0; i < nombre2 && !bloc.AtEnd(); ++i) {
        if (i < Count()) {
            Items(i)->LoadFromStream2(bloc);
        } else {
            TLLiaisonQuest ignore;
            // Surplus groups are read and dropped so that the stream stays in step.
            ignore.LoadFromStream2(bloc);
        }
    }
}

void TListPageLiaison::SaveToStream(TStream& Flx)
{
    // The block holds the page count, one sized part 1 per page, then the count again and the part
    // 2 blocks in the same page order. An empty list writes just the count 0, where the loader
    // stops.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Count());
    for (const auto& page : *this) {
        TMemoryStream partie;
        page->SaveToStream1(partie);
        WriteSubBlock(bloc, partie);
    }
    if (Count() > 0) {
        StreamWriteInt32(bloc, Count());
        for (const auto& page : *this)
            page->SaveToStream2(bloc);
    }
    WriteSubBlock(Flx, bloc);
}
