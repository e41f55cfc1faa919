/*
 * Gives paper drawings a frame, shadow, 3D faces and colours, and handles their moves on the page
 * grid. Mouse positions are snapped to steps counted from the drawing's start position, while step
 * moves are tested against page margins and a source drawing's band before the position changes.
 * Tied floating drawings follow through offsets that must be recorded before a move and applied
 * after it, matched by index with the tie list. The frame settings are stored as a sized block
 * behind the base record.
 */
#include "paper/layout/tomr_gcustom.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "platform/tmemorystream.h"

#include <cmath>

namespace {

// A grid anchored on the drawing's start position: from there back to the
// margin, then to the first line at or past the value (strictly past it when
// the value lies before the anchor).
qint32 GCustomAccroche(qint32 a, qint32 Marge, qint32 Pas, qint32 Value)
{
    // A step of zero or less would keep the loops below from ending, so the value passes through
    // unsnapped.
    if (Pas <= 0)
        return Value;
    // 64-bit so that stepping past either end of the 32-bit range cannot wrap. With an anchor of
    // 1000, a margin of 300 and a step of 200, the walk back ends at 200, the first grid line at
    // or below the margin.
    qint64 x = a;
    while (x > Marge)
        x -= Pas;
    // From that 200, a value of 150 goes down to 0 and comes back up one step to 200. A value of 0
    // also gives 200, since the loop stops on an exact hit and the step is still added.
    if (Value < x) {
        while (x > Value)
            x -= Pas;
        return qint32(x + Pas);
    }
    // On this side an exact hit is kept: from 200, a value of 600 gives 600, and 500 also gives
    // 600.
    while (x < Value)
        x += Pas;
    return qint32(x);
}

} // namespace

void TOMR_GCustom::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    FParent = Page;
    FColorBackGround = 0xFFFFFF;
    FColorCadre = 0;
    FShowCadre = false;
    FStyleCadre = TPenStyle::psSolid;
    FWidthCadre = 1;
    FTransparentG = true;
    FEnDeplacement = false;
    DecalX = 0;
    DecalY = 0;
    FLargeurObjGauche = -1;
    FPosFlottantsH.clear();
    FPosFlottantsV.clear();
}

// Offsets are the floating drawing's position minus this one's, one entry per tie in the order of
// FlottantsLies. A drawing at height 500 with a tied one at 700 records 200; after a move to 800,
// PlacePosFlottants puts the tied one at 1000.
void TOMR_GCustom::SauvPosFlottants()
{
    FPosFlottantsH.clear();
    FPosFlottantsV.clear();
    for (TCustomOMR* f : std::as_const(FlottantsLies)) {
        FPosFlottantsV.append(f->Haut() - Haut());
        FPosFlottantsH.append(f->Gauche() - Gauche());
    }
}

void TOMR_GCustom::PlacePosFlottants()
{
    // Ties may have been added or dropped since the offsets were recorded, so only indexes present
    // in all three lists are used.
    const qsizetype n = qMin(FlottantsLies.size(), qMin(FPosFlottantsH.size(), FPosFlottantsV.size()));
    for (qsizetype i = 0; i < n; ++i) {
        TCustomOMR* f = FlottantsLies.at(i);
        f->SetHaut(Haut() + FPosFlottantsV.at(i));
        f->SetGauche(Gauche() + FPosFlottantsH.at(i));
    }
}

namespace {

// Ties each numbered floating drawing found to Dessin again, keeping the
// numbers of those not found. Linking appends the number itself, so the list
// is rebuilt rather than walked while it grows.
void GCustomRelieFlottants(TCustomOMR& Dessin, const TListInt& Numeros, TListeObjFlottants& Liste)
{
    // Copied before the clear below, so the caller may pass the drawing's own number list.
    TListInt entrees;
    entrees.Assign(Numeros);
    Dessin.IdxFlottantsLies.Clear();
    for (int k = 0; k < entrees.Count(); ++k) {
        const qint32 n = entrees.GetEntier(k);
        const qint32 i = Liste.IdxItemFromAbsoluteIndex(n);
        if (i >= 0 && Liste.GetItem(i) != &Dessin)
            Liste.GetItem(i)->LierAvecDessin(&Dessin);
        else
            Dessin.IdxFlottantsLies.Add(n);
    }
}

} // namespace

