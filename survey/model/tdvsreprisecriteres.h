#pragma once
// The criteria of a multi-record resume summary: a classic question number
// and whether that question must be unanswered.
#include "base/tobjectwithstream.h"
#include "survey/model/tlisteitemsstream.h"

class TDVSRepriseCritere : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVSRepriseCritere"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVSRepriseCritere& Source);

    bool NonRepondu = false;
    qint32 NumQuest = 0;
};

class TDVSRepriseCriteres : public TListeItemsStream<TDVSRepriseCritere>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVSRepriseCriteres"); }
};
