/*
 * Keeps the lines of a string list in step with TLI, TLIIsForm and tslGroupes, so that one index
 * describes a line in all four. Edits change the base lines first, then the same position in the
 * side lists. Those lists must stay unsorted, since TListInt refuses Insert once sorted.
 */
#include "base/thidestring.h"

int THideString::AddEtGroupes(const QString& value, const QString& groupe)
{
    const int i = TStringList::Add(value);
    const int n = VraiNombre();
    // A side list grows only while it is shorter than the lines, so a call that adds no line
    // leaves it alone.
    if (TLI.Count() < n)
        TLI.Add(1);
    if (TLIIsForm.Count() < n)
        TLIIsForm.Add(0);
    if (tslGroupes.Count() < n)
        tslGroupes.Add(groupe);
    return i;
}

void THideString::Insert(int index, const QString& value)
{
    TStringList::Insert(index, value);
    TLI.Insert(index, 1);
    TLIIsForm.Insert(index, 0);
    tslGroupes.Insert(index, QString());
}

void THideString::Delete(int index)
{
    TStringList::Delete(index);
    if (index < TLI.Count())
        TLI.Delete(index);
    if (index < TLIIsForm.Count())
        TLIIsForm.Delete(index);
    if (index < tslGroupes.Count())
        tslGroupes.Delete(index);
}

void THideString::Clear()
{
    TStringList::Clear();
    TLI.Clear();
    TLIIsForm.Clear();
    tslGroupes.Clear();
}

void THideString::Exchange(int index1, int index2)
{
    TStringList::Exchange(index1, index2);
    if (index1 < TLI.Count() && index2 < TLI.Count())
        TLI.Exchange(index1, index2);
    if (index1 < TLIIsForm.Count() && index2 < TLIIsForm.Count())
        TLIIsForm.Exchange(index1, index2);
    if (index1 < tslGroupes.Count() && index2 < tslGroupes.Count())
        tslGroupes.Exchange(index1, index2);
}

void THideString::Assign(const TStringList& source)
{
    if (&source == this)
        return;
    TStringList::Assign(source);
    TLI.Clear();
    TLIIsForm.Clear();
    tslGroupes.Clear();
    const auto* hide = dynamic_cast<const THideString*>(&source);
    // A source that is not a THideString gives visible lines with form flag 0 and no group.
    for (int i = 0; i < VraiNombre(); ++i) {
        TLI.Add(hide && i < hide->TLI.Count() ? hide->TLI.GetEntier(i) : 1);
        TLIIsForm.Add(hide && i < hide->TLIIsForm.Count() ? hide->TLIIsForm.GetEntier(i) : 0);
        tslGroupes.Add(hide && i < hide->tslGroupes.Count() ? hide->tslGroupes.Strings(i) : QString());
    }
}

int THideString::Count() const
{
    int n = 0;
    for (qint32 v : TLI)
        if (v == 1)
            ++n;
    return n;
}

int THideString::LeVraiX(int x) const
{
    // With TLI 1, 0, 1, 1 and x = 1, entry 0 brings seen to 0, entry 1 is skipped and entry 2
    // brings seen to 1, so 2 is returned.
    int seen = -1;
    for (int i = 0; i < TLI.Count(); ++i)
        if (TLI.GetEntier(i) == 1 && ++seen == x)
            return i;
    return -1;
}
