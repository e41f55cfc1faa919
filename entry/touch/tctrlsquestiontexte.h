#pragma once
#include "entry/touch/tctrlsquestion.h"

// An open text question: an edit box as wide as its field, which binds the
// keyboard frame to itself when touched.
class TCtrlsQuestionTexte : public TCtrlsQuestion
{
public:
    QString Valeur() const override;
    void SetValeur(const QString& v) override;
    void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre) override;
    void Positionne() override;
    void OnClickCoche(TCoche* c) override;
    void addCoche(qint32 x, qint32 y, qint32 numRep) override;
    void OnSelectEdit() override;

protected:
    friend class TCtrlsQuestion;
    TCtrlsQuestionTexte() = default;
};
