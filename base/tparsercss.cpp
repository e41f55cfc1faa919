/*
 * Reads style sheet text into a list of items and writes it back as CSS, as an HTML style element
 * or to a file. Parse walks the text, gathers a selector up to its brace and hands the rule to
 * AddRule, or a media block to AddMedia, which parses it with a nested TParserCSS; comments and
 * other at-rules are kept as text items. Parse adds to what is already held, so SetStylesCSS and
 * LoadFromFile call Init first. FFileName tells Parse whether the text came from a file, and
 * FCharset, found while parsing, picks the encoding on saving.
 */
#include "base/tparsercss.h"

#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "platform/ansicodec.h"
#include "platform/fichiercompagnon.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

namespace {

// A UTF-8 text that was read as ANSI, decoded again.
QString RedecodeUtf8(const QString& text)
{
    // Turning the text back into ANSI bytes recovers the bytes of the source, which are then read
    // as UTF-8: the two characters made from bytes C3 A9 become one "é".
    return QString::fromUtf8(ToAnsi(text));
}

// "utf-8" from `"utf-8";`: the at-rule body keeps its semicolon, which must
// not hide the charset's name.
QString CharsetFromBody(const QString& body)
{
    QString s = body.trimmed();
    if (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    // The second trim handles a blank left between the closing quote and the semicolon.
    return EnleveGuillemets(s.trimmed());
}

// Declarations and comments of a braces block, in order.
void ReadDeclarations(const QString& inner, TRDPropertiesCss& into)
{
    QString current;
    QString aside;
    bool comment = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        const QChar next = i + 1 < inner.size() ? inner.at(i + 1) : QChar();
        if (!comment) {
            if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                aside = current;
                current.clear();
                comment = true;
                ++i;
            } else if (c == QLatin1Char(';')) {
                // A blank declaration (";;") carries nothing and would be
                // written back as a stray ":;".
                if (!current.trimmed().isEmpty())
                    into.Add(current, TRDTypePropertyCSS::tpcCSS);
                current.clear();
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
            into.Add(current, TRDTypePropertyCSS::tpcCommentaire);
            current = aside;
            aside.clear();
            comment = false;
            ++i;
        } else {
            current += c;
        }
    }
    // The last declaration of a block may come without its semicolon.
    if (!comment && !current.trimmed().isEmpty())
        into.Add(current, TRDTypePropertyCSS::tpcCSS);
}

// Offset of the brace closing the one at `open`, nested braces counted; -1.
qsizetype MatchingBrace(const QString& text, qsizetype open)
{
    // For "{a{}b}" with open at 0, depth goes 1, 2, 1, 0 and the result is 5, the outer brace.
    int depth = 0;
    for (qsizetype j = open; j < text.size(); ++j) {
        if (text.at(j) == QLatin1Char('{'))
            ++depth;
        else if (text.at(j) == QLatin1Char('}') && --depth == 0)
            return j;
    }
    return -1;
}

} // namespace

TParserCSS::TParserCSS()
{
    Init();
}

TParserCSS::~TParserCSS() = default;

void TParserCSS::Init()
{
    Clear();
    FFileName.clear();
    FCharset.clear();
}

int TParserCSS::Add(std::unique_ptr<TObjCSS> item)
{
    item->FormatCSS = FFormatCSS;
    // With Duplicate off, an item whose header is already in the list is freed here and -1
    // returned, so the caller must not keep a pointer to it. Items with an empty header skip the
    // test.
    if (!Duplicate) {
        const QString entete = item->EnteteStyleCSS();
        if (!entete.isEmpty() && IndexOfEnteteCSS(entete) >= 0)
            return -1;
    }
    return FItems.Add(std::move(item));
}

void TParserCSS::Insert(int index, std::unique_ptr<TObjCSS> item)
{
    item->FormatCSS = FFormatCSS;
    FItems.Insert(index, std::move(item));
}

int TParserCSS::IndexOfEnteteCSS(const QString& value) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString entete = FItems.Items(i)->EnteteStyleCSS();
        if (!entete.isEmpty() && SameText(entete, value))
            return i;
    }
    return -1;
}

void TParserCSS::SetFormatCSS(bool value)
{
    FFormatCSS = value;
    for (const auto& item : FItems)
        item->FormatCSS = value;
    // Nested sheets pass the setting on to their own items and media blocks in the same way.
    for (const auto& media : FMedias)
        media->SetFormatCSS(value);
}

