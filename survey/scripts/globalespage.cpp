/*
 * Writes one var declaration per collected global, keeping their order and any duplicates.
 */
#include "survey/scripts/globalespage.h"

#include "platform/tstringlist.h"

void GenJvsVariablesGlobales(const TStringList& Globales, TStringList& Script)
{
    for (int i = 0; i < Globales.Count(); ++i)
        Script.Add(QStringLiteral("var ") + Globales[i]);
}
