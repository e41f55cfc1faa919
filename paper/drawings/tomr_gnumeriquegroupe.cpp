/*
 * Builds the answer area of a numeric question as rows of boxes, columns of boxes, ranges or a
 * comb, and describes it to the reader. Init reads the settings and calls ConstruitFils, which
 * adds the children in an order fixed for each style. Marking the default, finding a label,
 * drawing the frame and listing the answer zones then find children by index, so that order and
 * the counts from NbChiffres, NbChiffresMax and NbCasesRang must agree everywhere. Before the
 * reader lines are written, RefusBornes compares the printed boxes with the question as it now
 * stands.
 */
#include "paper/drawings/tomr_gnumeriquegroupe.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gcodebarre.h"
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tleadtools.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "platform/exception.h"
#include "survey/questions/tdvquanti.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString EntierArrondi(double v)
{
    return QString::number(qint64(std::nearbyint(v)));
}

// The step of the ranges: a step of 0 or less would never reach the maximum.
double PasUtile(double Pas)
{
    return Pas > 0 ? Pas : 1.0;
}

// Sorts comma separated lines from the highest key to the lowest, on the first field when ParX is
// true, else on the second: "120,300" has key 120 or 300. A missing or non-numeric field counts as
// 0, and equal keys keep their order.
void TrieSCA(QStringList& Lignes, bool ParX)
{
    auto cle = [ParX](const QString& l) {
        const QStringList p = l.split(QLatin1Char(','));
        return (ParX ? p.value(0) : p.value(1)).toInt();
    };
    std::stable_sort(Lignes.begin(), Lignes.end(),
                     [&cle](const QString& a, const QString& b) { return cle(a) > cle(b); });
}

} // namespace

// Strings: style, minimum, maximum, default, range width, header, frame lines, font (four
// strings), width, legends inside the boxes. A missing string leaves its field unchanged.
void TOMR_GNumeriqueGroupe::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GAFils::Init(Page, Chaines);
    const qsizetype n = Chaines.size();
    if (n > 1)
        Style = TOMR_StyleQuanti(qBound(0, Chaines.at(0).toInt(), qint32(TOMR_StyleQuanti::sInconnu)));
    // The minimum is taken only together with the maximum, so a list cut between them changes
    // neither.
    if (n > 2)
        MinValue = LitReelInit(Chaines.at(1));
    if (n > 2)
        MaxValue = LitReelInit(Chaines.at(2));
    if (n > 3)
        ValeurDefaut = Chaines.at(3);
    if (n > 4)
        PasTranche = LitReelInit(Chaines.at(4));
    EnTete = DrapeauOuDefaut(Chaines, 5, EnTete);
    DessinerTraits = DrapeauOuDefaut(Chaines, 6, DessinerTraits);
    FPol1 = ChaineOuDefaut(Chaines, 7, FPol1);
    FPol2 = ChaineOuDefaut(Chaines, 8, FPol2);
    FPol3 = ChaineOuDefaut(Chaines, 9, FPol3);
    FPol4 = ChaineOuDefaut(Chaines, 10, FPol4);
    if (n > 11)
        FLargeur = Chaines.at(11).toInt();
    LegendInRectAUR = DrapeauOuDefaut(Chaines, 12, LegendInRectAUR);
    // Comes after the last setting is read, since the number and place of the children depend on
    // nearly all of them.
    ConstruitFils();
    if (n > 1)
        CalculRect();
}

// A minus sign counts as a place: a minimum of -50 with a maximum of 9 gives 3 places.
qint32 TOMR_GNumeriqueGroupe::NbChiffres() const
{
    return qint32(qMax(EntierArrondi(MinValue).size(), EntierArrondi(MaxValue).size()));
}

// The vertical style draws one column for each character of the maximum and leaves the minimum out
// of the count.
qint32 TOMR_GNumeriqueGroupe::NbChiffresMax() const
{
    return qint32(EntierArrondi(MaxValue).size());
}

// Gives the number of boxes for the place of rank q, the units being rank 0. For a maximum of 250,
// rank 2 has 3 boxes (0 to 2) and ranks 1 and 0 have 10 each, 23 in all.
qint32 TOMR_GNumeriqueGroupe::NbCasesRang(qint32 q) const
{
    const QString max = EntierArrondi(MaxValue);
    const qsizetype chiffresMax = max.size() - (max.startsWith(QLatin1Char('-')) ? 1 : 0);
    // Only the maximum's own leading place is bounded by its digit; a place
    // a negative minimum adds beyond it offers all ten, as the reader lines
    // count them.
    if (q + 1 != max.size() || chiffresMax <= 0)
        return 10;
    // Skips a minus sign to reach the first real digit. A maximum of 0 gives a single box.
    return max.at(max.size() - chiffresMax).digitValue() + 1;
}

