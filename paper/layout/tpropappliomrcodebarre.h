#pragma once
// The paper-form set of a bar code: its drawing prints the element's value.
#include "paper/layout/tpropappliomr.h"

class TPropAppliOMRCodeBarre : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRCodeBarre, TPropAppliOMR)
    explicit TPropAppliOMRCodeBarre(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;
};
