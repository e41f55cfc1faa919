#pragma once
// The notice an action list hands its actions: a document change passed on,
// or the list's own renumbering. Nothing of its own.
#include "survey/model/tinfoobjetdv.h"

class TInfoDV_Action : public TInfoObjetDV
{
public:
    using TInfoObjetDV::TInfoObjetDV;
    QString ClassName() const override { return QStringLiteral("TInfoDV_Action"); }
};