void TParserCSS::AddRule(const QString& selector, const QString& block)
{
    auto rule = std::make_unique<TObjCSS>();
    rule->Text = block.trimmed();
    // The first dot and the first colon split the selector: "a.menu:hover" has them at 1 and 6,
    // giving ClasseCSS "a", SousClasseCSS "menu" and PseudoStyle "hover". In ".note" the dot is at
    // 0, so ClasseCSS is empty.
    const qsizetype dot = selector.indexOf(QLatin1Char('.'));
    const qsizetype colon = selector.indexOf(QLatin1Char(':'));
    if (dot < 0 && colon < 0) {
        rule->ClasseCSS = selector;
    } else if (colon < 0 || (dot >= 0 && dot < colon)) {
        rule->ClasseCSS = selector.left(dot);
        if (colon < 0) {
            rule->SousClasseCSS = selector.mid(dot + 1);
        } else {
            rule->SousClasseCSS = selector.mid(dot + 1, colon - dot - 1);
            rule->PseudoStyle = selector.mid(colon + 1);
        }
    } else {
        // A colon before any dot: the rest, dots included, is the pseudo part,
        // so the selector is written back as it was read.
        rule->ClasseCSS = selector.left(colon);
        // For "a:not(.x)" this is "not(.x)".
        rule->PseudoStyle = selector.mid(colon + 1);
    }
    // Parse passes the block with both braces, so dropping the first and last characters leaves
    // the declarations.
    const QString inner = rule->Text.mid(1, rule->Text.size() - 2);
    TRDPropertiesCss read;
    ReadDeclarations(inner, read);
    rule->Proprietes().Assign(&read);
    Add(std::move(rule));
}

void TParserCSS::AddMedia(const QString& body)
{
    const qsizetype open = body.indexOf(QLatin1Char('{'));
    if (open < 0)
        return;
    const qsizetype close = MatchingBrace(body, open);
    auto media = std::make_unique<TParserCSS>();
    media->SetFormatCSS(FFormatCSS);
    media->Media = body.left(open).trimmed();
    // Takes what lies between the outer braces: for " print {a{}}" they are at 7 and 11, so three
    // characters, "a{}", are parsed. Without a closing brace the rest of the body is taken.
    media->Parse(body.mid(open + 1, (close < 0 ? body.size() : close) - open - 1));
    FMedias.Add(std::move(media));
}

void TParserCSS::Parse(const QString& value)
{
    QString text = value.trimmed();
    // An empty FFileName means the text was passed in directly. LoadFromFile sets the name before
    // parsing, so a file skips this step and its charset rule is handled in the loop below.
    if (FFileName.isEmpty()) {
        // Sheets given as text often come from inside a page's STYLE element.
        for (const char* marker : {"<!--", "-->", "//>"})
            text.remove(QLatin1String(marker));
        const qsizetype at = text.indexOf(QLatin1String("@charset"), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // Eight is the length of "@charset".
            const qsizetype start = at + 8;
            const qsizetype semi = text.indexOf(QLatin1Char(';'), start);
            if (semi >= 0) {
                FCharset = EnleveGuillemets(text.mid(start, semi - start).trimmed());
                if (SameText(FCharset, QStringLiteral("utf-8")))
                    text = RedecodeUtf8(text);
            }
        }
        text = text.trimmed();
    }

    QString pending;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/')) {
            const qsizetype open = text.indexOf(QLatin1String("/*"), i);
            const qsizetype close = open >= 0 ? text.indexOf(QLatin1String("*/"), open + 2) : -1;
            if (close >= 0) {
                auto comment = std::make_unique<TObjCSS>();
                comment->Text = text.mid(open, close + 2 - open);
                Add(std::move(comment));
                i = close + 2;
                pending.clear();
                continue;
            }
        } else if (c == QLatin1Char('@')) {
            qsizetype d = i + 1;
            while (d < text.size() && text.at(d) != QLatin1Char(' ') && text.at(d) != QLatin1Char(';'))
                ++d;
            qsizetype end = -1;
            int depth = 0;
            bool braces = false;
            // The rule ends at the first semicolon outside braces or at the brace that closes the
            // first one opened. "@import url(x.css);" stops at its semicolon, while in "@media
            // print { a { color: red; } }" the inner semicolon is at depth 2 and is passed over.
            for (qsizetype j = d; j < text.size(); ++j) {
                const QChar cj = text.at(j);
                if (cj == QLatin1Char(';') && depth == 0) {
                    end = j;
                    break;
                }
                if (cj == QLatin1Char('{')) {
                    ++depth;
                    braces = true;
                } else if (cj == QLatin1Char('}') && braces) {
                    if (--depth == 0) {
                        end = j;
                        break;
                    }
                }
            }
            // An at-rule with no end found (-1), or with nothing between its name and the
            // semicolon, is not taken as a rule; its "@" joins the pending text.
            if (end > d) {
                const QString name = text.mid(i + 1, d - i - 1);
                const QString body = text.mid(d, end - d + 1);
                if (SameText(name, QStringLiteral("media"))) {
                    AddMedia(body);
                } else {
                    auto rule = std::make_unique<TObjCSS>();
                    rule->IsRuleAt = true;
                    rule->Text = QLatin1Char('@') + name + QLatin1Char(' ') + body.trimmed();
                    Add(std::move(rule));
                    // The first charset found counts. If the step before the loop has already set
                    // FCharset, the text is not decoded a second time here.
                    if (SameText(name, QStringLiteral("charset")) && FCharset.isEmpty()) {
                        FCharset = CharsetFromBody(body);
                        // The text before a charset rule is plain ASCII, so the
                        // positions after it hold in the decoded text.
                        if (SameText(FCharset, QStringLiteral("utf-8")))
                            text = RedecodeUtf8(text);
                    }
                }
                i = end + 1;
                continue;
            }
        } else if (c == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i);
            if (close >= 0) {
                AddRule(pending, text.mid(i, close - i + 1));
                i = close + 1;
                pending.clear();
                continue;
            }
        }
        // Whatever starts no comment, at-rule or block is gathered as the selector of the next
        // rule.
        pending += c;
        ++i;
    }
}

