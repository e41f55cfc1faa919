/*
 * Builds the combs, boxes and legends that grids are made of, converts their positions to reader
 * points or device lines, and resizes grids and the questions around them. Child order is a
 * contract: a comb grid keeps its comb as child 0, a question its title as child 0 and its grid as
 * child 1. When children have to follow, a resize checks the limits, changes the children,
 * recomputes the rectangle and sets the requested size last, since the recomputation may settle on
 * another. Page positions are in hundredths of a millimetre.
 */
#include "paper/drawings/grillesdessin.h"

#include "base/numberfunctions.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/exception.h"

TCustomOMR* CreePeigneGrille(TCustomPage* Page, qint32 NbCara)
{
    // The smart pointer gives up ownership here, so the caller has to take charge of the raw
    // pointer.
    return CreeOMRParNom(QStringLiteral("TOMR_GPeigne"), Page, {QString::number(NbCara)}).release();
}

void MetLegendePeigne(TCustomOMR* Peigne, const QString& Legende)
{
    // The cast goes through the interface, so a null pointer or a drawing that does not implement
    // it is left alone without an error.
    if (auto* p = dynamic_cast<IPeigneGrille*>(Peigne))
        p->SetLegende(Legende);
}

QString LegendePeigne(const TCustomOMR* Peigne)
{
    const auto* p = dynamic_cast<const IPeigneGrille*>(Peigne);
    return p != nullptr ? p->Legende() : QString();
}

QString ReelCourt(double v)
{
    return ReelVersTexteVariant(v);
}

double LitReelInit(const QString& Texte)
{
    double v = 0;
    if (!LitReelGeneral(Texte, v))
        throw EConvertError(
            QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(Texte));
    return v;
}

qint32 LitEntierInit(const QString& Texte)
{
    // The conversion also fails on an empty text or a value outside 32 bits, which raise the same
    // error as letters do.
    bool ok = false;
    const qint32 v = Texte.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière valide").arg(Texte));
    return v;
}

TOMR_GTexte* CreeTexteGrille(TCustomPage* Page, const QString& Texte, const QString& Pol1,
                             const QString& Pol2, const QString& Pol3, const QString& Pol4)
{
    // The strings are read by position: the text, a "0", the four font strings, then a last "0".
    // Changing their order changes what each one sets.
    return CreeOMR<TOMR_GTexte>(Page,
                                {Texte, QStringLiteral("0"), Pol1, Pol2, Pol3, Pol4, QStringLiteral("0")})
        .release();
}

TOMR_GTexte* CreeLegendeCase(TCustomPage* Page, const TOMR_GRectAUR* Boite, const QString& Texte,
                             const QString& Pol1, const QString& Taille, const QString& Pol3,
                             const QString& Pol4, bool DansLaCase)
{
    TOMR_GTexte* t = CreeTexteGrille(Page, Texte, Pol1, Taille, Pol3, Pol4);
    // Without a page the outline falls back to 100, which then serves both as the horizontal shift
    // and as the overlap with the box below.
    const qint32 detourage = Page != nullptr ? Page->FDetourageAUR : 100;
    t->SetWidth(IncXPage(Page));
    t->FWantToBeInCalculRect = false;
    t->SetAlignH(TOMRAlignH::taCenter);
    t->DecalageX = detourage;
    t->SetGauche(Boite->Gauche());
    if (DansLaCase) {
        t->SetHaut(Boite->Haut());
        t->SetAlignV(TAlignV::taMiddle);
        t->Police.SetColor(kRougeLecteur);
    } else {
        // Puts the legend's bottom edge one outline below the top of the box. With a box top of
        // 1000, an outline of 100 and a text height of 400, the top is 700 and the bottom 1100.
        t->SetHaut(Boite->Haut() + detourage - t->Height());
        t->SetAlignV(TAlignV::taBottom);
    }
    return t;
}

