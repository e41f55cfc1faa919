#pragma once
// The paper-form set of a section start: whether the last layout kept the
// section on one page.
#include "paper/layout/tpropappliomr.h"

class TPropAppliOMRDebSection : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRDebSection, TPropAppliOMR)
    explicit TPropAppliOMRDebSection(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // A section start drawing of the element's number of columns.
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    bool SurUnePage = false;
};
