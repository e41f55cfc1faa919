/*
 * Builds a printed time question from a list of strings or from its survey element, and keeps its
 * title and time grid in step with it. LitParametres fills the fields that ConstruitFils then
 * turns into two children; their order matters, since Grille() finds the grid by position.
 * RecupPropFromPereOuObjSaisie overwrites many of the same fields from the element. Translation
 * and default changes update the fields here and pass on to the grid.
 */
#include "paper/drawings/tomr_gheure.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/layout/tcustompage.h"
#include "survey/questions/tdvheure.h"

void TOMR_GHeure::LitParametres(const QStringList& C)
{
    Titre = ChaineOuDefaut(C, 0, QString());
    HeureDebut = ChaineOuDefaut(C, 1, QStringLiteral("000000"));
    HeureFin = ChaineOuDefaut(C, 2, QStringLiteral("235959"));
    HeureDefaut = ChaineOuDefaut(C, 3, QString());
    SetDessinerTrait(DrapeauOuDefaut(C, 4, false));
    QPol1 = ChaineOuDefaut(C, 5, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, 6, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, 7, QStringLiteral("1"));
    QPol4 = ChaineOuDefaut(C, 8, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, 9, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, 10, QStringLiteral("8"));
    RPol3 = ChaineOuDefaut(C, 11, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, 12, QStringLiteral("0"));
    const qint32 style = C.size() > 13 ? LitEntierInit(C.at(13)) : qint32(TQuestHeureStyle::qhsVertical);
    // A number outside 0 to qhsInconnu becomes qhsInconnu, so the cast cannot give a value outside
    // the enumeration. A missing string gives qhsVertical instead.
    FStyle = style >= 0 && style <= qint32(TQuestHeureStyle::qhsInconnu) ? TQuestHeureStyle(style)
                                                                         : TQuestHeureStyle::qhsInconnu;
    LegendInRectAUR = DrapeauOuDefaut(C, 14, false);
    LargeurHeure = C.size() > 15 ? LitEntierInit(C.at(15)) : 0;
    const qint32 p = EntierOuDefaut(C, 16, 0);
    PositionLibelle = p >= 0 && p <= 3 ? TOMR_PositionLibelle(p) : TOMR_PositionLibelle::plHaut;
    SetLargeurObjGauche(C.size() > 17 ? LitEntierInit(C.at(17)) : -1);
}

void TOMR_GHeure::ConstruitFils()
{
    TCustomPage* page = FParent;
    TOMR_GTexte* titre = CreeOMR<TOMR_GTexte>(page, {Titre, QStringLiteral("0"), QPol1, QPol2, QPol3, QPol4,
                                                     QStringLiteral("0")})
                             .release();
    AddFils(titre);
    TOMR_GGroupeHeure* g = CreeOMR<TOMR_GGroupeHeure>(page, {QString()}).release();
    AddFils(g);
    // The grid reads its settings from its parent, so it must be attached before this call.
    g->CallInit(page, {});
    PlaceTitreEtGrille(*this, titre, g, PositionLibelle, LargeurHeure, 50);
    SetQuestionMere(this);
}

void TOMR_GHeure::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestionGrille::DonneParametresInit(Liste);
    // Same order as the first fourteen strings read by LitParametres; a value added in the middle
    // here must be added there too.
    Liste << Titre << HeureDebut << HeureFin << HeureDefaut << DrapeauJeu(FDessinerTrait) << QPol1 << QPol2
          << QPol3 << QPol4 << RPol1 << RPol2 << RPol3 << RPol4 << QString::number(qint32(FStyle));
}

TOMR_GGroupeHeure* TOMR_GHeure::Grille() const
{
    // With fewer than two children the grid is not built yet, so callers must test for null.
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GGroupeHeure*>(FFils.at(1));
}

void TOMR_GHeure::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestionGrille::RecupPropFromPereOuObjSaisie(Sender);
    auto* e = dynamic_cast<TDVHeure*>(ObjSaisie());
    if (e == nullptr)
        return;
    Titre = e->Libelle();
    HeureDebut = HeureHHNNSS(e->HeureDeb());
    HeureFin = HeureHHNNSS(e->HeureFin());
    // A default of 0 in the element counts as no default and gives an empty string.
    HeureDefaut = e->Defaut() == 0 ? QString() : HeureHHNNSS(e->Defaut());
    QStringList l;
    // The question font goes in first even when it is null, because the indexes below count on
    // four strings per font: 0 to 3 for the questions, 4 to 7 for the grid.
    AjoutePoliceJeu(l, e->PoliceQuestions());
    if (auto* p = dynamic_cast<TPropAppliOMRHeure*>(e->PropAppliOMR())) {
        AjoutePoliceJeu(l, &p->PoliceRubriques());
        RPol1 = l.at(4);
        RPol2 = l.at(5);
        RPol3 = l.at(6);
        RPol4 = l.at(7);
        FDessinerTrait = p->DessinerTrait;
        FStyle = p->Style;
        LegendInRectAUR = p->LegendInRectAUR;
    }
    // Without a question font in the element, the title font already held here stays.
    if (e->PoliceQuestions() != nullptr) {
        QPol1 = l.at(0);
        QPol2 = l.at(1);
        QPol3 = l.at(2);
        QPol4 = l.at(3);
    }
}

void TOMR_GHeure::Traduire(const QStringList& tsl)
{
    TOMR_GQuestionGrille::Traduire(tsl);
    RetitreDepuis(tsl, Titre);
    if (TOMR_GGroupeHeure* g = Grille())
        g->Traduire(tsl);
}

void TOMR_GHeure::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GQuestionGrille::MajValeurDefaut(NewValue);
    HeureDefaut = NewValue;
    if (TOMR_GGroupeHeure* g = Grille())
        g->MajValeurDefaut(NewValue);
}

bool TOMR_GHeure::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const bool peigne = FStyle == TQuestHeureStyle::qhsPeigne;
    // The width is tried only when the height call returns false, so one call applies at most one
    // of the two changes.
    return RedimHauteurQuestionGrille(*this, NewHeight, peigne) ||
           RedimLargeurQuestionGrille(*this, NewWidth, peigne);
}
