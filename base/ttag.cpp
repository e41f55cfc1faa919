/*
 * Splits one markup item into a name and parameter lines, lets these be edited and writes the item
 * back. SetTag does the splitting; Text rebuilds the markup from the fields, not from the stored
 * source, so edits show in it. Parameters stay as raw lines, and the lookups cut them at the first
 * equals sign on each call. Where a name occurs twice, reading and writing a value go to its first
 * line.
 */
#include "base/ttag.h"

#include "base/textfunctions.h"

QString TagParamName(const QString& line, bool* hasName)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The flag tells a line such as =x, whose name is empty, from a bare word without a name.
    if (hasName)
        *hasName = eq >= 0;
    return eq >= 0 ? line.left(eq) : QString();
}

QString TagParamValue(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Later equals signs belong to the value: href=a?b=c gives a?b=c.
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

QString EnleveGuillemets(const QString& value)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

TTag::~TTag() = default;

void TTag::SetTag(const QString& source)
{
    FTag = source;
    // An empty source replaces FTag and leaves the other fields as they were.
    if (source.isEmpty())
        return;
    if (source.at(0) != QLatin1Char('<')) {
        FTypeTag = TTypeTag::ttText;
        FName = source;
        return;
    }
    FTypeTag = TTypeTag::ttTag;
    FName.clear();
    FParams.clear();
    FFinTag = false;
    FFinTagXHTML = false;
    QString acc;
    bool quotes = false;
    for (qsizetype i = 1; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // Inside quotes a > is ordinary text and does not end the tag.
        if (c == QLatin1Char('>') && !quotes)
            break;
        if (c == QLatin1Char('"')) {
            quotes = !quotes;
            acc += c;
        } else if (!quotes && c == QLatin1Char(' ')) {
            // The first piece is the name, later ones are parameters. A second blank in a row adds
            // an empty line, which lets Text give the blank back: a, two blanks, then href="x y"
            // gives the name a and the lines "" and href="x y".
            if (FName.isEmpty()) {
                FName = acc;
            } else {
                FParams.append(acc);
            }
            acc.clear();
        } else if (!quotes && c == QLatin1Char('/')) {
            // Before a parameter is stored the slash stays in the text, so </p> has the name /p.
            // After one, as in <img src="a" />, it is kept just as a flag.
            if (FParams.isEmpty()) {
                FFinTag = true;
                FFinTagXHTML = false;
                acc += c;
            } else {
                FFinTagXHTML = true;
            }
        } else {
            acc += c;
        }
    }
    // The last piece has no blank after it and is stored here; for <b> this is where the name is
    // set.
    if (!acc.isEmpty()) {
        if (FName.isEmpty())
            FName = acc;
        else
            FParams.append(acc);
    }
}

void TTag::SetTextItem(const QString& text)
{
    // Unlike SetTag, this keeps a text beginning with < as text.
    FTag = text;
    FName = text;
    FTypeTag = TTypeTag::ttText;
}

QString TTag::Text() const
{
    QString s = FName;
    for (const QString& p : FParams) {
        s += QLatin1Char(' ');
        s += p;
    }
    if (FTypeTag == TTypeTag::ttTag) {
        // When FFinTag is set by SetTag the slash is already in the name or a parameter, so a
        // second one is not added.
        if (!FFinTag && FFinTagXHTML)
            s += QLatin1String(" /");
        s = QLatin1Char('<') + s + QLatin1Char('>');
    }
    for (const auto& child : FChildren)
        s += child->Text();
    return s;
}

TTag* TTag::GetTag(int index) const
{
    if (index < 0 || index >= TagsCount())
        return nullptr;
    return FChildren[static_cast<size_t>(index)].get();
}

int TTag::AddTag(const QString& source)
{
    auto tag = std::make_unique<TTag>();
    tag->SetTag(source);
    return AddTag(std::move(tag));
}

int TTag::AddTag(std::unique_ptr<TTag> tag)
{
    if (!tag)
        return -1;
    FChildren.push_back(std::move(tag));
    return TagsCount() - 1;
}

void TTag::DeleteTags(int index)
{
    if (index >= 0 && index < TagsCount())
        FChildren.erase(FChildren.begin() + index);
}

void TTag::Clear()
{
    FChildren.clear();
    FParams.clear();
    FFinTag = false;
    FFinTagXHTML = false;
}

void TTag::Assign(const TTag& source)
{
    if (&source == this)
        return;
    // The source must not be a descendant of this item, since this would free it before it is
    // read.
    Clear();
    FTag = source.FTag;
    FName = source.FName;
    FTypeTag = source.FTypeTag;
    FParams = source.FParams;
    FFinTag = source.FFinTag;
    FFinTagXHTML = source.FFinTagXHTML;
    for (const auto& child : source.FChildren) {
        auto copy = std::make_unique<TTag>();
        copy->Assign(*child);
        FChildren.push_back(std::move(copy));
    }
}

QString TTag::GetParam(int index) const
{
    if (index < 0 || index >= ParamsCount())
        return {};
    return FParams.at(index);
}

int TTag::AjouteParam(const QString& line)
{
    FParams.append(line);
    return ParamsCount() - 1;
}

int TTag::IndexOf(const QString& name) const
{
    for (int i = 0; i < ParamsCount(); ++i) {
        bool has = false;
        const QString n = TagParamName(FParams.at(i), &has);
        if (has && SameText(n, name))
            return i;
    }
    return -1;
}

int TTag::IndexOfName(const QString& name) const
{
    for (int i = 0; i < ParamsCount(); ++i) {
        bool has = false;
        const QString n = TagParamName(FParams.at(i), &has);
        if (has && SameText(n.trimmed(), name))
            return i;
    }
    return -1;
}

QString TTag::GetValeurParam(int index) const
{
    bool has = false;
    const QString name = TagParamName(GetParam(index), &has);
    if (!has)
        return {};
    // The line at index matches its own name, so a result always exists. With a=1 and a=2, index 1
    // reads 1.
    const int first = IndexOf(name);
    return EnleveGuillemets(TagParamValue(FParams.at(first)).trimmed());
}

QString TTag::GetValeur(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? GetValeurParam(i) : QString();
}

void TTag::SetValeurParam(int index, const QString& value)
{
    if (index < 0 || index >= ParamsCount())
        return;
    bool has = false;
    const QString name = TagParamName(FParams.at(index), &has);
    const int first = has ? IndexOf(name) : index;
    const QString old = TagParamValue(FParams.at(first)).trimmed();
    QString stored;
    // Quotes follow the old value or a blank in the new one: old "x" with new y gives "y". Quotes
    // already around the new value are removed first, so they are not doubled.
    if (value.isEmpty())
        stored = QStringLiteral("\"\"");
    else if (old.startsWith(QLatin1Char('"')) || value.contains(QLatin1Char(' ')))
        stored = QLatin1Char('"') + EnleveGuillemets(value) + QLatin1Char('"');
    else
        stored = value;
    FParams[first] = name + QLatin1Char('=') + stored;
}

void TTag::SetValeur(const QString& name, const QString& value)
{
    int i = IndexOfName(name);
    if (i < 0)
        i = AjouteParam(name + QLatin1Char('='));
    SetValeurParam(i, value);
}

void TTag::RemoveParamByName(const QString& name)
{
    for (int i = ParamsCount() - 1; i >= 0; --i) {
        bool has = false;
        const QString n = TagParamName(FParams.at(i), &has);
        if (has && SameText(n, name))
            FParams.removeAt(i);
    }
}
