/*
 * Draws a comb, a run of fixed-size cells open at the top for writing one character each, and
 * works out its size, layout on the page and export zone. The cell count and width limit are read
 * first, then the size is derived from them, wrapping into rows when one row would not fit.
 * Painting does not store that row split: it wraps again from the current edges, so sizing and
 * painting must agree on whole cells per row. Lengths are hundredths of a millimetre until they
 * are turned into pixels. Two helpers resize a container together with its first child.
 */
#include "paper/drawings/tomr_gpeigne.h"

#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tstream.h"

namespace {

// Gives null both for an object that holds no children and for an empty container. The child's
// type is not checked, so a container that relies on the two resizing helpers must keep its comb
// in first place.
TCustomOMR* PremierFilsDe(TCustomOMR& Conteneur)
{
    auto* c = dynamic_cast<TOMR_GAFils*>(&Conteneur);
    return c != nullptr && c->FilsCount() > 0 ? c->GetFils(0) : nullptr;
}

} // namespace

// The first string is the number of cells, the second the width limit, 0 meaning up to the right
// margin. Both must be read before ConstruitFils, which computes the size from them. FInitFinie
// turns true only once the size is settled.
void TOMR_GPeigne::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FPresentationLigne = false;
    FInitFinie = false;
    FUseHtCara = true;
    TOMR_GCustom::Init(Page, Chaines);
    FNbCara = EntierOuDefaut(Chaines, 0, 0);
    LargMax = EntierOuDefaut(Chaines, 1, 0);
    ConstruitFils();
    CalculRect();
    FInitFinie = true;
}

// Creates no child: it sets the cell format and the size. Each call puts back the cell size,
// colour and thickness, so running it after Chargement would lose the values read from the stream.
// Without a page the format is set and the size is left alone.
void TOMR_GPeigne::ConstruitFils()
{
    LgCara = 600;
    HtCara = 800;
    Color = 0;
    Epaisseur = 1;
    if (FParent == nullptr)
        return;
    const qint32 a = GauchePDGToGaucheAUR(MargeGauchePage(FParent));
    qint32 b = a + LargMax;
    qint32 w = LargMax;
    if (LargMax == 0) {
        b = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
        w = b - a;
    }
    // Ten cells need 6000. With a limit of 4000, six whole cells fit per row, so the height is (10
    // + 5) / 6 = 2 rows, or 1600, and the width is the full 4000. With a limit of 6000 or more the
    // comb takes exactly 6000 by 800.
    const qint32 t = LgCara * FNbCara;
    if (a + t > b) {
        // Painting wraps whole cells: the rows are counted the same way, and
        // a comb narrower than a cell still takes one cell per row.
        const qint32 parLigne = qMax(1, w / LgCara);
        SetWidth(qMax(w, LgCara));
        SetHeight((FNbCara + parLigne - 1) / parLigne * HtCara);
    } else {
        SetWidth(t);
        SetHeight(HtCara);
    }
}

// SauvPosFlottants must run before the base class moves the comb and PlacePosFlottants after it. A
// comb that may not move ignores the call altogether.
void TOMR_GPeigne::SetGauche(qint32 Value)
{
    if (!FCanDeplace)
        return;
    SauvPosFlottants();
    TOMR_GCustom::SetGauche(Value);
    PlacePosFlottants();
    FMustRefresh = true;
}

void TOMR_GPeigne::SetHaut(qint32 Value)
{
    if (!FCanDeplace)
        return;
    // Raised for the whole move, so that whatever the calls below trigger can tell a move is under
    // way; it must be lowered again on the way out.
    FEnDeplacement = true;
    SauvPosFlottants();
    TOMR_GCustom::SetHaut(Value);
    PlacePosFlottants();
    FMustRefresh = true;
    FEnDeplacement = false;
}

void TOMR_GPeigne::Sauvegarde(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteInt32(S, FNbCara);
    StreamWriteAnsiStr(S, FLegende);
    StreamWriteInt32(S, LgCara);
    StreamWriteInt32(S, HtCara);
    StreamWriteInt32(S, qint32(Color));
}

