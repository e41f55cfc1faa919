/*
 * Places, sizes and paints one box to be marked, and works out the reader column and row it stands
 * on. The shape decides the size: image and text boxes compute their own square in CalculRect, the
 * others follow the page's box dimensions. HauteurForme is shared by DonneAURY and Paint, so the
 * row reported and the place drawn rest on the same vertical centring. ATraiter governs whether
 * the box is painted and collected; CalculRect turns it on, and Chargement can then restore a
 * stored value.
 */
#include "paper/drawings/tomr_grectaur.h"

#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tleadtools.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tstream.h"

#include <QFileInfo>

namespace {

// The canvas counts as a printer if it says so itself or if it is the current printer canvas.
bool CaseEstImprimante(TMarlCanvas& Cv)
{
    TCanvas* c = Cv.Canvas();
    return c != nullptr && (c->IsPrinterCanvas() || Cv.IsSameCanvas(CanvasImprimanteCourante()));
}

} // namespace

void TOMR_GRectAUR::InitObjets()
{
    TOMR_GCustom::InitObjets();
    FWantTabOrder = false;
}

// The box starts at the page's first column and row, with the outline allowance added to both
// dimensions. CalculRect comes last because an image or text shape replaces that size.
void TOMR_GRectAUR::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GCustom::Init(Page, Chaines);
    FWantTabOrder = false;
    Plein = false;
    if (Page != nullptr) {
        FPlace.Left = PremiereColonnePage(Page);
        FPlace.Top = PremiereLignePage(Page);
        FPlace.Right = FPlace.Left + Page->WidthRectAUR() + Page->FDetourageAUR;
        FPlace.Bottom = FPlace.Top + Page->HeightRectAUR() + Page->FDetourageAUR;
        if (auto* pb = dynamic_cast<TPageAvecPb*>(Page))
            Color = pb->ColorRectAUR();
    }
    CalculRect();
}

void TOMR_GRectAUR::CalculRect()
{
    if (FFormeCoche == TFormeCoches::fcImage) {
        // An image box is a square of 3 mm times the page's factor, so a factor of 1.5 gives 450.
        // Left and top stay fixed and only the right and bottom edges move.
        const qint32 cote = ArrondiPair(FacteurImagePage(FParent) * 300);
        FPlace.Right = FPlace.Left + cote;
        FPlace.Bottom = FPlace.Top + cote;
    } else if (FFormeCoche == TFormeCoches::fcTexte) {
        const qint32 cote = CoteMaxTexteCoche();
        FPlace.Right = FPlace.Left + cote;
        FPlace.Bottom = FPlace.Top + cote;
    }
    ATraiter = true;
}

// The page converts the requested position, so the value stored may differ from Value; with no
// page it is taken as given.
void TOMR_GRectAUR::SetGauche(qint32 Value)
{
    TOMR_GCustom::SetGauche(FParent != nullptr ? FParent->GauchePDGToGaucheAUR(Value) : Value);
}

void TOMR_GRectAUR::SetHaut(qint32 Value)
{
    TOMR_GCustom::SetHaut(FParent != nullptr ? FParent->HautPDGToHautAUR(Value) : Value);
}

void TOMR_GRectAUR::SetColorRectAUR(TColor Value)
{
    TOMR_GCustom::SetColorRectAUR(Value);
    // Color is the copy that Paint uses and Sauvegarde writes, so it has to follow the base class
    // value.
    Color = Value;
}

qint32 TOMR_GRectAUR::DonneAURX() const
{
    if (FParent == nullptr)
        return 0;
    // Columns are counted from the right, starting at 1. With a page width of 21000, a right
    // margin of 500, a box width of 300, a left edge at 19200 and a step of 500, q is 1000 / 500 =
    // 2 and the column is 3. When recto is false the count is reversed: with 40 marks, column 3
    // becomes 40 - 3 + 51 = 88.
    const double q = double(FParent->TailleHorizontalReel() - FParent->MargeDroiteIMP() -
                            FParent->WidthRectAUR() - Gauche()) /
                     IncXPage(FParent);
    const qint32 col = ArrondiPair(q) + 1;
    return FParent->recto ? col : FParent->NbMarque() - col + 51;
}

