/*
 * Extends the base tokenizer for HTML and collects the files that the parsed items refer to. For
 * each item, `TraiteTagAjoute` lets the base class work first, then consumes the content of three
 * elements itself and moves `position` forward by what it took. `FichiersAttache` only reads the
 * resulting items, so it has something to report only after parsing.
 */
#include "base/ttagparserhtml.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "base/textfunctions.h"

namespace {

// Tells a tag from a lone `<`: in "a < b" the blank after it keeps the character as text.
bool IsTagStart(QChar next)
{
    const char16_t u = next.unicode();
    return u == u'!' || u == u'/' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// 0-based offset of the closing tag of `element` in `rest`; raises when absent.
qsizetype FindClosing(const QString& rest, const QString& element)
{
    // The `>` is not part of the search, so `</script >` is found too. The offset is also the
    // number of characters in the content.
    const qsizetype k = rest.indexOf(QLatin1String("</") + element, 0, Qt::CaseInsensitive);
    if (k < 0)
        throw Exception(QStringLiteral("Erreur dans le fichier balise </") + element +
                        QStringLiteral("> non trouvée"));
    return k;
}

} // namespace

void TTagParserHTML::TraiteTagAjoute(const QString& texte, int& index, bool& dansTag, int& position,
                                     QString& accumulateur)
{
    T_TagParser::TraiteTagAjoute(texte, index, dansTag, position, accumulateur);
    // `index` is passed by reference, so it is read only after the base class has had the chance
    // to change it.
    TTag* tag = GetTag(index);
    if (tag->TypeTag() != TTypeTag::ttTag)
        return;
    const QString rest = texte.mid(position); // after the character at 1-based `position`
    for (const char* raw : {"SCRIPT", "STYLE"}) {
        const QString element = QString::fromLatin1(raw);
        if (!SameText(tag->Name(), element))
            continue;
        const qsizetype k = FindClosing(rest, element);
        auto content = std::make_unique<TTag>();
        // With nothing between the two tags k is 0, and an empty text item is still added.
        content->SetTextItem(rest.left(k));
        Add(std::move(content));
        // Leaves `position` on the last content character, with the closing tag still ahead: for
        // `x=1;</script>` it advances by 4.
        position += static_cast<int>(k);
        return;
    }
    if (SameText(tag->Name(), QStringLiteral("SELECT"))) {
        // Raises before any option is read, so a missing closing tag leaves no half-filled list of
        // children.
        const qsizetype k = FindClosing(rest, QStringLiteral("SELECT"));
        LitOptions(*tag, rest.left(k));
        position += static_cast<int>(k);
    }
}

void TTagParserHTML::LitOptions(TTag& select, const QString& contenu)
{
    // The tokenizer's rules without quotes; text after the last tag (the
    // blanks before the closing tag) gives nothing.
    QString acc;
    bool dansTag = false;
    // Ends the current piece and drops it when blank. `<option>A</option>` thus gives three
    // children: the start tag, the text "A" and the end tag.
    auto flush = [&](bool asTag) {
        const QString trimmed = TrimCtl(acc);
        acc.clear();
        if (trimmed.isEmpty())
            return;
        auto child = std::make_unique<TTag>();
        if (asTag)
            child->SetTag(trimmed);
        else
            child->SetTextItem(trimmed);
        select.AddTag(std::move(child));
    };
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        const QChar c = contenu.at(i);
        if (!dansTag && c == QLatin1Char('<') && i + 1 < contenu.size() && IsTagStart(contenu.at(i + 1))) {
            flush(false);
            acc = QStringLiteral("<");
            dansTag = true;
        } else if (dansTag && c == QLatin1Char('>')) {
            acc += c;
            flush(true);
            dansTag = false;
        } else {
            acc += c;
        }
    }
}

void TTagParserHTML::FichiersAttache(TStringList& list) const
{
    // Relative references of a page that has no file name are resolved against the program's
    // folder.
    const QString base = Fichier().isEmpty() ? StandardFolders::ProgramFolder() : ExtractFilePath(Fichier());
    for (int i = 0; i < Count(); ++i) {
        const TTag* tag = GetTag(i);
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        const QString& name = tag->Name();
        QString value;
        bool evenEmpty = false;
        if (SameText(name, QStringLiteral("SCRIPT")) || SameText(name, QStringLiteral("IMG")) ||
            SameText(name, QStringLiteral("INPUT"))) {
            value = tag->GetValeur(QStringLiteral("SRC"));
        } else if (SameText(name, QStringLiteral("BODY")) || SameText(name, QStringLiteral("TABLE")) ||
                   SameText(name, QStringLiteral("TD")) || SameText(name, QStringLiteral("TR"))) {
            value = tag->GetValeur(QStringLiteral("background"));
        } else if (SameText(name, QStringLiteral("LINK"))) {
            value = tag->GetValeur(QStringLiteral("href"));
        } else if (SameText(name, QStringLiteral("PARAM")) &&
                   SameText(tag->GetValeur(QStringLiteral("name")), QStringLiteral("movie"))) {
            value = tag->GetValeur(QStringLiteral("value"));
            // An empty movie value still goes through the path and existence tests, where the
            // other elements skip it.
            evenEmpty = true;
        } else {
            continue;
        }
        if (value.isEmpty() && !evenEmpty)
            continue;
        const QString path = CheminAbsolu(base, value, QStringLiteral("\\"));
        // Entries already in the list on entry count as duplicates too, so one list can serve
        // several pages.
        if (FileExists(path) && list.IndexOf(path) < 0)
            list.Add(path);
    }
}
