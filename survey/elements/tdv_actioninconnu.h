#pragma once
// The placeholder of an action whose class the registry does not know: its
// whole payload lands in the kept bytes, and it is written back and copied
// under the name it was read under.
#include "survey/elements/tdv_action.h"

class TDV_ActionInconnu : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActionInconnu, TDV_Action)
    using TDV_Action::TDV_Action;

    // The inherited copy, and the source placeholder's name.
    void Assign(const TPersistent& Source) override;
    // The name read, or this class's own when none was.
    QString NomEnregistrement() const override;

    const QString& TypeAction() const { return FTypeAction; }
    void SetTypeAction(const QString& Value) { FTypeAction = Value; }

private:
    QString FTypeAction;
};
