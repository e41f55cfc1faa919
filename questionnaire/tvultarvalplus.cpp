/*
 * Loads and saves a list of variables in one of two layouts. Loading empties the list, then
 * LireListe lets the first int32 choose the reader, while saving chooses from FVersionParam.
 * LireListe leaves FVersionParam alone, so the layout just read does not decide the one written
 * next.
 */
#include "questionnaire/tvultarvalplus.h"

#include "base/streamio.h"
#include "platform/exception.h"

namespace {

// Smallest old-layout variable: four int32 words.
constexpr qint64 kTailleMinFictif = 16;

} // namespace

TVultarValPlus::TVultarValPlus()
{
    SetSignature(QByteArrayLiteral("VULVP"));
}

TvultarFictif* TVultarValPlus::Add()
{
    auto fictif = std::make_unique<TvultarFictif>();
    // Taken before the move, which empties `fictif`; the list then owns the object, so callers
    // must not delete it.
    TvultarFictif* raw = fictif.get();
    Add(std::move(fictif));
    return raw;
}

void TVultarValPlus::Assign(const TVultarValPlus& source)
{
    // Without this test, Clear would wipe the source before it is copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(source.Items(i));
}

void TVultarValPlus::LoadItem(TStream& flx)
{
    TvultarFictif* fictif = Add();
    fictif->LoadFromStream(flx);
    if (OnItemLoaded)
        OnItemLoaded(*this, *fictif);
}

void TVultarValPlus::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TVultarValPlus::LoadFromStream(TStream& flx)
{
    // Runs before Clear, so the handler still sees the previous variables.
    if (OnBeforeLoad)
        OnBeforeLoad(*this);
    Clear();
    try {
        LireListe(flx);
    } catch (const Exception&) {
        // Half a list would pass for the data file's extra values.
        Clear();
        throw;
    }
}

void TVultarValPlus::LireListe(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 marque = StreamReadInt32(flx);
    if (marque == 0) {
        TObjectListStreamSignature::LoadFromStream(flx);
        return;
    }
    // Old layout: the first word is the count of variables, read here from
    // the stream itself.
    if (marque < 0 || marque > flx.Remaining() / kTailleMinFictif)
        throw EReadError(SReadError);
    // The count already fits the bytes left: with 47 remaining, 47 / 16 = 2, so a count of 3 was
    // refused before this loop.
    for (qint32 i = 0; i < marque; ++i) {
        TvultarFictif* fictif = Add();
        fictif->Load(flx);
        if (OnItemLoaded)
            OnItemLoaded(*this, *fictif);
    }
}

void TVultarValPlus::SaveToStream(TStream& flx)
{
    if (FVersionParam < kVersionFlux) {
        StreamWriteInt32(flx, Count());
        for (int i = 0; i < Count(); ++i)
            Items(i)->Save(flx);
        return;
    }
    StreamWriteInt32(flx, 0);
    TObjectListStreamSignature::SaveToStream(flx);
}