// Round and square shapes are twice as high as the page's box and the thin rectangle half as high.
// The image shape falls under the default, so it is centred by the page's box height while Paint
// takes its bottom edge from Height.
qint32 TOMR_GRectAUR::HauteurForme() const
{
    if (FParent == nullptr)
        return Height();
    switch (FFormeCoche) {
    case TFormeCoches::fcRond:
    case TFormeCoches::fcCarre:
        return 2 * FParent->HeightRectAUR();
    case TFormeCoches::fcRectFin:
        return FParent->HeightRectAUR() / 2;
    case TFormeCoches::fcTexte:
        return CoteMaxTexteCoche();
    default:
        return FParent->HeightRectAUR();
    }
}

qint32 TOMR_GRectAUR::DonneAURY(bool Convertir) const
{
    if (FParent == nullptr)
        return 0;
    const qint32 incY = IncYPage(FParent);
    // This is the gap Paint leaves above the shape in its row, held at zero for a shape taller
    // than the row. With a row step of 400 and a shape of 200 it is 100, so a box 800 below the
    // top margin gives 900 / 400 + 1 = 3.
    const qint32 v = qMax(0, (incY - HauteurForme()) / 2);
    const qint32 piste = (v + Haut() - FParent->MargeHaut()) / incY + 1;
    return Convertir && FParent->FPrintPistesHUtiles ? FParent->ConvertAURYSiPasToutesLesPistes(piste)
                                                     : piste;
}

QString TOMR_GRectAUR::Mot() const
{
    return FParent != nullptr ? FParent->FtexteCoche : QStringLiteral(" ");
}

TFont TOMR_GRectAUR::PoliceAUtiliser() const
{
    TFont f = FParent != nullptr ? FParent->FPoliceCoche : FPolice;
    // Unless the page forces its size, the size of the answer that holds the box wins. Text in
    // RPol2 that is not a number leaves the font's size alone.
    if (FParent == nullptr || !FParent->FForceTailleCoche)
        if (const auto* r = dynamic_cast<const TOMR_GReponse*>(Pere)) {
            bool ok = false;
            const int taille = r->RPol2.toInt(&ok);
            if (ok)
                f.SetSize(taille);
        }
    return f;
}

qint32 TOMR_GRectAUR::CoteMaxTexteCoche() const
{
    const TFont f = PoliceAUtiliser();
    qint32 l = 0, h = 0;
    MesureTexte(f.Name(), f.Size(), f.Style(), l, h, Mot());
    // The larger dimension becomes the side, so that the square holds the text both ways.
    return qMax(l, h);
}

// The box's own file counts only if it exists on disk; otherwise the page's default is used. An
// empty result makes Paint draw a plain rectangle.
QString TOMR_GRectAUR::FichierImage() const
{
    if (!FFichierImage.isEmpty() && QFileInfo::exists(FFichierImage))
        return FFichierImage;
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(FParent))
        return p->FichierImageDefaut();
    return QString();
}

void TOMR_GRectAUR::DonneLesRectAUR(QList<TCustomOMR*>& tl)
{
    if (ATraiter)
        tl.append(this);
}

void TOMR_GRectAUR::Sauvegarde(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteInt32(S, qint32(Color));
    StreamWriteBool(S, Plein);
    StreamWriteBool(S, ATraiter);
}

void TOMR_GRectAUR::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    if (S.Remaining() >= 4)
        Color = TColor(StreamReadInt32(S));
    else
        S.Seek(0, TSeekOrigin::soEnd);
    if (S.Remaining() >= 1)
        Plein = StreamReadBool(S);
    if (S.Remaining() >= 1)
        ATraiter = StreamReadBool(S);
}

