/*
 * Holds one text in several languages as a list of items, each tied to a numeric language ID, with
 * the methods taking an extension converting it to that ID first. Lookups scan the list, and the
 * first item doubles as the default text. Other methods align the set of languages with that of
 * another text while keeping known strings and states. Loading understands three block layouts,
 * chosen by what follows the first table; saving writes the one with a text table followed by
 * option records.
 */
#include "base/tobjlangue.h"

#include "base/langues.h"
#include "base/streamio.h"
#include "base/tlistint.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

// A stored size may be anything on a damaged file: refuse one beyond the
// bytes that remain instead of allocating it.
QByteArray ReadExactly(TStream& s, qint64 n)
{
    // A zero or negative size reads nothing and gives an empty array.
    if (n <= 0)
        return {};
    if (n > s.Remaining())
        throw EReadError(SReadError);
    QByteArray bytes(n, Qt::Uninitialized);
    s.ReadBuffer(bytes.data(), n);
    return bytes;
}

QString Utf16FromBytes(const QByteArray& bytes)
{
    // Low byte first: 0x41 0x00 becomes "A". An odd last byte is dropped, so 5 bytes give 2
    // characters.
    QString out(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
    return out;
}

// A text record of the side buffer: int32 byte count, then the bytes.
QString ReadSideText(TStream& side, bool wide)
{
    const qint32 c = StreamReadInt32(side);
    const QByteArray bytes = ReadExactly(side, c);
    return TrimCtl(wide ? Utf16FromBytes(bytes) : FromAnsi(bytes));
}

} // namespace

void TObjLangueItem::LoadOptionsFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 r = StreamReadInt32(flx);
    if (r <= 0 || flx.AtEnd())
        return;
    // The record is cut out by its stored size, so extra bytes at its end are skipped and the next
    // record starts at the right place.
    TMemoryStream record(ReadExactly(flx, r));
    FVersionLu = StreamReadInt32(record);
    // A record holding just the version leaves the state as it was.
    if (!record.AtEnd())
        FEtat = static_cast<TObjLangueTradEtat>(StreamReadByte(record));
}

void TObjLangueItem::SaveOptionsToStream(TStream& flx) const
{
    // The record's size: 4 bytes of version and 1 byte of state.
    StreamWriteInt32(flx, 5);
    StreamWriteInt32(flx, FVersion);
    StreamWriteByte(flx, static_cast<quint8>(FEtat));
}

TObjLangue::TObjLangue() = default;

TObjLangue::~TObjLangue()
{
    // `FData` is deleted only when the flag gives this object its ownership.
    if (FFreeData)
        delete FData;
}

TListInt* TObjLangue::LTag()
{
    // Created on first use; later calls return the same list, which this object owns.
    if (!FLTag)
        FLTag = std::make_unique<TListInt>();
    return FLTag.get();
}

void TObjLangue::AddLTagAt(int index, qint32 valeur)
{
    if (index < 0)
        return;
    TListInt* tags = LTag();
    // Gaps are filled with -1: setting index 3 on an empty list gives -1, -1, -1 and then the
    // value.
    while (tags->Count() < index + 1)
        tags->Add(-1);
    tags->SetEntier(index, valeur);
}

int TObjLangue::IndexOfInt(qint32 value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Entier == value)
            return i;
    return -1;
}

int TObjLangue::IndexOfLangueExt(const QString& langueExt) const
{
    return IndexOfInt(GetIDLangue(langueExt));
}

