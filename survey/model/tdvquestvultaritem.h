#pragma once
// One classic question of a classic questionnaire file being written from a
// survey document, with the index of the element it comes from.
#include "platform/tobject.h"

#include <memory>

class TVultarQuestion;

class TDVQuestVultarItem : public TObject
{
public:
    TDVQuestVultarItem() = default;
    ~TDVQuestVultarItem() override;
    QString ClassName() const override { return QStringLiteral("TDVQuestVultarItem"); }

    qint32 AbsoluteIndexDVS() const { return FAbsoluteIndexDVS; }
    void SetAbsoluteIndexDVS(qint32 Value) { FAbsoluteIndexDVS = Value; }
    TVultarQuestion* TVQ() const { return FTVQ; }
    // The entry takes the question; with `LibereTVQ` it frees it (the
    // previous one too when it is replaced).
    void SetTVQ(TVultarQuestion* Value);
    bool LibereTVQ() const { return FLibereTVQ; }
    void SetLibereTVQ(bool Value) { FLibereTVQ = Value; }

private:
    qint32 FAbsoluteIndexDVS = -1;
    TVultarQuestion* FTVQ = nullptr;
    bool FLibereTVQ = true;
};