TOMR_GRectAUR* CreeCaseGrille(TCustomPage* Page, qint32 x, qint32 y)
{
    TOMR_GRectAUR* b = CreeOMR<TOMR_GRectAUR>(Page, {}).release();
    b->SetGauche(x);
    b->SetHaut(y);
    return b;
}

QString PointSCACase(const TOMR_GCustom& Grille, const TCustomOMR& Boite, qint32 GaucheRepere,
                     qint32 HautRepere, qint32 PlusX, qint32 PlusY, bool Paysage)
{
    // Dividing by 10 turns hundredths of a millimetre into tenths; the offset and landmark are
    // already in tenths. A left of 1230 with PlusX 5 and a landmark at 100 gives 123 + 5 - 100 =
    // 28.
    qint32 x = ArrondiPair(Boite.Gauche() / 10.0) + PlusX - GaucheRepere;
    qint32 y = ArrondiPair(Boite.Haut() / 10.0) + PlusY - HautRepere;
    // The pivot takes the two offsets in swapped order, Y before X, unlike the landmark
    // coordinates that follow them.
    if (Paysage)
        Grille.PivotePaysageSCA(x, y, PlusY, PlusX, GaucheRepere, HautRepere);
    return QString::number(x) + QLatin1Char(',') + QString::number(y);
}

QList<QPoint> PositionsAUR(const QList<TOMR_GRectAUR*>& Boites)
{
    QList<QPoint> l;
    // The points keep the order of the boxes, so index i in the result belongs to box i. The list
    // must hold no null pointer.
    for (const TOMR_GRectAUR* b : Boites)
        l.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
    return l;
}

void LigneGrille(TMarlCanvas& Cv, const TCustomPage* Page, bool Retourne, qint32 x1, qint32 y1, qint32 x2,
                 qint32 y2, qint32 PPP, qint32 PlusX, qint32 PlusY)
{
    // Subtracting both coordinates from the page size is a half turn: on a page 21000 wide, x =
    // 2000 becomes 19000. It is done before the pixel conversion, so PlusX and PlusY are not
    // mirrored. Without a page there is no size to mirror in and the points stay as given.
    if (Retourne && Page != nullptr) {
        x1 = Page->TailleHorizontalReel() - x1;
        x2 = Page->TailleHorizontalReel() - x2;
        y1 = Page->TailleVerticalReel() - y1;
        y2 = Page->TailleVerticalReel() - y2;
    }
    Cv.MoveTo(CentiemeVersPixel(x1, PPP) + PlusX, CentiemeVersPixel(y1, PPP) + PlusY);
    Cv.LineTo(CentiemeVersPixel(x2, PPP) + PlusX, CentiemeVersPixel(y2, PPP) + PlusY);
}

void CadreDansLesMarges(const TCustomPage* Page, qint32& Gauche, qint32& Droite)
{
    if (Page == nullptr)
        return;
    // Each side moves inwards or not at all: with a left margin of 1000, a frame starting at 950
    // is pulled to 1000, while one starting at 1200 stays.
    Gauche = qMax(Gauche, MargeGauchePage(Page));
    Droite = qMin(Droite, Page->TailleHorizontalReel() - MargeDroitePage(Page));
}

void StyloTraitsGrille(TMarlCanvas& Cv, const TCustomPage* Page)
{
    TPen* p = Cv.GetPen();
    if (p == nullptr)
        return;
    // The canvas pen is shared, so all three properties are set again; otherwise a clear style
    // left by an earlier drawing would hide these lines.
    p->Color = clBlack;
    p->Width = 1;
    p->Style = TPenStyle::psSolid;
    const TModeImpression mode = ModeImpressionPage(Page);
    const bool rouge = p->Color == kRougeLecteur;
    if ((mode == TModeImpression::tmiSansRouge && rouge) ||
        (mode == TModeImpression::tmiRougeSeulement && !rouge))
        p->Style = TPenStyle::psClear;
}

