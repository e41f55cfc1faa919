/*
 * Reverses an assignment: Assign calls the source's AssignTo, whose base version raises
 * EConvertError naming both classes.
 */
#include "platform/tpersistent.h"
#include "platform/exception.h"

void TPersistent::Assign(const TPersistent& source)
{
    source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) const
{
    throw EConvertError(
        QStringLiteral("Impossible d'assigner un %1 à un %2").arg(ClassName(), dest.ClassName()));
}
