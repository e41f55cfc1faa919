/*
 * Keeps the settings of a numeric question and turns them into a title and a digit grid. Settings
 * arrive as strings through LitParametres, or from the survey question through
 * RecupPropFromPereOuObjSaisie. ConstruitFils then gives the grid its own copy as a string list
 * and picks one of two placements. Because the grid works from that copy, a change made after
 * building, such as a new default, has to be passed on to it. Grille() stays null until both
 * children exist, hence the null tests around it.
 */
#include "paper/drawings/tomr_gnumerique2.h"

#include "base/streamio.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "survey/questions/tdvquanti.h"

// A setting whose string is missing keeps its current value, so a short list is accepted. With
// exactly 9 strings, the title at position 7 is read but the width at position 8 is not, as it
// waits for a tenth string.
void TOMR_GNumerique2::LitParametres(const QStringList& C)
{
    const qsizetype n = C.size();
    // A few positions are read only when a string follows them.
    if (n > 1)
        Style = TOMR_StyleQuanti(qBound(0, LitEntierInit(C.at(0)), qint32(TOMR_StyleQuanti::sInconnu)));
    if (n > 1)
        MinValue = LitReelInit(C.at(1));
    if (n > 2)
        MaxValue = LitReelInit(C.at(2));
    if (n > 3)
        ValeurDefaut = C.at(3);
    if (n > 5)
        SetNbDecimales(LitEntierInit(C.at(4)));
    if (n > 6)
        SetHautCase(LitEntierInit(C.at(5)));
    if (n > 7)
        SetLargCase(LitEntierInit(C.at(6)));
    if (n > 8)
        TexteTitre = C.at(7);
    if (n > 9)
        Largeur = LitEntierInit(C.at(8));
    if (n > 9)
        PasTranche = LitReelInit(C.at(9));
    EnTete = DrapeauOuDefaut(C, 10, EnTete);
    ForcerLargeur = DrapeauOuDefaut(C, 11, ForcerLargeur);
    DessinerTraits = DrapeauOuDefaut(C, 12, DessinerTraits);
    QPol1 = ChaineOuDefaut(C, 13, QPol1);
    QPol2 = ChaineOuDefaut(C, 14, QPol2);
    QPol3 = ChaineOuDefaut(C, 15, QPol3);
    QPol4 = ChaineOuDefaut(C, 16, QPol4);
    RPol1 = ChaineOuDefaut(C, 17, RPol1);
    RPol2 = ChaineOuDefaut(C, 18, RPol2);
    RPol3 = ChaineOuDefaut(C, 19, RPol3);
    RPol4 = ChaineOuDefaut(C, 20, RPol4);
    LegendInRectAUR = DrapeauOuDefaut(C, 21, LegendInRectAUR);
    // A number outside 0 to 3 becomes plHaut; with 22 strings or fewer the position is left as it
    // was.
    if (n > 22) {
        const qint32 p = EntierOuDefaut(C, 22, 0);
        PositionLibelle = p >= 0 && p <= 3 ? TOMR_PositionLibelle(p) : TOMR_PositionLibelle::plHaut;
    }
    // Unlike the settings above, a missing string does not keep the old value here: -1 is passed
    // instead.
    SetLargeurObjGauche(n > 23 ? LitEntierInit(C.at(23)) : -1);
}

// Asks for a refresh only when the value really changes; the two cell size setters below work the
// same way.
void TOMR_GNumerique2::SetNbDecimales(qint32 Value)
{
    if (Value != FNbDecimales) {
        FNbDecimales = Value;
        SetMustRefresh(true);
    }
}

void TOMR_GNumerique2::SetHautCase(qint32 Value)
{
    if (Value != FHautCase) {
        FHautCase = Value;
        SetMustRefresh(true);
    }
}

void TOMR_GNumerique2::SetLargCase(qint32 Value)
{
    if (Value != FLargCase) {
        FLargCase = Value;
        SetMustRefresh(true);
    }
}