// FParent must be set, which Paint ensures before it calls this. The spacing is in pixels, at
// least 1 so that the modulo below is valid, and 10 without a printer configuration.
void TOMR_GRectAUR::PointilleRect(TMarlCanvas& Cv, qint32 L, qint32 T, qint32 R, qint32 B, qint32 Epaisseur)
{
    const qint32 s =
        qMax(1, FParent->ConfigImpression() != nullptr ? FParent->ConfigImpression()->EspacePointill() : 10);
    auto point = [&Cv](qint32 x, qint32 y) {
        Cv.MoveTo(x, y);
        Cv.LineTo(x + 1, y);
    };
    for (qint32 y : {T, B}) {
        point(L, y);
        qint32 k = 1;
        for (qint32 x = L + 1; x < R; ++x, ++k) {
            if (k % s != 0)
                continue;
            // The last dot is dropped when it would stand within one spacing of the corner. From 0
            // to 35 with a spacing of 10, the dots fall at 0, 10, 20 and 35.
            if (R - x <= s)
                break;
            point(x, y);
        }
        point(R, y);
    }
    for (qint32 x : {L, R + 1}) {
        // The sides start one spacing down because the horizontal pass has already marked the
        // corners.
        point(x, T + s);
        qint32 k = 1;
        for (qint32 y = T + s + 1; y < B - Epaisseur - 1; ++y, ++k) {
            if (k % s != 0)
                continue;
            if (s >= B - y)
                break;
            point(x, y);
        }
    }
    if (TBrush* brush = Cv.GetBrush()) {
        brush->Style = TBrushStyle::bsSolid;
        brush->Color = clWhite;
    }
    // The white interior stays clear of the edges by the pen width plus one pixel, so it does not
    // wipe out the dots.
    Cv.FillRect(TRect{L + Epaisseur + 1, T + Epaisseur + 1, R - Epaisseur - 1, B - Epaisseur - 1});
}

void TOMR_GRectAUR::PeintTexteCoche(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY, qint32 Gauche,
                                    qint32 Haut)
{
    // A printed character in place of a box: a text drawing made for the
    // paint and freed after it.
    const TFont f = PoliceAUtiliser();
    auto texte = CreeOMR<TOMR_GTexte>(FParent, {Mot(), QStringLiteral("0"), f.Name(),
                                                QString::number(f.Size()), QString::number(f.Style().toInt()),
                                                QString::number(qint32(f.Color()))});
    // The text drawing gets page positions in hundredths of a millimetre, not the pixels computed
    // in Paint, because it receives PPP and the offsets to convert them itself.
    texte->SetGauche(Gauche);
    texte->SetHaut(Haut + 10);
    texte->Paint(PPP, Cv, PlusX, PlusY);
}

