/*
 * Copies and writes back an action under its stored class name, or this class's own when that is
 * empty.
 */
#include "survey/elements/tdv_actioninconnu.h"

void TDV_ActionInconnu::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* source = dynamic_cast<const TDV_ActionInconnu*>(&Source))
        FTypeAction = source->FTypeAction;
}

QString TDV_ActionInconnu::NomEnregistrement() const
{
    return FTypeAction.isEmpty() ? ClassName() : FTypeAction;
}
