/*
 * Keeps messages in several languages and moves them between memory, a binary stream and an ini
 * file. A message is identified by its position, so translation finds a text's index in the
 * reference set and reads the same index in the active set. Abbreviations are turned into numeric
 * language identifiers before a set is looked up, with -1 standing for an unknown one. In a
 * stream, the collection is a sized block of sized records, which lets a reader step over a
 * damaged record. Loading from a file starts from the defaults of Init and lays the stored lines
 * over them.
 */
#include "base/tcstmlmsglangues.h"

#include "base/langues.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/strtoint.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"

namespace {

// Copies a stored block; a size beyond the bytes left is damage.
void ReadBlock(TStream& flx, qint64 size, TMemoryStream& block)
{
    // Each caller has already checked that the size is above zero.
    if (size > flx.Remaining())
        throw EReadError(SReadError);
    block.CopyFrom(flx, size);
    block.SetPosition(0);
}

} // namespace

// The cached name belongs to the old identifier, so it is dropped here and Langue looks it up
// again on the next read.
void TMsgLangue::SetLangueID(qint32 langueID)
{
    FLangueID = langueID;
    FLangue.clear();
}

QString TMsgLangue::Langue() const
{
    if (FLangue.isEmpty())
        FLangue = GetNomLangue(FLangueID);
    return FLangue;
}

QString TMsgLangue::LangueExt() const
{
    return GetExtLangue(FLangueID);
}

void TMsgLangue::Assign(const TMsgLangue& source)
{
    // The messages are copied through the base class, which knows nothing of the language, so the
    // identifier is set separately.
    if (&source == this)
        return;
    SetLangueID(source.LangueID());
    TStringList::Assign(static_cast<const TStringList&>(source));
}

void TMsgLangue::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 r = StreamReadInt32(flx);
    // An absent or empty record leaves the set as it was, without an error.
    if (r <= 0 || flx.AtEnd())
        return;
    TMemoryStream record;
    // The whole record is taken out of flx before it is parsed, so flx already stands at the next
    // record even if the contents prove damaged.
    ReadBlock(flx, r, record);
    const qint32 t = StreamReadInt32(record);
    if (t > 0 && !record.AtEnd()) {
        TMemoryStream text;
        ReadBlock(record, t, text);
        TStringList::LoadFromStream(text);
    }
    // The identifier comes last; a record that ends before it still gives its messages, and the
    // set keeps the identifier it had.
    if (!record.AtEnd())
        SetLangueID(StreamReadInt32(record));
}

void TMsgLangue::SaveToStream(TStream& flx) const
{
    const QByteArray text = EncodeText(Text(), TTextEncoding::Utf16LE);
    // The record size counts the text size field, the text and the identifier, but not itself. For
    // the single message "OK" the text takes 10 bytes (2 for the mark, 8 for four characters), so
    // 18 is written here.
    StreamWriteInt32(flx, static_cast<qint32>(4 + text.size() + 4));
    StreamWriteInt32(flx, static_cast<qint32>(text.size()));
    flx.WriteBuffer(text.constData(), text.size());
    StreamWriteInt32(flx, FLangueID);
}

int TCstmLMSGLangues::Add(qint32 langueID, const QString& value)
{
    int i = IndexOfLangueID(langueID);
    if (i < 0) {
        auto set = std::make_unique<TMsgLangue>();
        set->SetLangueID(langueID);
        i = Add(std::move(set));
    }
    // The qualified call appends a line to the set; the collection's own Add overloads deal with
    // sets.
    Items(i)->TStringList::Add(value);
    return i;
}

int TCstmLMSGLangues::Add(const QString& langueExt, const QString& value)
{
    const qint32 id = GetIDLangue(langueExt);
    return id == -1 ? -1 : Add(id, value);
}

int TCstmLMSGLangues::AddLangue(qint32 langueID)
{
    // Unlike Add, this refuses a language already present, so existing messages are not replaced.
    if (langueID == -1 || IndexOfLangueID(langueID) >= 0)
        return -1;
    auto set = std::make_unique<TMsgLangue>();
    set->SetLangueID(langueID);
    const int i = Add(std::move(set));
    // When the new set is the only one, it has no other set to copy from and stays empty.
    if (Count() > 1)
        Items(i)->TStringList::Assign(static_cast<const TStringList&>(*Items(0)));
    return i;
}

int TCstmLMSGLangues::AddLangue(const QString& langueExt)
{
    return AddLangue(GetIDLangue(langueExt));
}

void TCstmLMSGLangues::DelLangue(qint32 langueID)
{
    if (langueID == -1)
        return;
    const int i = IndexOfLangueID(langueID);
    if (i >= 0)
        Delete(i);
}

void TCstmLMSGLangues::DelLangue(const QString& langueExt)
{
    DelLangue(GetIDLangue(langueExt));
}

int TCstmLMSGLangues::IndexOfLangueID(qint32 langueID) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LangueID() == langueID)
            return i;
    return -1;
}

int TCstmLMSGLangues::IndexOfLangueExt(const QString& langueExt) const
{
    return IndexOfLangueID(GetIDLangue(langueExt));
}

// The abbreviation is taken by reference so that the first set's choice is written back into
// FLangueActive or FLangueReference. It then stays chosen even if the order of the sets changes
// later.
TMsgLangue* TCstmLMSGLangues::SetOf(QString& langueExt)
{
    if (Count() == 0)
        return nullptr;
    if (langueExt.isEmpty())
        langueExt = Items(0)->LangueExt();
    const qint32 id = GetIDLangue(langueExt);
    if (id == -1)
        return nullptr;
    const int i = IndexOfLangueID(id);
    return i >= 0 ? Items(i) : nullptr;
}

