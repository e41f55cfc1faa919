/*
 * Stores each quota in a sized block of its own and copies whole lists of them. Loading and
 * copying treat failure differently: an exception while reading goes up to the caller, while one
 * during a copy only costs that quota.
 */
#include "survey/document/tlistequota.h"

#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TListeQuota::LoadItem(TStream& flx)
{
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    auto groupe = New<TGroupeQuota>();
    groupe->LoadStream(bloc);
    Add(std::move(groupe));
}

void TListeQuota::SaveItem(int index, TStream& flx)
{
    TMemoryStream bloc;
    Items(index)->SaveStream(bloc);
    EcritBlocTaille(flx, bloc);
}

void TListeQuota::Assign(const TListeQuota& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i) {
        auto groupe = New<TGroupeQuota>();
        try {
            groupe->Assign(*Source.Items(i));
        } catch (const Exception&) {
            // Quotas after the dropped one move down one index.
            continue;
        }
        Add(std::move(groupe));
    }
}
