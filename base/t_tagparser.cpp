/*
 * Turns markup text into a flat list of tags and text runs, and writes that list back as text or
 * to a file. The loading methods end in Parse, which empties the list, walks the characters and
 * hands each finished piece to Flush; Flush stores it and fires OnAddTag. LoadFromFile keeps the
 * raw bytes in FOctets so that Relit can decode them again, while LoadFromString empties them. The
 * two UTF-8 switches are read during loading, so they must be set before it or before Relit.
 */
#include "base/t_tagparser.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/tencoding.h"
#include "platform/tfilestream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

namespace {

// Lines split at CR LF, CR or LF and joined again with CR LF after each, the
// last one included.
QString NormaliseLineEnds(const QString& text)
{
    TStringList lines;
    lines.SetText(text);
    return lines.Text();
}

bool IsLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

T_TagParser::~T_TagParser() = default;

TTag* T_TagParser::Add()
{
    // The raw pointer is taken before the move because the list owns the tag afterwards; the
    // caller may edit it but must not delete it.
    auto tag = std::make_unique<TTag>();
    TTag* p = tag.get();
    FItems.Add(std::move(tag));
    return p;
}

int T_TagParser::IndexOfName(const QString& name) const
{
    // A text item's Name is its text, so a run reading "IMG" matches a search for IMG just as the
    // tag does.
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems.Items(i)->Name(), name))
            return i;
    return -1;
}

QString T_TagParser::Text() const
{
    QString s;
    // Items are joined with nothing between them, so what Flush trimmed around a run does not come
    // back.
    for (const auto& tag : FItems)
        s += tag->Text();
    return s;
}

QString T_TagParser::GetTextCut(int first, int last) const
{
    if (first < 0 || first > last || last > Count() - 1)
        return {};
    QString s;
    for (int i = first; i <= last; ++i)
        s += FItems.Items(i)->Text();
    return s;
}

void T_TagParser::AddInTStrings(TStringList& list) const
{
    for (const auto& tag : FItems)
        list.Add(tag->Text());
}

void T_TagParser::Assign(const T_TagParser& source)
{
    // Clearing first would destroy the items about to be copied.
    if (&source == this)
        return;
    Clear();
    for (const auto& tag : source.FItems) {
        // Each item is copied into a new TTag, so later edits in one list do not show in the
        // other. The file name, bytes and switches stay as they were here.
        auto copy = std::make_unique<TTag>();
        copy->Assign(*tag);
        FItems.Add(std::move(copy));
    }
}

void T_TagParser::TraiteTagAjoute(const QString&, int&, bool&, int&, QString&) {}

bool T_TagParser::Flush(QString& acc, bool asTag, bool& allow, int& index)
{
    // The accumulator is emptied even when nothing is added, so the next item starts clean;
    // `index` then keeps its earlier value.
    const QString trimmed = TrimCtl(acc);
    acc.clear();
    if (trimmed.isEmpty())
        return false;
    auto tag = std::make_unique<TTag>();
    if (asTag) {
        tag->SetTag(trimmed);
    } else {
        // A run of text is never analysed: "< b" stays text.
        tag->SetTextItem(trimmed);
    }
    TTag* p = tag.get();
    index = FItems.Add(std::move(tag));
    // The item is already in the list when the handler runs, so a handler that clears `allow`
    // still keeps this item.
    if (OnAddTag)
        OnAddTag(*this, p, allow);
    return true;
}

// Splits by a single pass with two states, inside or outside a tag. "a<b>c" gives three items: the
// "<" before a letter flushes "a", the ">" flushes "<b>" as a tag, and "c" is flushed after the
// loop.
void T_TagParser::Parse(const QString& texte)
{
    Clear();
    const int len = static_cast<int>(texte.size());
    int position = 1; // 1-based
    bool dansTag = false;
    bool quotes = false;
    bool allow = true;
    QString acc;
    int index = -1;
    while (position <= len && allow) {
        const QChar c = texte.at(position - 1);
        // With a 1-based position, at(position) is the character after this one, hence the test
        // position < len. In "a < b" a space follows, so the "<" stays in the text.
        if (!dansTag && c == QLatin1Char('<') && position < len &&
            (texte.at(position) == QLatin1Char('!') || texte.at(position) == QLatin1Char('/') ||
             IsLetter(texte.at(position)))) {
            if (Flush(acc, false, allow, index))
                TraiteTagAjoute(texte, index, dansTag, position, acc);
            // Set after the hook returns, so whatever an override left in the accumulator or in
            // `dansTag` is replaced here; only its move of `position` lasts.
            acc = QStringLiteral("<");
            dansTag = true;
        } else if (dansTag && c == QLatin1Char('"')) {
            acc += c;
            // A ">" between double quotes belongs to a value: <a title="x>y"> stays one tag.
            quotes = !quotes;
        } else if (dansTag && c == QLatin1Char('>') && !quotes) {
            acc += c;
            if (Flush(acc, true, allow, index))
                TraiteTagAjoute(texte, index, dansTag, position, acc);
            dansTag = false;
            acc.clear();
        } else {
            acc += c;
        }
        ++position;
    }
    // After a stop nothing is added here: a stop on a text run leaves `dansTag` true, and a stop
    // on a tag leaves the accumulator empty.
    if (!dansTag && !acc.isEmpty()) {
        bool ignored = true;
        Flush(acc, false, ignored, index);
    }
}

