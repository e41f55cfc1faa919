#include "paper/layout/tpropappliomrdebsection.h"

#include "paper/layout/champsblocomr.h"

void TPropAppliOMRDebSection::Init()
{
    TPropAppliOMR::Init();
    SurUnePage = false;
}

void TPropAppliOMRDebSection::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    LitChampBoolOMR(n, SurUnePage);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRDebSection"));
}

void TPropAppliOMRDebSection::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    StreamWriteBool(n, SurUnePage);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRDebSection"));
    FermeNiveau(block, n);
}
