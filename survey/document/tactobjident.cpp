/*
 * Pairs a source question with a destination field and stores the pair as four values. A load
 * stops where the stream ends, so a shorter record leaves the remaining fields as they were, which
 * after Init means no question, no field and access by name.
 */
#include "survey/document/tactobjident.h"

#include "base/streamio.h"
#include "platform/tstream.h"
#include "survey/document/ressourcesactions.h"

void TActObjIdent::Init()
{
    TObjectWithStream::Init();
    UseChampDestByNum = false;
    ChampStrIdentDest.clear();
    ChampIdentDest = -1;
    ChampIdentSrce = -1;
}

void TActObjIdent::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        ChampIdentSrce = StreamReadInt32(block);
    if (!block.AtEnd())
        ChampIdentDest = StreamReadInt32(block);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, ChampStrIdentDest);
    if (!block.AtEnd())
        UseChampDestByNum = StreamReadBool(block);
}

void TActObjIdent::SaveStream(TStream& block)
{
    StreamWriteInt32(block, ChampIdentSrce);
    StreamWriteInt32(block, ChampIdentDest);
    StreamWriteAnsiStr(block, ChampStrIdentDest);
    StreamWriteBool(block, UseChampDestByNum);
}

void TActObjIdent::Assign(const TActObjIdent& Source)
{
    UseChampDestByNum = Source.UseChampDestByNum;
    ChampStrIdentDest = Source.ChampStrIdentDest;
    ChampIdentDest = Source.ChampIdentDest;
    ChampIdentSrce = Source.ChampIdentSrce;
}

QString TActObjIdent::Information() const
{
    const QString destination =
        UseChampDestByNum ? QStringLiteral("Q") + QString::number(ChampIdentDest) : ChampStrIdentDest;
    // Both texts go in through one arg call, so a percent sign in a field name is not taken for a
    // place marker. With UseChampDestByNum set and ChampIdentDest 5, the destination reads Q5.
    return SChampDoitCorrespondre.arg(QStringLiteral("Q") + QString::number(ChampIdentSrce), destination);
}
