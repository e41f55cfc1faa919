/*
 * Reads and writes rotation groups one by one, each through a separate memory block, so a group's
 * reader works on its own bytes. A group is added only once it has been read completely.
 */
#include "survey/document/tlisterotation.h"

#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TListeRotation::LoadItem(TStream& flx)
{
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    auto groupe = New<TGroupeRotation>();
    groupe->LoadItems(bloc);
    Add(std::move(groupe));
}

void TListeRotation::SaveItem(int index, TStream& flx)
{
    TMemoryStream bloc;
    Items(index)->SaveItems(bloc);
    EcritBlocTaille(flx, bloc);
}