// Counts the ranges, the last one standing for the maximum itself. From 0 to 100 by 10 there are
// 11; from 0 to 25 by 10 there are 4, labelled 0, 10, 20 and 25.
qint32 TOMR_GNumeriqueGroupe::NbTranches() const
{
    const double pas = PasUtile(PasTranche);
    const double a = std::nearbyint((MaxValue - MinValue) / pas);
    // Tested before the conversion to an integer, which could not hold such values. A maximum
    // below the minimum gives one range; a huge or undefined count gives 1000001, which
    // ConstruitTranches then refuses as too many for the page.
    if (!std::isfinite(a) || a < 0 || a > 1e6)
        return a < 0 ? 1 : 1000001;
    // Imported layouts count differently when the step does not divide the interval: 0 to 25 by 10
    // gives 3 ranges here, not 4.
    if (Importe())
        return MinValue + (a - 1) * pas < MaxValue ? qint32(a) + 1 : qint32(a);
    // The rounded quotient may stop short of the maximum; one more range then covers the rest. For
    // 0 to 25 by 10, the quotient 2.5 rounds to 2 and 20 is below 25, so 3 becomes 4.
    qint32 k = qint32(a) + 1;
    if (MinValue + a * pas < MaxValue)
        ++k;
    return k;
}

bool TOMR_GNumeriqueGroupe::Importe() const
{
    return FParent != nullptr && FParent->LoadingFromOMR1();
}

QString TOMR_GNumeriqueGroupe::ValeurDefautCadree() const
{
    if (ValeurDefaut.isEmpty())
        return ValeurDefaut;
    // Pads with zeros to the length of the maximum: a default of 7 with a maximum of 250 becomes
    // "007". A longer default is not cut.
    return ValeurDefaut.rightJustified(ReelCourt(MaxValue).size(), QLatin1Char('0'));
}

// Keeps the order of the children, which is also the order in which the box positions are handed
// to the reader lines.
QList<TOMR_GRectAUR*> TOMR_GNumeriqueGroupe::Cases() const
{
    QList<TOMR_GRectAUR*> l;
    for (TCustomOMR* f : FFils)
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f))
            l.append(b);
    return l;
}

TCustomOMR* TOMR_GNumeriqueGroupe::Peigne() const
{
    // Null as well when the comb could not be created and the grid has no child.
    return Style == TOMR_StyleQuanti::sPeigne && !FFils.isEmpty() ? FFils.first() : nullptr;
}

QString TOMR_GNumeriqueGroupe::NomQuestion() const
{
    const auto* q = dynamic_cast<const TOMR_GNumerique2*>(Pere);
    // Without a survey question behind the drawing, the printed title identifies the question in
    // messages.
    if (q != nullptr && q->ObjSaisie() == nullptr)
        return NomQuestionMessage(0, q->TexteTitre);
    return NomQuestionMessage(q != nullptr ? static_cast<const TCustomOMR*>(q) : this);
}

// ---- building --------------------------------------------------------------------------

void TOMR_GNumeriqueGroupe::ConstruitFils()
{
    switch (Style) {
    case TOMR_StyleQuanti::sHorizontale:
        ConstruitHorizontal();
        break;
    case TOMR_StyleQuanti::sTranche:
        ConstruitTranches();
        break;
    case TOMR_StyleQuanti::sPeigne:
        ConstruitPeigne();
        break;
    // Styles other than the three above are drawn like the vertical one, even those for which
    // DonneAUR1 writes nothing.
    default:
        ConstruitVertical();
        break;
    }
}

// Gives the distance between two rows of boxes, always a whole number of page rows so that the
// boxes stay on the page's rows. It is one row unless picture boxes carry their digits outside.
qint32 TOMR_GNumeriqueGroupe::PasRangeesHorizontal(const QString& Taille) const
{
    TCustomPage* page = FParent;
    const qint32 incY = qMax(1, IncYPage(page));
    if (page == nullptr || LegendInRectAUR || Importe())
        return incY;
    // The digits stand just above their box: a picture box, taller than a
    // row, would reach down over the digits of the next row, which then
    // leaves rows free between.
    std::unique_ptr<TOMR_GRectAUR> b(CreeCaseGrille(page, 0, 0));
    if (b->FormeCoche() != TFormeCoches::fcImage)
        return incY;
    // This box and its legend serve for measuring only: they are never added as children and are
    // freed on return.
    std::unique_ptr<TOMR_GTexte> t(
        CreeLegendeCase(page, b.get(), QStringLiteral("0"), FPol1, Taille, FPol3, FPol4, false));
    // Bottom of the box and top of the legend, both measured from the top of the row. Their
    // difference plus a gap of 50 is the height one row of answers takes up.
    const qint32 basCase = qMax(0, (incY - page->HeightRectAUR()) / 2) + b->Height();
    const qint32 hautLegende = page->FDetourageAUR - t->Height();
    const qint32 besoin = basCase - hautLegende + 50;
    // Rounds up to whole rows: a need of 950 with rows of 400 gives 1200.
    return qMax(incY, (besoin + incY - 1) / incY * incY);
}

