/*
 * Draws an outlined box with an optional fill and legend, stores it, and describes it to the
 * reader as a text zone. Positions and sizes are kept in hundredths of a millimetre, then turned
 * into pixels by Paint and into tenths by AjouteZoneTexteSCA. The setters of the look only raise
 * FMustRefresh, while the two position setters also carry the floating positions along with the
 * box. Sauvegarde and Chargement share one field order, which must change in both at once.
 */
#include "paper/drawings/tomr_grectangle.h"

#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tstream.h"

void AjouteZoneTexteSCA(const TOMR_GCustom& Dessin, QStringList& tslSCA, qint32 GaucheRepere,
                        qint32 HautRepere, qint32 PlusX, qint32 PlusY, bool Paysage)
{
    // Dividing by 10 turns hundredths of a millimetre into tenths before the offsets, already in
    // tenths, are applied: a left edge at 2540 with PlusX 0 and GaucheRepere 54 gives 254 - 54 =
    // 200.
    qint32 x1 = ArrondiPair(Dessin.Gauche() / 10.0) + PlusX - GaucheRepere;
    qint32 y1 = ArrondiPair(Dessin.Haut() / 10.0) + PlusY - HautRepere;
    qint32 x2 = ArrondiPair(Dessin.Droite() / 10.0) + PlusX - GaucheRepere;
    qint32 y2 = ArrondiPair(Dessin.Bas() / 10.0) + PlusY - HautRepere;
    if (Paysage) {
        // Both corners are turned after the shift to the mark, and PlusY is passed ahead of PlusX
        // here.
        Dessin.PivotePaysageSCA(x1, y1, PlusY, PlusX, GaucheRepere, HautRepere);
        Dessin.PivotePaysageSCA(x2, y2, PlusY, PlusX, GaucheRepere, HautRepere);
    }
    tslSCA.append(QStringLiteral("@TEXTE"));
    tslSCA.append(QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GRectangle::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GCustom::Init(Page, Chaines);
    FEpaisseurContour = 1;
    FMotifFond = TBrushStyle::bsClear;
    FCouleurFond = 0xFFFFFF;
    FCouleurContour = 0;
    if (Page != nullptr) {
        const qint32 incX = IncXPage(Page);
        const qint32 a = GauchePDGToGaucheAUR(MargeGauchePage(Page));
        // The integer division drops the part of a column that does not fit: 15000 available with
        // a step of 400 gives 37 columns, so 14800. Without a page the size from the base class
        // stays.
        SetWidth((Page->TailleHorizontalReel() - MargeDroitePage(Page) - a) / incX * incX);
        SetHeight(5 * IncYPage(Page));
    }
    CalculRect();
}

// An equal value raises no refresh. Init and Chargement write the fields directly and so do not
// pass through this test.
void TOMR_GRectangle::SetEpaisseurContour(qint32 Value)
{
    if (Value != FEpaisseurContour) {
        FEpaisseurContour = Value;
        FMustRefresh = true;
    }
}

void TOMR_GRectangle::SetMotifFond(TBrushStyle Value)
{
    if (Value != FMotifFond) {
        FMotifFond = Value;
        FMustRefresh = true;
    }
}

void TOMR_GRectangle::SetCouleurFond(TColor Value)
{
    if (Value != FCouleurFond) {
        FCouleurFond = Value;
        FMustRefresh = true;
    }
}

void TOMR_GRectangle::SetCouleurContour(TColor Value)
{
    if (Value != FCouleurContour) {
        FCouleurContour = Value;
        FMustRefresh = true;
    }
}

void TOMR_GRectangle::SetGauche(qint32 Value)
{
    if (!FCanDeplace)
        return;
    // The floating positions must be saved before the base class moves the box, since they are put
    // back against the new place afterwards.
    SauvPosFlottants();
    TOMR_GCustom::SetGauche(Value);
    PlacePosFlottants();
    FMustRefresh = true;
}

void TOMR_GRectangle::SetHaut(qint32 Value)
{
    if (!FCanDeplace)
        return;
    // FEnDeplacement stays raised for the whole move, including the replacing of the floating
    // positions. The value goes through HautPDGToHautAUR first, so the top finally stored can
    // differ from the one asked for.
    FEnDeplacement = true;
    SauvPosFlottants();
    TOMR_GCustom::SetHaut(HautPDGToHautAUR(Value));
    PlacePosFlottants();
    FMustRefresh = true;
    FEnDeplacement = false;
}

void TOMR_GRectangle::Sauvegarde(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteInt32(S, qint32(FCouleurFond));
    StreamWriteInt32(S, qint32(FCouleurContour));
    StreamWriteByte(S, quint8(FMotifFond));
    StreamWriteInt32(S, FEpaisseurContour);
    StreamWriteAnsiStr(S, Legende);
}

// Each field is read only if enough bytes remain, so a stream that stops early leaves the later
// fields at their present values.
void TOMR_GRectangle::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    if (S.Remaining() >= 4)
        FCouleurFond = TColor(StreamReadInt32(S));
    if (S.Remaining() >= 4)
        FCouleurContour = TColor(StreamReadInt32(S));
    if (S.Remaining() >= 1) {
        // The byte is consumed even when it is out of range, which keeps the thickness and legend
        // after it aligned; the fill style then stays unchanged.
        const quint8 motif = StreamReadByte(S);
        if (motif <= quint8(TBrushStyle::bsDiagCross))
            FMotifFond = TBrushStyle(motif);
    }
    if (S.Remaining() >= 4)
        FEpaisseurContour = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        StreamReadAnsiStr(S, Legende);
}

