#pragma once
// One formula of an assignment action or of a regrouping rule. Make items
// with `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TActFormule : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TActFormule"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TActFormule& Source);

    QString Formule;
};