bool ChangeLargeurConteneurPeigne(TOMR_GAFils& Grille, qint32 Value)
{
    TCustomPage* page = Grille.Parent();
    TCustomOMR* peigne = Grille.FilsCount() > 0 ? Grille.GetFils(0) : nullptr;
    if (Value <= 0 || Value == Grille.Width() || peigne == nullptr)
        return false;
    const qint32 droiteMax = page != nullptr ? page->TailleHorizontalReel() - MargeDroitePage(page) : 21000;
    // Reaching the limit exactly is refused too. On a page 21000 wide with a right margin of 1000,
    // a grid at 5000 may not become 15000 wide, as its edge would land on 20000.
    if (Value > Grille.Width() && Grille.Gauche() + Value >= droiteMax)
        return false;
    if (Value < Grille.Width() && Value < IncXPage(page))
        return false;
    const qint32 h = Grille.Height(), hp = peigne->Height();
    // The comb takes the grid's difference, not its size, so the gap between them is kept: a grid
    // going from 5000 to 6000 takes a 4800 comb to 5800. Grille.Width() must still be the old
    // width here, so this comes before CalculRect.
    peigne->SetWidth(peigne->Width() + Value - Grille.Width());
    Grille.CalculRect();
    Grille.SetWidth(Value);
    // If the recomputed rectangle came out lower, the comb and the grid both get their former
    // heights back, so that a width change does not flatten the grid.
    if (Grille.Height() < h) {
        peigne->SetHeight(hp);
        Grille.SetHeight(h);
    }
    return true;
}

bool ChangeHauteurConteneurPeigne(TOMR_GAFils& Grille, qint32 Value)
{
    TCustomPage* page = Grille.Parent();
    TCustomOMR* peigne = Grille.FilsCount() > 0 ? Grille.GetFils(0) : nullptr;
    if (Value <= 0 || Value == Grille.Height() || peigne == nullptr)
        return false;
    // Mirrors the width limit on the bottom edge, but here the fallback without a page already has
    // a margin taken off.
    const qint32 basMax = page != nullptr ? page->TailleVerticalReel() - MargeBasPage(page) : 29700 - 1700;
    if (Value > Grille.Height() && Grille.Haut() + Value >= basMax)
        return false;
    if (Value < Grille.Height() && Value < IncYPage(page))
        return false;
    const qint32 w = Grille.Width();
    peigne->SetHeight(peigne->Height() + Value - Grille.Height());
    Grille.CalculRect();
    Grille.SetHeight(Value);
    // The width is put back unconditionally, as CalculRect may have altered it and only the height
    // was asked to change.
    Grille.SetWidth(w);
    return true;
}

bool AgranditPereParLaPage(TCustomOMR& Dessin, void* Data, bool Droite, qint32 NouveauBord, bool& Agrandi)
{
    Agrandi = false;
    auto* page = dynamic_cast<TPageAvecPbOMR*>(Dessin.Parent());
    TCustomOMR* pere = Dessin.Pere;
    // Data is compared as a bare address, so the page must have passed its own TPageAvecPbOMR
    // pointer. Another caller, such as a question resizing its children, gets false and the
    // drawing handles its size itself.
    if (page == nullptr || Data != static_cast<void*>(page) || pere == nullptr)
        return false;
    if (NouveauBord <= (Droite ? pere->Droite() : pere->Bas()))
        return false;
    const qint32 avant = Droite ? pere->Width() : pere->Height();
    // Taken before the call because pere may be dangling afterwards; this handle can still be
    // tested when the container is gone.
    const std::weak_ptr<const char> viePere = pere->Vie();
    const bool fait = page->RedimClavier(pere, Droite ? TDirection::dDroite : TDirection::dBas);
    // The layout the page has the owner redo may rebuild the container:
    // then only the page's answer is left.
    if (viePere.expired())
        Agrandi = fait;
    else
        Agrandi = (Droite ? pere->Width() : pere->Height()) > avant;
    return true;
}

