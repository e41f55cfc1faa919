#pragma once
#include "entry/touch/tctrlsquestionedit.h"

// A time question: an edit box taking digits and ":".
class TCtrlsQuestionHeure : public TCtrlsQuestionEdit
{
public:
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionHeure() : TCtrlsQuestionEdit(true) {}
};
