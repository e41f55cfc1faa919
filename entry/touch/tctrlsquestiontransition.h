#pragma once
#include "entry/touch/tctrlsquestion.h"

// A transition screen: its picture alone, centred; a touch on it completes
// the question.
class TCtrlsQuestionTransition : public TCtrlsQuestion
{
public:
    void OnNewChar(QObject*, QChar, TcharSpecial) override {}
    void Positionne() override;
    void OnClickCoche(TCoche*) override { QuestOk = true; }
    void addCoche(qint32 x, qint32 y, qint32 numRep) override;
    // The picture, a touch box of its own.
    void AjouteImage(const QString& fichier);

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionTransition() = default;
};
