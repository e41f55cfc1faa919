/*
 * Points both objects at one study by setting properties: "/e/menage.dat" gives the questionnaire
 * name "/e/menage" and the answers extension "dat".
 */
#include "entry/screens/ouvertureetude.h"

#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QFileInfo>

void LieEtudeEnEcriture(TvultarParam& Param, TvultarSaisie& Saisie, const QString& Nom)
{
    const QFileInfo info(Nom);
    Param.SetNom(info.path() + u'/' + info.completeBaseName());
    Param.SetFichierStx(true);
    Param.SetEstOuvert(true);
    Param.SetGereStx(true);
    Saisie.SetParam(&Param);
    Saisie.SetExtension(info.suffix());
    Saisie.SetReadOnly(false);
}
