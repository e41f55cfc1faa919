/*
 * Keeps the settings of a block of rotated pages and the page references they hold. A sequence
 * entry is an absolute index in the stream and a pointer to a page break in memory: loading reads
 * the index, Actualise with ttmLoad resolves it, and saving takes the index from the pointer
 * again. Actualise passes from the block start through both sets of sequences down to their
 * entries. The start also records itself as the current rotation in the structure information, and
 * the end of the block clears that record.
 */
#include "survey/elements/tdvdebrotation.h"

#include "base/format.h"
#include "base/streamio.h"
#include "platform/tclassregistry.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

const QString SDebRotation = QStringLiteral("Début de rotation de pages");
const QString SFinRotation = QStringLiteral("Fin de rotation de pages");
const QString SRotationPage = QStringLiteral("Page");

} // namespace

// ---- one page of a sequence ----------------------------------------------------------------------

void TDVRotationInfoSequence::Init()
{
    TObjectWithStream::Init();
    FPage = nullptr;
    FPageIdx = -1;
}

// The index is refreshed from the page, so it follows pages that move: an entry loaded with 12
// whose page now stands at 15 returns and saves 15. Without a page the last known index is
// returned, so an unresolved entry is saved as it was loaded.
qint32 TDVRotationInfoSequence::PageIdx()
{
    if (FPage)
        FPageIdx = FPage->AbsoluteIndex();
    return FPageIdx;
}

void TDVRotationInfoSequence::LoadStream(TStream& Block)
{
    // An empty record leaves the index alone, -1 after Init. The pointer is not set here but in
    // Actualise.
    if (!Block.AtEnd())
        FPageIdx = StreamReadInt32(Block);
}

void TDVRotationInfoSequence::SaveStream(TStream& Block)
{
    StreamWriteInt32(Block, PageIdx());
}

void TDVRotationInfoSequence::Assign(const TDVRotationInfoSequence& Source)
{
    FPage = Source.FPage;
    FPageIdx = Source.FPageIdx;
}

void TDVRotationInfoSequence::Actualise(TInfoObjetDV& IODV)
{
    auto* document = dynamic_cast<TLDVNode*>(IODV.LNodeGen());
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        // An index out of range, or one that leads to something other than a page break, leaves
        // the page null but keeps the index.
        if (FPageIdx != -1 && document && FPageIdx >= 0 && FPageIdx < document->Count()) {
            TObjetDV* page = document->GetObjetDV(FPageIdx);
            if (InheritsFrom(page, QStringLiteral("TDVSautDePage")))
                FPage = page;
        }
        break;
    // A page break deleted on its own leaves the document as surely as with
    // its page: the entry must not keep pointing at it.
    case TTMajQuestionnaire::ttmDelete:
    case TTMajQuestionnaire::ttmDeletePage:
        // Only an entry that refers to the very object being deleted is changed; the others keep
        // their page and find its new index in PageIdx.
        if (FPage && FPage == IODV.SenderObjDV())
            FPage = EffaceReferenceEtIndex(FPageIdx, FPage, IODV);
        break;
    default:
        break;
    }
}

// ---- one sequence --------------------------------------------------------------------------------

TDVRotationInfoSequence* TDVRotationSequencesItem::Add()
{
    auto entree = New<TDVRotationInfoSequence>();
    // The pointer is taken before the move, which leaves the local owner empty; the caller gets a
    // pointer it must not delete.
    TDVRotationInfoSequence* e = entree.get();
    TTypedListWithStream<TDVRotationInfoSequence>::Add(std::move(entree));
    return e;
}

void TDVRotationSequencesItem::LoadItem(TStream& Flx)
{
    Add()->LoadFromStream(Flx);
}

void TDVRotationSequencesItem::SaveItem(int Index, TStream& Flx)
{
    Items(Index)->SaveToStream(Flx);
}

