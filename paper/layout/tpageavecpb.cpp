/*
 * Converts between page units and panel pixels, fits the margins to the reader grid and paints the
 * page's drawings layer by layer. Conversions rest on `ppp`, worked out from the panel's present
 * width, so pixel values go stale when the panel is resized. Background drawings belong to the
 * page list: the page lends itself as their parent while they paint, and lets go of them before it
 * is destroyed. The panel is shared too, and a dying page unhooks it only if it still holds it.
 */
#include "paper/layout/tpageavecpb.h"

#include "paper/layout/centiemes.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpanelptbx.h"
#include "paper/layout/tpropappliomr.h"
#include "survey/model/tobjetdv.h"

#include <cmath>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4,
// where `qRound` would give 3 and 4.
qint32 PageArrondi(double v)
{
    return qint32(std::nearbyint(v));
}

} // namespace

TPageAvecPb::TPageAvecPb(TPanelPtbx* TPB, const QString& DossierProgramme)
    : TCustomPage(DossierProgramme), Pb(TPB), FDossierProgramme(DossierProgramme)
{
    FDroiteMaximum = FTailleHorizontalReel - 900;
    FMargeHaut = 1500;
    AffRapide = false;
    BarreMargeG.SetOrientation(TBMOrientation::bmVerticale);
    BarreMargeD.SetOrientation(TBMOrientation::bmVerticale);
    // Called from the constructor, this virtual method runs in this class's version, whatever a
    // derived class overrides.
    AccrochePanneau();
}

TPageAvecPb::~TPageAvecPb()
{
    // Has to happen here, while the owner and the list of children can still be used, and before
    // the base class destructor runs.
    RetireObjFond();
    // The shared panel must not call into a page that is gone.
    if (FPanneauAccroche && FPanneauAccroche->Proprietaire == this) {
        // If another page has hooked the panel since, this branch is skipped and that page's
        // handlers stay. The `QPointer` covers a panel destroyed before the page.
        FPanneauAccroche->OnPaint = nullptr;
        FPanneauAccroche->OnMouseDown = nullptr;
        FPanneauAccroche->OnMouseMove = nullptr;
        FPanneauAccroche->OnMouseUp = nullptr;
        FPanneauAccroche->OnKeyDown = nullptr;
        FPanneauAccroche->OnKeyUp = nullptr;
        FPanneauAccroche->Proprietaire = nullptr;
    }
}

QString TPageAvecPb::TraduitLegende(const QString& Legende) const
{
    if (const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner))
        return liste->TraduitLegende(Legende);
    return Legende;
}

const QList<TCustomOMR*>* TPageAvecPb::LiObjFond() const
{
    if (const auto* liste = dynamic_cast<const TGPageListConception*>(FOwner))
        return &liste->LiObjFond();
    return nullptr;
}

void TPageAvecPb::DessineObjetsFond(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    const QList<TCustomOMR*>* fond = LiObjFond();
    if (fond == nullptr)
        return;
    for (TCustomOMR* d : *fond) {
        if (d == nullptr)
            continue;
        // The drawing reads the page it paints on (side, rotation, sizes).
        TCustomPage* avant = d->Parent();
        // Only the parent pointer changes; the drawing does not join FEnfants. It must be given
        // back even when painting throws, or the drawing would go on pointing at this page.
        d->SetParent(this);
        try {
            d->Paint(PPP, Cv, PlusX, PlusY);
        } catch (...) {
            d->SetParent(avant);
            throw;
        }
        d->SetParent(avant);
    }
}

void TPageAvecPb::DessineObjetsFond(TCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    TMarlCanvas enveloppe(&Cv);
    DessineObjetsFond(enveloppe, PPP, PlusX, PlusY);
}

