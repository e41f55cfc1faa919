#pragma once
#include "questionnaire/tstx.h"

// A text file shown with a question or one of its answers. Its line has no
// letter: it starts with the question number itself.
class TStxTexte : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxTexte"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    bool Assign(const TStx& source) override;

    QString Chemin;
    // 1 text window at once, 2 text panel, 3 at the end; other values put
    // the file into the title.
    qint32 Quand = 0;
};
