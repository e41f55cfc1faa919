// The questionnaire file in its two layouts: the old random-access layout
// (versions below 22) and the "VULP" stream layout.
#include "questionnaire/tvultarparam.h"

#include "platform/tstream.h"
#include "questionnaire/tvultarquestion.h"

void TvultarParam::sauvegarde(qint32 /*aVersion*/) {}

void TvultarParam::AjouteEtSauve(std::unique_ptr<TVultarQuestion> Q)
{
    AjouteVraiChamps(std::move(Q));
}

bool TvultarParam::OuvrirFlux()
{
    return false;
}

bool TvultarParam::ChargerEntete(TStream& /*Flx*/)
{
    return false;
}

void TvultarParam::ChargerCorps(TStream& /*Flx*/) {}

void TvultarParam::ChargerAncien(TStream& /*Fich*/) {}

QString TvultarParam::MessageChargement(qint32 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Opération réussie");
    case 1:
        return QStringLiteral("Format de fichier .P inconnu");
    case 2:
        return QStringLiteral("Erreur lors du chargement du fichier .P");
    default:
        return QStringLiteral("Erreur inconnue");
    }
}

void TvultarParam::SignalerErreur(qint32 code)
{
    if (FOnError)
        FOnError(this, code, MessageChargement(code));
}

void TvultarParam::SignalerVersion(qint32 version, bool& CanLoad)
{
    if (FOnVersionInformation)
        FOnVersionInformation(this, version, VersionCourante, CanLoad);
}

void TvultarParam::NormaliserNom() {}