TOMR_GTexte* TOMR_GNumerique2::Titre() const
{
    return TitreTexte();
}

TOMR_GNumeriqueGroupe* TOMR_GNumerique2::Grille() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GNumeriqueGroupe*>(FFils.at(1));
}

void TOMR_GNumerique2::ConstruitFils()
{
    TCustomPage* page = FParent;
    AddFils(CreeOMR<TOMR_GTexte>(page, {TexteTitre, QString::number(Largeur), QPol1, QPol2, QPol3, QPol4,
                                        DrapeauJeu(ForcerLargeur)})
                .release());
    // The unique_ptr owns the grid until AddFils, so the grid is freed if building it throws, as
    // happens when its ranges cannot fit on a page.
    auto grille = std::make_unique<TOMR_GNumeriqueGroupe>();
    grille->InitObjets();
    // Set before CallInit: a refusal raised while the grid is being built takes the question's
    // name from Pere.
    grille->Pere = this;
    // The strings must stay in the order TOMR_GNumeriqueGroupe::Init reads them; one inserted in
    // the middle would shift every later setting.
    grille->CallInit(page,
                     {QString::number(qint32(Style)), ReelCourt(MinValue), ReelCourt(MaxValue), ValeurDefaut,
                      ReelCourt(PasTranche), DrapeauJeu(EnTete), DrapeauJeu(DessinerTraits), RPol1, RPol2,
                      RPol3, RPol4, QString::number(Largeur), DrapeauJeu(LegendInRectAUR)});
    grille->FinCreation();
    AddFils(grille.release());
    // The title goes to the left of a comb only. In the other styles the grid goes under the title
    // even when plGauche is set.
    if (PositionLibelle == TOMR_PositionLibelle::plGauche && Style == TOMR_StyleQuanti::sPeigne)
        PlaceTitreAGauche();
    else
        PlaceGroupeSous();
    SetQuestionMere(this);
}

namespace {

// The highest top among a grid's children, its legends included.
qint32 HautDesFils(const TOMR_GNumeriqueGroupe& Grille)
{
    // Starts from the grid's own top, so a grid without children simply returns that.
    qint32 haut = Grille.Haut();
    for (qint32 i = 0; i < Grille.FilsCount(); ++i)
        haut = qMin(haut, Grille.GetFils(i)->Haut());
    return haut;
}

} // namespace

// Puts the title in the page's first column and row, then the grid below it, aligned on the
// title's left edge. The title must already be built.
void TOMR_GNumerique2::PlaceGroupeSous()
{
    TCustomPage* page = FParent;
    TOMR_GTexte* t = Titre();
    t->SetGauche(PremiereColonnePage(page));
    t->SetHaut(PremiereLignePage(page));
    TOMR_GNumeriqueGroupe* g = Grille();
    if (g == nullptr)
        return;
    if (g->Style == TOMR_StyleQuanti::sPeigne) {
        // The converted height can land above the title's bottom; one row is then added. With a
        // bottom of 1000 converted to 900 and rows of 400, the comb starts at 1300.
        qint32 haut = page != nullptr ? page->HautPDGToHautAUR(t->Bas()) : t->Bas();
        if (haut < t->Bas())
            haut += IncYPage(page);
        g->SetHaut(haut);
    } else {
        // The vertical style leaves a free row because the digits of its default are printed above
        // the columns and are not counted in the grid's rectangle.
        g->SetHaut(t->Bas() + (g->Style == TOMR_StyleQuanti::sVerticale ? IncYPage(page) : 0));
        // The digits printed above the first row of boxes stand outside the
        // grid's own rectangle: the grid goes down by rows until they clear
        // the title.
        const qint32 incY = qMax(1, IncYPage(page));
        // Goes down at most four rows, so the loop ends even if the legends never clear the title.
        for (int essais = 0; essais < 4 && HautDesFils(*g) < t->Bas(); ++essais)
            g->SetHaut(g->Haut() + incY);
    }
    g->SetGauche(t->Gauche());
}

