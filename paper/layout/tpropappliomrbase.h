#pragma once
#include "paper/layout/tpropappliomr.h"

// The set of question elements: automatic layout, annotation switches.
class TPropAppliOMRBase : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRBase, TPropAppliOMR)
    explicit TPropAppliOMRBase(TPropObj* AParent) : TPropAppliOMR(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;

    // The annotation texts under a freshly built drawing, in their fixed
    // order, from the element and the document's display options.
    void AjouteTextesAnnexes(TOMR_GCustom* Dessin);

    bool MEPAuto() const { return FMEPAuto; }
    void SetMEPAuto(bool Value);
    bool MiseEnPageDefaut() const { return FMEPDefaut; }
    void SetMiseEnPageDefaut(bool Value);

    bool LegendInRectAUR = false;
    bool AfficherScore = false;
    bool AfficherBranchement = false;
    bool AfficherType = false;
    bool AfficherCorrige = false;
    bool AfficherRempAuto = false;
    bool ForcerLargeur = false;

private:
    bool FMEPAuto = true;
    bool FMEPDefaut = false;
};
