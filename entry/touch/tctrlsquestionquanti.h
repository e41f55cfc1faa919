#pragma once
#include "entry/touch/tctrlsquestionedit.h"

// A numeric question: an edit box taking digits, one separator and a sign.
class TCtrlsQuestionQuanti : public TCtrlsQuestionEdit
{
public:
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionQuanti() : TCtrlsQuestionEdit(false) {}
};
