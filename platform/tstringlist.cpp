/*
 * Keeps text lines and their attached objects in one vector, and brackets edits with Changing and
 * Changed, which fire the events only while no BeginUpdate batch is open. Sorting and lookups
 * share CompareStrings; on a sorted list Find gives the match or the insertion point, so it relies
 * on the lines staying in that order. The text, delimited and stream loaders clear the list and
 * feed each piece through Add, so sorting and the duplicates policy apply to loaded data too.
 * Bytes pass through DecodeText, and loading records the encoding found for later saves.
 */
#include "platform/tstringlist.h"

#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"

#include <algorithm>
#include <QCollator>
#include <QLocale>

namespace {

const QCollator& Collator(bool caseSensitive)
{
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseSensitive ? sensitive : insensitive;
}

// Doubles each quote inside the text, so that SetDelimitedText can tell it from the closing one: a
// "b" becomes "a ""b""".
QString Quoted(const QString& s, QChar quote)
{
    QString out(quote);
    for (QChar c : s) {
        out += c;
        if (c == quote)
            out += c;
    }
    out += quote;
    return out;
}

} // namespace

TStringList::~TStringList()
{
    if (FOwnsObjects)
        for (Item& item : FItems)
            delete item.Object;
}

// Accepts 0 to Count() - 1, so an empty list refuses every index. The vector's own indexing checks
// nothing.
void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
}

const QString& TStringList::Strings(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Text;
}

// Replaces the text only; the line keeps its place and its object. A sorted list refuses, as the
// new text could break the order Find searches by.
void TStringList::Put(int index, const QString& s)
{
    if (FSorted)
        throw EListError(SSortedListError);
    CheckIndex(index);
    Changing();
    FItems[static_cast<size_t>(index)].Text = s;
    Changed();
}

TObject* TStringList::Objects(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].Object;
}

void TStringList::PutObject(int index, TObject* object)
{
    CheckIndex(index);
    Changing();
    Item& item = FItems[static_cast<size_t>(index)];
    // Putting back the same pointer must not free it, since the line goes on holding it.
    if (FOwnsObjects && item.Object != object)
        delete item.Object;
    item.Object = object;
    Changed();
}

int TStringList::Add(const QString& s)
{
    return AddObject(s, nullptr);
}

// An owning list takes the object over from the call on: it deletes it when the line is ignored as
// a duplicate, and also before throwing the duplicate error, so the caller must not use or free it
// afterwards. Duplicates are looked for only in a sorted list.
int TStringList::AddObject(const QString& s, TObject* object)
{
    int index = Count();
    if (FSorted) {
        // With dupAccept, index is the first of the equal lines, so the new line goes in front of
        // them.
        if (Find(s, index)) {
            if (FDuplicates == TDuplicates::dupIgnore) {
                if (FOwnsObjects && object)
                    delete object;
                return index;
            }
            if (FDuplicates == TDuplicates::dupError) {
                if (FOwnsObjects && object)
                    delete object;
                throw EListError(SDuplicateString);
            }
        }
    }
    InsertItem(index, s, object);
    return index;
}

// An owning list takes only the texts, since it would otherwise free objects that the source still
// points to.
void TStringList::AddStrings(const TStringList& source)
{
    BeginUpdate();
    for (const Item& item : source.FItems)
        AddObject(item.Text, FOwnsObjects ? nullptr : item.Object);
    EndUpdate();
}

void TStringList::AddStrings(const QStringList& source)
{
    BeginUpdate();
    for (const QString& s : source)
        Add(s);
    EndUpdate();
}

void TStringList::Insert(int index, const QString& s)
{
    InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, const QString& s, TObject* object)
{
    if (FSorted)
        throw EListError(SSortedListError);
    // Unlike CheckIndex, this lets index equal Count(), which appends.
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const QString& s, TObject* object)
{
    Changing();
    FItems.insert(FItems.begin() + index, Item{s, object});
    Changed();
}

