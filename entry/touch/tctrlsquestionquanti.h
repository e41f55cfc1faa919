#pragma once
#include "entry/touch/tctrlsquestion.h"

// A numeric question: an edit box taking digits, one separator and a sign.
class TCtrlsQuestionQuanti : public TCtrlsQuestion
{
public:
    QString Valeur() const override;
    void SetValeur(const QString& v) override;
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;
    void OnClickCoche(TCoche* c) override;
    void addCoche(qint32 x, qint32 y, qint32 numRep) override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionQuanti() = default;
};
