#pragma once
#include "entry/touch/tctrlsquestion.h"

#include <functional>

namespace ReglesTactiles {
struct TEtatEdit;
}

// A question answered in an edit box (number, text, date, time): the answer
// is the box's text, and each keypad key types its character, or deletes
// and spaces by its kind.
class TCtrlsQuestionEdit : public TCtrlsQuestion
{
public:
    void SetValeur(const QString& v) override;
    void OnClickCoche(TCoche* c) override;
    void addCoche(qint32 x, qint32 y, qint32 numRep) override;

protected:
    // `toucheParFormulaire`: a key's click goes through the form's handler
    // rather than straight to this control.
    explicit TCtrlsQuestionEdit(bool toucheParFormulaire) : FToucheParFormulaire(toucheParFormulaire) {}
    // Runs an edit rule over the box's text and caret and shows the result.
    void AppliqueRegle(const std::function<void(ReglesTactiles::TEtatEdit&)>& regle);

private:
    bool FToucheParFormulaire;
};
