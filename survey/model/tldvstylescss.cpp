/*
 * Collects CSS rules by media and joins the rule texts of a media on request. A rule enters
 * through TLDVStylesCSS::Add, which finds or makes the item of its media and appends to that
 * item's rules. Nothing here rejects a selector already present: a caller that wants no duplicates
 * asks IndexOfEnteteCSS first.
 */
#include "survey/model/tldvstylescss.h"

#include "base/streamio.h"

namespace {

const QString kAll = QStringLiteral("all");

} // namespace

void TDVStyleObj::Add(const QString& enteteCSS, const QString& css)
{
    TDVStyleObjItem* item = Add();
    item->EnteteCSS = enteteCSS;
    item->CSS = css;
}

TDVStyleObjItem* TDVStyleObj::Add()
{
    auto item = std::make_unique<TDVStyleObjItem>();
    TDVStyleObjItem* p = item.get();
    Add(std::move(item));
    return p;
}

void TDVStyleObj::AddStyle(const TDVStyleObj& source)
{
    if (&source == this) {
        // The count is fixed before the loop, as each Add lengthens the list being read: 3 rules
        // become 6 and the loop stops.
        const int n = Count();
        for (int i = 0; i < n; ++i)
            Add(Items(i)->EnteteCSS, Items(i)->CSS);
        return;
    }
    for (const auto& item : source)
        Add(item->EnteteCSS, item->CSS);
}

void TDVStyleObj::Assign(const TDVStyleObj& source)
{
    // Without this test Clear would empty the source too.
    if (&source == this)
        return;
    Clear();
    AddStyle(source);
}

int TDVStyleObj::IndexOfEnteteCSS(const QString& enteteCSS) const
{
    const QString cherche = TrimCtl(enteteCSS);
    for (int i = 0; i < Count(); ++i)
        if (TrimCtl(Items(i)->EnteteCSS).compare(cherche, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TDVStyleObj::TextCSS() const
{
    QStringList textes;
    for (const auto& item : *this)
        textes << item->CSS;
    return textes.join(QStringLiteral("\r\n"));
}

QString TDVStyleCSSitem::Media()
{
    // A new item has an empty media until this first read stores "all"; that write is why the
    // getter is not const and why Assign takes a source it may modify.
    if (TrimCtl(FMedia).isEmpty())
        FMedia = kAll;
    return FMedia;
}

void TDVStyleCSSitem::SetMedia(const QString& value)
{
    FMedia = TrimCtl(value).isEmpty() ? kAll : value;
}

void TDVStyleCSSitem::Assign(TDVStyleCSSitem& source)
{
    if (&source == this)
        return;
    FStyle.Assign(source.FStyle);
    SetMedia(source.Media());
}

TDVStyleCSSitem* TLDVStylesCSS::Add()
{
    auto item = std::make_unique<TDVStyleCSSitem>();
    TDVStyleCSSitem* p = item.get();
    Add(std::move(item));
    return p;
}

int TLDVStylesCSS::Add(const QString& media, const QString& style, const QString& enteteCSS)
{
    // The search and SetMedia treat a blank media alike, so blank and "all" share one item.
    int i = indexOfMedia(media);
    if (i < 0) {
        Add()->SetMedia(media);
        i = Count() - 1;
    }
    // The selector comes last in this method's parameters but first in the rule list's Add.
    Items(i)->Style().Add(enteteCSS, style);
    return i;
}

int TLDVStylesCSS::indexOfMedia(const QString& value) const
{
    // Only the blank test trims: " print" does not find "print".
    const QString cherche = TrimCtl(value).isEmpty() ? kAll : value;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Media().compare(cherche, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TLDVStylesCSS::Assign(const TLDVStylesCSS& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& item : source)
        Add()->Assign(*item);
}
