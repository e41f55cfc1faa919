#pragma once
// One (question, answer) couple of a quota cell. Make couples with
// `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TLesCouples : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TLesCouples"); }

    // Int32 size, then Question and Reponse, each read while bytes remain.
    void LoadStream(TStream& flx) override;
    void SaveStream(TStream& flx) override;
    void Init() override;

    qint32 Question = 0; // classic question number
    qint32 Reponse = 0;  // answer number, 1-based
};
