/*
 * Builds the JavaScript that lets the buttons of an outer frame page act on the survey page in one
 * of its frames, and puts it in that page. The generator turns a table of headers, calls and
 * alerts into script lines. The inserter loads the page, looks for an earlier insertion, then adds
 * those lines as three items before BODY. Both share the legoto header, the mark of a page already
 * done.
 */
#include "survey/model/dvsnavigationframes.h"

#include "base/ttagparserhtml.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/fichiersmodele.h"

namespace {

// Must stay equal, leading blank included, to the first header of the table below: a page where
// this line is not found gets the script again.
const QString kEnteteLegoto = QStringLiteral(" function legoto(i,valeur)");

} // namespace

void GenScriptNavigationFrames(TStringList& liste, int noFrame, const QString& message)
{
    const struct
    {
        const char* entete;
        const char* appel;
        const char* alerte;
    } fonctions[] = {
        {" function legoto(i,valeur)", "   top.frames[%d].gotopage (i,valeur)", "   alert ("},
        {" function suspendre()", "  top.frames[%d]._suspendre()", "  alert ("},
        {" function abandonner()", "  top.frames[%d]._abandonner()", "  alert ("},
        {" function effacer()", "  top.frames[%d]._effacer()", "  alert ("},
        {" function precedent()", "  top.frames[%d]._precedent()", "  alert ("},
        {" function recalculer()", "  top.frames[%d]._recalculer()", "  alert ("},
        {" function sommaire()", "  top.frames[%d]._sommaire()", "  alert ("},
        {" function suivant()", "  top.frames[%d]._suivant()", "  alert ("},
        {" function valider()", "  top.frames[%d]._valider()", "  alert ("},
    };
    const QString no = QString::number(noFrame);
    // Replaces each %d, so the condition line, which has two, gets the number in both places:
    // frame 2 gives top.frames[2] twice.
    const auto avecFrame = [&no](const char* ligne) {
        return QString::fromLatin1(ligne).replace(QLatin1String("%d"), no);
    };
    // The empty first line makes the joined text begin with a line break, so the legoto header has
    // a line of its own instead of following the SCRIPT tag; the search for an earlier insertion
    // needs that.
    liste.Add(QString());
    for (const auto& f : fonctions) {
        liste.Add(QString::fromLatin1(f.entete));
        liste.Add(QStringLiteral(" {"));
        liste.Add(avecFrame("  if ((top.frames[%d].document.MRLFLD != null) && "
                            "(top.frames[%d].document.MRLFLD.NBINDIV.value != '0'))"));
        liste.Add(QStringLiteral("  {"));
        liste.Add(avecFrame(f.appel));
        liste.Add(QStringLiteral("  }"));
        liste.Add(QStringLiteral("  else"));
        liste.Add(QStringLiteral("  {"));
        liste.Add(QString::fromLatin1(f.alerte) + QLatin1Char('"') + message + QStringLiteral("\")"));
        liste.Add(QStringLiteral("  }"));
        liste.Add(QStringLiteral(" }"));
    }
}

bool InsereScriptNavigationFrames(const QString& fichier, int noFrame)
{
    if (noFrame == -1)
        return false;
    const QString chemin = ResolvePathForWrite(fichier);
    TTagParserHTML parser;
    if (!parser.LoadFromFile(chemin, true))
        return false;
    {
        TStringList lignes;
        lignes.SetText(TStringList::DecodeText(parser.OctetsLus()));
        if (lignes.IndexOf(kEnteteLegoto) >= 0)
            return false;
    }
    const int body = parser.IndexOfName(QStringLiteral("BODY"));
    if (body < 0)
        return false;

    TStringList script;
    GenScriptNavigationFrames(script, noFrame, QStringLiteral("You need to log in first"));
    auto ouvrant = std::make_unique<TTag>();
    ouvrant->SetTag(QStringLiteral("<SCRIPT>"));
    auto texte = std::make_unique<TTag>();
    texte->SetTextItem(script.ToQStringList().join(QStringLiteral("\r\n")));
    auto fermant = std::make_unique<TTag>();
    fermant->SetTag(QStringLiteral("</SCRIPT>"));
    // Each insertion at the same index pushes the earlier ones back, hence the reverse order: the
    // page then reads SCRIPT, text, closing SCRIPT, BODY.
    parser.Insert(body, std::move(fermant));
    parser.Insert(body, std::move(texte));
    parser.Insert(body, std::move(ouvrant));
    parser.SaveToFile(chemin, EncodagePageHTML(parser));
    return true;
}
