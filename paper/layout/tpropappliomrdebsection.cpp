/*
 * Keeps one flag for a section start, saved in its own level after the parent's, and builds the
 * section's drawing from the element's column count. Later requests return the drawing already
 * held.
 */
#include "paper/layout/tpropappliomrdebsection.h"

#include "paper/layout/champsblocomr.h"
#include "paper/layout/dessinparnom.h"
#include "paper/layout/tomr_gcustom.h"
#include "survey/elements/tdvdebsection.h"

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

TOMR_GCustom* TPropAppliOMRDebSection::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    // Tested after the existing drawing, so a set without a parent still returns one it holds but
    // never builds another.
    if (Parent() == nullptr)
        return nullptr;
    return ConstruitDessinParNom(*this, QStringLiteral("TOMR_GSection2"), Page,
                                 ConstruitChaineInitDessin(LgMax));
}

QStringList TPropAppliOMRDebSection::ConstruitChaineInitDessin(qint32)
{
    const auto* section = dynamic_cast<const TDVDebSection*>(ObjetDV());
    // Falls back to a single column when the element is not a section start; a section with NbCol
    // 3 gives "3".
    return {QString::number(section != nullptr ? section->NbCol : 1)};
}