void T_TagParser::LoadFromString(const QString& chaine)
{
    Clear();
    // The list no longer comes from a file, so Relit must not bring back the bytes of an earlier
    // one.
    FOctets.clear();
    if (IsUTF8Decodage)
        Parse(QString::fromUtf8(ToAnsi(chaine)));
    else
        Parse(NormaliseLineEnds(chaine));
}

bool T_TagParser::DetecteCharsetUTF8(const QByteArray& octets)
{
    // A separate parser does the scan, so this object's list and its own OnAddTag handler are not
    // touched.
    T_TagParser scan;
    scan.OnAddTag = [this](T_TagParser&, TTag* tag, bool& allow) {
        if (!SameText(tag->Name(), QStringLiteral("META")))
            return;
        const int i = tag->IndexOf(QStringLiteral("http-equiv"));
        if (i < 0 || !SameText(tag->GetValeurParam(i), QStringLiteral("Content-Type")))
            return;
        const QString content = tag->GetValeur(QStringLiteral("Content"));
        if (content.contains(QLatin1String("charset"), Qt::CaseInsensitive)) {
            FIsUTF8Interne = content.contains(QLatin1String("utf-8"), Qt::CaseInsensitive);
            // The first Content-Type META that names a charset settles the matter, and the rest of
            // the text is not scanned.
            allow = false;
        }
    };
    scan.Parse(NormaliseLineEnds(TEncoding::DecodeBytes(octets, TEncoding::ASCII())));
    return FIsUTF8Interne;
}

bool T_TagParser::LoadFromFile(const QString& fileName, bool silencieux, const TEncoding* encoding)
{
    // A file not read leaves the list as it was, unless an optional one is
    // simply not there.
    QByteArray octets;
    const bool lu = LitFichierFacultatif(fileName, octets);
    // Thrown before Clear, which is what keeps the old list and bytes intact.
    if (!lu && !silencieux)
        throw Exception(SFichierNonValide);
    Clear();
    FOctets = octets;
    if (!lu)
        return false;
    FFichier = fileName;
    ParseOctets(encoding);
    return true;
}

void T_TagParser::Relit(const TEncoding* encoding)
{
    Clear();
    if (!FOctets.isEmpty())
        ParseOctets(encoding);
}

qint32 T_TagParser::TypeTexteLu() const
{
    return TypeTexte(FOctets);
}

void T_TagParser::ParseOctets(const TEncoding* encoding)
{
    if (IsUTF8Decodage) {
        const QString text = NormaliseLineEnds(TEncoding::DecodeBytes(FOctets, encoding));
        // Undoes UTF-8 bytes that were read as ANSI: under Windows-1252 the bytes C3 A9 decode to
        // two characters, ToAnsi gives the two bytes back, and fromUtf8 reads them as one "é".
        Parse(QString::fromUtf8(ToAnsi(text)));
    } else if (IsUTF8Encode) {
        Parse(NormaliseLineEnds(TEncoding::DecodeBytes(FOctets, encoding)));
    } else {
        // The META is consulted only when the caller gave no encoding, so an explicit one wins.
        if (!encoding && TypeTexte(FOctets) == 1 && DetecteCharsetUTF8(FOctets))
            encoding = GetUTF8SansBOM();
        Parse(NormaliseLineEnds(TEncoding::DecodeBytes(FOctets, encoding)));
    }
}

void T_TagParser::SaveToFile(const QString& fileName, const TEncoding* encoding)
{
    FFichier = fileName;
    const QString text = NormaliseLineEnds(Text());
    // Returning before the write leaves a file already on disk as it is.
    if (text.isEmpty())
        return;
    if (!encoding)
        encoding = TEncoding::ANSI();
    TFileStream::SaveBytesToFile(fileName, encoding->GetPreamble() + encoding->GetBytes(text));
}

bool T_TagParser::IsUTF8() const
{
    // Only the first META with this http-equiv value is examined; unlike the scan at load time,
    // this reads the current items, edits included.
    const int i = ChercheTagParam(QStringLiteral("META"), QStringLiteral("http-equiv"),
                                  QStringLiteral("Content-Type"), *this, 0, true);
    if (i < 0)
        return false;
    const QString content = GetTag(i)->GetValeur(QStringLiteral("Content"));
    return content.contains(QLatin1String("charset"), Qt::CaseInsensitive) &&
           content.contains(QLatin1String("utf-8"), Qt::CaseInsensitive);
}