void TOMR_GCustom::SauvPosFlottantsPourReinit(TListSauvFlottantsLies& Lst)
{
    SauvPosFlottants();
    TListInt x, y;
    for (qint32 v : std::as_const(FPosFlottantsH))
        x.Add(v);
    for (qint32 v : std::as_const(FPosFlottantsV))
        y.Add(v);
    // A missing parent, or one of another class, casts to null and is recorded with index -1.
    const auto* pere = dynamic_cast<const TOMR_GCustom*>(Pere);
    Lst.Add(Level(), pere != nullptr ? pere->IndexDuFils(this) : -1, IdxFlottantsLies, x, y);
}

// The list is used as a queue: each call takes the first entry and removes it, so drawings must be
// restored in the order they were saved.
void TOMR_GCustom::RestorePosFlottantsPourReinit(TListSauvFlottantsLies& Lst)
{
    if (Lst.Count() == 0)
        return;
    TSauvFlottantLies& s = Lst.GetItem(0);
    // Ties are rebuilt before the offsets are applied, because PlacePosFlottants walks
    // FlottantsLies. Without a list to search, only the numbers are put back.
    if (TListeObjFlottants* liste = FParent != nullptr ? FParent->ListeFlottants() : nullptr)
        GCustomRelieFlottants(*this, s.IdxFlottantsLies, *liste);
    else
        IdxFlottantsLies.Assign(s.IdxFlottantsLies);
    FPosFlottantsH.clear();
    FPosFlottantsV.clear();
    for (int i = 0; i < s.SauvPositionsX.Count(); ++i)
        FPosFlottantsH.append(s.SauvPositionsX.GetEntier(i));
    for (int i = 0; i < s.SauvPositionsY.Count(); ++i)
        FPosFlottantsV.append(s.SauvPositionsY.GetEntier(i));
    PlacePosFlottants();
    // s refers to the entry inside the list, so it is removed only after its last use.
    Lst.Delete(0);
}

void TOMR_GCustom::ChargeFlottants(TListeObjFlottants& ListeFlottants)
{
    DedoublonneFlottantsLies(*this);
    TListInt numeros;
    numeros.Assign(IdxFlottantsLies);
    GCustomRelieFlottants(*this, numeros, ListeFlottants);
}

void TOMR_GCustom::CopySource(const TCustomOMR& Source)
{
    TCustomOMR_QOMB::CopySource(Source);
    if (const auto* g = dynamic_cast<const TOMR_GCustom*>(&Source)) {
        FColorBackGround = g->FColorBackGround;
        FColorCadre = g->FColorCadre;
        FShowCadre = g->FShowCadre;
        FStyleCadre = g->FStyleCadre;
        FWidthCadre = g->FWidthCadre;
        FTransparentG = g->FTransparentG;
    }
}

void TOMR_GCustom::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    // Built in memory first because the size goes in front of the content: four 32-bit integers
    // and three single-byte fields, 19 bytes. Chargement reads the fields in this order, so a new
    // one belongs at the end.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, qint32(FColorBackGround));
    StreamWriteInt32(bloc, qint32(FColorCadre));
    StreamWriteBool(bloc, FShowCadre);
    StreamWriteByte(bloc, quint8(FStyleCadre));
    StreamWriteInt32(bloc, FWidthCadre);
    StreamWriteBool(bloc, FTransparentG);
    StreamWriteInt32(bloc, FLargeurObjGauche);
    StreamWriteInt32(S, qint32(bloc.Size()));
    S.WriteBuffer(bloc.Memory(), bloc.Size());
}

void TOMR_GCustom::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    qint32 M = 0;
    if (!LitChampEntierOMR(S, M) || M <= 0)
        return;
    // Limits the read to what the stream still holds. The whole block is taken from S at once, so
    // S ends up behind it even if the block holds more fields than are read here.
    const qint64 n = qMin<qint64>(M, S.Remaining());
    QByteArray octets(n, '\0');
    S.ReadBuffer(octets.data(), n);
    TMemoryStream b(octets);
    qint32 i = 0;
    quint8 o = 0;
    // Up to the transparency, a field is assigned only when its read succeeds, so a shorter block
    // leaves the later settings at their current values.
    if (LitChampEntierOMR(b, i))
        FColorBackGround = TColor(i);
    if (LitChampEntierOMR(b, i))
        FColorCadre = TColor(i);
    if (LitChampOctetOMR(b, o))
        FShowCadre = o != 0;
    // The byte is consumed even when it is out of the style range, which keeps the following
    // fields aligned.
    if (LitChampOctetOMR(b, o) && o <= quint8(TPenStyle::psClear))
        FStyleCadre = TPenStyle(o);
    if (LitChampEntierOMR(b, i))
        FWidthCadre = i;
    if (LitChampOctetOMR(b, o))
        FTransparentG = o != 0;
    LitChampEntierOMR(b, FLargeurObjGauche);
}