void TStringList::FreeObject(TObject* object)
{
    if (FOwnsObjects)
        delete object;
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    Changing();
    // The pointer is saved before erase destroys the entry, and freed only once the list no longer
    // holds the line.
    TObject* object = FItems[static_cast<size_t>(index)].Object;
    FItems.erase(FItems.begin() + index);
    FreeObject(object);
    Changed();
}

void TStringList::Clear()
{
    if (FItems.empty())
        return;
    Changing();
    // The swap empties the list first, so an object's destructor that looks at it finds no
    // pointers already freed.
    std::vector<Item> old;
    old.swap(FItems);
    for (Item& item : old)
        FreeObject(item.Object);
    Changed();
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    Changed();
}

// The target is the final position, counted after the removal: in A B C D, Move(0, 2) leaves B C
// D, then inserts A at 2, giving B C A D.
void TStringList::Move(int from, int to)
{
    if (from == to)
        return;
    CheckIndex(from);
    CheckIndex(to);
    Changing();
    Item item = FItems[static_cast<size_t>(from)];
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, item);
    Changed();
}

// Equality is that of CompareStrings, so by default ABC finds abc.
int TStringList::IndexOf(const QString& s) const
{
    if (FSorted) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[static_cast<size_t>(i)].Text, s) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Object == object)
            return i;
    return -1;
}