// Children are added as the place labels, highest rank first, then the boxes row by row, then the
// digit legends. MarqueChiffres and ListeRepChiffres start at index NbChiffres() and count on the
// boxes following each other without a gap.
void TOMR_GNumeriqueGroupe::ConstruitHorizontal()
{
    TCustomPage* page = FParent;
    const qint32 n = NbChiffres();
    const qint32 incX = IncXPage(page);
    QList<TOMR_GTexte*> libelles;
    qint32 w = 0;
    // The labels come first because the widest one decides where the boxes start; they are placed
    // once the rows exist.
    for (qint32 p = 0; p < n; ++p) {
        TOMR_GTexte* t = CreeTexteGrille(page, NomRangChiffre(n - p - 1), FPol1, FPol2, FPol3, FPol4);
        AddFils(t);
        libelles.append(t);
        w = qMax(w, t->Width());
    }
    qint32 haut = PremiereLignePage(page);
    const qint32 gauche0 = PremiereColonnePage(page);
    // Old layouts left three columns for the labels whatever their width.
    const qint32 debut = gauche0 + (Importe() ? 3 * incX : w);
    const qint32 x0 = page != nullptr ? page->GauchePDGToGaucheAUR(debut) : debut;
    // The digits at the boxes are two points smaller than the place labels.
    const QString taille = QString::number(FPol2.toInt() - 2);
    const qint32 pasRangees = PasRangeesHorizontal(taille);
    QList<QList<TOMR_GRectAUR*>> rangees;
    for (qint32 q = n - 1; q >= 0; --q) {
        QList<TOMR_GRectAUR*> rangee;
        for (qint32 k = 0; k < NbCasesRang(q); ++k) {
            TOMR_GRectAUR* b = CreeCaseGrille(page, x0 + k * incX, haut);
            AddFils(b);
            rangee.append(b);
        }
        rangees.append(rangee);
        haut += pasRangees;
    }
    for (qint32 p = 0; p < n; ++p) {
        libelles.at(p)->SetGauche(gauche0);
        if (!rangees.at(p).isEmpty())
            libelles.at(p)->SetHaut(rangees.at(p).first()->Haut());
    }
    // A separate pass after the last row: legends added along with the boxes would break up the
    // run of box indexes.
    for (const QList<TOMR_GRectAUR*>& rangee : std::as_const(rangees))
        for (qsizetype k = 0; k < rangee.size(); ++k)
            AddFils(CreeLegendeCase(page, rangee.at(k), QString::number(k), FPol1, taille, FPol3, FPol4,
                                    LegendInRectAUR && !Importe()));
    MarqueDefautHorizontal();
}

// Children are the ten digit labels at indexes 0 to 9, then the boxes column by column from index
// 10, then the default's digits. CalculRect, DessineTraits and the marking of the default rely on
// this.
void TOMR_GNumeriqueGroupe::ConstruitVertical()
{
    TCustomPage* page = FParent;
    const qint32 m = NbChiffresMax();
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    qint32 w = 0;
    for (qint32 j = 0; j < 10; ++j) {
        TOMR_GTexte* t = CreeTexteGrille(page, QString::number(j), FPol1, FPol2, FPol3, FPol4);
        t->SetAlignH(TOMRAlignH::taCenter);
        AddFils(t);
        w = qMax(w, t->Width());
    }
    // The label column takes whole columns, with one more when rounding falls short: a width of
    // 500 with columns of 400 rounds to 400, then becomes 800.
    qint32 colonnes = ArrondiPair(double(w) / incX) * incX;
    if (colonnes < w)
        colonnes += incX;
    const qint32 gauche0 = PremiereColonnePage(page);
    const qint32 haut0 = PremiereLignePage(page);
    qint32 x = gauche0 + colonnes;
    for (qint32 q = m - 1; q >= 0; --q) {
        // The first row is kept free of boxes for the default's digits.
        const qint32 y = haut0 + incY;
        for (qint32 k = 0; k < NbCasesRang(q); ++k)
            AddFils(CreeCaseGrille(page, x, y + k * incY));
        x += incX;
    }
    for (qint32 j = 0; j < 10; ++j) {
        FFils.at(j)->SetGauche(gauche0);
        FFils.at(j)->SetHaut(haut0 + incY + j * incY);
    }
    MarqueDefautVertical();
    // A default starting with '@' or holding anything but digits is not printed above the columns.
    if (!ValeurDefaut.isEmpty() && !ValeurDefaut.startsWith(QLatin1Char('@')) && EstChiffres(ValeurDefaut)) {
        qint32 xd = gauche0 + incX;
        for (const QChar c : std::as_const(ValeurDefaut)) {
            TOMR_GTexte* t = CreeTexteGrille(page, QString(c), FPol1, FPol2, FPol3, FPol4);
            t->SetAlignH(TOMRAlignH::taCenter);
            t->SetAlignV(TAlignV::taTop);
            t->SetDecalage(4);
            t->DecalageX = 50;
            // Keeps the digits out of the rectangle's top, which thus starts at the row of 0
            // rather than at the free row.
            t->FWantToBeInCalculRect = false;
            t->SetGauche(xd);
            t->SetHaut(haut0);
            AddFils(t);
            xd += incX;
        }
    }
}

