#include "paper/drawings/tomr_gdate.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrdate.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "survey/questions/tdvdate.h"

void PlaceTitreEtGrille(TOMR_GAFils& Question, TCustomOMR* Titre, TCustomOMR* Grille,
                        TOMR_PositionLibelle Position, qint32 Largeur, qint32 BasEnPlus)
{
    TCustomPage* page = Question.Parent();
    Titre->SetHaut(PremiereLignePage(page));
    Titre->SetGauche(PremiereColonnePage(page));
    if (Grille == nullptr)
        return;
    // Old layouts always had the grid one row under the title's first row;
    // the imported lines then move both.
    if (page != nullptr && page->LoadingFromOMR1()) {
        Grille->SetHaut(Titre->Haut() + IncYPage(page));
        Grille->SetGauche(PremiereColonnePage(page));
        return;
    }
    // A width of 0 (the layout gives none outside a section) reaches the
    // right margin; a grid that would still start left of the title's end
    // goes below it rather than print under or left of the title.
    qint32 largeur = Largeur;
    if (largeur <= 0 && page != nullptr)
        largeur = page->TailleHorizontalReel() - MargeDroitePage(page) - Titre->Gauche();
    // The grid ends at the right side of the reader's first column, short
    // of the right margin: a box past it would lie under the clock band on
    // a front page and past the last column of a back page, where the
    // reader reads nothing. It moves by whole columns so that its boxes stay
    // on theirs.
    qint32 fin = Titre->Gauche() + largeur;
    if (page != nullptr)
        fin = qMin(fin, page->TailleHorizontalReel() - page->MargeDroiteIMP());
    qint32 droite = Grille->Droite();
    QList<TCustomOMR*> cases;
    Grille->DonneLesRectAUR(cases);
    for (const TCustomOMR* c : std::as_const(cases))
        droite = qMax(droite, c->Droite());
    const qint32 pas = IncXPage(page);
    const qint32 ecart = fin - droite;
    const qint32 decalage = (ecart >= 0 ? ecart / pas : -((-ecart + pas - 1) / pas)) * pas;
    const bool aGauche =
        Position == TOMR_PositionLibelle::plGauche && Grille->Gauche() + decalage >= Titre->Droite();
    // The legends of a row style stand above its first row of boxes, past
    // the grid's top.
    const auto hautDesFils = [Grille] {
        QList<TCustomOMR*> fils;
        Grille->DonneFils(fils);
        qint32 h = Grille->Haut();
        for (const TCustomOMR* f : std::as_const(fils))
            h = qMin(h, f->Haut());
        return h;
    };
    if (aGauche) {
        Grille->SetHaut(Titre->Haut());
        Grille->SetGauche(Grille->Gauche() + decalage);
        Grille->FPlace.Right = qMax(Grille->Droite(), fin);
        // Cells taller than the title keep their own foot: the question
        // ends below them, never on the next one.
        Grille->FPlace.Bottom = qMax(Titre->Bas(), Grille->Bas()) + BasEnPlus;
        // Legends printed above the first row of boxes would stand above
        // the title, past the top margin on a page's first item: the grid
        // goes down by rows until they clear the title's top.
        for (int essais = 0; essais < 4 && hautDesFils() < Titre->Haut(); ++essais) {
            Grille->SetHaut(Grille->Haut() + IncYPage(page));
            Grille->FPlace.Bottom = qMax(Grille->FPlace.Bottom, Grille->Bas() + BasEnPlus);
        }
    } else {
        Grille->SetHaut(Titre->Bas());
        Grille->SetGauche(PremiereColonnePage(page));
        // Under the title they would print over its last line: the grid
        // goes down by rows until they clear it.
        for (int essais = 0; essais < 4 && hautDesFils() < Titre->Bas(); ++essais)
            Grille->SetHaut(Grille->Haut() + IncYPage(page));
    }
}

