#pragma once
#include "entry/touch/tctrlsquestion.h"

// A closed question with answers, alone or as a row of a table: one box per
// answer, the labels beside the boxes outside tables.
class TCtrlsQuestionQuali : public TCtrlsQuestion
{
public:
    void Positionne() override;
    void OnClickCoche(TCoche* c) override;
    void addCoche(qint32 x, qint32 y, qint32 numRep) override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionQuali() = default;
};
