#include "survey/scripts/scriptscommuns.h"

#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"

#include <QFile>

void AjouteScriptRessource(TStringList& Lines, const QString& Nom)
{
    QFile f(QStringLiteral(":/scripts/") + Nom);
    // A library missing from the program is a build fault, never a page's.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("script library %s missing", qPrintable(Nom));
    QString texte = QString::fromUtf8(f.readAll());
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    for (const QString& ligne : texte.split(u'\n'))
        Lines.Add(ligne);
}

void GenJvsCommun(TLDVNode& Document, TStringList& Lines)
{
    // The page head links the shared file instead; it defines the same functions.
    if (Document.OptionDoc().UseMrlCommonJs())
        return;
    AjouteScriptRessource(Lines, QStringLiteral("commun.js"));
}

void GenJvsControles(TStringList& Lines, TLDVPageHTML& /*Pages*/)
{
    AjouteScriptRessource(Lines, QStringLiteral("controles.js"));
}