void TOMR_GDate::LitParametres(const QStringList& C)
{
    Titre = ChaineOuDefaut(C, 0, QString());
    DateDebut = ChaineOuDefaut(C, 1, QStringLiteral("19950101"));
    DateDeFin = ChaineOuDefaut(C, 2, QStringLiteral("20050101"));
    DateDefaut = ChaineOuDefaut(C, 3, QString());
    const qint32 style = EntierOuDefaut(C, 4, qint32(TQuestDateStyle::qdsVertical));
    SetDateStyle(style >= 0 && style <= qint32(TQuestDateStyle::qdsInconnu) ? TQuestDateStyle(style)
                                                                            : TQuestDateStyle::qdsVertical);
    QPol1 = ChaineOuDefaut(C, 5, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, 6, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, 7, QStringLiteral("0"));
    QPol4 = ChaineOuDefaut(C, 8, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, 9, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, 10, QStringLiteral("8"));
    RPol3 = ChaineOuDefaut(C, 11, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, 12, QStringLiteral("0"));
    FDessinerTrait = DrapeauOuDefaut(C, 13, false);
    LegendInRectAUR = DrapeauOuDefaut(C, 14, false);
    LargeurDate = C.size() > 15 ? LitEntierInit(C.at(15)) : 0;
    const qint32 p = EntierOuDefaut(C, 16, 0);
    PositionLibelle = p >= 0 && p <= 3 ? TOMR_PositionLibelle(p) : TOMR_PositionLibelle::plHaut;
    SetLargeurObjGauche(C.size() > 17 ? LitEntierInit(C.at(17)) : -1);
}

void TOMR_GDate::ConstruitFils()
{
    TCustomPage* page = FParent;
    TOMR_GTexte* titre = CreeOMR<TOMR_GTexte>(page, {Titre, QStringLiteral("0"), QPol1, QPol2, QPol3, QPol4,
                                                     QStringLiteral("0")})
                             .release();
    AddFils(titre);
    TOMR_GGroupeDate* g = CreeOMR<TOMR_GGroupeDate>(page, {QString()}).release();
    AddFils(g);
    // Now that it belongs to this question, the grid builds from its settings.
    g->CallInit(page, {});
    PlaceTitreEtGrille(*this, titre, g, PositionLibelle, LargeurDate, 0);
    SetQuestionMere(this);
}

void TOMR_GDate::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestionGrille::DonneParametresInit(Liste);
    Liste << Titre << DateDebut << DateDeFin << DateDefaut << QString::number(qint32(FDateStyle)) << QPol1
          << QPol2 << QPol3 << QPol4 << RPol1 << RPol2 << RPol3 << RPol4 << DrapeauJeu(FDessinerTrait);
}

void TOMR_GDate::Sauvegarde(TStream& S)
{
    TOMR_GQuestionGrille::Sauvegarde(S);
    StreamWriteAnsiStr(S, Titre.trimmed());
    StreamWriteAnsiStr(S, DateDebut.trimmed());
    StreamWriteAnsiStr(S, DateDeFin.trimmed());
    StreamWriteAnsiStr(S, DateDefaut.trimmed());
    StreamWriteByte(S, quint8(FDateStyle));
    StreamWriteBool(S, FDessinerTrait);
}

void TOMR_GDate::Chargement(TStream& S)
{
    TOMR_GQuestionGrille::Chargement(S);
    QString* textes[4] = {&Titre, &DateDebut, &DateDeFin, &DateDefaut};
    for (QString* t : textes) {
        if (S.Remaining() < 4)
            return;
        StreamReadAnsiStr(S, *t);
    }
    if (S.Remaining() >= 1) {
        const quint8 style = StreamReadByte(S);
        SetDateStyle(style <= quint8(TQuestDateStyle::qdsInconnu) ? TQuestDateStyle(style)
                                                                  : TQuestDateStyle::qdsVertical);
    }
    if (S.Remaining() >= 1)
        FDessinerTrait = StreamReadBool(S);
}

TOMR_GGroupeDate* TOMR_GDate::Grille() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GGroupeDate*>(FFils.at(1));
}