// Children alternate, box at index 2r and its label at 2r + 1. The other methods find the range of
// a child from this parity.
void TOMR_GNumeriqueGroupe::ConstruitTranches()
{
    TCustomPage* page = FParent;
    const auto* pb = dynamic_cast<const TPageAvecPb*>(page);
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    TFont police(FPol1, FPol2.toInt(), TFontStyles::fromInt(FPol3.toInt()));
    const qint32 mesure = LargeurTexteSurPage(this, ReelCourt(MaxValue), police);
    // Whole columns, strictly wider than the maximum's text, so a label never touches the next
    // box: a text of exactly 800 with columns of 400 gets 1200.
    qint32 w = ArrondiPair(double(mesure) / incX) * incX;
    if (w <= mesure)
        w += incX;
    const qint32 x0 = pb != nullptr ? pb->MargeGauchePDG() : PremiereColonnePage(page);
    qint32 y = pb != nullptr ? pb->MargeHautPDG() : PremiereLignePage(page);
    // Right limit of the rows: the given width if there is one, else the page's width less a right
    // margin equal to the left one.
    const qint32 limite =
        FLargeur != 0 ? x0 + FLargeur : (page != nullptr ? page->TailleHorizontalReel() : 21000) - x0;
    // Ranges that would run off the page are refused before any box is made.
    const qint32 parLigne = qMax(1, (limite - x0) / (incX + w));
    const qint32 bas = page != nullptr ? page->TailleVerticalReel() - MargeBasPage(page) : 29700 - 1700;
    const qint32 lignes = qMax(1, (bas - y) / incY);
    const qint32 k = NbTranches();
    // With 16000 of room, columns of 400 and labels of 1200, a row holds 10 ranges and 30 rows
    // hold 300. The product is made in 64 bits so that it cannot overflow.
    if (qint64(k) > qint64(parLigne) * lignes)
        throw Exception(QStringLiteral("La question %1 : ses %2 tranches ne tiennent pas sur une page.")
                            .arg(NomQuestion())
                            .arg(k));
    const double pas = PasUtile(PasTranche);
    qint32 x = x0;
    for (qint32 r = 0; r < k; ++r) {
        TOMR_GRectAUR* b = CreeOMR<TOMR_GRectAUR>(page, {}).release();
        AddFils(b);
        // The label is the start of the range, capped at the maximum, so the last one shows the
        // maximum even when the step goes past it.
        TOMR_GTexte* t = CreeOMR<TOMR_GTexte>(page, {ReelCourt(qMin(r * pas + MinValue, MaxValue)),
                                                     QString::number(Importe() ? incX : w), FPol1, FPol2,
                                                     FPol3, FPol4, QStringLiteral("1")})
                             .release();
        AddFils(t);
        // Box and label must both fit before the limit. A range at the start of a row is never
        // moved, since a label wider than the row would fit no better on the next.
        if (limite < x + t->Width() + incX && x != x0) {
            x = PremiereColonnePage(page);
            y += incY;
        }
        b->SetGauche(x);
        b->SetHaut(y);
        t->SetGauche(x + incX);
        t->SetHaut(b->Haut());
        // A fixed step keeps the boxes of successive rows in line; imported layouts follow each
        // label's real width.
        x = Importe() ? t->Droite() : x + incX + w;
    }
    MarqueDefautTranches();
}

void TOMR_GNumeriqueGroupe::ConstruitPeigne()
{
    // One cell for each character of the maximum: 3 for 250. If no comb is created the grid stays
    // empty, and Peigne() returns null.
    TCustomOMR* p = CreePeigneGrille(FParent, qint32(ReelCourt(MaxValue).size()));
    if (p == nullptr)
        return;
    AddFils(p);
    p->SetGauche(PremiereColonnePage(FParent));
    p->SetHaut(PremiereLignePage(FParent));
    // A default of "0" is treated like no default and is not written on the comb.
    if (!ValeurDefaut.isEmpty() && ValeurDefaut != QLatin1String("0"))
        MetLegendePeigne(p, ValeurDefaut);
}

// ---- default marks -------------------------------------------------------------------

void TOMR_GNumeriqueGroupe::MarqueChiffres(qint32 PremiereCase, qint32 NbPlaces)
{
    // Walks the boxes in the order they were built, from the highest rank to the units, and fills
    // the box of the default's digit in each place. With a maximum of 250 and a default of 7,
    // "007" fills box 0, box 0 and box 7.
    const QString d = ValeurDefautCadree();
    const bool marque = !d.isEmpty() && !d.startsWith(QLatin1Char('@')) && EstChiffres(d);
    // A default shorter than the places (a negative minimum adds one) stands
    // against the units.
    const qint32 decalage = qMax(0, NbPlaces - qint32(d.size()));
    // Advances over every box, filled or not, so it stays in step with the rank; the test on the
    // size stops it if children are missing.
    qint32 i = PremiereCase;
    for (qint32 q = NbPlaces - 1; q >= 0; --q) {
        const qint32 pos = NbPlaces - q - 1 - decalage;
        const QChar c = marque && pos >= 0 && pos < d.size() ? d.at(pos) : QChar();
        for (qint32 k = 0; k < NbCasesRang(q) && i < FFils.size(); ++k, ++i)
            if (auto* b = dynamic_cast<TOMR_GRectAUR*>(FFils.at(i))) {
                const bool plein = !c.isNull() && c.digitValue() == k;
                // Old layouts only set the default's boxes.
                if (plein || !Importe())
                    b->Plein = plein;
            }
    }
}

