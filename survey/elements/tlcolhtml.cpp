/*
 * Keeps the column colours and moves them to and from a stream as nested blocks, each preceded by
 * its length. The lengths let the reader take a whole block out of the stream first and then each
 * item out of that block, so a short or damaged item does not shift the ones after it. FVersion
 * only matters on reading, where it caps the count of older lists.
 */
#include "survey/elements/tlcolhtml.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/elements/ressourceselements.h"

namespace {
// Older documents could not hold more colours than this.
constexpr qint32 MaxCouleursAvant106 = 100;
constexpr quint32 MineurSansLimiteCouleurs = 106;
} // namespace

QString TColHTML::Text() const
{
    return SColonneCouleur.arg(NoCol + 1).arg(CouleurVersHTML(Couleur));
}

int TLColHTML::Add(TColor Couleur, qint32 NoCol)
{
    auto item = std::make_unique<TColHTML>();
    item->Couleur = Couleur;
    item->NoCol = NoCol;
    return Add(std::move(item));
}

void TLColHTML::Assign(const TLColHTML& LCol)
{
    // Clearing first would empty the source when both are the same list.
    if (&LCol == this)
        return;
    Clear();
    for (int i = 0; i < LCol.Count(); ++i)
        Add(LCol.Items(i)->Couleur, LCol.Items(i)->NoCol);
}

// Add accepts a column that is already present, so with duplicates the earliest item wins.
int TLColHTML::IndexOfNoCol(qint32 NoCol) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NoCol == NoCol)
            return i;
    return -1;
}

void TLColHTML::SaveToStream(TStream& Flx) const
{
    // Each length precedes its bytes, so the content is built in memory to know its size. An item
    // is 8 bytes, so two items make a block of 4 + 2 * (4 + 8) = 28 bytes.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Count());
    for (int i = 0; i < Count(); ++i) {
        TMemoryStream item;
        StreamWriteInt32(item, Items(i)->Couleur);
        StreamWriteInt32(item, Items(i)->NoCol);
        StreamWriteInt32(bloc, static_cast<qint32>(item.Size()));
        bloc.Write(item.Data().constData(), item.Size());
    }
    StreamWriteInt32(Flx, static_cast<qint32>(bloc.Size()));
    Flx.Write(bloc.Data().constData(), bloc.Size());
}

void TLColHTML::LoadFromStream(TStream& Flx)
{
    Clear();
    TMemoryStream bloc;
    ReadSubBlockMaybeCut(Flx, bloc);
    bloc.SetPosition(0);
    if (bloc.AtEnd())
        return;
    qint32 nombre = StreamReadInt32(bloc);
    // A count of 150 in a version 105 list becomes 100; the surplus items stay unread in the
    // block.
    if (FVersion < MineurSansLimiteCouleurs && nombre > MaxCouleursAvant106)
        nombre = MaxCouleursAvant106;
    // Every item takes at least its length: the loop ends with the block.
    for (qint32 k = 0; k < nombre && !bloc.AtEnd(); ++k) {
        try {
            TMemoryStream donnees;
            ReadSubBlockMaybeCut(bloc, donnees);
            donnees.SetPosition(0);
            auto item = std::make_unique<TColHTML>();
            // An item cut short keeps the defaults of the fields it lacks: white, and column -1.
            if (!donnees.AtEnd())
                item->Couleur = StreamReadInt32(donnees);
            if (!donnees.AtEnd())
                item->NoCol = StreamReadInt32(donnees);
            Add(std::move(item));
        } catch (const EReadError&) {
            // A damaged item is left out; the next ones are tried.
        }
    }
}
