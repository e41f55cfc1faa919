/*
 * Stores the blocks of a group, each in a sized record, then one more sized record with the title
 * and the shuffle flag. A stream that ends after the blocks leaves these two at their present
 * values.
 */
#include "survey/document/tgrouperotation.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TGroupeRotation::Init()
{
    TListeActualisee::Init();
    Titre.clear();
    Melange = false;
}

void TGroupeRotation::LoadItem(TStream& flx)
{
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    // The rotation reads from its own block, so bytes it leaves unread do not shift the start of
    // the next item.
    auto rotation = New<TRotation>();
    rotation->LoadStream(bloc);
    Add(std::move(rotation));
}

void TGroupeRotation::SaveItem(int index, TStream& flx)
{
    TMemoryStream bloc;
    Items(index)->SaveStream(bloc);
    EcritBlocTaille(flx, bloc);
}

void TGroupeRotation::LoadItems(TStream& flx)
{
    TListeActualisee::LoadItems(flx);
    if (flx.AtEnd())
        return;
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, Titre);
    if (!bloc.AtEnd())
        Melange = StreamReadBool(bloc);
}

void TGroupeRotation::SaveItems(TStream& flx)
{
    TListeActualisee::SaveItems(flx);
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, Titre);
    StreamWriteBool(bloc, Melange);
    EcritBlocTaille(flx, bloc);
}