void TParserCSS::ParseStyle(const QString& value)
{
    if (value.trimmed().isEmpty())
        return;
    // Bare declarations are wrapped in a made-up class numbered by the current item count, so that
    // Parse can read them as a rule: with three items held, "color:red" becomes
    // ".MarlStyle3{color:red}".
    Parse(QStringLiteral(".MarlStyle%1{%2}").arg(Count()).arg(value.trimmed()));
}

QString TParserCSS::StylesCSS() const
{
    QStringList parts;
    for (const auto& item : FItems) {
        const QString s = item->StyleCss();
        // Items that yield no style text are written from the Text that Parse stored for them.
        parts << (s.isEmpty() ? item->Text : s);
    }
    QString out = parts.join(QLatin1String("\r\n"));
    // Media blocks follow all the plain items, wherever they stood in the text that was read;
    // their place among the rules is not kept.
    for (const auto& media : FMedias)
        out += QStringLiteral("\r\n@media ") + media->Media.trimmed() + QStringLiteral(" {\r\n") +
               media->StylesCSS().trimmed() + QLatin1Char('}');
    return out;
}

void TParserCSS::SetStylesCSS(const QString& value)
{
    // Init also empties FFileName, so Parse treats the value as text passed in directly.
    Init();
    Parse(value);
}

QString TParserCSS::TextHTML() const
{
    TTag tag;
    tag.SetName(QStringLiteral("style"));
    tag.AjouteParam(QStringLiteral("type=\"text/css\""));
    if (!Media.isEmpty())
        tag.AjouteParam(QStringLiteral("media=\"") + Media + QLatin1Char('"'));
    return tag.Text() + QStringLiteral("\r\n") + StylesCSS() + QStringLiteral("\r\n</style>\r\n");
}

bool TParserCSS::LoadFromFile(const QString& aFilename)
{
    // Runs before the read, so a file that cannot be loaded leaves an empty sheet and not the
    // previous one.
    Init();
    QByteArray octets;
    if (!LitFichierFacultatif(aFilename, octets))
        return false;
    FFileName = aFilename;
    TStringList lines;
    lines.SetText(TEncoding::DecodeBytes(octets, nullptr));
    Parse(lines.Text());
    return true;
}

void TParserCSS::SaveToFile(const QString& aFileName)
{
    // The name is kept as given, not as resolved for writing. From here on Parse treats its input
    // as file text and skips the removal of page markers.
    FFileName = aFileName;
    TStringList lines;
    lines.SetText(StylesCSS());
    // A sheet whose charset is not utf-8, or that names none, is written as ANSI.
    lines.SaveToFile(ResolvePathForWrite(aFileName),
                     SameText(FCharset, QStringLiteral("utf-8")) ? TTextEncoding::Utf8 : TTextEncoding::Ansi);
}
