// Printing at 600 dots per inch: a page with its clock band and marks, the
// grid sheet, a booklet half, cut marks and the calibration sheets the
// operator measures a printer's offsets on.
#include "paper/layout/centiemes.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/travailimpression.h"
#include "platform/exception.h"

namespace {

// Turns layouts held in hundredths of a millimetre into 600 dpi ink on the canvas of a print job
// that the caller registers beforehand. The routines without a canvas parameter fetch that job
// first and throw when there is none. Form pages and booklet halves must then pass the readability
// check before any drawing, and the grid and clock band switches are put back on leaving.
// Calibration sheets skip that check, and their backs are drawn mirrored through the sheet's
// centre. Except for the base page's Impression, beginning and ending the job is left to the
// caller.
constexpr qint32 kDpi = 600;

// Borrowed pointer: nothing here deletes the job, so whoever sets it must keep it alive until it
// is replaced or set back to null.
TTravailImpression* GTravail = nullptr;

qint32 PxImp(qint32 v)
{
    return CentiemeVersPixel(v, kDpi);
}

TTravailImpression& TravailOuvert()
{
    if (GTravail == nullptr)
        throw Exception(QStringLiteral("L'imprimante n'imprime pas actuellement"));
    return *GTravail;
}

void LigneCentiemes(TMarlCanvas& Cv, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2)
{
    Cv.MoveTo(PxImp(X1), PxImp(Y1));
    Cv.LineTo(PxImp(X2), PxImp(Y2));
}

// The pen is 0.1 mm wide, a little over 2 device units at 600 dpi. The clear brush keeps later
// text from painting a background over the ruler lines.
void StyloCalibrage(TMarlCanvas& Cv)
{
    if (TPen* p = Cv.GetPen())
        *p = TPen{clBlack, PxImp(10), TPenStyle::psSolid};
    if (TBrush* b = Cv.GetBrush())
        b->Style = TBrushStyle::bsClear;
}

// Replaces the canvas font as a whole and does not give the old one back, so each caller sets the
// font it needs before measuring or writing.
void PoliceCalibrage(TMarlCanvas& Cv, qint32 Points, bool Gras)
{
    TFont* f = Cv.GetFont();
    if (f == nullptr)
        return;
    TFont police(QStringLiteral("Arial"), 10);
    // The resolution goes in before the size, because points only become a device height through
    // it.
    police.SetPixelsPerInch(kDpi);
    police.SetSize(Points);
    police.SetStyle(Gras ? TFontStyles(TFontStyle::fsBold) : TFontStyles());
    *f = police;
}

// Text whose top-left corner is at (X, Y) device units, or turned half a
// turn around that point (it then extends left and up from it).
void TexteCalibrage(TMarlCanvas& Cv, qint32 X, qint32 Y, const QString& T, bool Tourne)
{
    if (!Tourne) {
        Cv.TextOut(X, Y, T);
        return;
    }
    TLesFont lesFont;
    // The angle is in tenths of a degree: 1800 is half a turn. lesFont carries what the call after
    // the text needs to put the upright font back.
    Cv.CreerFontRotScv(1800, lesFont);
    Cv.TextOut(X, Y, T);
    Cv.RemetFontStdScv(lesFont);
}

// The page's switches that printing must not show, given back whatever
// happens.
class SansGrille
{
public:
    // The old values are copied in the initialiser list, before the body clears the switches. The
    // object must be a named local that lives through the drawing, since its destructor gives them
    // back, also when a drawing throws.
    explicit SansGrille(TPageAvecPb& Page) : FPage(Page), FGrille(Page.FAffGrille), FRapide(Page.AffRapide)
    {
        Page.FAffGrille = false;
        Page.AffRapide = false;
    }
    ~SansGrille()
    {
        FPage.FAffGrille = FGrille;
        FPage.AffRapide = FRapide;
    }

private:
    TPageAvecPb& FPage;
    bool FGrille;
    bool FRapide;
};

} // namespace

