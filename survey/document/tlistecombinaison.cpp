/*
 * Writes and reads the cells of a quota one at a time, each through its own memory block, and
 * makes deep copies of a whole list. LoadItem and SaveItem mirror each other and must keep the
 * same block layout.
 */
#include "survey/document/tlistecombinaison.h"

#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TListeCombinaison::LoadItem(TStream& flx)
{
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    auto combinaison = New<TCombinaison>();
    // The cell joins the list only after its couples are read, so an exception leaves no half-read
    // cell behind.
    combinaison->LoadItems(bloc);
    Add(std::move(combinaison));
}

void TListeCombinaison::SaveItem(int index, TStream& flx)
{
    TMemoryStream bloc;
    Items(index)->SaveItems(bloc);
    EcritBlocTaille(flx, bloc);
}

void TListeCombinaison::Assign(const TListeCombinaison& Src)
{
    if (&Src == this)
        return;
    Clear();
    for (int i = 0; i < Src.Count(); ++i) {
        const TCombinaison* source = Src.Items(i);
        auto combinaison = New<TCombinaison>();
        for (int j = 0; j < source->Count(); ++j) {
            // Each list owns its couples, so new ones are made and later edits to the copy leave
            // the source alone.
            auto couple = New<TLesCouples>();
            couple->Question = source->Items(j)->Question;
            couple->Reponse = source->Items(j)->Reponse;
            combinaison->Add(std::move(couple));
        }
        combinaison->Texte = source->Texte;
        combinaison->Quantite = source->Quantite;
        Add(std::move(combinaison));
    }
}
