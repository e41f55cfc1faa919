/*
 * Opens a questionnaire, then its data file, into objects the caller owns, for writing or for
 * reading. Both functions follow one order: the questionnaire must be open before saisie receives
 * it, and the extension and access mode are set before the opening. They differ in how they report
 * failure, one by exception, the other by false.
 */
#include "respondents/ouverturedonnees.h"

#include "platform/exception.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

void OuvreDonneesEnEcriture(TvultarParam& param, TvultarSaisie& saisie, const QString& questionnaire,
                            const QString& extension)
{
    param.SetNom(questionnaire);
    param.SetEstOuvert(true);
    if (!param.EstOuvert())
        throw Exception(QStringLiteral("Questionnaire introuvable : %1").arg(questionnaire));
    saisie.SetParam(&param);
    saisie.SetExtension(extension);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (saisie.Ouvert())
        return;
    // The engine's reason is added only when it gives one, to avoid empty brackets.
    const QString motif = saisie.MotifRefus();
    throw Exception(
        motif.isEmpty()
            ? QStringLiteral("Fichier de données inaccessible : %1").arg(saisie.NomComplet())
            : QStringLiteral("Fichier de données inaccessible : %1 (%2)").arg(saisie.NomComplet(), motif));
}

bool OuvreDonneesEnLecture(TvultarParam& param, TvultarSaisie& saisie, const QString& questionnaire,
                           const QString& extension)
{
    param.SetNom(questionnaire);
    param.SetEstOuvert(true);
    if (!param.EstOuvert())
        return false;
    saisie.SetParam(&param);
    saisie.SetExtension(extension);
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);
    // On false, param may still be open: only the data file failed.
    return saisie.Ouvert();
}
