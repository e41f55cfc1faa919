// Owned objects of a question: syntax items, metadata and tags.
#include "questionnaire/tvultarquestion.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "questionnaire/tvultarquali.h"

void TVultarQuestion::ViderStx() {}

void TVultarQuestion::AssignStx(const TVultarQuestion*) {}

void TVultarQuestion::AssignTags(const TVultarQuestion*) {}

void TVultarQuestion::EcrireMetaEtTags(TStream& b)
{
    StreamWriteBool(b, false);
    StreamWriteBool(b, false);
    StreamWriteBool(b, false);
}

void TVultarQuestion::LireMetaEtTags(TStream& Flx, qint64 fin)
{
    for (int i = 0; i < 3; ++i)
        if (Flx.Position() < fin && StreamReadBool(Flx))
            throw EReadError(SReadError);
}

void TvultarQuali::SauveMetaReponses() {}
void TvultarQuali::ChargeMetaReponses() {}