// Sets title and comb on one line, the comb ending at the right limit. The title is placed first
// because the room left for it is measured from its left edge.
void TOMR_GNumerique2::PlaceTitreAGauche()
{
    TCustomPage* page = FParent;
    TOMR_GTexte* t = Titre();
    t->SetGauche(PremiereColonnePage(page));
    t->SetHaut(PremiereLignePage(page));
    TOMR_GNumeriqueGroupe* g = Grille();
    if (g == nullptr)
        return;
    TCustomOMR* peigne = g->Peigne();
    // A width of 0 (the layout gives none outside a section) reaches the
    // right margin rather than ending the comb at the title's left edge.
    const qint32 fin = Largeur > 0 || page == nullptr ? t->Gauche() + Largeur
                                                      : page->TailleHorizontalReel() - MargeDroitePage(page);
    // A title that would run on over the comb's cells wraps in the room
    // left of them; with less than a third of the line left, the comb goes
    // under the title instead.
    const qint32 place = fin - g->Width() - t->Gauche();
    // With a limit of 10000, a left edge of 1000 and a grid 3000 wide, the title has 6000: a
    // longer one is narrowed to that. With a grid 7000 wide only 2000 remain, less than a third of
    // 9000, so the comb goes under.
    if (t->Droite() > fin - g->Width()) {
        if (3 * place < fin - t->Gauche()) {
            PlaceGroupeSous();
            return;
        }
        t->SetWidth(place);
    }
    g->SetHaut(t->Haut());
    const qint32 largeurPeigne = peigne != nullptr ? peigne->Width() : g->Width();
    if (peigne != nullptr)
        peigne->SetHaut(t->Haut());
    g->SetGauche(fin - largeurPeigne);
    if (peigne != nullptr)
        peigne->SetGauche(fin - largeurPeigne);
    // Written directly, after the moves, so that the rectangle reaches the limit and ends 50 below
    // the comb while the comb stays where it was put.
    g->FPlace.Right = fin;
    g->FPlace.Bottom = (peigne != nullptr ? peigne->Bas() : g->Bas()) + 50;
}

// The style needs no test: a grid placed under its title shares its left edge, which makes the gap
// negative. A gap of exactly 500 gets no dots.
bool TOMR_GNumerique2::AvecPointsDeConduite() const
{
    const TOMR_GTexte* t = Titre();
    const TOMR_GNumeriqueGroupe* g = Grille();
    return PositionLibelle == TOMR_PositionLibelle::plGauche && t != nullptr && g != nullptr &&
           g->Gauche() - t->Droite() > 500;
}

void TOMR_GNumerique2::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GQuestionGrille::Paint(PPP, Cv, PlusX, PlusY);
    if (!AvecPointsDeConduite())
        return;
    const TOMR_GTexte* t = Titre();
    const TOMR_GNumeriqueGroupe* g = Grille();
    // The size is set before measuring, since the number of dots depends on the font's width.
    if (TFont* f = Cv.GetFont())
        f->SetSize(8);
    // One column is kept free before the comb. A target of 0 or less gives an empty string.
    const qint32 cible = CentiemeVersPixel(g->Gauche() - t->Droite() - IncXPage(FParent), PPP);
    QString points;
    // A canvas that measures nothing would never reach the width: one dot
    // per pixel at most.
    while (Cv.TextWidth(points) < cible && points.size() <= cible)
        points.prepend(QLatin1Char('.'));
    // Measured up from the title's bottom, so the dots follow the last line of a wrapped title.
    Cv.TextOut(PlusX + CentiemeVersPixel(t->Droite(), PPP), PlusY + CentiemeVersPixel(t->Bas() - 300, PPP),
               points);
}

void TOMR_GNumerique2::Sauvegarde(TStream& S)
{
    TOMR_GQuestionGrille::Sauvegarde(S);
    StreamWriteInt32(S, Largeur);
    StreamWriteBool(S, ForcerLargeur);
}

