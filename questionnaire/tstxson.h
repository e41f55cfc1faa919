#pragma once
#include "questionnaire/tstx.h"

// A sound played with a question or one of its answers ("W" line).
class TStxSon : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxSon"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Chemin;
    // 1 played and waited for, 2 played without waiting, 3 at the end, 4 panel.
    qint32 Quand = 0;
};
