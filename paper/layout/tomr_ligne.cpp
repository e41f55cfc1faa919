/*
 * Draws a horizontal rule over a percentage of its drawing's width, and stores its measures and
 * colour in a fixed field order shared by saving and loading.
 */
#include "paper/layout/tomr_ligne.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_texte.h"

void TOMR_Ligne::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    if (Chaines.size() >= 3) {
        SetWidth(omr1::Entier(Chaines, 0, 0));
        Largeur = qMin(100, omr1::Entier(Chaines, 1, 100));
        Hauteur = omr1::Entier(Chaines, 2, 0);
        HAv = omr1::Entier(Chaines, 3, 0);
        HAP = omr1::Entier(Chaines, 4, 0);
        SetHeight(HAP + HAv + Hauteur);
    }
    SetCanDeplace(true);
}

void TOMR_Ligne::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    StreamWriteInt32(S, Largeur);
    StreamWriteInt32(S, Hauteur);
    StreamWriteInt32(S, HAv);
    StreamWriteInt32(S, HAP);
    StreamWriteInt32(S, qint32(ClLigne));
}

void TOMR_Ligne::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    omr1::LitEntier(S, Largeur);
    omr1::LitEntier(S, Hauteur);
    omr1::LitEntier(S, HAv);
    omr1::LitEntier(S, HAP);
    qint32 c = 0;
    if (omr1::LitEntier(S, c))
        ClLigne = TColor(c);
}

void TOMR_Ligne::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomOMR_QOMB::Paint(PPP, Cv, PlusX, PlusY);
    TPen* pen = Cv.GetPen();
    if (pen == nullptr)
        return;
    pen->Style = TPenStyle::psSolid;
    pen->Color = ClLigne;
    // Thin lines at low resolution could round to 0 pixels, so at least 1 is kept.
    pen->Width = qMax(1, CentiemeVersPixel(Hauteur, PPP));
    TRect r = Place(PPP);
    r = TRect{r.Left + PlusX, r.Top + PlusY, r.Right + PlusX, r.Bottom + PlusY};
    const qint32 hd = r.Bottom - r.Top;
    // For a place 20 pixels high starting at 100, with HAv worth 4 pixels and Hauteur 2, this
    // gives 100 + 8 + 1 = 109.
    const qint32 y = r.Top + (hd - CentiemeVersPixel(HAv, PPP)) / 2 + CentiemeVersPixel(Hauteur, PPP) / 2;
    const qint32 w = r.Right - r.Left;
    // Percentage left free on each side: Largeur 50 gives 25, so in a width of 400 pixels the line
    // runs from 300 back to 100.
    const qint32 k = (100 - Largeur) / 2;
    Cv.MoveTo(r.Left + w - w * k / 100, y);
    Cv.LineTo(r.Left + w * k / 100, y);
}
