#pragma once
#include "entry/touch/tctrlsquestionedit.h"

// A date question: an edit box taking digits and "/".
class TCtrlsQuestionDate : public TCtrlsQuestionEdit
{
public:
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionDate() : TCtrlsQuestionEdit(true) {}
};