void TOMR_GRectangle::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    if (!FVisible && !AfficherInvisiblePage(FParent))
        return;
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
    pen->Style = TPenStyle::psSolid;
    pen->Color = FCouleurContour;
    // The thickness is in tenths of a millimetre, so 3 becomes 30 hundredths before the conversion
    // to pixels.
    pen->Width = EpaisseurTraitMini(px(10 * FEpaisseurContour));
    brush->Color = FCouleurFond;
    brush->Style = FMotifFond;
    const TModeImpression mode = ModeImpressionPage(FParent);
    // Outline and fill are judged separately: a red outline around a white fill loses only its
    // outline when red is left out, and keeps only its outline when red alone is printed.
    if (mode == TModeImpression::tmiSansRouge) {
        if (FCouleurContour == kRougeLecteur)
            pen->Style = TPenStyle::psClear;
        if (FCouleurFond == kRougeLecteur)
            brush->Style = TBrushStyle::bsClear;
    } else if (mode == TModeImpression::tmiRougeSeulement) {
        if (FCouleurContour != kRougeLecteur)
            pen->Style = TPenStyle::psClear;
        if (FCouleurFond != kRougeLecteur)
            brush->Style = TBrushStyle::bsClear;
    }
    const bool tourne = FParent != nullptr && FParent->rotation == 2;
    const qint32 W = FParent != nullptr ? FParent->TailleHorizontalReel() : 0;
    const qint32 H = FParent != nullptr ? FParent->TailleVerticalReel() : 0;
    // A page turned by half a turn mirrors both axes. On a width of 21000, edges at 1000 and 3000
    // become 20000 and 18000, so left and right change places; hence the qMin and qMax in the call
    // to Rectangle.
    auto versX = [&](qint32 x) { return (tourne ? px(W - x) : px(x)) + PlusX; };
    auto versY = [&](qint32 y) { return (tourne ? px(H - y) : px(y)) + PlusY; };
    const qint32 g = versX(Gauche()), d = versX(Droite()), h = versY(Haut()), b = versY(Bas());
    Cv.Rectangle(qMin(g, d), qMin(h, b), qMax(g, d), qMax(h, b));

    if (Legende.isEmpty() || mode == TModeImpression::tmiRougeSeulement)
        return;
    TFont* fonte = Cv.GetFont();
    if (fonte == nullptr)
        return;
    // The canvas font is shared with whatever is painted next, so it is copied here and restored
    // on the normal path and on an exception, after any rotation has been undone.
    const TFont ancienne = *fonte;
    TLesFont rotation;
    try {
        fonte->SetName(QStringLiteral("Arial"));
        fonte->SetStyle(TFontStyles());
        fonte->SetColor(0);
        // A negative height asks for the character height without the internal leading. Eight
        // points at 300 pixels per inch give 33 pixels, and the floor of 2 keeps a very low
        // resolution from giving zero.
        fonte->SetHeight(-qMax(2, ArrondiPair(8.0 * PPP / 72.0)));
        // A clear brush keeps the text background from covering the fill just drawn.
        brush->Style = TBrushStyle::bsClear;
        // Measured at the paint's own resolution, so that the legend stands
        // at the same place on screen and on paper.
        const qint32 hauteur = PixelsVersCentiemesMm(Cv.TextHeight(Legende), qMax(1, PPP));
        const qint32 x = Gauche() + 200;
        // For a top at 0, a bottom at 2000 and a text height of 400, this gives 100 + 1700 / 2 =
        // 950.
        const qint32 y = Haut() + 100 + (Bas() - Haut() - hauteur + 100) / 2;
        if (tourne)
            Cv.CreerFontRotScv(1800, rotation);
        Cv.TextOut(versX(x), versY(y), Legende);
        if (tourne)
            Cv.RemetFontStdScv(rotation);
    } catch (...) {
        if (tourne)
            Cv.RemetFontStdScv(rotation);
        *fonte = ancienne;
        throw;
    }
    *fonte = ancienne;
}

// A zero, negative or unchanged size counts as no request. A locked box takes the first differing
// size and returns at once, without asking the page for its limit or calling CalculRect. Otherwise
// a width beyond the page's limit ends the call before the height is looked at, whereas a height
// beyond it still reports a width already applied.
bool TOMR_GRectangle::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    bool change = false;
    if (NewWidth > 0 && NewWidth != Width()) {
        if (FBloque) {
            SetWidth(NewWidth);
            return true;
        }
        if (FParent != nullptr && NewWidth > FParent->GetLgMaxDuDessin(this))
            return false;
        SetWidth(NewWidth);
        CalculRect();
        change = true;
    }
    if (NewHeight > 0 && NewHeight != Height()) {
        if (FBloque) {
            SetHeight(NewHeight);
            return true;
        }
        if (FParent != nullptr && NewHeight > FParent->GetHtMaxDuDessin(this))
            return change;
        SetHeight(NewHeight);
        CalculRect();
        change = true;
    }
    return change;
}

void TOMR_GRectangle::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                               qint32 PlusY, bool Paysage)
{
    TOMR_GCustom::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    AjouteZoneTexteSCA(*this, tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
}

void TOMR_GRectangle::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                   const QStringList& LesPolicesOMR1)
{
    TOMR_GCustom::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
}
