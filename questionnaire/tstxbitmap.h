#pragma once
#include "questionnaire/tstx.h"

// A picture shown with a question or one of its answers ("B" line).
class TStxBitmap : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxBitmap"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;
    QString AsText() const override;

    QString Chemin;
    // How the entry screens show it: 1 icon panel, 2 background, 3 at the
    // end of the question, 7 beside the question, 8 picture of the answers.
    quint8 Quand = 0;
};