// Called by the destructor, from which no exception may escape. The inner try lets the loop go on
// to the next drawing when one fails.
void TPageAvecPb::RetireObjFond()
{
    try {
        const QList<TCustomOMR*>* fond = LiObjFond();
        if (fond == nullptr)
            return;
        const qsizetype n = qMin<qsizetype>(fond->size(), 1001);
        for (qsizetype i = 0; i < n; ++i) {
            try {
                TCustomOMR* d = fond->at(i);
                if (d == nullptr || d->Parent() != this)
                    continue;
                // The selection must not outlive the drawing's stay on the page.
                if (d == Fsel)
                    Fsel = nullptr;
                FEnfants.removeAll(d);
                d->SetParent(nullptr);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

qint32 TPageAvecPb::ppp() const
{
    if (Pb == nullptr)
        return 96;
    // About 96 for a 794-pixel panel on a 21000-wide page. The floor of 1 keeps
    // `PixelCoordToPbCoord` from dividing by zero on a very narrow panel.
    return qMax(1, PixelVersCentieme(Pb->width(), FTailleHorizontalReel));
}

// At 96 pixels per inch, 5000 gives 188.98, so 189. Going back gives 5001: a round trip is not
// exact, and repeated conversions of one position can drift.
qint32 TPageAvecPb::PbCoordToPixelCoord(qint32 Value) const
{
    return PageArrondi(double(Value) * ppp() / 2540.0);
}

qint32 TPageAvecPb::PixelCoordToPbCoord(qint32 Value) const
{
    return PageArrondi(double(Value) * 2540.0 / ppp());
}

// Each edge is converted by itself, so rectangles that share an edge still share it in pixels,
// while equal widths may come out one pixel apart.
TRect TPageAvecPb::PbCoordToPixelCoordRect(const TRect& R) const
{
    return TRect{PbCoordToPixelCoord(R.Left), PbCoordToPixelCoord(R.Top), PbCoordToPixelCoord(R.Right),
                 PbCoordToPixelCoord(R.Bottom)};
}

TRect TPageAvecPb::PixelCoordToPbCoordRect(const TRect& R) const
{
    return TRect{PixelCoordToPbCoord(R.Left), PixelCoordToPbCoord(R.Top), PixelCoordToPbCoord(R.Right),
                 PixelCoordToPbCoord(R.Bottom)};
}

qint32 TPageAvecPb::PageCoordToAffCoord(qint32 Value, qint32 PPP)
{
    return PageArrondi(double(Value) * PPP / 2540.0);
}

// Scales by the panel's width itself, not by the rounded `ppp`: on a 794-pixel panel and a
// 21000-wide page, pixel 397 gives 10500, where `PixelCoordToPbCoord` at 96 would give 10504.
qint32 TPageAvecPb::PixelToSelection(qint32 Value) const
{
    const qint32 largeur = Pb != nullptr ? Pb->width() : 794;
    if (largeur <= 0)
        return Value;
    return PageArrondi(double(Value) / largeur * FTailleHorizontalReel);
}

// Snaps to the nearest multiple of the step: with a step of 50, 1230 becomes 1250. Steps of 0 and
// -1 mean no grid, and 0 must not reach the division.
void TPageAvecPb::CoordThFlottToCoordPDGFlott(QPoint& Pos) const
{
    if (FPasDeGrilleFlottant == -1 || FPasDeGrilleFlottant == 0)
        return;
    const double pas = FPasDeGrilleFlottant;
    Pos.setX(PageArrondi(Pos.x() / pas) * FPasDeGrilleFlottant);
    Pos.setY(PageArrondi(Pos.y() / pas) * FPasDeGrilleFlottant);
}

// Takes the back page's shift off a pixel abscissa, so that it can be compared with positions laid
// out as on a front page.
void TPageAvecPb::MajXVerso(qint32& X) const
{
    if (!recto)
        X -= PbCoordToPixelCoord(DecalageVerso());
}

qint32 TPageAvecPb::DecalageVerso() const
{
    // The printable-margin difference alone (330) left every back box
    // 0.22 mm right of its cell.
    const qint32 premiereColonneRecto = FTailleHorizontalReel - FMargeDroiteIMP - FWidthRectAUR;
    // First cell of the back grid, plus 36 steps (18288 at 508 each), less the left edge of the
    // front's first column. The printable margin counts on both sides: raising it by 10 moves the
    // shift by 20.
    return FMargeDroiteIMP + 50 + (NbMarque() - 1) * IncX() - premiereColonneRecto;
}

qint32 TPageAvecPb::LargeurEffective() const
{
    return FTailleHorizontalReel - FMargeGauche - FMargeDroite;
}

qint32 TPageAvecPb::LongueurEffective() const
{
    return FTailleVerticalReel - FMargeHaut - FMargeBas;
}

// Steps right from the converted margin until the margin is reached or passed. The test on the
// step prevents an endless loop.
qint32 TPageAvecPb::MargeGauchePDG() const
{
    qint32 g = GauchePDGToGaucheAUR(FMargeGauche);
    const qint32 pas = IncX();
    while (pas > 0 && g < FMargeGauche)
        g += pas;
    return g;
}

// Steps down until the value is no greater than FMargeBas; without a positive FincY the converted
// value is returned as it is.
qint32 TPageAvecPb::MargeBasPDG() const
{
    qint32 b = HautPDGToHautAUR(FMargeBas);
    while (FincY > 0 && b > FMargeBas)
        b -= FincY;
    return b;
}

// Gives -1 on a page without drawings.
qint32 TPageAvecPb::LePlusBas() const
{
    qint32 bas = -1;
    for (const TCustomOMR* d : FEnfants)
        bas = qMax(bas, d->Bas());
    return bas;
}

TCustomOMR* TPageAvecPb::DessinLePlusBas() const
{
    TCustomOMR* res = nullptr;
    // The strict comparison keeps the first drawing of the list on ties; an empty page gives null.
    for (TCustomOMR* d : FEnfants)
        if (res == nullptr || d->Bas() > res->Bas())
            res = d;
    return res;
}

// Both limits are brought inwards onto grid rows. With a step of 400, margins of 1500 and 28000
// that convert to 1400 and 28200 end at 1800 and 27800, so 26000 is usable. An empty page has no
// drawing to convert with and gives the plain 26500.
qint32 TPageAvecPb::HauteurUtile() const
{
    if (FEnfants.isEmpty())
        return FTailleVerticalReel - FMargeBas - FMargeHaut;
    const TCustomOMR* premier = FEnfants.first();
    qint32 haut = premier->HautPDGToHautAUR(FMargeHaut);
    while (FincY > 0 && haut < FMargeHaut)
        haut += FincY;
    const qint32 limite = FTailleVerticalReel - FMargeBas;
    qint32 bas = premier->HautPDGToHautAUR(limite);
    while (FincY > 0 && bas > limite)
        bas -= FincY;
    return bas - haut;
}

void TPageAvecPb::DonneSCA(QStringList& tslSCA, qint32 PlusX, qint32 PlusY, bool Paysage)
{
    // From hundredths to tenths of a millimetre: the default distances 800 and 900 become 80 and
    // 90.
    const qint32 gaucheRepere = PageArrondi(FEcartRepereBordLarge / 10.0);
    const qint32 hautRepere = PageArrondi(FEcartRepereBordLong / 10.0);
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->DonneSCA(tslSCA, gaucheRepere, hautRepere, PlusX, PlusY, Paysage);
}

QString TPageAvecPb::DonneValeurFusion(const QString& Code) const
{
    const QString code = Code.toUpper();
    if (!code.startsWith(QLatin1Char('@')))
        return code;
    const QString nom = code.mid(1);
    for (const QString& ligne : FValeursFusion) {
        // Only the first equals sign separates name and value, so with "NOM=A=B" the code "@nom"
        // gives "A=B". The first matching line wins.
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal >= 0 && ligne.left(egal).compare(nom, Qt::CaseInsensitive) == 0)
            return ligne.mid(egal + 1);
    }
    return Code;
}

TCustomOMR* TPageAvecPb::DessinDeObjSaisie(TObject* Element)
{
    auto* objet = dynamic_cast<TObjetDV*>(Element);
    if (objet == nullptr)
        return nullptr;
    auto* jeu = dynamic_cast<TPropAppliOMR*>(objet->PropAppliOMR());
    return jeu != nullptr ? jeu->ObjetDessin() : nullptr;
}

QString TPageAvecPb::FichierImageDefaut() const
{
    if (!FFichierImageDefaut.isEmpty() && QFileInfo::exists(FFichierImageDefaut))
        return FFichierImageDefaut;
    const QString dossier =
        FDossierProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : FDossierProgramme;
    const QString local = QDir(dossier).filePath(QStringLiteral("rectaur.bmp"));
    if (QFileInfo::exists(local))
        return local;
    const QString modeles =
        QDir::cleanPath(QDir(dossier).filePath(QStringLiteral("../Models/Images/rectaur.bmp")));
    if (QFileInfo::exists(modeles))
        return modeles;
    return QString();
}

void TPageAvecPb::SetColorRectAUR(TColor Value)
{
    // Setting the present colour again does not reach the drawings, even one added since with
    // another colour.
    if (Value == FColorRectAUR)
        return;
    FColorRectAUR = Value;
    for (TCustomOMR* d : std::as_const(FEnfants))
        d->SetColorRectAUR(Value);
}

// Works on a list fixed at the start, without the background drawings, which `DessineObjetsFond`
// handles.
void TPageAvecPb::DessineDessins(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY, const TRect& Clip)
{
    QList<TCustomOMR*> aPeindre;
    for (TCustomOMR* d : std::as_const(FEnfants))
        if (!d->FDeFond)
            aPeindre.append(d);
    QList<bool> fait(aPeindre.size(), false);
    try {
        for (qint32 couche = 4; couche >= 0; --couche) {
            // Going from the end puts the head of the list on top within a layer, as it is painted
            // last.
            for (qsizetype i = aPeindre.size() - 1; i >= 0; --i) {
                if (fait.at(i))
                    continue;
                TCustomOMR* d = aPeindre.at(i);
                // Settled for the whole list during the first layer, since a drawing outside the
                // clip is marked done whatever its depth. Rectangles that merely touch the clip's
                // edge count as outside.
                if (rotation == 0) {
                    const TRect r = d->Place(PPP);
                    const bool coupe = r.Left < Clip.Right && Clip.Left < r.Right && r.Top < Clip.Bottom &&
                                       Clip.Top < r.Bottom;
                    if (!coupe) {
                        fait[i] = true;
                        continue;
                    }
                }
                // Left unmarked until its own layer comes round; a depth outside 0 to 4 is never
                // painted.
                if (d->ArrierePlan() != couche)
                    continue;
                auto* g = dynamic_cast<TOMR_GCustom*>(d);
                const bool cadre = g != nullptr && g->ShowCadre();
                // The frame switch belongs to the drawing and is only borrowed for this paint,
                // hence the value kept above.
                if (g != nullptr)
                    g->SetShowCadre(FAffCadreDessin && d->IsTypeDeBase());
                d->Paint(PPP, Cv, PlusX, PlusY);
                if (g != nullptr)
                    g->SetShowCadre(cadre);
                fait[i] = true;
            }
        }
    } catch (...) {
        // A drawing that fails to paint leaves the rest of this paint out,
        // not the page.
    }
}
