#include "survey/document/tcombinaison.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TCombinaison::Init()
{
    TTypedListWithStream::Init();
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

TLesCouples* TCombinaison::GetItem(int Index) const
{
    return ItemOuNul(*this, Index);
}

void TCombinaison::Actualise(const TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}