bool RedimGrillePeigne(TOMR_GAFils& Grille, bool Peigne, qint32 NewWidth, qint32 NewHeight,
                       bool LargeurDAbord, void* Data)
{
    auto largeur = [&]() {
        // -1 means that this dimension is not requested.
        if (NewWidth == -1)
            return false;
        if (Grille.Bloque()) {
            Grille.SetWidth(NewWidth);
            return true;
        }
        if (!Peigne)
            return false;
        bool agrandi = false;
        // Once the page has taken the request, its answer is final: the grid does not also resize
        // itself, even when the question could not grow.
        if (AgranditPereParLaPage(Grille, Data, true, Grille.Gauche() + NewWidth, agrandi))
            return agrandi;
        return ChangeLargeurConteneurPeigne(Grille, NewWidth);
    };
    auto hauteur = [&]() {
        if (NewHeight == -1)
            return false;
        if (Grille.Bloque()) {
            Grille.SetHeight(NewHeight);
            return true;
        }
        if (!Peigne)
            return false;
        bool agrandi = false;
        if (AgranditPereParLaPage(Grille, Data, false, Grille.Haut() + NewHeight, agrandi))
            return agrandi;
        return ChangeHauteurConteneurPeigne(Grille, NewHeight);
    };
    // The second dimension is tried only if the first returned false. With both sizes given and
    // LargeurDAbord set, a successful width change leaves the height as it was.
    return LargeurDAbord ? largeur() || hauteur() : hauteur() || largeur();
}

namespace {

// Every child but the title moved by Rangs rows (down when positive).
void DeplaceSousLeTitre(TOMR_GAFils& Question, qint32 Rangs)
{
    const qint32 incY = IncYPage(Question.Parent());
    for (qint32 i = 1; i < Question.FilsCount(); ++i) {
        TCustomOMR* f = Question.GetFils(i);
        f->SetHaut(f->Haut() + Rangs * incY);
    }
}

bool DeplacePage(TOMR_GAFils& Question, TCustomOMR* Dessin, TDirection Direction)
{
    auto* page = dynamic_cast<TPageAvecPbOMR*>(Question.Parent());
    // Yields false when the question has no page or its page is not a TPageAvecPbOMR.
    return page != nullptr && page->Deplacement2(Dessin, Direction);
}

} // namespace