void TOMR_GNumeriqueGroupe::MarqueDefautHorizontal()
{
    // The boxes start right after the place labels, one label for each place.
    MarqueChiffres(NbChiffres(), NbChiffres());
}

void TOMR_GNumeriqueGroupe::MarqueDefautVertical()
{
    // The boxes start after the ten digit labels.
    MarqueChiffres(10, NbChiffresMax());
}

void TOMR_GNumeriqueGroupe::MarqueDefautTranches()
{
    // Clears earlier marks first, so that a changed default does not leave two ranges filled.
    if (!Importe())
        for (TOMR_GRectAUR* b : Cases())
            b->Plein = false;
    if (ValeurDefaut.isEmpty() || !EstChiffres(ValeurDefaut))
        return;
    for (qsizetype i = 1; i < FFils.size(); i += 2) {
        const auto* t = dynamic_cast<const TOMR_GTexte*>(FFils.at(i));
        // Compares texts, not values: a default of "07" does not match the label "7". The first
        // match ends the search.
        if (t != nullptr && t->Texte() == ValeurDefaut) {
            if (auto* b = dynamic_cast<TOMR_GRectAUR*>(FFils.at(i - 1)))
                b->Plein = true;
            return;
        }
    }
}

void TOMR_GNumeriqueGroupe::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GAFils::MajValeurDefaut(NewValue);
    ValeurDefaut = NewValue;
    // The boxes are marked again in place, without building or moving anything.
    switch (Style) {
    case TOMR_StyleQuanti::sHorizontale:
        MarqueDefautHorizontal();
        break;
    case TOMR_StyleQuanti::sVerticale:
        MarqueDefautVertical();
        break;
    case TOMR_StyleQuanti::sTranche:
        MarqueDefautTranches();
        break;
    default:
        break;
    }
}

// ---- geometry and painting -----------------------------------------------------------

void TOMR_GNumeriqueGroupe::CalculRect()
{
    // The rule below needs the ten labels and at least one box at index 10; other cases use the
    // common rectangle.
    if (Style != TOMR_StyleQuanti::sVerticale || FFils.size() <= 10) {
        TOMR_GAFils::CalculRect();
        return;
    }
    TRect r = FFils.first()->VraiPlace();
    bool premier = true;
    qint32 droite = r.Right;
    for (const TCustomOMR* f : std::as_const(FFils)) {
        const TRect p = f->VraiPlace();
        // The right edge takes in the digits of the default too, whereas the other three edges
        // skip children left out of the rectangle.
        droite = qMax(droite, p.Right);
        if (!f->FWantToBeInCalculRect)
            continue;
        if (premier) {
            r = p;
            premier = false;
        }
        r.Left = qMin(r.Left, p.Left);
        r.Top = qMin(r.Top, p.Top);
        r.Bottom = qMax(r.Bottom, p.Bottom);
    }
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    // A box is narrower than its column: adding the missing part completes the last column before
    // dividing. With columns of 400, boxes 300 wide and an extent of 1500, this gives 1600, that
    // is 4 columns.
    const qint32 w = droite - r.Left + incX - FFils.at(10)->Width();
    r.Right = r.Left + (w / incX) * incX;
    const qint32 h = r.Bottom - r.Top;
    // The height is rounded up to whole rows, one at least, where the width is rounded down.
    r.Bottom = r.Top + incY * qMax(1, (h + incY - 1) / incY);
    FPlace = r;
}

void TOMR_GNumeriqueGroupe::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GAFils::Paint(PPP, Cv, PlusX, PlusY);
    // The frame comes after the children, hence over them, and follows the same visibility rule
    // for a hidden grid.
    if ((FVisible || AfficherInvisiblePage(FParent)) && Style == TOMR_StyleQuanti::sVerticale)
        DessineTraits(PPP, Cv, PlusX, PlusY);
}

