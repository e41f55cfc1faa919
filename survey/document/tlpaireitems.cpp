/*
 * Keeps pairs of document elements and one condition as live pointers while editing and as
 * absolute indexes in the stream. Loading fills only the indexes; Actualiser then turns them into
 * pointers, so a loaded list has no elements until that walk has run. Saving asks the Idx methods
 * for the position to write. The condition travels behind the pairs in the same block, which ties
 * LoadItems and SaveItems to one order.
 */
#include "survey/document/tlpaireitems.h"

#include "base/streamio.h"
#include "survey/document/referencesdocument.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

void TPaireItem::Init()
{
    TObjectWithStream::Init();
    FPartieGaucheIdx = -1;
    FPartieDroiteIdx = -1;
    PartieGauche = nullptr;
    PartieDroite = nullptr;
}

void TPaireItem::Assign(const TPaireItem* source)
{
    if (!source)
        return;
    PartieGauche = source->PartieGauche;
    PartieDroite = source->PartieDroite;
}

qint32 TPaireItem::PartieGaucheIdx()
{
    return IndexReferenceActuel(PartieGauche, FPartieGaucheIdx);
}

qint32 TPaireItem::PartieDroiteIdx()
{
    return IndexReferenceActuel(PartieDroite, FPartieDroiteIdx);
}

// The document is looked up once and serves both sides. Each call may change the pointer and its
// stored index together.
void TPaireItem::Actualiser(const TInfoObjetDV& IODV)
{
    const IDocumentDV* document = DocumentReferences(IODV);
    ActualiseReferenceElement(PartieGauche, FPartieGaucheIdx, IODV, document);
    ActualiseReferenceElement(PartieDroite, FPartieDroiteIdx, IODV, document);
}

// A record that ends early leaves the remaining index as it was, -1 after Init.
void TPaireItem::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        FPartieGaucheIdx = StreamReadInt32(block);
    if (!block.AtEnd())
        FPartieDroiteIdx = StreamReadInt32(block);
}

// Writes the computed indexes, not the fields, so an element that moved since loading is stored at
// its present place.
void TPaireItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, PartieGaucheIdx());
    StreamWriteInt32(block, PartieDroiteIdx());
}

void TPaireItemCondition::Init()
{
    TObjectWithStream::Init();
    ODVSource = nullptr;
    TypeOperation = TTypeOperateur::toEgal;
    ValSource.clear();
    FODVSourceIdx = -1;
}

// Init wipes this object before anything is read, so source must be another object; the list's
// Assign makes sure of that.
void TPaireItemCondition::Assign(TPaireItemCondition& source)
{
    Init();
    ODVSource = source.ODVSource;
    FODVSourceIdx = source.ODVSourceIdx();
    TypeOperation = source.TypeOperation;
    ValSource = source.ValSource;
}

qint32 TPaireItemCondition::ODVSourceIdx()
{
    return IndexReferenceActuel(ODVSource, FODVSourceIdx);
}

void TPaireItemCondition::Actualiser(const TInfoObjetDV& IODV)
{
    ActualiseReferenceElement(ODVSource, FODVSourceIdx, IODV, DocumentReferences(IODV));
}

// Fields come in the order SaveStream writes them: index, operator byte, text. A shorter record
// stops at any of them and the rest keep their values.
void TPaireItemCondition::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        FODVSourceIdx = StreamReadInt32(block);
    if (!block.AtEnd())
        TypeOperation = static_cast<TTypeOperateur>(StreamReadByte(block));
    if (!block.AtEnd()) {
        StreamReadUnicodeStr(block, ValSource);
        ValSource = TrimCtl(ValSource);
    }
}

void TPaireItemCondition::SaveStream(TStream& block)
{
    StreamWriteInt32(block, ODVSourceIdx());
    StreamWriteByte(block, static_cast<quint8>(TypeOperation));
    StreamWriteUnicodeStr(block, TrimCtl(ValSource));
}

void TLPaireItems::Init()
{
    TTypedListWithStream<TPaireItem>::Init();
    Clear();
    FCondition.Init();
}

void TLPaireItems::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TLPaireItems::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

// The base reads the pairs first; the condition's record starts where they end.
void TLPaireItems::LoadItems(TStream& flx)
{
    TTypedListWithStream<TPaireItem>::LoadItems(flx);
    FCondition.LoadFromStream(flx);
}

void TLPaireItems::SaveItems(TStream& flx)
{
    TTypedListWithStream<TPaireItem>::SaveItems(flx);
    FCondition.SaveToStream(flx);
}

TPaireItem* TLPaireItems::Add()
{
    auto item = New<TPaireItem>();
    // The raw pointer is taken before the move, which leaves item empty.
    TPaireItem* ajoute = item.get();
    TTypedListWithStream<TPaireItem>::Add(std::move(item));
    return ajoute;
}

void TLPaireItems::Assign(TLPaireItems& source)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    FCondition.Assign(source.FCondition);
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(source.Items(i));
}

void TLPaireItems::Actualiser(const TInfoObjetDV& IODV)
{
    FCondition.Actualiser(IODV);
    // Runs downwards because Delete shifts the later items. With three pairs and the middle one
    // lost, the walk visits 2, 1, 0; upwards it would skip the pair that slid into place 1.
    for (int i = Count() - 1; i >= 0; --i) {
        TPaireItem* paire = Items(i);
        paire->Actualiser(IODV);
        if (!paire->PartieGauche || !paire->PartieDroite)
            Delete(i);
    }
}
