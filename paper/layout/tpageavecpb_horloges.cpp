// The clock band the reader finds rows by, and the page and respondent
// numbers printed as marks in the last track. Screen and printer share these
// routines: the caller gives the resolution and device offsets.
#include "paper/layout/centiemes.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"

#include <algorithm>

namespace {

// The text height at 8 or 6 points rescaled to the device, never smaller
// than 2 units.
TFont PoliceMarques(qint32 Points, qint32 Dpi)
{
    TFont f(QStringLiteral("Arial"), Points);
    const qint32 hauteur = qint32(std::nearbyint(double(f.Height()) / f.PixelsPerInch() * Dpi));
    f.SetHeight(hauteur > -2 ? -2 : hauteur);
    f.SetPixelsPerInch(Dpi);
    return f;
}

void RemplitNoir(TMarlCanvas& Cv, const TRect& R)
{
    TBrush* b = Cv.GetBrush();
    if (b == nullptr)
        return;
    b->Color = clBlack;
    b->Style = TBrushStyle::bsSolid;
    TRect r = R;
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    Cv.FillRect(r);
}

// Text at (X, Y), turned half a turn when asked, left-top aligned.
void EcritLegende(TMarlCanvas& Cv, const TFont& Police, qint32 X, qint32 Y, const QString& Texte, bool Tourne)
{
    TFont* f = Cv.GetFont();
    TBrush* b = Cv.GetBrush();
    if (f == nullptr || b == nullptr)
        return;
    const TFont avant = *f;
    const TBrush brosseAvant = *b;
    *f = Police;
    f->SetColor(clBlack);
    b->Style = TBrushStyle::bsClear;
    if (Tourne) {
        TLesFont lesFont;
        Cv.CreerFontRotScv(1800, lesFont);
        Cv.TextOut(X, Y, Texte);
        Cv.RemetFontStdScv(lesFont);
    } else {
        Cv.TextOut(X, Y, Texte);
    }
    *f = avant;
    *b = brosseAvant;
}

// The legend's width in device units, in its own font.
qint32 LargeurLegende(TMarlCanvas& Cv, const TFont& Police, const QString& Texte)
{
    TFont* f = Cv.GetFont();
    if (f == nullptr)
        return 0;
    const TFont avant = *f;
    *f = Police;
    const qint32 largeur = Cv.TextWidth(Texte);
    *f = avant;
    return largeur;
}

} // namespace

qint32 TPageAvecPb::NbPistesHorloges() const
{
    const qint32 pas = qMax(1, FincY);
    qint32 k = 1;
    while (FMargeHaut + k * pas < FTailleVerticalReel - FMargeBas)
        ++k;
    return k;
}

qint32 TPageAvecPb::LenbMarque() const
{
    const qint32 pas = qMax(1, FincY);
    qint32 k = 1;
    while (HautMini() + k * pas < FTailleVerticalReel - BasDePage())
        ++k;
    return k;
}

QPoint TPageAvecPb::GiveCoordRectAUR(qint32 NumCase, qint32 NumPiste) const
{
    const qint32 numCase = qMax(1, NumCase);
    return QPoint(FTailleHorizontalReel - FWidthPisteH - 505 - FWidthRectAUR - (numCase - 1) * IncX(),
                  (NumPiste - 1) * FincY + FMargeHaut);
}

qint32 TPageAvecPb::GaucheCaseMarque(qint32 Case) const
{
    // Box 1 of GiveCoordRectAUR lies 20 hundredths left of the grid's first
    // cell with the default margins (the clock band's 850 + 505 against the
    // print margin's 1335): a mark placed there is read across two cells.
    return recto ? FTailleHorizontalReel - FMargeDroiteIMP - FWidthRectAUR - (Case - 1) * IncX()
                 : FMargeDroiteIMP + 50 + (Case - 1) * IncX();
}

void TPageAvecPb::DonnePistesUtiles(QList<qint32>& Pistes) const
{
    const qint32 derniere = NbPistesHorloges();
    QList<qint32> trouvees;
    for (TCustomOMR* d : FEnfants) {
        QList<TCustomOMR*> cases;
        d->DonneLesRectAUR(cases);
        for (TCustomOMR* c : std::as_const(cases)) {
            const qint32 piste = c->DonneAURY(false);
            if (piste >= 1 && piste < derniere && !trouvees.contains(piste))
                trouvees.append(piste);
        }
    }
    std::sort(trouvees.begin(), trouvees.end());
    Pistes.append(trouvees);
    Pistes.append(derniere);
}