// Reads in the order Sauvegarde writes. Each field is read only if at least four bytes remain, so
// a shorter record leaves the remaining fields at their current values. A new field therefore
// belongs at the end of both methods.
void TOMR_GPeigne::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    if (S.Remaining() >= 4)
        FNbCara = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        StreamReadAnsiStr(S, FLegende);
    if (S.Remaining() >= 4)
        LgCara = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        HtCara = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        Color = TColor(StreamReadInt32(S));
}

void TOMR_GPeigne::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    if (!FVisible && !AfficherInvisiblePage(FParent))
        return;
    TPen* pen = Cv.GetPen();
    TFont* fonte = Cv.GetFont();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || fonte == nullptr || brush == nullptr)
        return;
    QString T;
    if (const auto* q = dynamic_cast<const TOMR_GQuestDeBase*>(QuestionMere()))
        T = q->Texte_Fusion;
    auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
    pen->Style = TPenStyle::psSolid;
    pen->Color = Color;
    pen->Width = EpaisseurTraitMini(px(Epaisseur));
    brush->Style = TBrushStyle::bsClear;
    const TFont ancienne = *fonte;
    fonte->SetName(QStringLiteral("Arial"));
    fonte->SetStyle(TFontStyles());
    fonte->SetColor(0);
    // The comb's characters are written at the default text size.
    qint32 hauteurPolice = ArrondiPair(10.0 * PPP / 72.0);
    if (hauteurPolice <= 1)
        hauteurPolice = 2;
    fonte->SetHeight(-hauteurPolice);

    // On a page with rotation 2, each point is mirrored through the page centre: with a width of
    // 21000, x = 1000 becomes 20000. The font is turned by 1800 tenths of a degree to match, and
    // must be put back before leaving.
    const bool tourne = FParent != nullptr && FParent->rotation == 2;
    const qint32 W = FParent != nullptr ? FParent->TailleHorizontalReel() : 0;
    const qint32 H = FParent != nullptr ? FParent->TailleVerticalReel() : 0;
    auto versX = [&](qint32 x) { return px(tourne ? W - x : x) + PlusX; };
    auto versY = [&](qint32 y) { return px(tourne ? H - y : y) + PlusY; };
    TLesFont rotation;
    if (tourne)
        Cv.CreerFontRotScv(1800, rotation);

    const qint32 incY = IncYPage(FParent);
    const qint32 droite = Droite(), bas = Bas();
    qint32 x = Gauche() + DecalX;
    // Bottom line of the first row, or the comb's own bottom when it is no taller than one cell.
    // With a top of 2000 and cells of 800, a height of 1600 gives 2800 and a height of 500 gives
    // 2500.
    qint32 c = HtCara < Height() - DecalY ? Haut() + HtCara : Haut() + Height() - DecalY;
    const TModeImpression mode = ModeImpressionPage(FParent);
    const bool rouge = Color == kRougeLecteur;
    // A print without red leaves out a red comb, and a print of red alone leaves out the others.
    // The clear pen style then serves as the flag the code below tests before drawing.
    if ((mode == TModeImpression::tmiSansRouge && rouge) ||
        (mode == TModeImpression::tmiRougeSeulement && !rouge))
        pen->Style = TPenStyle::psClear;
    const bool ecritTexte = mode != TModeImpression::tmiRougeSeulement;
    auto trait = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
        if (pen->Style == TPenStyle::psClear)
            return;
        Cv.MoveTo(versX(x1), versY(y1));
        Cv.LineTo(versX(x2), versY(y2));
    };
    // Dots along the segment, in device pixels, no wider than it: one dot
    // more would run past the comb's right edge, past the margin for a
    // comb as wide as the page allows.
    auto points = [&](qint32 debut, qint32 fin, const QString& Suite) -> QString {
        // The absolute value is needed because a turned page reverses the sign of the difference.
        const qint32 largeur = qAbs(versX(fin) - versX(debut));
        QString s = Suite;
        // A dot of no width would never fill the segment and the loop below would not end.
        if (Cv.TextWidth(QStringLiteral(".")) <= 0)
            return QStringLiteral(".") + s;
        while (Cv.TextWidth(QLatin1Char('.') + s) <= largeur)
            s.prepend(QLatin1Char('.'));
        return s.isEmpty() ? QStringLiteral(".") : s;
    };

    if (FPresentationLigne) {
        if (ecritTexte)
            fonte->SetColor(pen->Style == TPenStyle::psClear ? fonte->Color() : Color);
        pen->Style = pen->Style == TPenStyle::psClear ? TPenStyle::psClear : FPenStyle;
        const bool visible = pen->Style != TPenStyle::psClear;
        if (x < droite && visible) {
            // Dotted lines replace the cells. Ten cells of 600 on a width of 4000 make a first
            // line worth six cells; the four left get one more line, also drawn across the full
            // width. The question's merged text is written only when everything holds on one line.
            if (droite < FNbCara * LgCara + x) {
                qint32 n = FNbCara;
                if (FUseHtCara)
                    c -= HtCara;
                while (droite < LgCara * n + x && c < bas) {
                    Cv.TextOut(versX(x), versY(c), points(x, droite, QString()));
                    // Counting at least one cell per line keeps n falling even when the width is
                    // less than a cell.
                    const qint32 pas = (droite - x) / LgCara;
                    n -= pas > 0 ? pas : 1;
                    c += HtCara;
                }
                if (n > 0 && c < bas)
                    Cv.TextOut(versX(x), versY(c), points(x, droite, QString()));
            } else {
                const qint32 y = FUseHtCara ? c - HtCara : Haut();
                Cv.TextOut(versX(x), versY(y), points(x, droite, T));
            }
        }
    } else {
        c += DecalY;
        for (qint32 q = 1; q <= FNbCara; ++q) {
            // When the next cell would cross the right edge, the row restarts at the left, one
            // cell height lower. If too little height is left below the current row, the remaining
            // cells are not drawn.
            if (droite < x + LgCara) {
                if (bas < c + incY)
                    break;
                x = Gauche() + DecalX;
                c += HtCara;
            }
            // The sides rise only half the cell height and the top stays open. For a bottom line
            // at 2800 they run from 2400 to 2800.
            trait(x, c - HtCara / 2, x, c);
            trait(x + LgCara, c - HtCara / 2, x + LgCara, c);
            trait(x, c, x + LgCara, c);
            if (ecritTexte && FLegende.size() >= q) {
                const QString car = FLegende.mid(q - 1, 1);
                // The width is measured in pixels and brought back to page units, so that centring
                // is done before any mirroring: a character 200 wide starts 200 into a cell of
                // 600.
                const qint32 l = PixelsVersCentiemesMm(Cv.TextWidth(car), qMax(1, PPP));
                Cv.TextOut(versX(x + (LgCara - l) / 2), versY(c - HtCara), car);
            }
            x += LgCara;
        }
    }
    if (tourne)
        Cv.RemetFontStdScv(rotation);
    *fonte = ancienne;
}