void TOMR_GNumeriqueGroupe::DessineTraits(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    // Index 10 is the first box, which fixes the left side of the columns; without it there is
    // nothing to frame.
    if (!DessinerTraits || FFils.size() <= 10)
        return;
    TPen* pen = Cv.GetPen();
    if (pen != nullptr) {
        pen->Color = clBlack;
        // When printing red only, the lines are still traced but with a clear pen, so they leave
        // no mark.
        pen->Style = ModeImpressionPage(FParent) == TModeImpression::tmiRougeSeulement ? TPenStyle::psClear
                                                                                       : TPenStyle::psSolid;
    }
    const TCustomOMR* zero = FFils.at(0);
    const TCustomOMR* neuf = FFils.at(9);
    const qint32 incX = IncXPage(FParent);
    // The labels' own vertical shift is taken out, so the frame does not move when they are
    // shifted; 100 is left above and below.
    const qint32 t = zero->Haut() - zero->Decalage() * 10 - 100;
    const qint32 b = neuf->Bas() + 100 - zero->Decalage() * 10;
    const qint32 x0 = Gauche();
    // The separators stand 120 to the left of the boxes and then follow the page's columns.
    const qint32 x1 = FFils.at(10)->Gauche() - 120;
    const qint32 m = NbChiffresMax();
    const qint32 x2 = x1 + m * incX;
    // The header lifts the column lines by 400 above the top line, around the place where the
    // default's digits are printed; the label column is not raised.
    const qint32 h = EnTete ? 400 : 0;
    const bool retourne = FParent != nullptr && FParent->rotation != 0;
    auto ligne = [&](qint32 xa, qint32 ya, qint32 xb, qint32 yb) {
        LigneGrille(Cv, FParent, retourne, xa, ya, xb, yb, PPP, PlusX, PlusY);
    };
    ligne(x0, t, x0, b);
    // With a maximum of 250 this draws three lines, at the left of each digit column; the line at
    // x2 closes the last one.
    for (qint32 c = 0; c < m; ++c)
        ligne(x1 + c * incX, t - h, x1 + c * incX, b);
    ligne(x2, t - h, x2, b);
    ligne(x0, t, x2, t);
    ligne(x0, b, x2, b);
    if (EnTete)
        ligne(x1, t - h, x2, t - h);
}

bool TOMR_GNumeriqueGroupe::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    return RedimGrillePeigne(*this, Style == TOMR_StyleQuanti::sPeigne && Peigne() != nullptr, NewWidth,
                             NewHeight, true, Data);
}

void TOMR_GNumeriqueGroupe::SetDecalRub(qint32 Value)
{
    TOMR_GAFils::SetDecalRub(Value);
    // Only the texts move. The boxes stay where the reader expects them.
    for (TCustomOMR* f : std::as_const(FFils))
        if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
            f->SetDecalage(Value);
}

void TOMR_GNumeriqueGroupe::SetAlignH(TOMRAlignH Value)
{
    TOMR_GAFils::SetAlignH(Value);
    if (Style != TOMR_StyleQuanti::sHorizontale)
        return;
    // The digit legends are centred again whatever alignment was asked for, as they belong to
    // their boxes; the place labels before them are left alone.
    for (qsizetype i = NbChiffres(); i < FFils.size(); ++i)
        if (dynamic_cast<TOMR_GTexte*>(FFils.at(i)) != nullptr)
            FFils.at(i)->SetAlignH(TOMRAlignH::taCenter);
}

// ---- texts ---------------------------------------------------------------------------

void TOMR_GNumeriqueGroupe::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GAFils::RecupPropFromPereOuObjSaisie(Sender);
    const auto* q = dynamic_cast<const TOMR_GNumerique2*>(Pere);
    if (q == nullptr)
        return;
    // Copies what the question holds at this moment, so the question must have been updated first.
    // The font strings and the width are not taken over here.
    Style = q->Style;
    MinValue = q->MinValue;
    MaxValue = q->MaxValue;
    ValeurDefaut = q->ValeurDefaut;
    PasTranche = q->PasTranche;
    EnTete = q->EnTete;
    DessinerTraits = q->DessinerTraits;
    LegendInRectAUR = q->LegendInRectAUR;
}

QString TOMR_GNumeriqueGroupe::GetLibelle(TCustomOMR* Demandeur) const
{
    const qint32 i = IndexOf(Demandeur);
    switch (Style) {
    case TOMR_StyleQuanti::sTranche:
        // Child 5 is the label of range 2, so from 0 by 10 it reads 20, capped at the maximum as
        // when built. A box, or a child that is not found, has no label.
        if (i >= 0 && i % 2 == 1)
            return ReelCourt(qMin(MinValue + PasUtile(PasTranche) * (i / 2), MaxValue));
        return QString();
    case TOMR_StyleQuanti::sHorizontale:
        if (i >= 0 && i < NbChiffres())
            return NomRangChiffre(NbChiffres() - i - 1);
        return QString();
    default:
        if (i >= 0 && i <= 9)
            return QString::number(i);
        return QString();
    }
}

void TOMR_GNumeriqueGroupe::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    // In the other styles the labels are numbers and need no translation.
    if (Style != TOMR_StyleQuanti::sHorizontale)
        return;
    const auto* pb = dynamic_cast<const TPageAvecPb*>(FParent);
    const qint32 n = NbChiffres();
    // The place labels are the first n children, highest rank first. Their texts change without
    // moving the boxes.
    for (qint32 i = 0; i < n && i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i))) {
            const QString nom = NomRangChiffre(n - i - 1);
            t->SetTexte(pb != nullptr ? pb->TraduitLegende(nom) : nom);
        }
}

// ---- reader files --------------------------------------------------------------------

qint32 TOMR_GNumeriqueGroupe::NbCasesGrille() const
{
    switch (Style) {
    case TOMR_StyleQuanti::sHorizontale:
    case TOMR_StyleQuanti::sVerticale: {
        qint32 n = 0;
        for (qint32 q = 0; q < NbChiffres(); ++q)
            n += NbCasesRang(q);
        return n;
    }
    case TOMR_StyleQuanti::sTranche:
        // One box for each range; the styles below have no boxes to compare and give -1.
        return NbTranches();
    default:
        return -1;
    }
}