void TOMR_GDate::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GQuestionGrille::Paint(PPP, Cv, PlusX, PlusY);
    const TOMR_GTexte* t = TitreTexte();
    const TOMR_GGroupeDate* g = Grille();
    if (!(FVisible || AfficherInvisiblePage(FParent)) || FDateStyle != TQuestDateStyle::qdsCalendrier ||
        t == nullptr || g == nullptr)
        return;
    StyloTraitsGrille(Cv, FParent);
    const qint32 y1 = t->Haut(), y2 = g->Haut();
    const TCustomOMR* droite = FilsAvecDroiteMax(nullptr);
    qint32 x1 = Gauche() - 100;
    qint32 x2 = (droite != nullptr ? droite->Droite() : Droite()) + 100;
    CadreDansLesMarges(FParent, x1, x2);
    const bool retourne = FParent != nullptr && FParent->rotation == 2;
    LigneGrille(Cv, FParent, retourne, x1, y1, x2, y1, PPP, PlusX, PlusY);
    LigneGrille(Cv, FParent, retourne, x1, y2, x2, y2, PPP, PlusX, PlusY);
    LigneGrille(Cv, FParent, retourne, x1, y1, x1, y2, PPP, PlusX, PlusY);
    LigneGrille(Cv, FParent, retourne, x2, y1, x2, y2, PPP, PlusX, PlusY);
}

void TOMR_GDate::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestionGrille::RecupPropFromPereOuObjSaisie(Sender);
    auto* e = dynamic_cast<TDVDate*>(ObjSaisie());
    if (e == nullptr)
        return;
    Titre = e->Libelle();
    DateDebut = DateAAAAMMJJ(e->DateDeb());
    DateDeFin = DateAAAAMMJJ(e->DateFin());
    DateDefaut = e->Defaut() == 0 ? QString() : DateAAAAMMJJ(e->Defaut());
    if (const TFont* f = e->PoliceQuestions()) {
        QStringList l;
        AjoutePoliceJeu(l, f);
        QPol1 = l.at(0);
        QPol2 = l.at(1);
        QPol3 = l.at(2);
        QPol4 = l.at(3);
    }
    if (auto* p = dynamic_cast<TPropAppliOMRDate*>(e->PropAppliOMR())) {
        QStringList l;
        AjoutePoliceJeu(l, &p->PoliceRubriques());
        RPol1 = l.at(0);
        RPol2 = l.at(1);
        RPol3 = l.at(2);
        RPol4 = l.at(3);
        SetDateStyle(p->DateStyle);
        FDessinerTrait = p->DessinerTrait;
        LegendInRectAUR = p->LegendInRectAUR;
    }
}

void TOMR_GDate::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GQuestionGrille::MajValeurDefaut(NewValue);
    DateDefaut = NewValue;
    if (TOMR_GGroupeDate* g = Grille())
        g->MajValeurDefaut(NewValue);
}

QString TOMR_GDate::GetLibelle(TCustomOMR* Demandeur) const
{
    if (Demandeur != nullptr && Demandeur == TitreTexte()) {
        const auto* e = dynamic_cast<const TCstmObjetDV*>(ObjSaisie());
        return e != nullptr ? e->Libelle() : QString();
    }
    const TOMR_GGroupeDate* g = Grille();
    return g != nullptr ? g->GetLibelle(Demandeur) : QString();
}

void TOMR_GDate::Traduire(const QStringList& tsl)
{
    TOMR_GQuestionGrille::Traduire(tsl);
    RetitreDepuis(tsl, Titre);
    if (TOMR_GGroupeDate* g = Grille())
        g->Traduire(QStringList());
}

bool TOMR_GDate::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const bool peigne = FDateStyle == TQuestDateStyle::qdsPeigne;
    return RedimLargeurQuestionGrille(*this, NewWidth, peigne) ||
           RedimHauteurQuestionGrille(*this, NewHeight, peigne);
}
