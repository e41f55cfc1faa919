#pragma once
#include "questionnaire/tstx.h"

// A video played with a question or one of its answers ("V" line).
class TStxVideo : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxVideo"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Chemin;
    // 1 played at once, 2 video panel, 3 played at the end.
    qint32 Quand = 0;
};