// Returns the reason why the drawing no longer matches its question, or an empty string when it
// may be written. A drawing without a numeric survey question is accepted as it stands.
QString TOMR_GNumeriqueGroupe::RefusBornes()
{
    auto* nombre = dynamic_cast<TDVQuanti*>(Pere != nullptr ? Pere->ObjSaisie() : nullptr);
    if (nombre == nullptr)
        return QString();
    const qint32 imprimees = qint32(Cases().size());
    // Boxes, a comb or nothing the reader reads: a drawing rebuilt from its
    // record takes the question's presentation as it is now, its children
    // the ones it was drawn with.
    const auto genre = [](TOMR_StyleQuanti S) {
        switch (S) {
        case TOMR_StyleQuanti::sHorizontale:
        case TOMR_StyleQuanti::sVerticale:
        case TOMR_StyleQuanti::sTranche:
            return 1;
        case TOMR_StyleQuanti::sPeigne:
            return 2;
        default:
            return 0;
        }
    };
    // The comb is recognised by the type of the child, not by Style, which may have changed since
    // the drawing was made.
    const bool peigne = !FFils.isEmpty() && dynamic_cast<const TOMR_GPeigne*>(FFils.first()) != nullptr;
    const int imprime = imprimees > 0 ? 1 : peigne ? 2 : 0;
    // Rectangles print boxes the reader does not read, and give it nothing:
    // that is refused with the questions it reads nothing of.
    const auto* jeu = dynamic_cast<const TPropAppliOMRQuanti*>(nombre->PropAppliOMR());
    // The kind must agree three ways: the grid's style, what is printed, and the question's
    // present style. A change from rows to columns passes this test, both being boxes.
    if (genre(Style) != 0 && (genre(Style) != imprime || (jeu != nullptr && genre(jeu->Style) != imprime)))
        return QStringLiteral("La question %1 a changé depuis sa mise en page : sa présentation n'est plus "
                              "celle que sa mise en page imprime. Refaites la mise en page.")
            .arg(NomQuestion());
    const qint32 decrites = NbCasesGrille();
    if (decrites < 0 || imprimees == 0)
        return QString();
    // NbCasesGrille works on the fields, so the question's present bounds are put in for one count
    // and the old ones restored right after. Nothing may return between the two.
    const double min = MinValue, max = MaxValue, pas = PasTranche;
    MinValue = nombre->Min();
    MaxValue = nombre->Max();
    if (nombre->PasTranche() > 0)
        PasTranche = nombre->PasTranche();
    const qint32 attendues = NbCasesGrille();
    MinValue = min;
    MaxValue = max;
    PasTranche = pas;
    // Layout and question need the same number of boxes, not the same bounds. With a minimum of 0
    // and 23 boxes printed for a maximum of 250, a maximum of 299 still passes, while 99 needs 20
    // and is refused.
    if (attendues == imprimees && decrites == imprimees)
        return QString();
    return QStringLiteral("La question %1 a changé depuis sa mise en page : ses valeurs ne s'écrivent plus "
                          "dans les %2 cases que sa mise en page imprime. Refaites la mise en page.")
        .arg(NomQuestion())
        .arg(imprimees);
}

QString TOMR_GNumeriqueGroupe::DonneAUR1()
{
    // Throws before any line is produced, so an outdated layout gives the reader nothing rather
    // than wrong positions.
    if (const QString refus = RefusBornes(); !refus.isEmpty())
        throw Exception(refus);
    const bool verso = FParent != nullptr && !FParent->recto;
    switch (Style) {
    case TOMR_StyleQuanti::sHorizontale:
        return LignesAURNumerique(PositionsAUR(Cases()), 0, verso, false, PasTranche, MaxValue, MinValue,
                                  NomQuestion());
    case TOMR_StyleQuanti::sVerticale:
        return LignesAURNumerique(PositionsAUR(Cases()), 1, verso, false, PasTranche, MaxValue, MinValue,
                                  NomQuestion());
    case TOMR_StyleQuanti::sTranche:
        // Ranges pass the corrected step, the one their boxes were counted with.
        return LignesAURNumerique(PositionsAUR(Cases()), 2, verso, false, PasUtile(PasTranche), MaxValue,
                                  MinValue, NomQuestion());
    case TOMR_StyleQuanti::sPeigne:
        return LigneAURPeigne();
    default:
        return QString();
    }
}