// Takes one dimension per call: once a new width is accepted, the height asked for is ignored. A
// refused width still lets the height be tried. The result is true only if the comb itself changed
// size.
bool TOMR_GPeigne::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    if (FParent == nullptr)
        return false;
    bool agrandi = false;
    const qint32 a = NewWidth;
    if (a != -1 && a >= 1 && a != Width()) {
        // A locked comb takes the size as given, with no check against the page.
        if (FBloque) {
            SetWidth(a);
            return true;
        }
        const qint32 h = Height();
        bool permis;
        if (a > Width())
            permis = a <= FParent->GetLgMaxDuDessin(this) &&
                     Gauche() + a < FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
        else
            permis = a >= IncXPage(FParent);
        // Past its container, the comb leaves its size to the container the
        // page grows a step.
        if (permis && a > Width() && AgranditPereParLaPage(*this, Data, true, Gauche() + a, agrandi))
            return false;
        if (permis) {
            const bool grandit = a > Width();
            // The size is imposed after CalculRect so that the recalculation cannot override it.
            // The old height comes back if widening made the comb taller or narrowing made it
            // shorter.
            CalculRect();
            SetWidth(a);
            if (grandit ? Height() > h : Height() < h)
                SetHeight(h);
            return true;
        }
    }
    const qint32 b = NewHeight;
    if (b == -1 || b <= 0 || b == Height())
        return false;
    if (FBloque) {
        SetHeight(b);
        return true;
    }
    if (b > Height()) {
        if (b > FParent->GetHtMaxDuDessin(this) ||
            Haut() + b >= FParent->TailleVerticalReel() - MargeBasPage(FParent))
            return false;
        if (AgranditPereParLaPage(*this, Data, false, Haut() + b, agrandi))
            return false;
    } else if (b < IncYPage(FParent)) {
        return false;
    }
    const qint32 l = Width();
    CalculRect();
    SetHeight(b);
    SetWidth(l);
    return true;
}