qint32 TPageAvecPb::ConvertAURYSiPasToutesLesPistes(qint32 AURY) const
{
    QList<qint32> pistes;
    DonnePistesUtiles(pistes);
    const qsizetype i = pistes.indexOf(AURY);
    return i >= 0 ? qint32(i) + 1 : AURY;
}

void TPageAvecPb::DessineHorloges(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    // Mirrored on a verso page so the band runs along the left edge, turned
    // upside down on a page printed half a turn.
    const auto place = [&](TRect r) {
        if (rotation == 2) {
            const qint32 haut = H - r.Bottom, bas = H - r.Top;
            r.Top = haut;
            r.Bottom = bas;
        } else if (!recto) {
            const qint32 gauche = W - r.Right, droite = W - r.Left;
            r.Left = gauche;
            r.Right = droite;
        }
        return TRect{CentiemeVersPixel(r.Left, Dpi) + PlusX, CentiemeVersPixel(r.Top, Dpi) + PlusY,
                     CentiemeVersPixel(r.Right, Dpi) + PlusX, CentiemeVersPixel(r.Bottom, Dpi) + PlusY};
    };
    TBrush* b = Cv.GetBrush();
    if (b == nullptr)
        return;
    const TBrush avant = *b;
    b->Color = clWhite;
    b->Style = TBrushStyle::bsSolid;
    Cv.FillRect(place(TRect{W - FWidthPisteH - 200, 0, W, H}));
    QList<qint32> utiles;
    if (FPrintPistesHUtiles)
        DonnePistesUtiles(utiles);
    const qint32 e = EcartHautRectAUR();
    const qint32 n = NbPistesHorloges();
    for (qint32 k = 1; k <= n; ++k) {
        if (FPrintPistesHUtiles && !utiles.contains(k))
            continue;
        const qint32 haut = FMargeHaut + (k - 1) * FincY + e;
        RemplitNoir(Cv, place(TRect{W - FWidthPisteH, haut, W, haut + FHeightRectAUR}));
    }
    *b = avant;
}

void TPageAvecPb::DessineHorlogesGrille(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    TBrush* b = Cv.GetBrush();
    if (b == nullptr)
        return;
    const TBrush avant = *b;
    const qint32 e = EcartHautRectAUR();
    const qint32 n = NbPistesHorloges();
    for (qint32 k = 1; k <= n; ++k) {
        const qint32 haut = FMargeHaut + (k - 1) * FincY + e;
        TRect r{W - FWidthPisteH, haut, W, haut + FHeightRectAUR};
        if (rotation == 2)
            r = TRect{W - FWidthPisteH, H - (haut + FHeightRectAUR), W, H - haut};
        else if (!recto)
            r = TRect{0, haut, FWidthPisteH, haut + FHeightRectAUR};
        RemplitNoir(Cv,
                    TRect{CentiemeVersPixel(r.Left, Dpi) + PlusX, CentiemeVersPixel(r.Top, Dpi) + PlusY,
                          CentiemeVersPixel(r.Right, Dpi) + PlusX, CentiemeVersPixel(r.Bottom, Dpi) + PlusY});
    }
    *b = avant;
}

