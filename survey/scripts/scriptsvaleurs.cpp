/*
 * Puts ready-made pieces of browser script into the page script, one function for each piece. Each
 * function passes the caller's list and one fixed resource name to AjouteScriptRessource. They
 * take no page, document or option, so what they ask for is the same for every questionnaire. They
 * share no state and do not call each other, so the caller decides which pieces go in.
 */
#include "survey/scripts/scriptsvaleurs.h"

#include "survey/scripts/scriptscommuns.h"

void GenJvsFormatSaisie(TStringList& Lines)
{
    // The name is a plain string the compiler cannot check, so renaming a script resource needs
    // the same change here.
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

void GenJvsCookies(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("cookies.js"));
}

void GenJvsReadPartTheme(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("readparttheme.js"));
}

void GenJvsDisableBack(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("disableback.js"));
}

void GenJvsGetPWD(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("getpwd.js"));
}

void GenJvsInitAideSaisie(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("initaidesaisie.js"));
}

void GenJvsMasquageZone(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("masquagezone.js"));
}

void GenJvsTestDocSubmit(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("testdocsubmit.js"));
}