// In a c e, looking for d tries c (lo = 2), then e (hi = 1), and stops with index = 2, where d
// belongs. A match also moves hi left, so with dupAccept the search goes on to the first of the
// equal lines.
bool TStringList::Find(const QString& s, int& index) const
{
    bool found = false;
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(FItems[static_cast<size_t>(mid)].Text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With hi at mid - 1, setting lo to mid ends the loop at once, with index on the
                // match.
                if (FDuplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// Scans even a sorted list, because the order is that of whole lines, not names. Lines without a
// separator are skipped, and the first separator ends the name: a=b=c has the name a and the value
// b=c.
int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FItems[static_cast<size_t>(i)].Text;
        const qsizetype p = s.indexOf(FNameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Names(int index) const
{
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

QString TStringList::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

// Touches only the first line with that name; an empty value for an unknown name does nothing.
void TStringList::SetValue(const QString& name, const QString& value)
{
    int i = IndexOfName(name);
    if (!value.isEmpty()) {
        const QString line = name + FNameValueSeparator + value;
        if (i < 0) {
            Add(line);
        } else if (FSorted) {
            // A sorted list keeps its order: replace by delete and add.
            Delete(i);
            Add(line);
        } else {
            Put(i, line);
        }
    } else if (i >= 0) {
        Delete(i);
    }
}

QString TStringList::Text() const
{
    QString out;
    for (const Item& item : FItems) {
        out += item.Text;
        out += QStringLiteral("\r\n");
    }
    return out;
}

// CR LF, a lone CR and a lone LF each end a line, so a, CR LF, CR LF, b gives three lines: a, an
// empty one and b.
void TStringList::SetText(const QString& text)
{
    BeginUpdate();
    Clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            Add(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Keeps a last line that has no ending. After a final line break start equals n, and no empty
    // line is added.
    if (start < n)
        Add(text.mid(start));
    EndUpdate();
}

QString TStringList::DelimitedText() const
{
    // A single empty line is written as two quote characters, as an empty result already stands
    // for an empty list.
    if (Count() == 1 && FItems[0].Text.isEmpty())
        return QString(FQuoteChar) + FQuoteChar;
    QString out;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FItems[static_cast<size_t>(i)].Text;
        bool quote = false;
        for (QChar c : s) {
            // A quote or delimiter inside the line could be misread later. Spaces need quoting
            // only without StrictDelimiter, where the reader splits on them.
            if (c == FQuoteChar || c == FDelimiter || c.unicode() == 0 ||
                (!FStrictDelimiter && c.unicode() <= 32)) {
                quote = true;
                break;
            }
        }
        if (i > 0)
            out += FDelimiter;
        out += quote ? Quoted(s, FQuoteChar) : s;
    }
    return out;
}

// Each pass reads one item, quoted or plain, then steps over what separates it from the next.
// Without StrictDelimiter blanks separate too: a b,"c d" gives a, b and c d, while strict mode
// gives a b and c d.
void TStringList::SetDelimitedText(const QString& text)
{
    BeginUpdate();
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto blank = [&](qsizetype i) {
        return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= 32;
    };
    while (blank(p))
        ++p;
    while (p < n) {
        QString s;
        if (text.at(p) == FQuoteChar) {
            ++p;
            while (p < n) {
                // Two quotes in a row stand for one in the text; a single one closes the item.
                // Without a closing quote the item runs to the end.
                if (text.at(p) == FQuoteChar) {
                    if (p + 1 < n && text.at(p + 1) == FQuoteChar) {
                        s += FQuoteChar;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text.at(p++);
            }
        } else {
            const qsizetype from = p;
            while (p < n && text.at(p) != FDelimiter && (FStrictDelimiter || text.at(p).unicode() > 32))
                ++p;
            s = text.mid(from, p - from);
        }
        Add(s);
        if (!FStrictDelimiter)
            while (blank(p))
                ++p;
        if (p < n && text.at(p) == FDelimiter) {
            // A delimiter at the very end announces one more, empty item, so "a," gives two lines.
            if (p + 1 == n)
                Add(QString());
            do {
                ++p;
            } while (!FStrictDelimiter && blank(p));
        } else if (p < n && FStrictDelimiter) {
            ++p;
        }
    }
    EndUpdate();
}

// DelimitedText takes its settings from the fields, so the comma format is put in them for the
// call and the list's own settings are then restored.
QString TStringList::CommaText() const
{
    TStringList* self = const_cast<TStringList*>(this);
    const QChar d = FDelimiter, q = FQuoteChar;
    const bool strict = FStrictDelimiter;
    self->FDelimiter = u',';
    self->FQuoteChar = u'"';
    self->FStrictDelimiter = false;
    const QString out = DelimitedText();
    self->FDelimiter = d;
    self->FQuoteChar = q;
    self->FStrictDelimiter = strict;
    return out;
}

void TStringList::SetCommaText(const QString& text)
{
    const QChar d = FDelimiter, q = FQuoteChar;
    const bool strict = FStrictDelimiter;
    FDelimiter = u',';
    FQuoteChar = u'"';
    FStrictDelimiter = false;
    SetDelimitedText(text);
    FDelimiter = d;
    FQuoteChar = q;
    FStrictDelimiter = strict;
}

void TStringList::SetSorted(bool sorted)
{
    if (FSorted == sorted)
        return;
    // Sorting comes before the flag, since lookups switch to binary search once it is set. Turning
    // it off leaves the lines as they are.
    if (sorted)
        Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool v)
{
    if (FCaseSensitive == v)
        return;
    FCaseSensitive = v;
    // The old order may not hold under the new comparison, and Find depends on it. Lines that have
    // become equal are all kept.
    if (FSorted)
        Sort();
}

// An override changes sorting and text lookups together, which keeps Find in step with Sort.
// Equals does not use it.
int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    const int c = Collator(FCaseSensitive).compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TStringList::Sort()
{
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.FItems[static_cast<size_t>(a)].Text,
                                   list.FItems[static_cast<size_t>(b)].Text);
    });
}

// The callback receives positions in the list as it was before sorting, so it must not change the
// list. Equal lines keep their relative order.
void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare)
{
    if (Count() < 2)
        return;
    Changing();
    // Sort a permutation so the comparison keeps seeing the list's own lines.
    std::vector<int> order(FItems.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FItems.size());
    // The permutation lists old positions: c a b gives 1 2 0. Whole entries are copied, so objects
    // follow their lines.
    for (int i : order)
        sorted.push_back(FItems[static_cast<size_t>(i)]);
    FItems.swap(sorted);
    Changed();
}

void TStringList::Assign(const TStringList& source)
{
    // Otherwise Clear would empty the source before it was copied.
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    // Only the formatting settings come from the source. Sorting and the duplicates policy stay
    // this list's own, so the copy may be reordered or have fewer lines.
    FNameValueSeparator = source.FNameValueSeparator;
    FDelimiter = source.FDelimiter;
    FQuoteChar = source.FQuoteChar;
    FStrictDelimiter = source.FStrictDelimiter;
    for (const Item& item : source.FItems)
        AddObject(item.Text, FOwnsObjects ? nullptr : item.Object);
    EndUpdate();
}

void TStringList::Assign(const QStringList& source)
{
    BeginUpdate();
    Clear();
    for (const QString& s : source)
        Add(s);
    EndUpdate();
}

QStringList TStringList::ToQStringList() const
{
    QStringList out;
    out.reserve(Count());
    for (const Item& item : FItems)
        out.append(item.Text);
    return out;
}

// Compares the exact texts, so a difference in case counts even when lookups ignore it.
bool TStringList::Equals(const TStringList& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Text != other.FItems[static_cast<size_t>(i)].Text)
            return false;
    return true;
}

bool TStringList::Equals(const QStringList& lines) const
{
    if (Count() != lines.size())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Text != lines[i])
            return false;
    return true;
}

QString TStringList::DecodeText(const QByteArray& bytes, TTextEncoding* found)
{
    TTextEncoding e = TTextEncoding::Ansi;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        e = TTextEncoding::Utf8;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.at(0) == '\xFF';
        e = le ? TTextEncoding::Utf16LE : TTextEncoding::Utf16BE;
        // Leaves out the two mark bytes and ignores an odd last byte. FF FE 41 00 gives one unit,
        // 0x41 | (0x00 << 8), the letter A.
        const qsizetype units = (bytes.size() - 2) / 2;
        text.resize(units);
        for (qsizetype i = 0; i < units; ++i) {
            const auto b0 = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto b1 = static_cast<unsigned char>(bytes[3 + 2 * i]);
            text[i] = QChar(static_cast<char16_t>(le ? (b0 | (b1 << 8)) : ((b0 << 8) | b1)));
        }
    } else {
        text = FromAnsi(bytes);
    }
    if (found)
        *found = e;
    return text;
}