// The first child takes the same change as the container: from 2000 to 2500, a child of 1600
// becomes 2100. It is resized before CalculRect, so the container is recalculated around its new
// size; the container's requested height and former width are then imposed. Growth must stop short
// of the bottom margin, and shrinking may not go below one page step.
bool TOMR_GPeigne::RedimHauteurAvecPeigne(TCustomOMR& Conteneur, qint32 a)
{
    TCustomPage* page = Conteneur.Parent();
    if (a <= 0 || a == Conteneur.Height() || page == nullptr)
        return false;
    if (a > Conteneur.Height()) {
        if (Conteneur.Haut() + a >= page->TailleVerticalReel() - MargeBasPage(page))
            return false;
    } else if (a < IncYPage(page)) {
        return false;
    }
    const qint32 delta = a - Conteneur.Height();
    if (TCustomOMR* f = PremierFilsDe(Conteneur))
        f->SetHeight(f->Height() + delta);
    const qint32 l = Conteneur.Width();
    Conteneur.CalculRect();
    Conteneur.SetHeight(a);
    Conteneur.SetWidth(l);
    return true;
}

bool TOMR_GPeigne::RedimLargeurAvecPeigne(TCustomOMR& Conteneur, qint32 a)
{
    TCustomPage* page = Conteneur.Parent();
    if (a <= 0 || a == Conteneur.Width() || page == nullptr)
        return false;
    if (a > Conteneur.Width()) {
        if (Conteneur.Gauche() + a >= page->TailleHorizontalReel() - MargeDroitePage(page))
            return false;
    } else if (a < IncXPage(page)) {
        return false;
    }
    const qint32 delta = a - Conteneur.Width();
    const qint32 h = Conteneur.Height();
    TCustomOMR* f = PremierFilsDe(Conteneur);
    // Kept because the recalculation may lower the container; if it does, both heights are
    // restored together, so that a change of width never leaves them shorter.
    const qint32 hf = f != nullptr ? f->Height() : 0;
    if (f != nullptr)
        f->SetWidth(f->Width() + delta);
    Conteneur.CalculRect();
    Conteneur.SetWidth(a);
    if (Conteneur.Height() < h) {
        Conteneur.SetHeight(h);
        if (f != nullptr)
            f->SetHeight(hf);
    }
    return true;
}

void TOMR_GPeigne::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                            qint32 PlusY, bool Paysage)
{
    TOMR_GCustom::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (!Paysage || FParent == nullptr) {
        AjouteZoneTexteSCA(*this, tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, false);
        return;
    }
    // A comb turns its corners against the page's two sides.
    const qint32 x1 = ArrondiPair(Gauche() / 10.0) + PlusX - GaucheRepere;
    const qint32 y1 = ArrondiPair(Haut() / 10.0) + PlusY - HautRepere;
    const qint32 x2 = ArrondiPair(Droite() / 10.0) + PlusX - GaucheRepere;
    const qint32 y2 = ArrondiPair(Bas() / 10.0) + PlusY - HautRepere;
    // Page sides in tenths of a millimetre, like the corners. With no offsets, a page of 21000 by
    // 29700 gives 2100 and 2970, and a comb from (1000, 2000) to (7000, 2800) is written
    // 1900,2870,1820,2270: x comes from the vertical position and y from the horizontal one.
    const qint32 w = FParent->TailleHorizontalReel() / 10 - GaucheRepere;
    const qint32 h = FParent->TailleVerticalReel() / 10 - HautRepere;
    tslSCA.append(QStringLiteral("@TEXTE"));
    tslSCA.append(QStringLiteral("%1,%2,%3,%4").arg(w - y1).arg(h - x1).arg(w - y2).arg(h - x2));
    tslSCA.append(QStringLiteral("@END"));
}

// The base class reads first, so that the comb's own settings are applied on top of it.
void TOMR_GPeigne::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                const QStringList& LesPolicesOMR1)
{
    TOMR_GCustom::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
}