TTravailImpression* TravailImpression()
{
    return GTravail;
}

void SetTravailImpression(TTravailImpression* Travail)
{
    GTravail = Travail;
}

// Paints from the back layer, 4, to the front layer, 0, and within a layer from the last child to
// the first, so the first child of layer 0 ends on top. With A in layer 0, B in 4 and C in 0, the
// order is B, C, A. A child whose layer lies outside 0 to 4 is not painted.
void TPageAvecPb::DessineDessinsImpression(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusX, qint32 PlusY)
{
    QList<bool> fait(FEnfants.size(), false);
    for (qint32 couche = 4; couche >= 0; --couche)
        for (qsizetype i = FEnfants.size() - 1; i >= 0; --i)
            if (!fait.at(i) && FEnfants.at(i)->ArrierePlan() == couche) {
                FEnfants.at(i)->Paint(Dpi, Cv, PlusX, PlusY);
                fait[i] = true;
            }
}

// Prints clock marks alone, in a job it begins and ends itself. The loop draws at least one mark
// and gives the same count as LenbMarque, as both step from HautMini by the same pitch to the same
// limit.
void TPageAvecPb::Impression()
{
    FinLiaison();
    TTravailImpression& travail = TravailOuvert();
    travail.Commence();
    TMarlCanvas cv(&travail.Canvas());
    if (TBrush* b = cv.GetBrush())
        *b = TBrush{clBlack, TBrushStyle::bsSolid};
    const qint32 W = FTailleHorizontalReel;
    qint32 y = HautMini();
    do {
        cv.FillRect(TRect{PxImp(W - 850), PxImp(y + 100), PxImp(W), PxImp(y + 250)});
        // The minimum step of 1 keeps the loop moving towards its end when FincY is zero or
        // negative.
        y += qMax(1, FincY);
    } while (y < FTailleVerticalReel - BasDePage());
    travail.Termine();
}

// When the page belongs to a list the whole list is checked, so one unreadable page stops the
// printing of every page in it. A page without a list is checked alone. An empty text means no
// defect.
void TPageAvecPb::VerifieLisible() const
{
    // A form the reader would refuse is not printed at all, proof, booklet
    // or not: a sheet cut at the foot or read where it has no box, a box
    // read as an answer its header does not print, would be filled in for
    // nothing.
    const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner);
    const QString defaut =
        liste != nullptr ? DefautDeLecture(*liste) : DefautDeLecture(*this, FAbsoluteIndex);
    if (!defaut.isEmpty())
        throw Exception(defaut +
                        QStringLiteral(" Le formulaire ne pourrait pas être lu : il n'est pas imprimé."));
}

void TPageAvecPbOMR::Impression()
{
    TTravailImpression& travail = TravailOuvert();
    VerifieLisible();
    ConfigureImpression(travail.NomImprimante());
    SansGrille garde(*this);
    // Offsets are added in device units, after conversion. In landscape everything moves 4 mm
    // left, about 94 units: a printer offset of 100, or 1 mm, gives roughly 24 - 94 = -70.
    qint32 a = PxImp(ConfigImpression()->DecalGauche_RectoOK());
    if (travail.Paysage())
        a -= PxImp(400);
    // A back page's drawings move right, as on screen, so that every box
    // lies in the cell the back grid draws for its reader column, clear of
    // the clock band along the left edge.
    const qint32 b = recto ? a : a + PxImp(DecalageVerso());
    TMarlCanvas cv(&travail.Canvas());
    // This call takes the X offset before the Y offset; the clock, mark and cut routines below
    // take Y first, hence their 0, a.
    DessineDessinsImpression(cv, kDpi, b, 0);
    if (FImpHorloge)
        DessineHorloges(cv, kDpi, 0, a);
    // The page-number and respondent-number marks are placed on the back
    // grid itself: they take the printer's offset, not the drawings' shift.
    if (FAffNumPage)
        DessineMarquesNumPage(cv, kDpi, 0, a);
    // Needs no switch here: it returns at once when NumIndiv is 0.
    DessineMarquesNumIndiv(cv, kDpi, 0, a);
    if (FEditerTraitsCoupe)
        DessineTraitsCoupe(cv, kDpi, 0, a);
}

