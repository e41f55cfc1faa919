/*
 * Saves a note as a line count, its lines, the creation date and the automatic flag, and loads
 * them in that same order, stopping wherever the block ends.
 */
#include "survey/model/tfichenote.h"

#include "base/streamio.h"
#include "platform/clock.h"

// A new card is dated at once; loading replaces the date only if the block holds one.
TFicheNote::TFicheNote() : DateCreation(Now()) {}

void TFicheNote::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    const qint32 n = StreamReadInt32(block);
    // A damaged count cannot make us read past the block: each line stops
    // at its end.
    for (qint32 i = 0; i < n && !block.AtEnd(); ++i) {
        QString ligne;
        StreamReadAnsiStr(block, ligne);
        LeTexte.Add(ligne);
    }
    if (!block.AtEnd())
        DateCreation = StreamReadDouble(block);
    if (!block.AtEnd())
        Automatique = StreamReadBool(block);
}

void TFicheNote::SaveStream(TStream& block)
{
    StreamWriteInt32(block, LeTexte.Count());
    for (int i = 0; i < LeTexte.Count(); ++i)
        StreamWriteAnsiStr(block, LeTexte[i]);
    StreamWriteDouble(block, DateCreation);
    StreamWriteBool(block, Automatique);
}
