#include "survey/scripts/scriptsvaleurs.h"

#include "survey/scripts/scriptscommuns.h"

void GenJvsFormatSaisie(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("formatsaisie.js"));
}

void GenJvsValeurFlottant(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("valeurflottant.js"));
}

void GenJvsSetValeurObjet(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("setvaleurobjet.js"));
}

void GenJvsIsDate(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("isdate.js"));
}

void GenJvsGetDate(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("getdate.js"));
}

void GenJvsGetHeure(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("getheure.js"));
}

void GenJvsEditValeur(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("editvaleur.js"));
}
