/*
 * Builds a BODY tag that carries just a background colour and appends its text to the caller's
 * lines.
 */
#include "survey/model/balisesbody.h"

#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"

void GenBaliseBodyCouleur(TStringList& Lignes, TColor Couleur)
{
    TTag tag;
    tag.SetName(QStringLiteral("BODY"));
    tag.AjouteParam(QStringLiteral("BGCOLOR=\"%1\"").arg(CouleurVersHTML(Couleur)));
    Lignes.Add(tag.Text());
}
