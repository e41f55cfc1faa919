#pragma once
#include "entry/touch/tctrlsquestionedit.h"

// An open text question: an edit box as wide as its field, which binds the
// keyboard frame to itself when touched.
class TCtrlsQuestionTexte : public TCtrlsQuestionEdit
{
public:
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;
    void OnSelectEdit() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionTexte() : TCtrlsQuestionEdit(false) {}
};
