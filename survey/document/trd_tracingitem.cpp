/*
 * Reads, writes, resets and copies one log entry, whose three fields follow each other in a fixed
 * order.
 */
#include "survey/document/trd_tracingitem.h"

#include "base/streamio.h"
#include "platform/tstream.h"

void TRD_TracingItem::Init()
{
    TObjectWithStream::Init();
    Auteur.clear();
    Commentaire.clear();
    DateSuivi = 0.0;
}

void TRD_TracingItem::LoadStream(TStream& block)
{
    // A block that ends early leaves the fields not reached as they were, not cleared.
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, Auteur);
    if (!block.AtEnd())
        DateSuivi = StreamReadDateTime(block);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, Commentaire);
}

void TRD_TracingItem::SaveStream(TStream& block)
{
    // Must stay in the order LoadStream reads: the date comes between the two texts.
    StreamWriteUnicodeStr(block, Auteur);
    StreamWriteDateTime(block, DateSuivi);
    StreamWriteUnicodeStr(block, Commentaire);
}

void TRD_TracingItem::Assign(const TRD_TracingItem* Source)
{
    if (!Source || Source == this)
        return;
    Auteur = Source->Auteur;
    DateSuivi = Source->DateSuivi;
    Commentaire = Source->Commentaire;
}