qint32 TOMR_GCustom::HautMouseToHautOK(qint32 Value)
{
    if (FParent == nullptr)
        return Value;
    return GCustomAccroche(FHautInit, FParent->MargeHaut(), FParent->IncY(), Value);
}

qint32 TOMR_GCustom::BasMouseToBasOK(qint32 Value)
{
    if (FParent == nullptr)
        return Value;
    // The bottom edge has its own grid, shifted by the current height: start 500, height 120 and
    // step 50 put lines at 570, 620 and 670, so 600 becomes 620.
    return GCustomAccroche(Height() + FHautInit, FParent->MargeHaut(), FParent->IncY(), Value);
}

qint32 TOMR_GCustom::GaucheMouseToGaucheOK(qint32 Value)
{
    if (FParent == nullptr)
        return Value;
    return GCustomAccroche(FGaucheInit, FParent->GaucheMini(), FParent->IncX(), Value);
}

qint32 TOMR_GCustom::DroiteMouseToDroiteOK(qint32 Value)
{
    if (FParent == nullptr)
        return Value;
    return GCustomAccroche(Width() + FGaucheInit, FParent->GaucheMini(), FParent->IncX(), Value);
}

void TOMR_GCustom::SetTransparentG(bool Value)
{
    if (Value == FTransparentG)
        return;
    FTransparentG = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetShowCadre(bool Value)
{
    if (Value == FShowCadre)
        return;
    FShowCadre = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetStyleCadre(TPenStyle Value)
{
    if (Value == FStyleCadre)
        return;
    FStyleCadre = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetWidthCadre(qint32 Value)
{
    if (Value == FWidthCadre || Value < 0 || Value > 10)
        return;
    FWidthCadre = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetColorCadre(TColor Value)
{
    if (Value == FColorCadre)
        return;
    FColorCadre = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetColorBackGround(TColor Value)
{
    if (Value == FColorBackGround)
        return;
    FColorBackGround = Value;
    FTransparentG = false;
    SetMustRefresh(true);
}

void TOMR_GCustom::SetLargeurObjGauche(qint32 Value)
{
    if (Value == FLargeurObjGauche)
        return;
    FLargeurObjGauche = Value;
    SetMustRefresh(true);
}

void TOMR_GCustom::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    const TRect p = Place(PPP);
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (EffectOmbre && pen != nullptr && brush != nullptr) {
        pen->Style = ShowOmbreCadre ? TraitOmbreCadreStyle : TPenStyle::psClear;
        pen->Width = 1;
        pen->Color = ColorTraitOmbreCadre;
        brush->Style = KindOmbre;
        brush->Color = OmbreColor;
        const qint32 dx = PlusX + CentiemeVersPixel(OmbreDecX, PPP);
        const qint32 dy = PlusY + CentiemeVersPixel(OmbreDecY, PPP);
        Cv.Rectangle(p.Left + dx, p.Top + dy, p.Right + dx, p.Bottom + dy);
    }
    if (Effect3D && pen != nullptr && brush != nullptr) {
        pen->Style = TPenStyle::psSolid;
        pen->Width = 2;
        pen->Color = ColorTraitEffect3D;
        const qint32 L = p.Left + PlusX, T = p.Top + PlusY, R = p.Right + PlusX, B = p.Bottom + PlusY;
        const qint32 dx = CentiemeVersPixel(Effect3DDecX, PPP);
        const qint32 dy = CentiemeVersPixel(Effect3DDecY, PPP);
        brush->Style = Effect3DBrushStyleHB;
        brush->Color = Effect3dColorHB;
        // Each face is the parallelogram between an edge and that edge shifted by the offsets; a
        // zero offset on its axis draws none. With corners (100,100) and (300,200) and shifts of
        // 20 and -20 pixels, the top face runs through (120,80), (320,80), (300,100) and
        // (100,100).
        if (Effect3DDecY < 0)
            Cv.Polygon({QPoint(L + dx, T + dy), QPoint(R + dx, T + dy), QPoint(R, T), QPoint(L, T)});
        else if (Effect3DDecY > 0)
            Cv.Polygon({QPoint(L + dx, B + dy), QPoint(R + dx, B + dy), QPoint(R, B), QPoint(L, B)});
        brush->Style = Effect3DBrushStyleGD;
        brush->Color = Effect3DColorGD;
        if (Effect3DDecX < 0)
            Cv.Polygon({QPoint(L, B), QPoint(L + dx, B + dy), QPoint(L + dx, T + dy), QPoint(L, T)});
        else if (Effect3DDecX > 0)
            Cv.Polygon({QPoint(R, B), QPoint(R + dx, B + dy), QPoint(R + dx, T + dy), QPoint(R, T)});
    }
    if (FShowCadre)
        DessineCadre(Cv, PPP, PlusX, PlusY);
    SetMustRefresh(false);
}

void TOMR_GCustom::DessineCadre(TMarlCanvas& CV, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    TPen* pen = CV.GetPen();
    TBrush* brush = CV.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    pen->Style = FStyleCadre;
    pen->Color = FColorCadre;
    // Device pixels: a frame keeps its thickness whatever the resolution.
    pen->Width = FWidthCadre;
    // A clear brush leaves the area inside the frame as painted. Pen and brush keep these settings
    // afterwards, so later drawing code must set its own.
    brush->Style = TBrushStyle::bsClear;
    const TRect p = Place(PPP);
    CV.Rectangle(p.Left + PlusX, p.Top + PlusY, p.Right + PlusX, p.Bottom + PlusY);
}

void TOMR_GCustom::PivotePaysageSCA(qint32& X, qint32& Y, qint32 PlusY, qint32 PlusX, qint32 GaucheRepere,
                                    qint32 HautRepere) const
{
    Q_UNUSED(PlusY);
    const qint32 W = FParent != nullptr ? FParent->TailleHorizontalReel() : 0;
    // X is overwritten before Y is computed, so its old value is kept. With a page width of 29700,
    // a point (100,200), both marks at 50 and PlusX 0, the result is (200,2740).
    const qint32 x = X;
    X = Y + 2 * (HautRepere - GaucheRepere);
    Y = W / 10 - x + 2 * PlusX - 2 * HautRepere - 30;
}

// ---- page-view text metrics -------------------------------------------------------------

qint32 TOMR_GCustom::PppVuePage(const TCustomOMR* Dessin)
{
    if (Dessin != nullptr)
        if (const auto* page = dynamic_cast<const TPageAvecPb*>(Dessin->Parent()))
            return page->ppp();
    return 96;
}

qint32 TOMR_GCustom::HauteurTexteSurPage(const TCustomOMR* Dessin, const QString& Texte, const TFont& Police)
{
    const qint32 dpi = PppVuePage(Dessin);
    // Points to pixels: 10 points at 96 dpi give 13. The size is kept at 2 pixels or more.
    qint32 taille = qint32(std::nearbyint(double(Police.Size()) * dpi / 72.0));
    if (taille <= 1)
        taille = 2;
    qint32 l = 0, h = 0;
    MesureTextePixels(Police.Name(), taille, Police.Style(), l, h, Texte);
    // Pixels to hundredths of a millimetre: 16 pixels at 96 dpi give 423.
    return qint32(std::nearbyint(double(h) * 2540.0 / dpi));
}

qint32 TOMR_GCustom::LargeurTexteSurPage(const TCustomOMR* Dessin, const QString& Texte, const TFont& Police)
{
    const qint32 dpi = PppVuePage(Dessin);
    const qint32 taille = qint32(std::nearbyint(double(Police.Size()) * dpi / 72.0));
    qint32 l = 0, h = 0;
    // The floor is 1 pixel here, against 2 for the height.
    MesureTextePixels(Police.Name(), qMax(1, taille), Police.Style(), l, h, Texte);
    return qint32(std::nearbyint(double(l) * 2540.0 / dpi));
}

qint32 TOMR_GCustom::CalculHauteurUnTexte(const QString& Texte, const TFont* Police) const
{
    if (FParent == nullptr || Police == nullptr)
        return -1;
    return HauteurTexteSurPage(this, Texte, *Police);
}

TCustomOMR* TOMR_GCustom::SelectionneTexte(qint32, qint32)
{
    return nullptr;
}

// ---- grid moves ---------------------------------------------------------------------------

bool TOMR_GCustom::DeplaceDansLimites(TCustomOMR* Sender, TCustomOMR* ObjSrce, bool& VersPageDifferente,
                                      bool Calculer, qint32 Decal, TDirection Direction)
{
    VersPageDifferente = false;
    if (FParent == nullptr)
        return false;
    const auto* pagePb = dynamic_cast<const TPageAvecPb*>(FParent);
    // For other page types the right and bottom margins count as 0.
    const qint64 margeGauche = pagePb != nullptr ? pagePb->MargeGauche() : FParent->GaucheMini();
    const qint64 margeDroite = pagePb != nullptr ? pagePb->MargeDroite() : 0;
    const qint64 margeBas = pagePb != nullptr ? pagePb->MargeBas() : 0;
    const qint64 margeHaut = FParent->MargeHaut();
    const qint64 largeurPage = FParent->TailleHorizontalReel();
    const qint64 hauteurPage = FParent->TailleVerticalReel();
    qint64 bandeHaut, bandeGauche, bandeDroite, bandeBas;
    if (ObjSrce != nullptr) {
        bandeHaut = ObjSrce->Haut();
        bandeGauche = ObjSrce->Gauche();
        bandeDroite = qint64(ObjSrce->Gauche()) + ObjSrce->Width();
        bandeBas = qint64(ObjSrce->Haut()) + ObjSrce->Height();
    } else {
        bandeHaut = margeHaut;
        bandeGauche = margeGauche;
        bandeDroite = largeurPage - margeDroite;
        bandeBas = hauteurPage - margeBas;
    }
    const qint64 pasY = qint64(Decal) * FParent->IncY();
    const qint64 pasX = qint64(Decal) * FParent->IncX();
    const bool estSender = Sender == this;
    bool tient = false;
    qint64 t = 0;
    switch (Direction) {
    case TDirection::dBas:
        t = qint64(Haut()) + pasY;
        // Downwards only the bottom margin counts; the band of ObjSrce is not consulted.
        tient = t + Height() <= hauteurPage - margeBas;
        if (!tient)
            VersPageDifferente = true;
        break;
    case TDirection::dHaut:
        t = qint64(Haut()) - pasY;
        // Going up from 1000 by 2 steps of 100 aims at 800. A source whose bottom is at 850 stops
        // it; one ending at 700 does not, nor does one whose width leaves out the drawing's left
        // edge. A blocked sender only has to respect the margin.
        if (t >= margeHaut) {
            if (estSender && FBloque)
                tient = true;
            else if (ObjSrce == nullptr)
                tient = t >= bandeHaut;
            else
                tient = t >= bandeBas || bandeDroite < Gauche() || Gauche() < bandeGauche;
        }
        if (!tient && t < margeHaut)
            VersPageDifferente = true;
        break;
    case TDirection::dGauche:
        t = qint64(Gauche()) - pasX;
        // Sideways moves never report a page change. A drawing other than the sender must also
        // have its top within the band's height.
        if (estSender)
            tient = t >= margeGauche;
        else
            tient = t >= margeGauche && t >= bandeGauche && bandeHaut <= Haut() && Haut() <= bandeBas;
        break;
    case TDirection::dDroite:
        t = qint64(Gauche()) + pasX;
        if (estSender)
            tient = t + Width() <= largeurPage - margeDroite;
        else
            tient = t + Width() <= largeurPage - margeDroite && t + Width() <= bandeDroite &&
                    bandeHaut <= Haut() && Haut() <= bandeBas;
        break;
    }
    if (tient && !Calculer) {
        if (Direction == TDirection::dBas || Direction == TDirection::dHaut)
            SetHaut(qint32(t));
        else
            SetGauche(qint32(t));
    }
    return tient;
}

qint32 TOMR_GCustom::Deplacement(TCustomOMR* Sender, TCustomOMR* ObjSrce, TDirection Direction, qint32 Decal,
                                 bool& Deplacer, bool& VersPageDifferente, bool Calculer,
                                 QList<TCustomOMR*>* LstItemVersPageDiff)
{
    const qint32 index = FParent != nullptr ? FParent->IndexOf(this) : -1;
    // A blocked drawing moves only as the sender, or when its own section is the sender and is
    // blocked too. On this return VersPageDifferente keeps the caller's value.
    if (Sender != this && FBloque && !(FSection != nullptr && FSection == Sender && FSection->Bloque())) {
        Deplacer = false;
        return index;
    }
    Deplacer = DeplaceDansLimites(Sender, ObjSrce, VersPageDifferente, Calculer, Decal, Direction);
    // Only a real move lists the drawing for another page: always downwards, upwards only when the
    // page's index is above 0.
    if (!Calculer && VersPageDifferente && LstItemVersPageDiff != nullptr &&
        (Direction == TDirection::dBas ||
         (Direction == TDirection::dHaut && FParent != nullptr && FParent->AbsoluteIndex() > 0)))
        LstItemVersPageDiff->append(this);
    return index;
}
