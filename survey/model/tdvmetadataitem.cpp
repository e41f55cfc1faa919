/*
 * Models metadata fields as a tree: each item owns a list of automatic fields, which are items of
 * the same class, so resetting, copying, loading and saving recurse through the lists. A
 * referenced question is a pointer in memory but an index in the stream. After a load only the
 * index is known, and Actualise with ttmLoad turns it into a pointer; later deletions and type
 * changes reach the reference through the same method.
 */
#include "survey/model/tdvmetadataitem.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

namespace {

bool Reste(const TStream& s)
{
    return !s.AtEnd();
}

// Automatic fields hold fields in turn; a record nested deeper than any
// program writes is damage, not a reason to exhaust the stack.
constexpr int ProfondeurMaxChampsAuto = 32;
// Counts the LoadStream calls nested on this thread, so loads on different threads do not add up.
thread_local int ProfondeurLecture = 0;

} // namespace

// The list of automatic fields starts empty and creates items only on Add, which is what keeps
// this mutual construction finite.
TDVMetaDataItem::TDVMetaDataItem(TDVMetaDataItems* AOwner)
    : FOwner(AOwner), FDatasAuto(std::make_unique<TDVMetaDataItems>())
{
}

TDVMetaDataItem::~TDVMetaDataItem() = default;

void TDVMetaDataItem::Init()
{
    TObjectWithStream::Init();
    FTypeData = 0;
    FTailleData = 0;
    FRefQuestion = nullptr;
    FRefQuestionIdx = -1;
    FDatasAuto->Clear();
    FDatasAuto->Init();
}

// The owner is left alone: the copy stays in its own list while referring to the same question.
void TDVMetaDataItem::Assign(const TDVMetaDataItem* Source)
{
    if (!Source || Source == this)
        return;
    FTypeData = Source->FTypeData;
    FTailleData = Source->FTailleData;
    FRefQuestion = Source->FRefQuestion;
    FRefQuestionIdx = Source->FRefQuestionIdx;
    FDatasAuto->Assign(Source->FDatasAuto.get());
}

void TDVMetaDataItem::SetRefQuestion(TObjetDV* Value)
{
    FRefQuestion = Value;
    FRefQuestionIdx = Value ? Value->AbsoluteIndex() : -1;
}

qint32 TDVMetaDataItem::RefQuestionIdx()
{
    // The question may have moved since the index was stored. Without a pointer the stored index
    // stands, so a loaded reference not yet resolved is saved unchanged.
    if (FRefQuestion)
        FRefQuestionIdx = FRefQuestion->AbsoluteIndex();
    return FRefQuestionIdx;
}

void TDVMetaDataItem::LoadStream(TStream& block)
{
    if (Reste(block))
        FTypeData = StreamReadByte(block);
    if (Reste(block))
        FTailleData = StreamReadUInt32(block);
    if (Reste(block))
        FRefQuestionIdx = StreamReadInt32(block);
    // The outermost item enters at 0, so 32 nested items are accepted and the 33rd raises the read
    // error.
    if (ProfondeurLecture >= ProfondeurMaxChampsAuto)
        throw EReadError(SReadError);
    ++ProfondeurLecture;
    // The depth must come back down on failure too, or later loads on this thread would reach the
    // limit too early.
    try {
        FDatasAuto->LoadFromStream(block);
    } catch (...) {
        --ProfondeurLecture;
        throw;
    }
    --ProfondeurLecture;
}

void TDVMetaDataItem::SaveStream(TStream& block)
{
    StreamWriteByte(block, FTypeData);
    StreamWriteUInt32(block, FTailleData);
    // Goes through the accessor to write the question's present index.
    StreamWriteInt32(block, RefQuestionIdx());
    FDatasAuto->SaveToStream(block);
}

void TDVMetaDataItem::Actualise(const TInfoObjetDV& Info)
{
    switch (Info.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        FRefQuestion = ResoudIndexApresChargement(FRefQuestionIdx, Info);
        break;
    case TTMajQuestionnaire::ttmDelete:
        FRefQuestion = EffaceReferenceObjet(FRefQuestion, Info);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        FRefQuestion = RemplaceReferenceObjet(FRefQuestion, Info);
        break;
    default:
        // Any other change leaves both pointer and index untouched.
        return;
    }
    // A reference that resolves to nothing loses its index as well, so the next save writes -1.
    FRefQuestionIdx = FRefQuestion ? FRefQuestion->AbsoluteIndex() : -1;
}

// ------------------------------------------------------------- TDVMetaDataItems

int TDVMetaDataItems::Add(std::unique_ptr<TDVMetaDataItem> Item)
{
    // Must precede the move, after which `Item` is empty.
    Item->SetOwner(this);
    return TTypedListWithStream::Add(std::move(Item));
}

TDVMetaDataItem* TDVMetaDataItems::Add()
{
    auto champ = std::make_unique<TDVMetaDataItem>(this);
    champ->Init();
    TDVMetaDataItem* nouveau = champ.get();
    Add(std::move(champ));
    return nouveau;
}

int TDVMetaDataItems::Add(std::unique_ptr<TObject> AObject)
{
    // The type is checked while `AObject` still owns the object, so a wrong one is destroyed as
    // the exception passes. Ownership is released only once the cast has succeeded.
    auto* champ = dynamic_cast<TDVMetaDataItem*>(AObject.get());
    if (!champ)
        throw Exception(QStringLiteral("Erreur : TDVMetaDataItem attendu"));
    AObject.release();
    return Add(std::unique_ptr<TDVMetaDataItem>(champ));
}

int TDVMetaDataItems::Add(quint8 TypeData, quint32 Taille, TObjetDV* RefQuestion)
{
    TDVMetaDataItem* champ = Add();
    champ->SetTypeData(TypeData);
    champ->SetTailleData(Taille);
    champ->SetRefQuestion(RefQuestion);
    return Count() - 1;
}

void TDVMetaDataItems::Assign(const TDVMetaDataItems* Source)
{
    // Copying a list onto itself would clear it before reading it. A null source, by contrast,
    // leaves the list empty.
    if (Source == this)
        return;
    Clear();
    if (!Source)
        return;
    for (int i = 0; i < Source->Count(); ++i)
        Add()->Assign(Source->Items(i));
}

void TDVMetaDataItems::Actualise(const TInfoObjetDV& Info)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(Info);
}

// Looks at this list only, not at the automatic fields inside its items. The result still belongs
// to the list.
TDVMetaDataItem* TDVMetaDataItems::SearchFirstTypeData(quint8 TypeData) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->TypeData() == TypeData)
            return Items(i);
    return nullptr;
}

void TDVMetaDataItems::LoadItem(TStream& flx)
{
    // The item joins the list with its defaults before reading its record, so fields missing from
    // the record keep those defaults.
    Add()->LoadFromStream(flx);
}

void TDVMetaDataItems::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}