void TOMR_GNumeriqueGroupe::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere,
                                     qint32 PlusX, qint32 PlusY, bool Paysage)
{
    TOMR_GAFils::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (Style == TOMR_StyleQuanti::sPeigne) {
        if (TCustomOMR* p = Peigne())
            p->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    // Ranges add no points of their own.
    if (Style != TOMR_StyleQuanti::sHorizontale && Style != TOMR_StyleQuanti::sVerticale)
        return;
    QStringList lignes;
    for (const TOMR_GRectAUR* b : Cases())
        lignes.append(PointSCACase(*this, *b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage));
    // Columns are sorted on the first field, rows on the second, both from the highest down;
    // "@END" then closes the question's points.
    TrieSCA(lignes, Style == TOMR_StyleQuanti::sVerticale);
    tslSCA.append(lignes);
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GNumeriqueGroupe::ListeRepChiffres(TListRepDecodeScan& ListeRep, qint32 PremiereCase,
                                             qint32 NbPlaces) const
{
    // Each box gives a code as long as the maximum, with '?' everywhere but at its own place: with
    // a maximum of 250, box 4 of the tens is "?4?".
    const qint32 l = qint32(ReelCourt(MaxValue).size());
    // A negative minimum adds a place the code has no character for: the
    // places stand against the code's right end and that one adds no zone.
    const qint32 decalage = qMax(0, NbPlaces - l);
    qint32 i = PremiereCase;
    for (qint32 place = 0; place < NbPlaces; ++place) {
        const qint32 q = NbPlaces - place - 1;
        for (qint32 d = 0; d < NbCasesRang(q) && i < FFils.size(); ++d, ++i) {
            // With a minimum of -500 and a maximum of 250 there are 4 places for 3 characters: the
            // first place gets position -1 and is skipped, while i still moves past its boxes.
            const qint32 pos = place - decalage;
            if (pos < 0 || pos >= l)
                continue;
            QString code(l, QLatin1Char('?'));
            code[pos] = QChar(u'0' + d);
            ListeRep.Add(code, FFils.at(i)->VraiPlace());
        }
    }
}

void TOMR_GNumeriqueGroupe::GetListeRep(TListRepDecodeScan& ListeRep)
{
    TOMR_GAFils::GetListeRep(ListeRep);
    switch (Style) {
    case TOMR_StyleQuanti::sHorizontale:
        ListeRepChiffres(ListeRep, NbChiffres(), NbChiffres());
        break;
    case TOMR_StyleQuanti::sTranche: {
        const qint32 l = qint32(ReelCourt(MaxValue).size());
        const double pas = PasUtile(PasTranche);
        for (qint32 r = 0; 2 * r < FFils.size(); ++r) {
            const double v = qMin(r * pas + MinValue, MaxValue);
            const qint64 e = qint64(std::nearbyint(v));
            // A range's box stands for a whole value, so its code has no '?'. The padding leaves
            // room for the sign: with a maximum of 100, 10 gives "010" and -5 gives "-05".
            QString code = QString::number(qAbs(e)).rightJustified(l - (e < 0 ? 1 : 0), QLatin1Char('0'));
            if (e < 0)
                code.prepend(QLatin1Char('-'));
            ListeRep.Add(code, FFils.at(2 * r)->VraiPlace());
        }
        break;
    }
    // No zone is added here for a comb.
    case TOMR_StyleQuanti::sPeigne:
        break;
    default:
        ListeRepChiffres(ListeRep, 10, NbChiffresMax());
        break;
    }
}

void TOMR_GNumeriqueGroupe::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                         const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
    if (Style == TOMR_StyleQuanti::sVerticale) {
        // Moved down one row, as the default's digits stand above the columns and outside the
        // rectangle.
        SetHaut(Haut() + IncYPage(FParent));
        // The default's digits written over the columns.
        for (qsizetype i = qMax<qsizetype>(0, FFils.size() - 3); i < FFils.size(); ++i)
            if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i))) {
                t->SetAlignH(TOMRAlignH::taCenter);
                t->SetAlignV(TAlignV::taTop);
                t->SetDecalage(4);
                t->DecalageX = 50;
                t->FWantToBeInCalculRect = false;
            }
        // The digit labels are centred as in ConstruitVertical.
        for (qsizetype i = 0; i < qMin<qsizetype>(10, FFils.size()); ++i)
            if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i)))
                t->SetAlignH(TOMRAlignH::taCenter);
    } else if (Style == TOMR_StyleQuanti::sHorizontale) {
        // Among the texts, the digit legends are those left out of the rectangle; the place labels
        // count in it and are not touched.
        for (TCustomOMR* f : std::as_const(FFils))
            if (auto* t = dynamic_cast<TOMR_GTexte*>(f); t != nullptr && !t->FWantToBeInCalculRect)
                LegendeOMR1(*t);
    } else if (Style == TOMR_StyleQuanti::sTranche) {
        // The ranges flow again, box then label, within the imported width.
        FLargeur = Width();
        const qint32 incX = IncXPage(FParent);
        const qint32 x0 = PremiereColonnePage(FParent);
        qint32 x = x0;
        qint32 y = Haut();
        // Goes by pairs; a last box without a label is left where it is.
        for (qsizetype i = 0; i + 1 < FFils.size(); i += 2) {
            TCustomOMR* b = FFils.at(i);
            TCustomOMR* t = FFils.at(i + 1);
            // With a left edge of 1000 and a width of 4000, a label of 600 at x = 4200 with
            // columns of 400 would end at 5200, past 5000, so the pair starts a new row.
            if (x0 + FLargeur < x + t->Width() + incX) {
                x = x0;
                y += IncYPage(FParent);
            }
            b->SetGauche(x);
            b->SetHaut(y);
            t->SetGauche(x + incX);
            t->SetHaut(b->Haut());
            x = t->Droite();
        }
    }
}
