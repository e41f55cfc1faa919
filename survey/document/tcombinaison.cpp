/*
 * Stores a list of couples, one sized block for each item. Quantite and Texte belong to the list,
 * yet SaveItem repeats them in each block, and LoadItem takes them again from each block that
 * contains them.
 */
#include "survey/document/tcombinaison.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TCombinaison::Init()
{
    TListeActualisee::Init();
    Texte.clear();
    Quantite = 0;
}

void TCombinaison::LoadItem(TStream& flx)
{
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    auto couple = New<TLesCouples>();
    couple->LoadStream(bloc);
    if (!bloc.AtEnd())
        Quantite = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, Texte);
    Add(std::move(couple));
}

void TCombinaison::SaveItem(int index, TStream& flx)
{
    TMemoryStream bloc;
    Items(index)->SaveStream(bloc);
    StreamWriteInt32(bloc, Quantite);
    StreamWriteAnsiStr(bloc, Texte);
    EcritBlocTaille(flx, bloc);
}
