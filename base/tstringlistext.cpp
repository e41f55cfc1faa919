/*
 * Reads name/value lines with a separator of one or more characters, always cutting at its first
 * occurrence.
 */
#include "base/tstringlistext.h"

int TStringListExt::IndexOfName(const QString& Name) const
{
    // An empty separator would match at position 0 of each line.
    if (FValeurEgal.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const QString& ligne = Strings(i);
        const qsizetype p = ligne.indexOf(FValeurEgal);
        if (p >= 0 && CompareStrings(ligne.left(p), Name) == 0)
            return i;
    }
    return -1;
}

QString TStringListExt::GetValeur(const QString& Name) const
{
    const int i = IndexOfName(Name);
    if (i < 0)
        return QString();
    const QString& ligne = Strings(i);
    // With separator := the line a:=b:=c gives b:=c.
    return ligne.mid(ligne.indexOf(FValeurEgal) + FValeurEgal.size());
}

void TStringListExt::SetValeurEgal(const QString& value)
{
    FValeurEgal = value;
    if (value.size() == 1)
        SetNameValueSeparator(value.at(0));
}

void TStringListExt::Assign(const TStringList& Source)
{
    TStringList::Assign(Source);
    // The separator is copied too, so the copied lines keep splitting alike.
    if (const auto* ext = dynamic_cast<const TStringListExt*>(&Source))
        SetValeurEgal(ext->ValeurEgal());
}
