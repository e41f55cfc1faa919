/*
 * Keeps pairs of an element and a text value, the element being found again from its index. A
 * loaded item holds only the index until the ttmLoad notice reaches Actualise; while editing the
 * pointer counts, and saving passes both to IndexReferenceActuel to get the index to write.
 */
#include "survey/document/tdvobjident.h"

#include "base/streamio.h"
#include "survey/document/referencesdocument.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

void TDVObjIdentItem::Init()
{
    TObjectWithStream::Init();
    Value.clear();
    FIdentificateur = nullptr;
    FIdentificateurIdx = -1;
}

// Pointer and index are set together so that they agree at this moment; the index does not follow
// when elements move later.
void TDVObjIdentItem::SetIdentificateur(TObjetDV* value)
{
    FIdentificateur = value;
    FIdentificateurIdx = value ? value->AbsoluteIndex() : -1;
}

void TDVObjIdentItem::Assign(const TDVObjIdentItem* source)
{
    if (!source)
        return;
    // The index is taken afresh from the element, not copied; a source without element gives -1.
    SetIdentificateur(source->FIdentificateur);
    Value = source->Value;
}

void TDVObjIdentItem::Actualise(const TInfoObjetDV& IODV)
{
    // Unlike the other references, the load resolves whatever the index and
    // does not need a survey document.
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        FIdentificateur = ResoudIndexApresChargement(FIdentificateurIdx, IODV);
        break;
    case TTMajQuestionnaire::ttmDelete:
        FIdentificateur = EffaceReferenceEtIndex(FIdentificateurIdx, FIdentificateur, IODV);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        // Only the pointer is passed, so the stored index stays as it was.
        FIdentificateur = RemplaceReferenceObjet(FIdentificateur, IODV);
        break;
    default:
        break;
    }
}

void TDVObjIdentItem::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        FIdentificateurIdx = StreamReadInt32(block);
    if (!block.AtEnd()) {
        StreamReadUnicodeStr(block, Value);
        Value = TrimCtl(Value);
    }
}

void TDVObjIdentItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, IndexReferenceActuel(FIdentificateur, FIdentificateurIdx));
    // Trimmed again although LoadStream does it, because Value is a public field and can be set
    // directly.
    StreamWriteUnicodeStr(block, TrimCtl(Value));
}

void TDVObjIdent::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TDVObjIdent::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVObjIdentItem* TDVObjIdent::Add()
{
    auto item = New<TDVObjIdentItem>();
    TDVObjIdentItem* ajoute = item.get();
    Add(std::move(item));
    return ajoute;
}

void TDVObjIdent::Assign(const TDVObjIdent* source)
{
    if (source == this)
        return;
    Clear();
    if (!source)
        return;
    for (int i = 0; i < source->Count(); ++i)
        Add()->Assign(source->Items(i));
}

void TDVObjIdent::Actualise(const TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}
