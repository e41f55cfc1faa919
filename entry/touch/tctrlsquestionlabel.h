#pragma once
#include "entry/touch/tctrlsquestion.h"

// The header of a table of closed questions: the table's title and the
// answer labels centred over the rows' box columns.
class TCtrlsQuestionLabel : public TCtrlsQuestion
{
public:
    void Positionne() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionLabel() = default;
};
