/*
 * Appends the script libraries for tables of questions to a page's list of lines. Seven emitters
 * copy a built-in text; GenJvsTabHtml first tries the study's own file and falls back when
 * LitTabHtmlEtude returns false. EnregistreEmetteursTableaux registers them all by name for the
 * page writer.
 */
#include "survey/scripts/scriptstableaux.h"

#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/scripts/scriptscommuns.h"

void GenJvsRepartition(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("repartition.js"));
}

void GenJvsCouleurLignes(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("couleurlignes.js"));
}

void GenJvsSortTbl(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("sorttbl.js"));
}

void GenJvsRotationTbl(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("rotationtbl.js"));
}

void GenJvsFlashShelf(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("flashshelf.js"));
}

void GenJvsInitIEFlash(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("initieflash.js"));
}

void GenJvsSequenceImage(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("sequenceimage.js"));
}

namespace {

// The study's own copy of the sequence script, when it has one it can read.
bool LitTabHtmlEtude(const TLDVNode& Document, TStringList& Lines)
{
    // Without a script folder the joined path would no longer point into the study, so the search
    // stops here.
    if (Document.PathJavascript().isEmpty())
        return false;
    const QString chemin = ResolveExistingPath(IncludeTrailingPathDelimiter(Document.PathJavascript()) +
                                               QStringLiteral("TabHtml.js"));
    if (chemin.isEmpty() || !FileExists(chemin))
        return false;
    // Reading goes into a separate list, so a failure partway leaves Lines untouched and the
    // built-in script is not added after half of another one.
    TStringList fichier;
    try {
        fichier.LoadFromFile(chemin);
    } catch (...) {
        // An unreadable copy leaves the built-in script in place.
        return false;
    }
    for (int i = 0; i < fichier.Count(); ++i)
        Lines.Add(fichier.Strings(i));
    return true;
}

} // namespace

// Exactly one of the two texts is appended, since LitTabHtmlEtude adds lines only when it returns
// true.
void GenJvsTabHtml(const TLDVNode& Document, TStringList& Lines)
{
    if (!LitTabHtmlEtude(Document, Lines))
        AjouteScriptRessource(Lines, QStringLiteral("tabhtml.js"));
}

void EnregistreEmetteursTableaux()
{
    const std::pair<const char*, void (*)(TStringList&)> fixes[] = {
        {"GenJvsRepartition", GenJvsRepartition},
        {"GenJvsCouleurLignes", GenJvsCouleurLignes},
        {"GenJvsSortTbl", GenJvsSortTbl},
        {"GenJvsRotationTbl", GenJvsRotationTbl},
        {"GenJvsFlashShelf", GenJvsFlashShelf},
        {"GenJvsInitIEFlash", GenJvsInitIEFlash},
        {"GenJvsSequenceImage", GenJvsSequenceImage}};
    // The pointer is copied into each lambda, because the table ends with this function.
    for (const auto& [nom, emetteur] : fixes)
        EnregistreEmetteurPage(QLatin1String(nom), [e = emetteur](TContexteEmetteur& c) { e(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsTabHtml"),
                           [](TContexteEmetteur& c) { GenJvsTabHtml(c.Document, c.Lignes); });
}
