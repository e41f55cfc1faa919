/*
 * Keeps an ordered list of multilingual texts and reads or writes the list as one size-prefixed
 * block. Each entry holds the pointer used for access and, when the list owns the text, a second
 * pointer that frees it; owned and borrowed texts can therefore share one list, and erasing an
 * entry frees only what it owns. Texts read from a stream are owned and switch the list to owning
 * mode, which in turn decides whether `Assign` replaces the entries or writes into the existing
 * texts.
 */
#include "base/tlobjlangue.h"

#include "base/streamio.h"
#include "base/tobjlangue.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

TLObjLangue::TLObjLangue()
{
    Init();
}

TLObjLangue::~TLObjLangue() = default;

void TLObjLangue::Init()
{
    FOwnObject = false;
    FVersion = 0;
}

TObjLangue* TLObjLangue::GetItem(int i) const
{
    // Index 0 to Count() - 1 is accepted; an entry in range may still hold a null text.
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(i));
    return FItems[static_cast<size_t>(i)].Texte;
}

int TLObjLangue::Add(TObjLangue* texte)
{
    FItems.push_back(Entry{texte, nullptr});
    return Count() - 1;
}

int TLObjLangue::Add(std::unique_ptr<TObjLangue> texte)
{
    // The plain pointer is taken before the move, which leaves `texte` empty.
    TObjLangue* p = texte.get();
    FItems.push_back(Entry{p, std::move(texte)});
    return Count() - 1;
}

void TLObjLangue::Delete(int i)
{
    // Called for its range check alone: a bad index throws before `erase` can be reached with it.
    GetItem(i);
    FItems.erase(FItems.begin() + i);
}

void TLObjLangue::Clear()
{
    FItems.clear();
}

void TLObjLangue::AddList(const TLObjLangue& source)
{
    if (&source == this)
        return;
    // The added entries own nothing, so the texts must outlive their use through this list.
    for (const Entry& e : source.FItems)
        Add(e.Texte);
}

void TLObjLangue::Assign(const TLObjLangue& source)
{
    if (&source == this)
        return;
    if (FOwnObject) {
        Clear();
        for (const Entry& e : source.FItems) {
            auto copy = std::make_unique<TObjLangue>();
            // A null source entry still yields an empty text, which keeps the indexes of both
            // lists aligned.
            if (e.Texte)
                copy->Assign(*e.Texte);
            Add(std::move(copy));
        }
        return;
    }
    // Stops at the shorter list: with 3 entries here and 5 in the source, the first 3 are updated
    // and the count stays 3.
    for (int i = 0; i < Count() && i < source.Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Texte && source.FItems[static_cast<size_t>(i)].Texte)
            FItems[static_cast<size_t>(i)].Texte->Assign(*source.FItems[static_cast<size_t>(i)].Texte);
}

int TLObjLangue::IndexOfTexte(const QString& texte, const QString& langueExt) const
{
    for (int i = 0; i < Count(); ++i) {
        const TObjLangue* t = FItems[static_cast<size_t>(i)].Texte;
        // With `true`, a text lacking the language is compared by its first item's string instead.
        if (t && t->GetChaineFrom(langueExt, true) == texte)
            return i;
    }
    return -1;
}

void TLObjLangue::ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt)
{
    for (const Entry& e : FItems)
        if (e.Texte)
            e.Texte->ModifierLangues(oldLangueExt, newLangueExt);
}

void TLObjLangue::AffecteLtag(int index, qint32 valeur)
{
    for (const Entry& e : FItems)
        if (e.Texte)
            e.Texte->AddLTagAt(index, valeur);
}

void TLObjLangue::LoadFromStream(TStream& flx)
{
    Clear();
    if (flx.Position() >= flx.Size())
        return;
    const qint32 size = StreamReadInt32(flx);
    if (size <= 0 || flx.Position() >= flx.Size())
        return;
    // A size larger than what is left is refused before anything is copied.
    if (size > flx.Remaining())
        throw EReadError(SReadError);
    TMemoryStream block;
    block.CopyFrom(flx, size);
    block.SetPosition(0);
    if (block.Position() < block.Size())
        FVersion = StreamReadInt32(block);
    const qint32 n = block.Position() < block.Size() ? StreamReadInt32(block) : 0;
    // The end of the block also stops the loop, so a count of 10 with data for 3 texts gives 3
    // entries.
    for (qint32 i = 0; i < n && block.Position() < block.Size(); ++i) {
        auto texte = std::make_unique<TObjLangue>();
        texte->LoadFromStream(block);
        Add(std::move(texte));
        FOwnObject = true;
    }
}

void TLObjLangue::SaveToStream(TStream& flx) const
{
    TMemoryStream block;
    StreamWriteInt32(block, FVersion);
    StreamWriteInt32(block, Count());
    for (const Entry& e : FItems) {
        if (e.Texte) {
            e.Texte->SaveToStream(block);
        } else {
            // A null entry is written as an empty text, so the count stays right and later texts
            // keep their index; it comes back as an empty object, not as null.
            TObjLangue empty;
            empty.SaveToStream(block);
        }
    }
    StreamWriteInt32(flx, static_cast<qint32>(block.Size()));
    block.SaveToStream(flx);
}