bool RedimLargeurQuestionGrille(TOMR_GAFils& Question, qint32 W, bool Peigne)
{
    if (W == -1)
        return false;
    if (Question.Bloque()) {
        Question.SetWidth(W);
        return true;
    }
    if (W <= 0 || W == Question.Width() || Question.FilsCount() < 2)
        return false;
    TCustomPage* page = Question.Parent();
    TCustomOMR* titre = Question.GetFils(0);
    TCustomOMR* grille = Question.GetFils(1);
    const qint32 incY = IncYPage(page);
    const qint32 hAvant = Question.Height();
    if (W > Question.Width()) {
        if (page != nullptr) {
            // Growth is trimmed to what the page allows rather than refused: from 8000, a request
            // for 12000 with room for 9500 becomes 9500, a gain of 1500. If nothing is left after
            // trimming, the test below stops before any child is touched.
            W = qMin(W, page->GetLgMaxDuDessin(&Question));
            W = qMin(W, page->TailleHorizontalReel() - MargeDroitePage(page) - Question.Gauche());
        }
        if (W <= Question.Width())
            return false;
        const qint32 delta = W - Question.Width();
        const qint32 h = titre->Height();
        titre->Resize(titre->Width() + delta, -1, &Question);
        // A wider title may need fewer lines, so what stands under it moves up by whole rows, at
        // least one: a drop of 500 with rows of 400 gives one row.
        if (titre->Height() < h)
            DeplaceSousLeTitre(Question, -qMax(1, (h - titre->Height()) / incY));
        // Passing the question instead of the page keeps AgranditPereParLaPage from asking the
        // page to grow this same question again.
        grille->Resize(grille->Width() + delta, -1, &Question);
    } else {
        if (W < 2 * IncXPage(page))
            return false;
        const TCustomOMR* plusADroite = Question.FilsAvecDroiteMax(titre);
        if (plusADroite == nullptr)
            return false;
        const qint32 limite = Question.Gauche() + W;
        // Without a comb, the new right edge may not cut into the child found above; a comb goes
        // on, since it can be narrowed or moved below.
        if (!Peigne && limite < plusADroite->Droite())
            return false;
        const qint32 delta = Question.Width() - W;
        // A title that already ends within the new edge keeps its width. One that is narrowed may
        // wrap onto more lines, and the other children then move down to make room.
        if (titre->Droite() > limite) {
            const qint32 h = titre->Height();
            titre->Resize(titre->Width() - delta, -1, &Question);
            if (titre->Height() > h)
                DeplaceSousLeTitre(Question, qMax(1, (titre->Height() - h) / incY));
        }
        if (grille->Droite() > limite) {
            // A comb still wider than one column is narrowed; at one column it has no width left
            // to give, so the page shifts it left instead.
            if (!Peigne || grille->Width() > IncXPage(page))
                grille->Resize(grille->Width() - delta, -1, &Question);
            else if (!DeplacePage(Question, grille, TDirection::dGauche))
                return false;
        }
    }
    Question.CalculRect();
    Question.SetWidth(W);
    // The height is only ever raised back to its earlier value; a question made taller by a
    // rewrapped title keeps the new height.
    if (Question.Height() < hAvant)
        Question.SetHeight(hAvant);
    return true;
}

bool RedimHauteurQuestionGrille(TOMR_GAFils& Question, qint32 H, bool Peigne)
{
    if (H == -1)
        return false;
    if (Question.Bloque()) {
        Question.SetHeight(H);
        return true;
    }
    if (H <= 0 || H == Question.Height() || Question.FilsCount() < 2)
        return false;
    TCustomPage* page = Question.Parent();
    TCustomOMR* grille = Question.GetFils(1);
    // Saves the width before CalculRect can change it, then imposes the height and restores that
    // width. It runs after the grid's resize, whose new height is worked out from the question's
    // old one.
    auto applique = [&Question](qint32 Hauteur) {
        const qint32 w = Question.Width();
        Question.CalculRect();
        Question.SetHeight(Hauteur);
        Question.SetWidth(w);
    };
    if (H > Question.Height()) {
        if (page != nullptr) {
            H = qMin(H, page->GetHtMaxDuDessin(&Question));
            H = qMin(H, page->TailleVerticalReel() - MargeBasPage(page) - Question.Haut());
        }
        if (H <= Question.Height())
            return false;
        grille->Resize(-1, grille->Height() + H - Question.Height(), &Question);
        applique(H);
        return true;
    }
    if (H <= IncYPage(page))
        return false;
    const TCustomOMR* bas = Question.FilsLePLusBas();
    if (bas == nullptr)
        return false;
    // While the new bottom edge still clears the lowest child, the grid gives up the same height
    // as the question: going from 5000 to 4500 takes 500 off the grid.
    if (Question.Haut() + H >= bas->Bas()) {
        grille->Resize(-1, grille->Height() - (Question.Height() - H), &Question);
        applique(H);
        return true;
    }
    if (!Peigne || bas != grille)
        return false;
    // The edge would cut into the comb, so it loses one row whatever H asks; only if that resize
    // fails is it moved up. The question takes height H only when one of the two worked.
    const bool fait = grille->Resize(-1, grille->Height() - IncYPage(page), &Question) ||
                      DeplacePage(Question, grille, TDirection::dHaut);
    if (fait)
        applique(H);
    return fait;
}
