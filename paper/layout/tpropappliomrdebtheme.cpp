/*
 * Stores, copies and draws the set of a theme heading. Each class of the hierarchy writes its
 * fields as a level of its own after the base class's, and loading follows the same order. A
 * drawing is built from a list of strings only when the set has none yet; an existing one is
 * handed back as it is.
 */
#include "paper/layout/tpropappliomrdebtheme.h"

#include "paper/layout/champsblocomr.h"
#include "paper/layout/dessinparnom.h"
#include "paper/layout/tomr_gcustom.h"
#include "survey/model/tobjetdv.h"

void TPropAppliOMRDebTheme::Init()
{
    TPropAppliOMR::Init();
    FNiveau = 1;
    FEtalerSurLargeurPage = false;
}

void TPropAppliOMRDebTheme::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    bool b = false;
    // The setter ignores its argument, so the stored flag is read only to bring the buffer to the
    // heading level behind it.
    if (LitChampBoolOMR(n, b))
        SetEtalerSurLargeurPage(b);
    // Read straight into the field, so this step does not mark the set modified as SetNiveau
    // would.
    LitChampEntierOMR(n, FNiveau);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRDebTheme"));
}

void TPropAppliOMRDebTheme::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    StreamWriteBool(n, FEtalerSurLargeurPage);
    StreamWriteInt32(n, FNiveau);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRDebTheme"));
    FermeNiveau(block, n);
}

void TPropAppliOMRDebTheme::Assign(const TPropAppli& Source)
{
    TPropAppliOMR::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRDebTheme*>(&Source);
    if (s == nullptr || s == this)
        return;
    SetEtalerSurLargeurPage(s->FEtalerSurLargeurPage);
}

void TPropAppliOMRDebTheme::SetNiveau(qint32 Value)
{
    if (Value == FNiveau)
        return;
    FNiveau = Value;
    SetModified(true);
}

void TPropAppliOMRDebTheme::SetLaPolice(const TFont& Value)
{
    ChangePoliceDessin(*this, Value);
}

TOMR_GCustom* TPropAppliOMRDebTheme::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    return ConstruitDessinParNom(*this, QStringLiteral("TOMR_GDebTheme"), Page,
                                 ConstruitChaineInitDessin(LgMax));
}

QStringList TPropAppliOMRDebTheme::ConstruitChaineInitDessin(qint32 LgMax)
{
    TFont defaut;
    TFont* p = LaPolice() != nullptr ? LaPolice() : &defaut;
    p->SetStyle(p->Style() | TFontStyle::fsBold);
    const TObjetDV* e = ObjetDV();
    // Without a survey element the text is empty. The two zeros stand where an inserted text
    // passes its alignments.
    return ChainesInitTexteOMR(e != nullptr ? e->GetLibelle() : QString(), LgMax, *p, 0, 0,
                               FEtalerSurLargeurPage);
}