int TObjLangue::IndexOfLangueName(const QString& langueName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetNomLangue(Items(i)->Entier).compare(langueName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TObjLangue::AddLangue(qint32 langueID)
{
    const int i = IndexOfInt(langueID);
    if (i >= 0)
        return i;
    return Add(std::make_unique<TObjLangueItem>(langueID, QString()));
}

int TObjLangue::AddLangue(const QString& langueExt)
{
    return AddLangue(GetIDLangue(langueExt));
}

int TObjLangue::AddLangueEtMessage(qint32 langueID, const QString& mess)
{
    int i = IndexOfInt(langueID);
    if (i < 0) {
        i = Add(std::make_unique<TObjLangueItem>(langueID, mess));
    } else {
        TObjLangueItem* item = Items(i);
        // Compared before the string is replaced. A different text turns an untranslated item into
        // a translated one; any other state, or an identical text, leaves the state alone.
        if (mess != item->FString && item->Etat() == TObjLangueTradEtat::tdNonTraduit)
            item->SetEtat(TObjLangueTradEtat::tdTraduit);
        item->FString = mess;
    }
    return i;
}

int TObjLangue::AddLangueEtMessage(const QString& langueExt, const QString& mess)
{
    return AddLangueEtMessage(GetIDLangue(langueExt), mess);
}

void TObjLangue::DelLangue(qint32 langueID)
{
    const int i = IndexOfInt(langueID);
    if (i >= 0)
        Delete(i);
}

void TObjLangue::DelLangue(const QString& langueExt)
{
    DelLangue(GetIDLangue(langueExt));
}

QString TObjLangue::GetChaineFrom(const QString& langueExt, bool defaut) const
{
    return GetChaineFrom(GetIDLangue(langueExt), defaut);
}

QString TObjLangue::GetChaineFrom(qint32 langueID, bool defaut) const
{
    const int i = IndexOfInt(langueID);
    if (i >= 0)
        return Items(i)->FString;
    // The fallback is for a missing language only; an item that exists with an empty string has
    // already returned that empty string.
    if (defaut && Count() > 0)
        return Items(0)->FString;
    return {};
}

TObjLangueTradEtat TObjLangue::Etat(qint32 langueID) const
{
    const int i = IndexOfInt(langueID);
    return i >= 0 ? Items(i)->Etat() : TObjLangueTradEtat::tdNonTraduit;
}

bool TObjLangue::Traduit(qint32 langueID) const
{
    const int i = IndexOfInt(langueID);
    // A language that is absent counts as not translated.
    return i >= 0 && Items(i)->Etat() != TObjLangueTradEtat::tdNonTraduit;
}

QString TObjLangue::GetLangueExt(int i) const
{
    return GetExtLangue(Items(i)->Entier);
}
QString TObjLangue::GetLangueName(int i) const
{
    return GetNomLangue(Items(i)->Entier);
}

void TObjLangue::Assign(const TObjLangue& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& item : source) {
        auto copy = std::make_unique<TObjLangueItem>(item->Entier, item->FString);
        copy->SetEtat(item->Etat());
        Add(std::move(copy));
    }
}

void TObjLangue::InitLangues(const TObjLangue& from)
{
    // The IDs are copied before clearing, so passing this same object as `from` works and simply
    // blanks its texts.
    std::vector<qint32> ids;
    for (const auto& item : from)
        ids.push_back(item->Entier);
    Clear();
    for (qint32 id : ids)
        Add(std::make_unique<TObjLangueItem>(id, QString()));
}

void TObjLangue::InitValues(const QString& value)
{
    for (const auto& item : FItems)
        item->FString = value;
}

void TObjLangue::CheckLangue(qint32 langueID)
{
    // An empty list is handled first, because the code below may read item 0.
    if (Count() == 0) {
        AddLangue(langueID);
        return;
    }
    if (IndexOfInt(langueID) < 0)
        Add(std::make_unique<TObjLangueItem>(langueID,
                                             FUseFirstLibelleForCheckLangue ? Items(0)->FString : QString()));
}

void TObjLangue::RebuildLangues(const TObjLangue& langues, bool firstTextForNew)
{
    if (&langues == this)
        return;
    // Taken from the present first item, whose string may serve new languages even if its own
    // language is dropped.
    const QString first = Count() > 0 ? Items(0)->FString : QString();
    std::vector<std::unique_ptr<TObjLangueItem>> rebuilt;
    // The result follows the order of `langues`: with fr and en here and en and de wanted, en
    // keeps its string and state, de is new and fr disappears.
    for (const auto& wanted : langues) {
        const int old = IndexOfInt(wanted->Entier);
        if (old >= 0) {
            auto kept = std::make_unique<TObjLangueItem>(wanted->Entier, Items(old)->FString);
            kept->SetEtat(Items(old)->Etat());
            rebuilt.push_back(std::move(kept));
        } else {
            rebuilt.push_back(
                std::make_unique<TObjLangueItem>(wanted->Entier, firstTextForNew ? first : QString()));
        }
    }
    // Replaced only at the end, since the loop still reads the old items.
    FItems = std::move(rebuilt);
}

void TObjLangue::CheckLangueFromSource(const TObjLangue& langues)
{
    if (langues.Count() != Count())
        RebuildLangues(langues, false);
}

void TObjLangue::CheckLangue(const TObjLangue& langues)
{
    if (langues.Count() != Count())
        RebuildLangues(langues, FUseFirstLibelleForCheckLangue);
}

void TObjLangue::ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt)
{
    const qint32 oldID = GetIDLangue(oldLangueExt);
    const qint32 newID = GetIDLangue(newLangueExt);
    // Both positions are found before either ID changes; otherwise the second search could hit the
    // item just altered. When both languages exist, their IDs are swapped.
    const int iOld = IndexOfInt(oldID);
    const int iNew = IndexOfInt(newID);
    if (iOld >= 0)
        Items(iOld)->Entier = newID;
    if (iNew >= 0)
        Items(iNew)->Entier = oldID;
}

