#pragma once
// The criteria of a multi-record resume summary: a classic question number
// and whether that question must be unanswered.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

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

class TDVSRepriseCriteres : public TTypedListWithStream<TDVSRepriseCritere>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVSRepriseCriteres"); }

    // A criterion whose record cannot be read is left out.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    // A new empty criterion, appended.
    TDVSRepriseCritere* Add();
    void Assign(const TDVSRepriseCriteres& Source);
};
