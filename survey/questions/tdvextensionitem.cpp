/*
 * Keeps the list of file extensions an upload may have, reads and writes it as a stream, and
 * renders it for the page. SetExtension is the one place where an item's variants are derived from
 * its text, so loading, copying and filling all pass through it. The list's two Ini methods fill
 * it from fixed tables, and the two output methods render the allowed items only.
 */
#include "survey/questions/tdvextensionitem.h"

#include "base/streamio.h"
#include "platform/exception.h"

void TDVExtensionItem::LoadStream(TStream& block)
{
    // Nothing here is optional: a record cut anywhere is damage.
    const qint32 octets = StreamReadInt32(block);
    // The length is checked against what is left before the string is read: a prefix of 16 with 10
    // bytes remaining is refused here. The stream then goes back 4 bytes because
    // StreamReadUnicodeStr reads the prefix itself.
    if (octets < 0 || octets > block.Remaining())
        throw EReadError(SReadError);
    block.Seek(-4, TSeekOrigin::soCurrent);
    QString extension;
    StreamReadUnicodeStr(block, extension);
    SetExtension(extension);
    FAutorised = StreamReadBool(block);
    FTailleMax = StreamReadInt32(block);
    FTypeExtension = StreamReadInt32(block);
    FTailleMin = StreamReadInt32(block);
}

void TDVExtensionItem::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, FExtension);
    StreamWriteBool(block, FAutorised);
    StreamWriteInt32(block, FTailleMax);
    StreamWriteInt32(block, FTypeExtension);
    StreamWriteInt32(block, FTailleMin);
}

void TDVExtensionItem::SetExtension(const QString& Value)
{
    FExtension = Value;
    // "jpg|jpeg" gives two variants, while "gif" gives an empty list, which tells the readers to
    // use the extension itself.
    FVariantes = Value.contains(u'|') ? Value.split(u'|') : QStringList();
}

bool TDVExtensionItem::IsExtensionValide(const QString& Ext) const
{
    // With variants present the joined text no longer matches: "JPEG" is accepted by "jpg|jpeg",
    // but "jpg|jpeg" is not.
    if (!FVariantes.isEmpty())
        return FVariantes.contains(Ext, Qt::CaseInsensitive);
    return FExtension.compare(Ext, Qt::CaseInsensitive) == 0;
}

void TDVExtensionItem::Assign(const TDVExtensionItem& Source)
{
    SetExtension(Source.FExtension);
    FAutorised = Source.FAutorised;
    FTailleMax = Source.FTailleMax;
    FTailleMin = Source.FTailleMin;
    FTypeExtension = Source.FTypeExtension;
}

void TDVExtensions::LoadItem(TStream& flx)
{
    auto item = std::make_unique<TDVExtensionItem>();
    // Loaded before it joins the list, so a read error leaves no half-filled item behind.
    item->LoadFromStream(flx);
    TTypedListWithStream::Add(std::move(item));
}

void TDVExtensions::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVExtensionItem* TDVExtensions::Add()
{
    auto item = std::make_unique<TDVExtensionItem>();
    TDVExtensionItem* ajout = item.get();
    TTypedListWithStream::Add(std::move(item));
    // The list owns the item; the pointer returned is good only while the item stays in it.
    return ajout;
}

void TDVExtensions::Assign(const TDVExtensions& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

int TDVExtensions::IndexOfExtension(const QString& Extension) const
{
    // A match does not mean permission: after IniExtensionsImage, "bmp" gives 3 although it is not
    // allowed, so callers check Autorised() as well.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsExtensionValide(Extension))
            return i;
    return -1;
}

QString TDVExtensions::ExtensionHTML() const
{
    QStringList autorisees;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Autorised())
            autorisees << Items(i)->Extension();
    return autorisees.join(u'|');
}

QString TDVExtensions::ExtensionJSON() const
{
    QStringList entrees;
    for (int i = 0; i < Count(); ++i) {
        const TDVExtensionItem* item = Items(i);
        if (!item->Autorised())
            continue;
        const QStringList variantes =
            item->Variantes().isEmpty() ? QStringList{item->Extension()} : item->Variantes();
        // One entry per variant, each with the item's bounds: "jpg|jpeg" yields 'jpg':
        // {min:0,max:0} and 'jpeg': {min:0,max:0}.
        for (const QString& v : variantes)
            entrees << QStringLiteral("'%1': {min:%2,max:%3}")
                           .arg(v)
                           .arg(item->TailleMin())
                           .arg(item->TailleMax());
    }
    if (entrees.isEmpty())
        return QStringLiteral("{ }");
    return QStringLiteral("{ %1, 'ext':'%2' }").arg(entrees.join(u','), ExtensionHTML());
}

namespace {

void Remplit(TDVExtensions& Liste, std::initializer_list<std::tuple<qint32, const char*, bool>> Items)
{
    Liste.Clear();
    // The size bounds are not part of the table, so they stay at the 0 of a new item.
    for (const auto& [type, extension, autorise] : Items) {
        TDVExtensionItem* item = Liste.Add();
        item->SetTypeExtension(type);
        item->SetExtension(QString::fromLatin1(extension));
        item->SetAutorised(autorise);
    }
}

} // namespace

void TDVExtensions::IniExtensionsImage()
{
    Remplit(
        *this,
        {{1, "gif", true}, {2, "jpg|jpeg", true}, {3, "png", true}, {4, "bmp", false}, {5, "tiff", false}});
}

void TDVExtensions::IniExtensionsFichier()
{
    Remplit(*this, {{6, "txt", true},
                    {7, "rtf", true},
                    {8, "doc", true},
                    {9, "docx", true},
                    {10, "xls", true},
                    {11, "xlsx", true},
                    {12, "pdf", true}});
}