void TPageAvecPb::DessineMarquesNumPage(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    QList<qint32> bits;
    GiveNumCasesDuNumPage(bits);
    // The reader reads four boxes: pages 1 to 15. A higher bit would fall on
    // box 1 and make the page read as another one, so such pages get none.
    if (bits.isEmpty() || bits.size() > 4 ||
        std::any_of(bits.cbegin(), bits.cend(), [](qint32 b) { return b < 1 || b > 4; }))
        return;
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    const qint32 e = EcartHautRectAUR();
    const qint32 piste = NbPistesHorloges();
    const auto px = [Dpi](qint32 v) { return CentiemeVersPixel(v, Dpi); };
    {
        const TGardeStyloBrosse garde(Cv);
        if (!garde.Valide())
            return;
        *garde.Pen = TPen{clBlack, 1, TPenStyle::psSolid};
        for (qint32 b : std::as_const(bits)) {
            const QPoint coin = GiveCoordRectAUR(5 - b, piste);
            TRect r;
            if (rotation == 2) {
                r = TRect{coin.x() + FDetourageAUR - FWidthRectAUR + IncX(),
                          H - (coin.y() + e + FHeightRectAUR), coin.x() + FDetourageAUR + IncX(),
                          H - (coin.y() + e)};
            } else {
                // The cell of the side's own grid: on a back page the one of
                // the column facing the front one (51 faces 1).
                const qint32 gauche = GaucheCaseMarque(5 - b);
                r = TRect{gauche, coin.y() + e, gauche + FWidthRectAUR, coin.y() + e + FHeightRectAUR};
            }
            RemplitNoir(
                Cv, TRect{px(r.Left) + PlusX, px(r.Top) + PlusY, px(r.Right) + PlusX, px(r.Bottom) + PlusY});
        }
    }

    const QString legende = TraduitLegende(QStringLiteral("Page")) + QLatin1Char(' ') +
                            QString::number(FAbsoluteIndex + 1) + QLatin1Char('/') +
                            QString::number(NombreDePages());
    const TFont police = PoliceMarques(8, Dpi);
    const QPoint coin = GiveCoordRectAUR(1, piste);
    if (rotation == 2) {
        const QPoint coin4 = GiveCoordRectAUR(4, piste);
        EcritLegende(Cv, police, px(W - coin4.x()) + PlusX - px(4000), px(H - (coin.y() + e)) + PlusY,
                     legende, true);
        return;
    }
    TFont* f = Cv.GetFont();
    qint32 hauteurTexte = 0;
    if (f != nullptr) {
        const TFont avant = *f;
        *f = police;
        hauteurTexte = Cv.TextHeight(legende);
        *f = avant;
    }
    const qint32 x = (recto ? px(W - 5000) : px(3500)) + PlusX;
    const qint32 y = PlusY + px(coin.y() + e) + px(FHeightRectAUR) / 2 - hauteurTexte / 2;
    EcritLegende(Cv, police, x, y, legende, false);
}

void TPageAvecPb::DessineMarquesNumIndiv(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    if (NumIndiv == 0)
        return;
    QList<qint32> bits;
    GiveNumCasesDuNumIndiv(bits);
    const qint32 H = FTailleVerticalReel;
    const qint32 e = EcartHautRectAUR();
    const qint32 piste = NbPistesHorloges();
    const auto px = [Dpi](qint32 v) { return CentiemeVersPixel(v, Dpi); };
    // Each in the cell of the side's own grid, as the page-number marks.
    for (qint32 b : std::as_const(bits)) {
        const QPoint coin = GiveCoordRectAUR(35 - b, piste);
        const qint32 gauche = GaucheCaseMarque(35 - b);
        TRect r{gauche, coin.y() + e, gauche + FWidthRectAUR, coin.y() + e + FHeightRectAUR};
        if (rotation == 2)
            r = TRect{coin.x() + FDetourageAUR - FWidthRectAUR + IncX(), H - (coin.y() + e + FHeightRectAUR),
                      coin.x() + FDetourageAUR + IncX(), H - (coin.y() + e)};
        RemplitNoir(Cv,
                    TRect{px(r.Left) + PlusX, px(r.Top) + PlusY, px(r.Right) + PlusX, px(r.Bottom) + PlusY});
    }
    const QPoint coin35 = GiveCoordRectAUR(35, piste);
    const qint32 haut = coin35.y() + e - 50;
    const TFont police = PoliceMarques(6, Dpi);
    if (rotation == 2)
        EcritLegende(Cv, police, px(coin35.x()) + PlusX, px(H - haut) + PlusY, QString::number(NumIndiv),
                     true);
    else if (!recto)
        EcritLegende(Cv, police, px(GaucheCaseMarque(35)) + PlusX, px(haut) + PlusY,
                     QString::number(NumIndiv), false);
    else {
        // Box 35 is read by no one, boxes 34 and on hold the number's low
        // bits: from box 35's left edge a legend of five digits or more
        // would ink box 34 on a front page, where the boxes run leftwards.
        // It ends at box 35's right edge instead and runs away from them.
        const QString legende = QString::number(NumIndiv);
        const qint32 droite = px(GaucheCaseMarque(35) + FWidthRectAUR);
        EcritLegende(Cv, police, droite - LargeurLegende(Cv, police, legende) + PlusX, px(haut) + PlusY,
                     legende, false);
    }
}

qint32 TPageAvecPb::NombreDePages() const
{
    if (const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner))
        return liste->Count();
    return 1;
}
