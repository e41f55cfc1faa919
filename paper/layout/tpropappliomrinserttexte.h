#pragma once
// The paper-form set of an inserted text: its alignments and whether it
// spreads over the page's width.
#include "paper/layout/tpropappliomr.h"

class TPropAppliOMRInsertTexte : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRInsertTexte, TPropAppliOMR)
    explicit TPropAppliOMRInsertTexte(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    // Text, width, font (name, size, style, colour), "0", alignments, spread.
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    TOMRAlignH CentrageH() const { return FCentrageH; }
    void SetCentrageH(TOMRAlignH Value);
    TAlignV CentrageV() const { return FCentrageV; }
    void SetCentrageV(TAlignV Value);
    bool EtalerSurLargeurPage() const { return FEtalerSurLargeurPage; }
    void SetEtalerSurLargeurPage(bool Value);
    // The element's own font.
    TFont* LaPolice() { return PoliceQuestions(); }
    void SetLaPolice(const TFont& Value);

private:
    bool FEtalerSurLargeurPage = false;
    TOMRAlignH FCentrageH = TOMRAlignH::taLeftJustify;
    TAlignV FCentrageV = TAlignV::taTop;
};