void TOMR_GNumerique2::Chargement(TStream& S)
{
    TOMR_GQuestionGrille::Chargement(S);
    // Same order as Sauvegarde. A record that ends early leaves the remaining fields at their
    // current values.
    if (S.Remaining() >= 4)
        Largeur = StreamReadInt32(S);
    if (S.Remaining() >= 1)
        ForcerLargeur = StreamReadBool(S);
}

void TOMR_GNumerique2::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestionGrille::RecupPropFromPereOuObjSaisie(Sender);
    // Without a numeric survey question behind the drawing, the settings read from the strings
    // stay in force.
    auto* e = dynamic_cast<TDVQuanti*>(ObjSaisie());
    if (e == nullptr)
        return;
    auto* p = dynamic_cast<TPropAppliOMRQuanti*>(e->PropAppliOMR());
    if (p != nullptr) {
        Style = p->Style;
        EnTete = p->EnTete;
        DessinerTraits = p->DessinerTraits;
        LegendInRectAUR = p->LegendInRectAUR;
        PasTranche = p->PasTrancheUtile();
    } else {
        PasTranche = e->PasTranche() > 0 ? e->PasTranche() : 1.0;
    }
    MinValue = e->Min();
    MaxValue = e->Max();
    // A default of 0 is none: it cannot be marked in advance.
    ValeurDefaut = e->Defaut() == 0 ? QString() : ReelCourt(e->Defaut());
    TexteTitre = e->Libelle();
    // Fonts are kept as four strings, style and colour as integers, because that is how the title
    // and the grid receive them.
    if (const TFont* f = e->PoliceQuestions()) {
        QPol1 = f->Name();
        QPol2 = QString::number(f->Size());
        QPol3 = QString::number(f->Style().toInt());
        QPol4 = QString::number(qint32(f->Color()));
    }
    if (p != nullptr) {
        const TFont& f = p->PoliceRubriques();
        RPol1 = f.Name();
        RPol2 = QString::number(f.Size());
        RPol3 = QString::number(f.Style().toInt());
        RPol4 = QString::number(qint32(f.Color()));
    }
    SetNbDecimales(e->Decimal());
}

void TOMR_GNumerique2::Traduire(const QStringList& tsl)
{
    TOMR_GQuestionGrille::Traduire(tsl);
    RetitreDepuis(tsl, TexteTitre);
    // The grid takes its labels from the page's translations, so it is given no strings.
    if (TOMR_GNumeriqueGroupe* g = Grille())
        g->Traduire(QStringList());
}

// Both copies of the default change, the question's and the grid's, which then marks its boxes
// again.
void TOMR_GNumerique2::MajValeurDefaut(const QString& NewValue)
{
    ValeurDefaut = NewValue;
    if (TOMR_GNumeriqueGroupe* g = Grille())
        g->MajValeurDefaut(NewValue);
}

void TOMR_GNumerique2::SetDecalQuest(qint32 Value)
{
    if (TOMR_GTexte* t = Titre())
        t->SetDecalage(Value);
}

void TOMR_GNumerique2::SetDecalRub(qint32 Value)
{
    TOMR_GQuestionGrille::SetDecalRub(Value);
    if (TOMR_GNumeriqueGroupe* g = Grille())
        g->SetDecalRub(Value);
}

void TOMR_GNumerique2::SetColorBackGround(TColor Value)
{
    TOMR_GQuestionGrille::SetColorBackGround(Value);
    SetMustRefresh(true);
}

bool TOMR_GNumerique2::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const bool peigne = Style == TOMR_StyleQuanti::sPeigne;
    // The height is tried only when the width helper returns false, so one call changes one
    // dimension at most.
    return RedimLargeurQuestionGrille(*this, NewWidth, peigne) ||
           RedimHauteurQuestionGrille(*this, NewHeight, peigne);
}

void TOMR_GNumerique2::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                    const QStringList& LesPolicesOMR1)
{
    // Unlike the date and time questions, no new rectangle after the import.
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteQuestionOMR1(*this, num, FichOMR1, version, LesPolicesOMR1);
}
