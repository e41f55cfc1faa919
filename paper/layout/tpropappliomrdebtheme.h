#pragma once
// The paper-form set of a theme start: its heading level. Theme headings
// never spread over the page's width.
#include "paper/layout/tpropappliomr.h"

class TPropAppliOMRDebTheme : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRDebTheme, TPropAppliOMR)
    explicit TPropAppliOMRDebTheme(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    // The element's font is made bold first: headings print bold.
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    qint32 Niveau() const { return FNiveau; }
    void SetNiveau(qint32 Value);
    bool EtalerSurLargeurPage() const { return FEtalerSurLargeurPage; }
    void SetEtalerSurLargeurPage(bool) {}
    TFont* LaPolice() { return PoliceQuestions(); }
    void SetLaPolice(const TFont& Value);

private:
    qint32 FNiveau = 1;
    bool FEtalerSurLargeurPage = false;
};
