/*
 * Stores one criterion as a boolean followed by a 32-bit number, an order that reading and writing
 * must share; a block that ends early leaves the fields not reached unchanged.
 */
#include "survey/model/tdvsreprisecriteres.h"

#include "base/streamio.h"

void TDVSRepriseCritere::Init()
{
    TObjectWithStream::Init();
    NonRepondu = false;
    NumQuest = 0;
}

void TDVSRepriseCritere::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        NonRepondu = StreamReadBool(block);
    if (!block.AtEnd())
        NumQuest = StreamReadInt32(block);
}

void TDVSRepriseCritere::SaveStream(TStream& block)
{
    StreamWriteBool(block, NonRepondu);
    StreamWriteInt32(block, NumQuest);
}

void TDVSRepriseCritere::Assign(const TDVSRepriseCritere& Source)
{
    NonRepondu = Source.NonRepondu;
    NumQuest = Source.NumQuest;
}
