#include "base/ttagparserhtml.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tstringlist.h"

namespace {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsTagStart(QChar next)
{
    const char16_t u = next.unicode();
    return u == u'!' || u == u'/' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// 0-based offset of the closing tag of `element` in `rest`; raises when absent.
qsizetype FindClosing(const QString& rest, const QString& element)
{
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
        content->SetTextItem(rest.left(k));
        Add(std::move(content));
        position += static_cast<int>(k);
        return;
    }
    if (SameText(tag->Name(), QStringLiteral("SELECT"))) {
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

void TTagParserHTML::FichiersAttache(TStringList&) const {}
