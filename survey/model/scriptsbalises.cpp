/*
 * Walks the parser's items in page order, picks the tags that load a script or a style sheet, and
 * gives their file attribute to one helper. That helper cleans the name, resolves it against the
 * page's folder and appends it unless already listed. The list is not emptied first, so several
 * pages can be gathered into it.
 */
#include "survey/model/scriptsbalises.h"
#include "base/textfunctions.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

namespace {

void AjouteFichierBalise(const T_TagParser& parser, const QString& nom, TStringList& liste)
{
    QString fichier = EnleveGuillemets(nom).trimmed();
    if (TrimCtl(fichier).isEmpty())
        return;
    // A web address is linked as written; a file is taken from the page's
    // folder, in that folder's separators.
    if (!EstURL(fichier) && !HasDrive(fichier)) {
        fichier.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // A page without a folder leaves the name relative, with its slashes already turned into
        // backslashes.
        const QString dossier = ExtractFilePath(parser.Fichier());
        if (!dossier.isEmpty())
            fichier = CheminAbsolu(dossier, fichier, SeparateurDe(dossier));
    }
    // The list compares its stored texts exactly.
    for (int i = 0; i < liste.Count(); ++i)
        if (liste[i] == fichier)
            return;
    // Names are compared after being resolved, so js/a.js and js\a.js count once, but two
    // spellings that differ in case are both kept.
    liste.Add(fichier);
}

} // namespace

void GetScriptsBalises(const T_TagParser& parser, TStringList& liste)
{
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        // An inline script has no src and is passed over.
        if (tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), QStringLiteral("SCRIPT")) &&
            tag->IndexOfName(QStringLiteral("src")) >= 0)
            AjouteFichierBalise(parser, tag->GetValeur(QStringLiteral("src")), liste);
    }
}

void GetFeuillesStyleBalises(const T_TagParser& parser, TStringList& liste)
{
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        // The whole rel value must match, in any case; a value with further words, such as
        // "alternate stylesheet", is not collected.
        if (tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), QStringLiteral("LINK")) &&
            SameText(TrimCtl(tag->GetValeur(QStringLiteral("rel"))), QStringLiteral("stylesheet")))
            AjouteFichierBalise(parser, tag->GetValeur(QStringLiteral("href")), liste);
    }
}
