// Formula variables as the expression tree asks for them.
#include "questionnaire/tvultarparam.h"

QString TvultarParam::TraducS(const QString& /*s*/)
{
    return QString();
}

bool TvultarParam::Repondu(const QString& /*s*/)
{
    return false;
}

double TvultarParam::TraducR(const QString& /*s*/)
{
    return 0.0;
}
