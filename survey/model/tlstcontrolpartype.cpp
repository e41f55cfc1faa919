/*
 * Keeps the controls of one survey element: loads, saves and copies them, passes renumbering
 * notices on to each, and searches them. The list owns its items, and copying builds new ones.
 */
#include "survey/model/tlstcontrolpartype.h"

void TLstControlParType::LoadItem(TStream& flx)
{
    // The item joins the list only once it is read, so a read that throws leaves the list as it
    // was.
    auto item = New<TControlParTypeItem>();
    item->LoadFromStream(flx);
    Add(std::move(item));
}

void TLstControlParType::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TControlParTypeItem* TLstControlParType::Add()
{
    auto item = New<TControlParTypeItem>();
    TControlParTypeItem* p = item.get();
    Add(std::move(item));
    return p;
}

void TLstControlParType::Assign(const TLstControlParType& source)
{
    // Without this test, Clear would destroy the very items about to be copied.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

void TLstControlParType::Actualise(const TInfoObjetDV& iodv)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(iodv);
}

bool TLstControlParType::UseFormule() const
{
    if (Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->UseFormule)
            return false;
    return true;
}

int TLstControlParType::IndexOfItem(const TControlParTypeItem* item) const
{
    if (!item)
        return -1;
    // Identity is tried over the whole list first, so the item itself wins over a lookalike placed
    // before it.
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == item)
            return i;
    for (int i = 0; i < Count(); ++i) {
        const TControlParTypeItem* c = Items(i);
        if (c->ObjetSrce == item->ObjetSrce || c->ValSrce == item->ValSrce || c->ValDest == item->ValDest ||
            c->Message == item->Message || c->ValeurAffecter == item->ValeurAffecter ||
            c->OpSrce == item->OpSrce || c->OpDest == item->OpDest ||
            c->SansReponseSrce == item->SansReponseSrce)
            return i;
    }
    return -1;
}
