#pragma once
#include "questionnaire/tstx.h"

// Settings of a transition screen ("J" line). Every value sits between an
// opening and a closing mark ("¤FT¤" ... "¤¤FT¤¤"); the flags are bare marks.
class TStxTransition : public TStx
{
public:
    using TStx::TStx;
    QString ClassName() const override { return QStringLiteral("TStxTransition"); }
    void Charger(TStringList& lignes) override;
    void Sauver(TStringList& lignes, int question) const override;
    // Copies everything but `NumReponse` and the two button flags.
    bool Assign(const TStx& source) override;

    QString FichierText;
    QString FichierImage;
    QString FichierMultimedia;
    qint32 TempsMini = 0;
    qint32 TempsMaxi = 0;
    qint32 TypeQuit = 0;
    qint32 QNext = 0;
    bool Imprimable = false;
    bool VisibleRet = false;
    bool BtnSuivant = true;
    bool BtnPrecedent = false;
};
