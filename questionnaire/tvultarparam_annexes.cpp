// Side files of a questionnaire: enrichments (.e2), syntax (.Stx), rich
// titles (.QME), short labels (.PRE), constants (.cst) and language files.
#include "questionnaire/tvultarparam.h"

#include "platform/tstream.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tvultarquestion.h"

bool TvultarParam::BlockEnrichi()
{
    return false;
}

void TvultarParam::DeBlockEnrichi() {}

bool TvultarParam::RelireEnrichissement()
{
    return false;
}

void TvultarParam::SauverEnrichissement() {}

bool TvultarParam::SauveEnrichiSiExist()
{
    return false;
}

void TvultarParam::EcrireEnrichiAncien(TStream& /*Flx*/) {}

void TvultarParam::EcrireEnrichiFlux(TStream& /*Flx*/) {}

bool TvultarParam::LireEnrichiFlux(TStream& /*Flx*/)
{
    return false;
}

void TvultarParam::SetFichierStx(bool Value)
{
    FStx = Value;
}

void TvultarParam::ChargerSyntaxe(const QString& /*texte*/) {}

void TvultarParam::GenereFichierPRE() {}

void TvultarParam::ChargerLibellesCourts(bool /*fallback*/) {}

TConstantesVultar& TvultarParam::GetConstantes()
{
    return *FConstantes;
}

void TvultarParam::SetChargerLesLangues(bool Value)
{
    FChargerLesLangues = Value;
}

void TvultarParam::SetLangueCourante(qint32 Value)
{
    FLangueCourante = Value;
}