// Takes the landscape shift but neither the printer's offset nor the back page shift, so the sheet
// shows the bare grid positions.
void TPageAvecPb::ImpressionGrille()
{
    TTravailImpression& travail = TravailOuvert();
    const qint32 a = travail.Paysage() ? -PxImp(400) : 0;
    TMarlCanvas cv(&travail.Canvas());
    DessineHorlogesGrille(cv, kDpi, 0, a);
    DessineGrille(cv, kDpi, 0, a);
}

// Draws the page's drawings only, without clock band, marks or cut lines. The right half is
// shifted by one page width: for a page 14850 wide that is about 3508 device units, on top of the
// side's own printer offset.
void TPageAvecPb::ImpressionLivret(bool ADroite, bool Detachable, qint32 NumPage)
{
    Q_UNUSED(Detachable);
    Q_UNUSED(NumPage);
    TTravailImpression& travail = TravailOuvert();
    VerifieLisible();
    SansGrille garde(*this);
    qint32 decal = recto ? 0 : PxImp(DecalageVerso());
    decal += recto ? PxImp(FDecalPrinterRecto) : PxImp(FDecalPrinterVerso);
    if (ADroite)
        decal += PxImp(FTailleHorizontalReel);
    TMarlCanvas cv(&travail.Canvas());
    DessineDessinsImpression(cv, kDpi, decal, 0);
}

void TPageAvecPb::DessineTraitsCoupe(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX)
{
    TPen* pen = Cv.GetPen();
    if (pen == nullptr)
        return;
    const TPen avant = *pen;
    *pen =
        TPen{clBlack, ConfigImpression() != nullptr ? ConfigImpression()->PenWidth() : 1, TPenStyle::psSolid};
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    // Draws an L through three points with its corner at the second. The corners sit on the page's
    // corners and the arms run 8 mm outwards, so no line crosses the page itself.
    const auto trait = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3) {
        Cv.MoveTo(CentiemeVersPixel(x1, Dpi) + PlusX, CentiemeVersPixel(y1, Dpi) + PlusY);
        Cv.LineTo(CentiemeVersPixel(x2, Dpi) + PlusX, CentiemeVersPixel(y2, Dpi) + PlusY);
        Cv.LineTo(CentiemeVersPixel(x3, Dpi) + PlusX, CentiemeVersPixel(y3, Dpi) + PlusY);
    };
    trait(-800, 0, 0, 0, 0, -800);
    trait(W + 800, 0, W, 0, W, -800);
    trait(-800, H, 0, H, 0, H + 800);
    trait(W + 800, H, W, H, W, H + 800);
    *pen = avant;
}

// ---- calibration sheets ------------------------------------------------------------

void TPageAvecPb::Imprime_Cal()
{
    TTravailImpression& travail = TravailOuvert();
    TMarlCanvas cv(&travail.Canvas());
    Imprime_Cal(cv, travail.NumeroPage());
}

