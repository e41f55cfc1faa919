/*
 * Each insertion builds one item and passes it to a shared helper, which settles the position and
 * hands ownership to the parser. Joining lines into one text stands apart and touches no parser.
 */
#include "survey/model/pagehtmlbalises.h"

#include "base/t_tagparser.h"
#include "platform/tstringlist.h"

namespace {

void Insere(T_TagParser& parser, int index, std::unique_ptr<TTag> tag)
{
    // With 3 items, index 2 is inserted, while 3 and -1 both append.
    if (index < 0 || index >= parser.Count())
        parser.Add(std::move(tag));
    else
        parser.Insert(index, std::move(tag));
}

} // namespace

void InsereBalise(T_TagParser& parser, int index, const QString& source)
{
    auto tag = std::make_unique<TTag>();
    tag->SetTag(source);
    Insere(parser, index, std::move(tag));
}

void InsereTexte(T_TagParser& parser, int index, const QString& texte)
{
    auto tag = std::make_unique<TTag>();
    tag->SetTextItem(QStringLiteral("\r\n") + texte + QStringLiteral("\r\n"));
    Insere(parser, index, std::move(tag));
}

QString LignesEnTexte(const TStringList& lignes)
{
    QStringList texte;
    for (int i = 0; i < lignes.Count(); ++i)
        texte.append(lignes[i]);
    return texte.join(QStringLiteral("\r\n"));
}
