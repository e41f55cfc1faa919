/*
 * Appends stored script resources to a page's script, the reminder one after its colour has been
 * filled in.
 */
#include "survey/scripts/verifoblig.h"

#include "platform/tstringlist.h"
#include "survey/scripts/scriptscommuns.h"

void GenJvsTraiteResult(TStringList& Lines, const QString& Couleur)
{
    // A local list, so that the replacement touches only the resource's lines and not those
    // already in Lines.
    TStringList l;
    AjouteScriptRessource(l, QStringLiteral("traiteresult.js"));
    // The library names the colour by a placeholder word; the document gives it.
    for (int i = 0; i < l.Count(); ++i) {
        QString ligne = l[i];
        // The added quotes make the colour a script string.
        ligne.replace(QLatin1String("CouleurRappelOblig"), u'"' + Couleur + u'"');
        Lines.Add(ligne);
    }
}

void GenJvsVerifRadioB(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("verifradiob.js"));
}

void GenJvsVerifValueMultiple(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("verifvaluemultiple.js"));
}

void GenJvsVerifOrdonnees(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("verifordonnees.js"));
}