void TPageAvecPb::Imprime_Cal(TMarlCanvas& Cv, qint32 NumeroPageImprimante)
{
    // Odd printer pages are fronts, even ones are backs turned half a turn: page 3 gives 0, page 4
    // gives 2. It is set before any drawing because the lines and the side's label depend on it.
    rotation = NumeroPageImprimante % 2 == 1 ? 0 : 2;
    struct Remet
    {
        TPageAvecPb& page;
        // Puts back 0, not the earlier value, on every way out of the method.
        ~Remet() { page.rotation = 0; }
    } remet{*this};
    StyloCalibrage(Cv);
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    const qint32 x0 = GaucheMini() + 19 * IncX();
    if (auto titre = CreeOMRParNom(QStringLiteral("TOMR_GTexte"), this,
                                   {QStringLiteral(" Calibrage"), QStringLiteral("0"),
                                    QStringLiteral("Arial"), QStringLiteral("14"), QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("0")})) {
        titre->SetHaut(1500);
        titre->SetGauche((W - titre->Width()) / 2);
        titre->Paint(kDpi, Cv, 0, 0);
    }
    // Set again so that the lines do not depend on the pen the title's painting leaves behind.
    StyloCalibrage(Cv);
    if (rotation == 0) {
        LigneCentiemes(Cv, x0, FMargeHaut, x0, H - FMargeBas);
        LigneCentiemes(Cv, x0, 14850, W, 14850);
    } else {
        // The front's lines mirrored through the centre: x becomes W - x and y becomes H - y. The
        // horizontal one keeps 14850, which is its own mirror on a sheet 29700 high.
        LigneCentiemes(Cv, W - x0, H - FMargeHaut, W - x0, FMargeBas);
        LigneCentiemes(Cv, W - x0, 14850, 0, 14850);
    }
    if (auto cote = CreeOMRParNom(QStringLiteral("TOMR_GTexte"), this,
                                  {rotation == 0 ? QStringLiteral("Recto") : QStringLiteral("Verso"),
                                   QStringLiteral("0"), QStringLiteral("Arial"), QStringLiteral("10"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")})) {
        cote->SetHaut(2180);
        cote->SetGauche(GaucheMini());
        cote->Paint(kDpi, Cv, 0, 0);
    }
}

void TPageAvecPb::ImprimePageCalibrage(qint32 DecalXEnCmm)
{
    Q_UNUSED(DecalXEnCmm);
    TMarlCanvas cv(&TravailOuvert().Canvas());
    ImprimePageCalibrage(cv);
}

void TPageAvecPb::ImprimePageCalibrage(TMarlCanvas& Cv)
{
    StyloCalibrage(Cv);
    PoliceCalibrage(Cv, 10, false);
    const qint32 W = FTailleHorizontalReel;
    const qint32 m = qint32(std::nearbyint(FTailleVerticalReel / 2.0));
    LigneCentiemes(Cv, 0, m, W, m);
    for (qint32 x = 0; x < W; x += 100) {
        // The test for 1000 must come first, as its multiples are also multiples of 500. At 2000
        // the tick is 5 mm and numbered 2, at 1500 it is 2.5 mm, at 1700 it is 1 mm.
        const qint32 lg = x % 1000 == 0 ? 500 : x % 500 == 0 ? 250 : 100;
        LigneCentiemes(Cv, x, m, x, m - lg);
        if (x % 1000 == 0) {
            const QString n = QString::number(x / 1000);
            Cv.TextOut(PxImp(x) - Cv.TextWidth(n) / 2, PxImp(m - lg) - Cv.TextHeight(n), n);
        }
    }
    LigneCentiemes(Cv, 0, m - 5000, 0, m + 5000);
}

// The caller must have begun the job. The front's canvas goes out of scope before the page
// changes, and the back asks the job for its canvas afresh.
void TPageAvecPb::ImprimePageCalibrageV3(bool RegleGauche)
{
    TTravailImpression& travail = TravailOuvert();
    {
        TMarlCanvas recto(&travail.Canvas());
        ImprimeFaceCalibrageV3(recto, RegleGauche, false, travail.TitreApplication(),
                               travail.NomImprimante());
    }
    travail.NouvellePage();
    TMarlCanvas verso(&travail.Canvas());
    ImprimeFaceCalibrageV3(verso, RegleGauche, true, travail.TitreApplication(), travail.NomImprimante());
}

void TPageAvecPb::ImprimeFaceCalibrageV3(TMarlCanvas& Cv, bool RegleGauche, bool Verso, const QString& Titre,
                                         const QString& NomImprimante)
{
    StyloCalibrage(Cv);
    const qint32 W = FTailleHorizontalReel, H = FTailleVerticalReel;
    const qint32 c = qint32(std::nearbyint(W / 2.0));
    const qint32 m = qint32(std::nearbyint(H / 2.0));
    // A text centred on c with its top at y; on the back everything is
    // mirrored through the centre of the sheet and turned half a turn.
    const auto centre = [&](const QString& t, qint32 y, qint32 points, bool gras) {
        PoliceCalibrage(Cv, points, gras);
        // Measured after the font is set, since the width depends on it. Turned text runs left
        // from its anchor, so the back adds half the width where the front subtracts it.
        const qint32 w = Cv.TextWidth(t);
        if (Verso)
            TexteCalibrage(Cv, PxImp(W - c) + w / 2, PxImp(H - y), t, true);
        else
            TexteCalibrage(Cv, PxImp(c) - w / 2, PxImp(y), t, false);
    };
    centre(Titre, 1000, 14, true);
    centre(QStringLiteral("Calibrage de l'imprimante"), 2000, 12, false);
    centre(NomImprimante, 2500, 12, false);
    centre(Verso ? QStringLiteral("VERSO") : QStringLiteral("RECTO"), 5000, 14, true);

    // The ruler: 10 cm from the zero towards the edge the operator measures.
    PoliceCalibrage(Cv, 10, false);
    StyloCalibrage(Cv);
    // With W at 21000 the right ruler spans 11000 to 21000 and its zero is at 11000. For k = 30, d
    // is 3000 and x is 14000: a 5 mm tick numbered 3, which the back draws at 7000.
    const qint32 debut = RegleGauche ? 0 : W - 10000;
    const auto mx = [&](qint32 x) { return Verso ? W - x : x; };
    const qint32 y = Verso ? H - m : m;
    LigneCentiemes(Cv, mx(debut), y, mx(debut + 10000), y);
    for (qint32 k = 0; k < 100; ++k) {
        // Offset from the zero of the ruler: its left end with the right
        // ruler, its right end with the left one.
        const qint32 d = k * 100;
        const qint32 x = RegleGauche ? 10000 - d : W - 10000 + d;
        const qint32 lg = d % 1000 == 0 ? 500 : d % 500 == 0 ? 250 : 100;
        // Up on the front is down in device terms on the turned back, so ticks grow the other way
        // there.
        const qint32 bout = Verso ? y + lg : y - lg;
        LigneCentiemes(Cv, mx(x), y, mx(x), bout);
        if (d % 1000 == 0) {
            const QString n = QString::number(d / 1000);
            const qint32 w = Cv.TextWidth(n), h = Cv.TextHeight(n);
            if (Verso)
                TexteCalibrage(Cv, PxImp(mx(x)) + w / 2, PxImp(bout) + h, n, true);
            else
                TexteCalibrage(Cv, PxImp(x) - w / 2, PxImp(bout) - h, n, false);
        }
    }

    PoliceCalibrage(Cv, 12, false);
    const QString l1 = QStringLiteral("Mesurer la distance entre le zéro");
    const QString l2 = QStringLiteral("et le bord de la page");
    const qint32 w1 = Cv.TextWidth(l1), w2 = Cv.TextWidth(l2), h = Cv.TextHeight(l1);
    // The caption stays 1 cm clear of the ruler's zero, on the side away from the ruler: it starts
    // there for the left ruler and ends there for the right one.
    const qint32 x1 = RegleGauche ? PxImp(11000) : PxImp(W - 11000) - w1;
    const qint32 x2 = x1 + (w1 - w2) / 2;
    const qint32 y1 = PxImp(m - 500) - h;
    if (Verso) {
        // The positions already include text sizes in device units, so they are mirrored in device
        // units. The mirrored top-left corner is itself the anchor of the turned text and needs no
        // width correction.
        const qint32 largeur = PxImp(W), hauteur = PxImp(H);
        TexteCalibrage(Cv, largeur - x1, hauteur - y1, l1, true);
        TexteCalibrage(Cv, largeur - x2, hauteur - (y1 + h), l2, true);
    } else {
        TexteCalibrage(Cv, x1, y1, l1, false);
        TexteCalibrage(Cv, x2, y1 + h, l2, false);
    }
}