TMsgLangue* TCstmLMSGLangues::Active()
{
    return SetOf(FLangueActive);
}
TMsgLangue* TCstmLMSGLangues::Reference()
{
    return SetOf(FLangueReference);
}

QString TCstmLMSGLangues::GetActiveValueByReference(const QString& value)
{
    const TMsgLangue* reference = Reference();
    const TMsgLangue* active = Active();
    if (!reference || !active)
        return value;
    const int i = reference->IndexOf(value);
    // The active set may be shorter than the reference set; a message it lacks comes back as the
    // reference text.
    if (i < 0 || i >= active->Count())
        return value;
    return active->Strings(i);
}

void TCstmLMSGLangues::AssignAll(const TCstmLMSGLangues& lmsg)
{
    // Clearing first would destroy the source if it were this same collection.
    if (&lmsg == this)
        return;
    Clear();
    for (const auto& set : lmsg) {
        auto copy = std::make_unique<TMsgLangue>();
        copy->Assign(*set);
        Add(std::move(copy));
    }
}

// Takes over the languages and their order but leaves every set without messages.
void TCstmLMSGLangues::AssignEntete(const TCstmLMSGLangues& lmsg)
{
    if (&lmsg == this)
        return;
    Clear();
    for (const auto& set : lmsg) {
        auto copy = std::make_unique<TMsgLangue>();
        copy->SetLangueID(set->LangueID());
        Add(std::move(copy));
    }
}

void TCstmLMSGLangues::ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt)
{
    const qint32 oldID = GetIDLangue(oldLangueExt);
    const qint32 newID = GetIDLangue(newLangueExt);
    // Both positions are found before either identifier changes. After the first change, a search
    // for newID could stop at the set just renamed, and the swap would be undone.
    const int iOld = IndexOfLangueID(oldID);
    const int iNew = IndexOfLangueID(newID);
    if (iOld >= 0)
        Items(iOld)->SetLangueID(newID);
    if (iNew >= 0)
        Items(iNew)->SetLangueID(oldID);
}

void TCstmLMSGLangues::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 size = StreamReadInt32(flx);
    // A missing or empty block leaves the collection unchanged.
    if (size <= 0 || flx.AtEnd())
        return;
    TMemoryStream block;
    ReadBlock(flx, size, block);
    if (block.AtEnd())
        return;
    const qint32 n = StreamReadInt32(block);
    // Sets beyond the bytes of the block are not made: a damaged count must
    // not fill memory with empty sets.
    for (qint32 i = 0; i < n && !block.AtEnd(); ++i) {
        auto set = std::make_unique<TMsgLangue>();
        try {
            set->LoadFromStream(block);
        } catch (const Exception&) {
            continue; // a damaged set is left out, the next one is read
        }
        Add(std::move(set));
    }
}

void TCstmLMSGLangues::SaveToStream(TStream& flx)
{
    // The size precedes the data, so the sets are first gathered in memory. An empty collection
    // gives a size of 4 and a count of 0.
    TMemoryStream block;
    StreamWriteInt32(block, Count());
    for (const auto& set : *this)
        set->SaveToStream(block);
    StreamWriteInt32(flx, static_cast<qint32>(block.Size()));
    block.SaveToStream(flx);
}

namespace {
const QString SectionLangues = QStringLiteral("LANGUES");
}

void TCstmLMSGLangues::SaveToFile(const QString& fileName)
{
    TIniFile ini(fileName);
    // Old entries are erased first; otherwise removed languages would remain listed, and surplus
    // lines of a section would survive a shorter set.
    ini.EraseSection(SectionLangues);
    for (const auto& set : *this) {
        const QString section = QString::number(set->LangueID());
        ini.WriteString(SectionLangues, set->LangueExt(), section);
        ini.EraseSection(section);
        for (int i = 0; i < set->Count(); ++i)
            ini.WriteString(section, QString::number(i + 1), set->Strings(i));
    }
    ini.UpdateFile();
}

void TCstmLMSGLangues::LoadFromFile(const QString& fileName)
{
    Clear();
    if (FileExists(fileName)) {
        Init();
        if (Count() > 0) {
            const TIniFile ini(fileName);
            TStringList langues;
            ini.ReadSectionValues(SectionLangues, langues);
            // The first default set fixes how many messages are read for every language.
            const int n = Items(0)->Count();
            for (int l = 0; l < langues.Count(); ++l) {
                const QString section = langues.ValueFromIndex(l);
                TStringList lines;
                ini.ReadSectionValues(section, lines);
                // Lines are taken by position, not by key; only the messages
                // the defaults define are read.
                for (int p = 0; p < n && p < lines.Count(); ++p) {
                    qint32 id = 0;
                    if (!TryStrToInt(section, id))
                        continue;
                    const int i = IndexOfLangueID(id);
                    // A language the defaults lack fails this test on its first line, and Add
                    // creates its set. Its later lines arrive when p equals the set's count, so
                    // they are appended in order.
                    if (i >= 0 && p < Items(i)->Count())
                        Items(i)->Put(p, lines.ValueFromIndex(p));
                    else
                        Add(id, lines.ValueFromIndex(p));
                }
            }
        }
    }
    // Supplies the defaults when the file does not exist. After a load that filled the collection,
    // it relies on Init adding sets only to an empty one.
    Init();
}
