/*
 * Holds one node of a tag tree and recurses through its children to merge, copy, load and save
 * them. Loading and copying add an empty child first and then fill it, so a tree is linked to its
 * owner and parents from the top down. On loading, each nested LoadItems call takes a level from a
 * counter kept per thread, which limits the depth.
 */
#include "base/trd_dv_tagitem.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

// Real tag trees are a few levels deep; a damaged block could nest records
// far enough to exhaust the stack, each level holding a copy of its block.
constexpr int kProfondeurMax = 100;
thread_local int profondeur = 0;

// Counts one nested load for as long as it lives, so the level is given back on an early return or
// an exception as well.
struct TNiveau
{
    TNiveau()
    {
        if (++profondeur > kProfondeurMax) {
            // The destructor does not run for an object whose constructor throws, so the level is
            // given back here. The 100th nested load passes, the 101st raises.
            --profondeur;
            throw EReadError(SReadError);
        }
    }
    ~TNiveau() { --profondeur; }
};

// Only a to z are folded: q (113) becomes Q (81), while é and É stay different.
QChar SansCasseAZ(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

} // namespace

bool MemeCategorie(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (SansCasseAZ(a.at(i)) != SansCasseAZ(b.at(i)))
            return false;
    return true;
}

TRD_DV_TagItem::TRD_DV_TagItem(TRD_DV_LTag* AOwner, TRD_DV_TagItem* AParent)
    : FParent(AParent), FOwner(AOwner)
{
}

void TRD_DV_TagItem::Init()
{
    TObjectListWithStream::Init();
    FCategorie.clear();
    Clear();
}

TRD_DV_TagItem* TRD_DV_TagItem::Items(int index) const
{
    return static_cast<TRD_DV_TagItem*>(TObjectListWithStream::Items(index));
}

void TRD_DV_TagItem::SetOwner(TRD_DV_LTag* value)
{
    FOwner = value;
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetOwner(value);
}

int TRD_DV_TagItem::Add(std::unique_ptr<TRD_DV_TagItem> Item)
{
    Item->SetOwner(FOwner);
    Item->SetParent(this);
    return TObjectListWithStream::Add(std::move(Item));
}

TRD_DV_TagItem* TRD_DV_TagItem::Add()
{
    auto node = New<TRD_DV_TagItem>(FOwner, this);
    TRD_DV_TagItem* raw = node.get();
    Add(std::move(node));
    return raw;
}

TRD_DV_TagItem* TRD_DV_TagItem::SearchCategorie(const QString& Categorie) const
{
    for (int i = 0; i < Count(); ++i)
        if (MemeCategorie(Items(i)->Categorie(), Categorie))
            return Items(i);
    return nullptr;
}

void TRD_DV_TagItem::AddTags(const TRD_DV_TagItem* Source)
{
    if (!Source)
        return;
    TRD_DV_TagItem* cible = SearchCategorie(Source->Categorie());
    if (!cible) {
        cible = Add();
        cible->SetCategorie(Source->Categorie());
    }
    for (int i = 0; i < Source->Count(); ++i)
        cible->AddTags(Source->Items(i));
}

void TRD_DV_TagItem::Assign(const TRD_DV_TagItem* Source)
{
    if (Source == this)
        return;
    Init();
    if (!Source)
        return;
    FCategorie = Source->Categorie();
    for (int i = 0; i < Source->Count(); ++i)
        Add()->Assign(Source->Items(i));
}

void TRD_DV_TagItem::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TRD_DV_TagItem::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TRD_DV_TagItem::LoadItems(TStream& flx)
{
    const TNiveau niveau;
    if (flx.Remaining() <= 0)
        return;
    const qint32 c = StreamReadInt32(flx);
    // Without a category nothing more is read: the rest is kept as it is.
    if (c <= 0 || flx.Remaining() <= 0)
        return;
    if (c > flx.Remaining())
        throw EReadError(SReadError);
    // The category is read from a copy of its own c bytes, so the children start exactly c bytes
    // on, however much of the copy the string takes.
    TMemoryStream categorie;
    categorie.CopyFrom(flx, c);
    categorie.SetPosition(0);
    StreamReadUnicodeStr(categorie, FCategorie);
    TObjectListWithStream::LoadItems(flx);
}

void TRD_DV_TagItem::SaveItems(TStream& flx)
{
    // Written to memory first because its size in bytes must go ahead of it; LoadItems uses that
    // size to find where the children start.
    TMemoryStream categorie;
    StreamWriteUnicodeStr(categorie, FCategorie);
    StreamWriteInt32(flx, static_cast<qint32>(categorie.Size()));
    categorie.SaveToStream(flx);
    TObjectListWithStream::SaveItems(flx);
}