// Source must be another list, since Clear runs before the copy. The new entries point at the same
// page breaks as those of the source.
void TDVRotationSequencesItem::Assign(const TDVRotationSequencesItem& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

void TDVRotationSequencesItem::Actualise(TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}

int TDVRotationSequencesItem::IndeOfPage(const TObjetDV* Page) const
{
    // Pages are compared by address, so a null Page finds the first entry without a page.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Page() == Page)
            return i;
    return -1;
}

QString TDVRotationSequencesItem::Texte() const
{
    QString texte;
    for (int i = 0; i < Count(); ++i) {
        const TObjetDV* page = Items(i)->Page();
        if (!page)
            continue;
        // The test is on the text and not on the position, so the word still comes first when the
        // first entries have no page: none, 4, 7 gives "Page 4, 7".
        texte += texte.isEmpty() ? Format(QStringLiteral("%s %d"), {SRotationPage, page->NoPage()})
                                 : Format(QStringLiteral(", %d"), {page->NoPage()});
    }
    return texte;
}

// ---- the sequences -------------------------------------------------------------------------------

TDVRotationSequencesItem* TDVRotationSequences::Add()
{
    auto sequence = New<TDVRotationSequencesItem>();
    TDVRotationSequencesItem* s = sequence.get();
    TTypedListWithStream<TDVRotationSequencesItem>::Add(std::move(sequence));
    return s;
}

void TDVRotationSequences::LoadItem(TStream& Flx)
{
    Add()->LoadFromStream(Flx);
}

void TDVRotationSequences::SaveItem(int Index, TStream& Flx)
{
    Items(Index)->SaveToStream(Flx);
}

void TDVRotationSequences::Assign(const TDVRotationSequences& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

void TDVRotationSequences::Actualise(TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}

// ---- start of the block --------------------------------------------------------------------------

TDVDebRotation::TDVDebRotation(TObject* AOwner)
    : TObjetDV(AOwner), FSequencesExclu(New<TDVRotationSequences>()), FSequences(New<TDVRotationSequences>())
{
}

TDVDebRotation::~TDVDebRotation() = default;

void TDVDebRotation::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SDebRotation);
    // The lists are emptied and not replaced, so references handed out by Sequences and
    // SequencesExclu stay valid.
    FSequencesExclu->Clear();
    FSequences->Clear();
    FListPages.clear();
    SequencesScript.clear();
    UseAfficherTousLes = false;
    AfficherTousLes = 0;
    FIsContainer = true;
}

QString TDVDebRotation::GetTypeObjet() const
{
    return SDebRotation;
}

int TDVDebRotation::IndexOfPage(qint32 NoPage_) const
{
    for (int i = 0; i < FListPages.size(); ++i)
        if (FListPages[i] && FListPages[i]->NoPage() == NoPage_)
            return i;
    return -1;
}

// The order of the fields is the stored format and must match LoadStream, which accepts a record
// that ends early; a new field therefore belongs at the end.
void TDVDebRotation::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, UseAfficherTousLes);
    StreamWriteInt32(Flx, AfficherTousLes);
    FSequences->SaveToStream(Flx);
    StreamWriteWideStr(Flx, SequencesScript);
    FSequencesExclu->SaveToStream(Flx);
}

void TDVDebRotation::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Bool(UseAfficherTousLes);
    l.Int(AfficherTousLes);
    // The sequences are read straight from the stream and not through the field reader, so the
    // remaining bytes are checked first. What the record does not hold keeps its present value.
    if (!l.Reste())
        return;
    FSequences->LoadFromStream(Flx);
    l.Large(SequencesScript);
    if (l.Reste())
        FSequencesExclu->LoadFromStream(Flx);
}

void TDVDebRotation::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetRotation(this);
    // The page breaks that follow register themselves again.
    FListPages.clear();
    FSequences->Actualise(IODV);
    FSequencesExclu->Actualise(IODV);
}

void TDVDebRotation::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVDebRotation*>(&Source);
    // A source of another type, or a copy of tcAttrNotes, stops at the base attributes. The list
    // of page breaks is not copied either: it depends on where the block stands and is rebuilt by
    // Actualise.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    UseAfficherTousLes = s->UseAfficherTousLes;
    AfficherTousLes = s->AfficherTousLes;
    FSequences->Assign(*s->FSequences);
    SequencesScript = s->SequencesScript;
    FSequencesExclu->Assign(*s->FSequencesExclu);
}

// ---- end of the block ----------------------------------------------------------------------------

void TDVFinRotation::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SFinRotation);
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinRotation::GetTypeObjet() const
{
    return SFinRotation;
}

TObjetDV* TDVFinRotation::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Rotation() : nullptr;
}

void TDVFinRotation::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Elements updated after this one no longer find a current rotation, so later pages do not
    // join the block.
    IODV.ObjInfoStructureDV().SetRotation(nullptr);
}
