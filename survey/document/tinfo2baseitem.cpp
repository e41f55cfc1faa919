/*
 * Resets, copies, stores and describes one pairing of a source with a destination field. The
 * source flags are switched through a shared setter that turns the others off, while Assign and
 * LoadFromStream take the flags over as they stand. Saving and loading use one field order inside
 * a versioned frame, and Information tests the flags in turn to choose its wording.
 */
#include "survey/document/tinfo2baseitem.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/ressourcesactions.h"

void TInfo2BaseItem::Init()
{
    // A fresh item takes its value from a question, with no number chosen yet. The event is not
    // reset here.
    FNumFieldName = -1;
    FNoQuest = -1;
    FFieldName.clear();
    FVersion = 0;
    FValeur.clear();
    FIsUseValeur = false;
    FIsUseNoQuest = true;
    FIsByNumFieldName = false;
    FIdxQuest = -1;
    FIsUseIdxQuest = false;
}

void TInfo2BaseItem::Assign(const TInfo2BaseItem& Source)
{
    if (&Source == this)
        return;
    FNumFieldName = Source.FNumFieldName;
    FNoQuest = Source.FNoQuest;
    FFieldName = Source.FFieldName;
    FValeur = Source.FValeur;
    FIsUseValeur = Source.FIsUseValeur;
    FIsUseNoQuest = Source.FIsUseNoQuest;
    FIsByNumFieldName = Source.FIsByNumFieldName;
    FIdxQuest = Source.FIdxQuest;
    FIsUseIdxQuest = Source.FIsUseIdxQuest;
}

void TInfo2BaseItem::SetSource(bool TInfo2BaseItem::*Source, bool Value)
{
    // Source points to one of the three flags. Switching on clears all of them before the chosen
    // one is set; switching off writes the chosen one alone, which can leave no source on.
    if (Value) {
        FIsUseNoQuest = false;
        FIsUseValeur = false;
        FIsUseIdxQuest = false;
    }
    this->*Source = Value;
}

void TInfo2BaseItem::SetIsUseNoQuest(bool Value)
{
    SetSource(&TInfo2BaseItem::FIsUseNoQuest, Value);
}

void TInfo2BaseItem::SetIsUseValeur(bool Value)
{
    SetSource(&TInfo2BaseItem::FIsUseValeur, Value);
}

void TInfo2BaseItem::SetIsUseIdxQuest(bool Value)
{
    SetSource(&TInfo2BaseItem::FIsUseIdxQuest, Value);
}

void TInfo2BaseItem::SaveToStream(TStream& Flx) const
{
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, FFieldName);
    StreamWriteInt32(bloc, FNoQuest);
    StreamWriteAnsiStr(bloc, FValeur);
    StreamWriteBool(bloc, FIsUseNoQuest);
    StreamWriteBool(bloc, FIsUseValeur);
    StreamWriteInt32(bloc, FNumFieldName);
    StreamWriteBool(bloc, FIsByNumFieldName);
    StreamWriteInt32(bloc, FIdxQuest);
    StreamWriteBool(bloc, FIsUseIdxQuest);
    WriteObjectFrame(Flx, FVersion, bloc);
}

void TInfo2BaseItem::LoadFromStream(TStream& Flx)
{
    qint32 versionLue = 0;
    TMemoryStream bloc;
    // Without a frame the fields stay as they are. The version goes into a local variable, so
    // FVersion keeps its value.
    if (!ReadObjectFrame(Flx, versionLue, bloc))
        return;
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FFieldName);
    if (!bloc.AtEnd())
        FNoQuest = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FValeur);
    if (!bloc.AtEnd())
        FIsUseNoQuest = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        FIsUseValeur = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        FNumFieldName = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        FIsByNumFieldName = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        FIdxQuest = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        FIsUseIdxQuest = StreamReadBool(bloc);
}

QString TInfo2BaseItem::Information()
{
    // The event replaces the built-in text altogether: a handler that sets nothing gives an empty
    // description.
    if (FOnInformation) {
        QString info;
        FOnInformation(this, this, info);
        return info;
    }
    QString source;
    // The constant is the last resort, so an item with all three flags off is described by
    // FValeur.
    if (FIsUseNoQuest)
        source = SValeurDeQuestion.arg(FNoQuest);
    else if (FIsUseIdxQuest)
        source = SValeurDElement.arg(FIdxQuest);
    else
        source = SValeurConstante.arg(FValeur);
    const QString destination =
        FIsByNumFieldName ? QStringLiteral("Q") + QString::number(FNumFieldName) : FFieldName;
    // Both parts go in with one call, so a "%2" inside a constant or a field name is not taken for
    // a placeholder.
    return SAjoutDansChamp.arg(source, destination);
}
