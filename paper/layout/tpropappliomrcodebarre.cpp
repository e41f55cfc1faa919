/*
 * Stores a bar code element's paper settings as a nested level with no fields of its own, and
 * builds its drawing on first request from the element's value.
 */
#include "paper/layout/tpropappliomrcodebarre.h"

#include "paper/layout/dessinparnom.h"
#include "paper/layout/tdvcodebarreomr.h"

void TPropAppliOMRCodeBarre::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRCodeBarre"));
}

void TPropAppliOMRCodeBarre::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRCodeBarre"));
    FermeNiveau(block, n);
}

TOMR_GCustom* TPropAppliOMRCodeBarre::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    // An existing drawing is returned as it is, whatever Page and LgMax say.
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    return ConstruitDessinParNom(*this, QStringLiteral("TOMR_GCodeBarre"), Page,
                                 ConstruitChaineInitDessin(LgMax));
}

QStringList TPropAppliOMRCodeBarre::ConstruitChaineInitDessin(qint32)
{
    const auto* e = dynamic_cast<const TDVCodeBarreOMR*>(ObjetDV());
    // Without a bar code element the list still holds one string, an empty one.
    return {e != nullptr ? e->Valeur() : QString()};
}