// The Unicode forms start with their mark, even for an empty text, so that DecodeText recognises
// them.
QByteArray TStringList::EncodeText(const QString& text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Ansi:
        return ToAnsi(text);
    case TTextEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE: {
        const bool le = encoding == TTextEncoding::Utf16LE;
        QByteArray out = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : text) {
            const char lo = static_cast<char>(c.unicode() & 0xFF);
            const char hi = static_cast<char>(c.unicode() >> 8);
            out.append(le ? lo : hi);
            out.append(le ? hi : lo);
        }
        return out;
    }
    }
    return QByteArray();
}

void TStringList::LoadFromStream(TStream& stream)
{
    const qint64 n = stream.Remaining();
    QByteArray bytes(n, Qt::Uninitialized);
    if (n > 0)
        stream.ReadBuffer(bytes.data(), n);
    // FEncoding is set before SetText runs, so an OnChange handler already sees the encoding just
    // found.
    SetText(DecodeText(bytes, &FEncoding));
}

void TStringList::SaveToStream(TStream& stream) const
{
    SaveToStream(stream, FEncoding);
}

void TStringList::SaveToStream(TStream& stream, TTextEncoding encoding) const
{
    const QByteArray bytes = EncodeText(Text(), encoding);
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TStringList::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, TFileStream::fmOpenRead);
    LoadFromStream(file);
}

void TStringList::SaveToFile(const QString& fileName)
{
    SaveToFile(fileName, FEncoding);
}

// The encoding given serves this save only; FEncoding is unchanged.
void TStringList::SaveToFile(const QString& fileName, TTextEncoding encoding)
{
    TFileStream::SaveBytesToFile(fileName, EncodeText(Text(), encoding));
}

void TStringList::Changing()
{
    if (FUpdateCount == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::Changed()
{
    if (FUpdateCount == 0 && OnChange)
        OnChange(*this);
}

// Only the outermost of nested batches fires OnChange, whether or not anything changed. A call
// without a matching BeginUpdate is ignored.
void TStringList::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}