void TObjLangue::LoadFromStream(TStream& stream)
{
    if (stream.AtEnd())
        return;
    const qint32 s = StreamReadInt32(stream);
    if (s <= 0 || stream.AtEnd())
        return;
    // Working on a copy of the block leaves `stream` just past it, however much of the block is
    // understood.
    TMemoryStream block(ReadExactly(stream, s));
    if (block.Size() == 0)
        return;

    // Texts are set aside undecoded: how to decode them is known only once
    // the option records that follow have been read.
    TMemoryStream side;
    const qint32 n = StreamReadInt32(block);
    for (qint32 k = 0; k < n && !block.AtEnd(); ++k) {
        const qint32 langueID = StreamReadInt32(block);
        if (block.AtEnd())
            break;
        const qint32 c = StreamReadInt32(block);
        // Empty texts get no side record, so each record carries its language ID to find its item
        // again.
        if (c > 0) {
            const QByteArray bytes = ReadExactly(block, c);
            StreamWriteInt32(side, langueID);
            StreamWriteInt32(side, c);
            side.WriteBuffer(bytes.constData(), bytes.size());
        }
        // The item is made even when its text is empty, so the language itself is not lost.
        AddLangueEtMessage(langueID, QString());
    }

    const qint32 m = !block.AtEnd() ? StreamReadInt32(block) : 0;
    side.SetPosition(0);

    if (m > 0) {
        for (int i = 0; i < m && i < Count(); ++i) {
            TObjLangueItem* item = Items(i);
            item->LoadOptionsFromStream(block);
            if (side.AtEnd())
                continue;
            // The side buffer may run ahead of the items: if fr is empty and en has a text, the
            // record read at i = 0 is the one for en and goes to item 1.
            const int target = IndexOfInt(StreamReadInt32(side));
            if (side.AtEnd())
                continue;
            // A record version of 1 or more means UTF-16 bytes; below that they are ANSI.
            const QString text = ReadSideText(side, item->VersionLu() >= 1);
            Items(target >= 0 ? target : i)->FString = text;
        }
    } else if (block.AtEnd()) {
        // The oldest layout: no option records, every text counts as translated.
        for (const auto& item : FItems) {
            if (side.AtEnd())
                break;
            // Steps over the language ID to reach the text's byte count.
            StreamReadInt32(side);
            // With no record version to go by, the object's own flag chooses the decoding.
            item->FString = ReadSideText(side, FLoadEnWideString);
            item->SetEtat(TObjLangueTradEtat::tdTraduit);
        }
    } else {
        // No option count but bytes left: a version comes next and, when it is positive, a second
        // table giving ID, wide text and options together for each language.
        FVersionLu = StreamReadInt32(block);
        if (FVersionLu > 0) {
            const qint32 k = StreamReadInt32(block);
            for (qint32 r = 0; r < k && !block.AtEnd(); ++r) {
                const qint32 langueID = !block.AtEnd() ? StreamReadInt32(block) : -1;
                if (block.AtEnd())
                    break;
                QString text;
                StreamReadWideStr(block, text);
                const int i = AddLangueEtMessage(langueID, text);
                // Read after the text is stored, so a saved state replaces the one
                // `AddLangueEtMessage` may have set.
                Items(i)->LoadOptionsFromStream(block);
            }
        }
    }
}

void TObjLangue::SaveToStream(TStream& stream) const
{
    TMemoryStream block;
    StreamWriteInt32(block, Count());
    for (const auto& item : FItems) {
        StreamWriteInt32(block, item->Entier);
        StreamWriteWideStr(block, item->FString);
    }
    // The options follow in the same order as the texts, because loading matches them to items by
    // index. A count above zero also selects that layout when loading.
    StreamWriteInt32(block, Count());
    for (const auto& item : FItems)
        item->SaveOptionsToStream(block);
    // The size comes first in the stream, so the block has to be complete before it is written.
    StreamWriteInt32(stream, static_cast<qint32>(block.Size()));
    block.SaveToStream(stream);
}