void TOMR_GRectAUR::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    if (!ATraiter)
        return;
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    if (FParent == nullptr || (!FVisible && !AfficherInvisiblePage(FParent)))
        return;
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    const bool imprimante = CaseEstImprimante(Cv);
    const qint32 epaisseur =
        imprimante && FParent->ConfigImpression() != nullptr ? FParent->ConfigImpression()->PenWidth() : 1;
    pen->Style = TPenStyle::psSolid;
    pen->Color = Color;
    pen->Width = epaisseur;
    brush->Color = clWhite;
    brush->Style = TBrushStyle::bsSolid;
    // Half a millimetre, the width of the white surround drawn when Detourage is set.
    const qint32 b = CentiemeVersPixel(50, PPP);

    const qint32 incY = IncYPage(FParent);
    const qint32 hb = HauteurForme();
    const qint32 haut = Haut() + qMax(0, (incY - hb) / 2);
    const qint32 bas = FFormeCoche == TFormeCoches::fcImage ? haut + Height() : haut + hb;
    const qint32 gauche = Gauche();
    const qint32 droite = FFormeCoche == TFormeCoches::fcImage   ? gauche + Width()
                          : FFormeCoche == TFormeCoches::fcTexte ? gauche + hb
                                                                 : gauche + FParent->WidthRectAUR();
    auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
    qint32 L, T, R, B;
    if (FParent->rotation == 2) {
        // On a page turned by half a turn, the right edge gives L and the bottom edge gives T, so
        // that L stays below R and T below B.
        L = px(FParent->TailleHorizontalReel() - droite) + PlusX;
        R = px(FParent->TailleHorizontalReel() - gauche) + PlusX;
        T = px(FParent->TailleVerticalReel() - bas) + PlusY;
        B = px(FParent->TailleVerticalReel() - haut) + PlusY;
    } else {
        L = px(gauche) + PlusX;
        R = px(droite) + PlusX;
        T = px(haut) + PlusY;
        B = px(bas) + PlusY;
    }
    // Converting each edge separately can lose a pixel, so one is added when the drawn height
    // falls short of the nominal one.
    if (PixelVersCentieme(B - T, PPP) < hb)
        ++B;
    // The surround is drawn before the print mode is tested, so it appears even on a pass that
    // leaves the box itself out. The pen then takes back the box colour for the shape.
    if (Detourage) {
        pen->Color = clWhite;
        Cv.Rectangle(L - b, T - b, R + b, B + b);
        pen->Color = Color;
    }
    // What a page printing only the red parts, or all but them, leaves of
    // the box: a red box is the reader's blind guide.
    const TModeImpression mode = ModeImpressionPage(FParent);
    const bool rouge = Color == kRougeLecteur;
    if ((mode == TModeImpression::tmiSansRouge && rouge) ||
        (mode == TModeImpression::tmiRougeSeulement && !rouge))
        return;
    brush->Color = Plein ? clBlack : clWhite;
    const TBrushStyle styleBrosse = brush->Style;
    // With a clear brush the shape is only outlined, even if Plein has just chosen black.
    if (Transparent() || mode == TModeImpression::tmiRougeSeulement)
        brush->Style = TBrushStyle::bsClear;
    if (imprimante) {
        const TConfigImprimante* config = FParent->ConfigImpression();
        switch (FFormeCoche) {
        case TFormeCoches::fcRond:
            pen->Style = TPenStyle::psDot;
            Cv.Ellipse(L, T, R, B);
            break;
        case TFormeCoches::fcCarre:
            // A printed square has a fixed pen width in place of the configured one; on screen it
            // is drawn by the default case with a pen of 1.
            pen->Width = 6;
            pen->Style = TPenStyle::psSolid;
            Cv.Rectangle(L, T, R, B);
            break;
        case TFormeCoches::fcTexte:
            PeintTexteCoche(PPP, Cv, PlusX, PlusY, gauche, haut);
            break;
        case TFormeCoches::fcImage:
            if (const QString f = FichierImage(); !f.isEmpty())
                DessineImageDansRect(Cv, TRect{L, T, R, B}, f, false, false);
            else
                Cv.Rectangle(L, T, R, B);
            break;
        default:
            // A filled box needs a real rectangle, since PointilleRect whitens the interior. Dots
            // are used only for an empty box whose printer configuration asks for them.
            if (Plein || config == nullptr || config->HowToDrawCoche() != THowToDrawCoche::thdPointilles)
                Cv.Rectangle(L, T, R, B);
            else
                PointilleRect(Cv, L, T, R, B, epaisseur);
            break;
        }
    } else {
        switch (FFormeCoche) {
        case TFormeCoches::fcRond:
            Cv.Ellipse(L, T, R, B);
            break;
        case TFormeCoches::fcTexte:
            PeintTexteCoche(PPP, Cv, PlusX, PlusY, gauche, haut);
            break;
        case TFormeCoches::fcImage:
            if (const QString f = FichierImage(); !f.isEmpty())
                DessineImageDansRect(Cv, TRect{L, T, R, B}, f, false, false);
            else
                Cv.Rectangle(L, T, R, B);
            break;
        default:
            Cv.Rectangle(L, T, R, B);
            break;
        }
    }
    // Puts back the solid style set earlier in this paint, not the one the canvas had on entry.
    brush->Style = styleBrosse;
}
