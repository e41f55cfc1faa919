/*
 * Keeps the two alignments of an inserted text and its spread over the page's width, stores them,
 * copies them and passes them to the drawing. The setters mark the set modified only when the
 * value changes, and the alignment ones also update a drawing that already exists. Loading and
 * copying go through the same setters, so they have the same effects.
 */
#include "paper/layout/tpropappliomrinserttexte.h"

#include "paper/layout/champsblocomr.h"
#include "paper/layout/dessinparnom.h"
#include "paper/layout/tomr_gcustom.h"
#include "survey/elements/tdvinserttexte.h"

void TPropAppliOMRInsertTexte::Init()
{
    TPropAppliOMR::Init();
    FCentrageH = TOMRAlignH::taLeftJustify;
    FCentrageV = TAlignV::taTop;
    FEtalerSurLargeurPage = false;
}

void TPropAppliOMRInsertTexte::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    quint8 o = 0;
    // The byte is read before its range is checked, so an out-of-range one leaves the alignment as
    // it was and the next field still lines up.
    if (LitChampOctetOMR(n, o) && o <= quint8(TOMRAlignH::taCenter))
        SetCentrageH(TOMRAlignH(o));
    if (LitChampOctetOMR(n, o) && o <= quint8(TAlignV::taBottom))
        SetCentrageV(TAlignV(o));
    bool b = false;
    if (LitChampBoolOMR(n, b))
        SetEtalerSurLargeurPage(b);
    // Bytes left after the known fields are kept under the class name, and SaveStream puts them
    // back behind its own, so fields this code does not read survive a save.
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRInsertTexte"));
}

void TPropAppliOMRInsertTexte::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    // The order must match LoadStream, since nothing in the buffer names the fields.
    StreamWriteByte(n, quint8(FCentrageH));
    StreamWriteByte(n, quint8(FCentrageV));
    StreamWriteBool(n, FEtalerSurLargeurPage);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRInsertTexte"));
    FermeNiveau(block, n);
}

void TPropAppliOMRInsertTexte::Assign(const TPropAppli& Source)
{
    TPropAppliOMR::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRInsertTexte*>(&Source);
    if (s == nullptr || s == this)
        return;
    SetCentrageH(s->FCentrageH);
    SetCentrageV(s->FCentrageV);
    SetEtalerSurLargeurPage(s->FEtalerSurLargeurPage);
}

void TPropAppliOMRInsertTexte::SetCentrageH(TOMRAlignH Value)
{
    if (Value == FCentrageH)
        return;
    FCentrageH = Value;
    SetModified(true);
    if (TOMR_GCustom* d = ObjetDessin()) {
        d->SetAlignH(Value);
        d->Refresh();
    }
}

void TPropAppliOMRInsertTexte::SetCentrageV(TAlignV Value)
{
    if (Value == FCentrageV)
        return;
    FCentrageV = Value;
    SetModified(true);
    if (TOMR_GCustom* d = ObjetDessin()) {
        d->SetAlignV(Value);
        d->Refresh();
    }
}

void TPropAppliOMRInsertTexte::SetEtalerSurLargeurPage(bool Value)
{
    if (Value == FEtalerSurLargeurPage)
        return;
    FEtalerSurLargeurPage = Value;
    // No drawing is touched here: the spread reaches one through the init strings it is built
    // from.
    SetModified(true);
}

void TPropAppliOMRInsertTexte::SetLaPolice(const TFont& Value)
{
    ChangePoliceDessin(*this, Value);
}

TOMR_GCustom* TPropAppliOMRInsertTexte::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    return ConstruitDessinParNom(*this, QStringLiteral("TOMR_GInsertTexte"), Page,
                                 ConstruitChaineInitDessin(LgMax));
}

QStringList TPropAppliOMRInsertTexte::ConstruitChaineInitDessin(qint32 LgMax)
{
    const auto* e = dynamic_cast<const TDVInsertTexte*>(ObjetDV());
    const TFont defaut;
    const TFont* p = LaPolice() != nullptr ? LaPolice() : &defaut;
    return ChainesInitTexteOMR(e != nullptr ? e->Texte() : QString(), LgMax, *p, qint32(FCentrageH),
                               qint32(FCentrageV), FEtalerSurLargeurPage);
}
