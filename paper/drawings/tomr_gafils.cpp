/*
 * Implements a drawing made of child drawings, which passes moves, settings, painting, hit tests
 * and records down to them. Its rectangle is derived from the children by CalculRect, and moves go
 * through DeplaceFils, which shifts the children first and then updates the rectangle. Annotations
 * are held apart in FAnnexes, owned by smart pointers, and join FFils only for the length of a
 * calculation. The pointers in FFils are owning ones, so the annotations must be out of that list
 * before it is freed or saved. ReinitV2 rebuilds the children while carrying over formatting and
 * position.
 */
#include "paper/drawings/tomr_gafils.h"

#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tomr_afils.h"
#include "paper/layout/tomr_rectaur.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/tobjetdv.h"

#include <limits>

namespace {

// The fixed order in which the annotations join the children.
constexpr std::array<TAnnexeDessin, 10> kOrdreAnnexes{
    TAnnexeDessin::Tranches,   TAnnexeDessin::Info,        TAnnexeDessin::Corrige, TAnnexeDessin::TypeQuest,
    TAnnexeDessin::RempliAuto, TAnnexeDessin::Branchement, TAnnexeDessin::Score,   TAnnexeDessin::Condition,
    TAnnexeDessin::Rapport,    TAnnexeDessin::NonRepondant};

// Rectangles that merely share an edge do not intersect, so a child ending at 400 leaves room for
// one starting at 400.
bool AFilsIntersecte(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

// The left and top edges belong to the drawing, the right and bottom ones do not, so a point on
// the line between two adjacent children hits one of them.
bool TOMR_GAFils::SousLePoint(const TCustomOMR* Dessin, qint32 X, qint32 Y)
{
    const TRect& r = Dessin->VraiPlace();
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

// Each deletion has its own catch, because an exception leaving a destructor would end the program
// and the remaining children would not be freed.
TOMR_GAFils::~TOMR_GAFils()
{
    for (qsizetype i = FFils.size() - 1; i >= 0; --i) {
        try {
            delete FFils.at(i);
        } catch (...) {
        }
    }
    FFils.clear();
}

void TOMR_GAFils::InitObjets()
{
    TOMR_GCustom::InitObjets();
    FPosFlottantsInit.clear();
    FMargeInterieur = 0;
    FInfoTxt = false;
    FBarreTitreQuest = std::make_unique<TBarreMobile>(this);
}

void TOMR_GAFils::LibereFils()
{
    LibereListeFils(FFils);
}

void TOMR_GAFils::Init(TCustomPage* Page, const QStringList& Chaines)
{
    // The old children go before the base initialisation, so a drawing that already has some can
    // be initialised again.
    LibereFils();
    SetUseLignesTexte(true);
    TOMR_GCustom::Init(Page, Chaines);
}

// ---- children ---------------------------------------------------------------------------

qint32 TOMR_GAFils::ProchainTabOrderFils() const
{
    // Starting from -1 gives rank 0 when no child has a rank. Gaps are not filled: ranks 0 and 5
    // give 6.
    qint32 m = -1;
    for (const TCustomOMR* f : FFils)
        m = qMax(m, f->TabOrder());
    return m + 1;
}

qint32 TOMR_GAFils::TabOrderMaxFils() const
{
    qint32 m = -1;
    for (const TCustomOMR* f : FFils)
        m = qMax(m, f->TabOrder());
    return m;
}

// Takes ownership of Fils and returns its index. The rank is asked for before the child joins the
// list, so the rank it arrives with does not count.
qint32 TOMR_GAFils::AddFils(TCustomOMR* Fils)
{
    Fils->Pere = this;
    Fils->SetLevel(Level() + 1);
    if (Fils->FWantTabOrder)
        Fils->SetTabOrder(FFils.isEmpty() ? 0 : ProchainTabOrderFils());
    FFils.append(Fils);
    return qint32(FFils.size() - 1);
}

// Only takes the child out of the list: it is not deleted and its Pere still points here, so the
// caller must take charge of it.
bool TOMR_GAFils::DeleteFils(qint32 Index)
{
    if (Index < 0 || Index >= FFils.size())
        return false;
    FFils.removeAt(Index);
    return true;
}

// The nearest child that starts at or below Dessin's bottom and shares some of its width. Touching
// side edges do not count as shared width.
TCustomOMR* TOMR_GAFils::FilsEnDessous(const TCustomOMR* Dessin) const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* f : FFils) {
        if (f == Dessin || f->Haut() < Dessin->Bas())
            continue;
        if (!(f->Gauche() < Dessin->Droite() && Dessin->Gauche() < f->Droite()))
            continue;
        if (res == nullptr || f->Haut() < res->Haut())
            res = f;
    }
    return res;
}

TCustomOMR* TOMR_GAFils::FilsAvecDroiteMax(const TCustomOMR* Exception) const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* f : FFils)
        if (f != Exception && (res == nullptr || f->Droite() > res->Droite()))
            res = f;
    return res;
}

TCustomOMR* TOMR_GAFils::FilsAvecBasMax(const TCustomOMR* Exception) const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* f : FFils)
        if (f != Exception && (res == nullptr || f->Bas() > res->Bas()))
            res = f;
    return res;
}

// Compares tops, unlike FilsAvecBasMax: a short child starting at 900 wins over a tall one that
// starts at 500 and ends at 2000.
TCustomOMR* TOMR_GAFils::FilsLePLusBas() const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* f : FFils)
        if (res == nullptr || f->Haut() > res->Haut())
            res = f;
    return res;
}

qint32 TOMR_GAFils::IndexPremiereCase() const
{
    for (qsizetype i = 0; i < FFils.size(); ++i)
        if (dynamic_cast<const TOMR_GRectAUR*>(FFils.at(i)) != nullptr)
            return qint32(i);
    return -1;
}

TCustomOMR* TOMR_GAFils::DessinLePlusBas(const QList<TCustomOMR*>& Liste)
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : Liste)
        if (res == nullptr || d->Bas() > res->Bas())
            res = d;
    return res;
}

// Extremite picks the edge: 0 right, 1 top, 2 bottom, anything else left. The result is 0 without
// children.
qint32 TOMR_GAFils::MaxEnfant(qint32 Extremite) const
{
    if (FFils.isEmpty())
        return 0;
    qint32 m = std::numeric_limits<qint32>::min();
    for (const TCustomOMR* f : FFils) {
        const qint32 v = Extremite == 0   ? f->Droite()
                         : Extremite == 1 ? f->Haut()
                         : Extremite == 2 ? f->Bas()
                                          : f->Gauche();
        m = qMax(m, v);
    }
    return m;
}

qint32 TOMR_GAFils::MinEnfant(qint32 Extremite) const
{
    // Without children this starting value is what the caller gets, whereas MaxEnfant answers 0.
    qint32 m = 47483647;
    for (const TCustomOMR* f : FFils) {
        const qint32 v = Extremite == 0   ? f->Droite()
                         : Extremite == 1 ? f->Haut()
                         : Extremite == 2 ? f->Bas()
                                          : f->Gauche();
        m = qMin(m, v);
    }
    return m;
}

TCustomOMR* TOMR_GAFils::FilsDeTabOrder(qint32 n) const
{
    // A child that wants no tab order is passed over even if its stored rank matches.
    for (TCustomOMR* f : FFils)
        if (f->FWantTabOrder && f->TabOrder() == n)
            return f;
    return nullptr;
}

qint32 TOMR_GAFils::TabOrderMinFils() const
{
    // Starts from the highest rank and goes down through the ranks that are not negative, so it
    // stays -1 when no child has one.
    qint32 m = TabOrderMaxFils();
    for (const TCustomOMR* f : FFils)
        if (f->TabOrder() >= 0 && f->TabOrder() < m)
            m = f->TabOrder();
    return m;
}

// Finds the child before (Monte) or after the current rank, wrapping at both ends: with ranks 0 to
// 3, the one after 3 is 0 and the one before 0 is 3. A gap in the ranks falls back on the current
// child, and the result is null if that one is not found either.
TCustomOMR* TOMR_GAFils::TabuleMoi(qint32 TabOrderActuel, bool Monte)
{
    const qint32 voulu = Monte ? TabOrderActuel - 1 : TabOrderActuel + 1;
    const qint32 mini = TabOrderMinFils(), maxi = TabOrderMaxFils();
    TCustomOMR* res = nullptr;
    if (voulu > maxi)
        res = FilsDeTabOrder(mini);
    else if (voulu < mini)
        res = FilsDeTabOrder(maxi);
    else
        res = FilsDeTabOrder(voulu);
    if (res == nullptr)
        res = FilsDeTabOrder(TabOrderActuel);
    return res;
}

// Throws the children away and builds them anew. Formatting and linked floating drawings are saved
// before LibereFils, because part of that state sits in the children, and restored last, once the
// new children exist and the container is back in its place.
void TOMR_GAFils::ReinitV2()
{
    std::deque<TFormatage> formats;
    SauvFormatage(formats);
    TListSauvFlottantsLies flottants;
    SauvPosFlottantsPourReinit(flottants);
    const qint32 haut = Haut(), gauche = Gauche(), hauteur = Height();
    FInitFinie = false;
    LibereFils();
    if (FParent != nullptr) {
        // Both sizes are read before any edge changes, since they depend on the edges being
        // overwritten.
        const qint32 w = Width(), h = Height();
        FPlace.Left = PremiereColonnePage(FParent);
        FPlace.Top = FParent->HautPDGToHautAUR(FParent->MargeHaut());
        FPlace.Right = FPlace.Left + w;
        FPlace.Bottom = FPlace.Top + h;
    }
    ConstruitFils();
    CalculRect();
    const qint32 incY = IncYPage(FParent);
    // A question is one row taller than its children. CalculRect knows nothing of that row, so it
    // is added again after each recalculation here.
    if (IsTypeDeBase())
        SetHeight(Height() + incY);
    // Such a drawing may grow but not shrink: a height of 2000 rebuilt as 1600 goes back to 2000.
    if (FNoModifHeight && Height() < hauteur)
        SetHeight(hauteur);
    // Set before the moves below, so that a drawing without a parent is shifted as a whole by
    // DeplaceFils and keeps the row added above.
    FInitFinie = true;
    SetHaut(haut);
    SetGauche(gauche);
    // Goes from the inside outwards, since the rectangle of each container rests on those of its
    // children.
    for (TOMR_GAFils* c = dynamic_cast<TOMR_GAFils*>(Pere); c != nullptr;
         c = dynamic_cast<TOMR_GAFils*>(c->Pere)) {
        c->CalculRect();
        if (c->IsTypeDeBase())
            c->SetHeight(c->Height() + incY);
    }
    // The new children take over the page number, level and question of the container they were
    // built for.
    for (TCustomOMR* f : std::as_const(FFils)) {
        f->SetNumPage(NumPage());
        f->SetLevel(Level() + 1);
        f->SetQuestionMere(QuestionMere());
    }
    RestoreFormatage(formats);
    RestorePosFlottantsPourReinit(flottants);
}

// ---- layout of the children ---------------------------------------------------------------

namespace {

bool AFilsEstLegende(const TCustomOMR* f)
{
    const auto* t = dynamic_cast<const TOMR_GTexte*>(f);
    return t != nullptr && t->IsLegende;
}

} // namespace

// Collects the children that would be in the way of Dessin going down. Legends are left out, so
// they neither block a move nor follow it.
void TOMR_GAFils::CollecteFilsDessous(const TCustomOMR* Dessin, QList<TCustomOMR*>& Liste) const
{
    for (TCustomOMR* f : FFils)
        if (f != Dessin && !AFilsEstLegende(f) && f->Haut() >= Dessin->Bas() &&
            f->Gauche() < Dessin->Droite() && Dessin->Gauche() < f->Droite())
            Liste.append(f);
}

// Moves Dessin and the listed drawings down by one row, keeping the gaps between them. Dessin must
// not be in Liste, or it would move twice.
bool TOMR_GAFils::DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    const qint32 incY = IncYPage(FParent);
    for (TCustomOMR* d : Liste)
        d->SetHaut(d->Haut() + incY);
    Dessin->SetHaut(Dessin->Haut() + incY);
    return true;
}

bool TOMR_GAFils::MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    const qint32 incY = IncYPage(FParent);
    for (TCustomOMR* d : Liste)
        d->SetHaut(d->Haut() - incY);
    Dessin->SetHaut(Dessin->Haut() - incY);
    return true;
}

// Tests just the strip that LeFils would newly cover, one pitch deep on the side of the move.
// Returns the child in the way, or null when the move is free.
TCustomOMR* TOMR_GAFils::EmplacementLibrePourFils3(TCustomOMR* LeFils, TDirection Direction)
{
    const qint32 incX = IncXPage(FParent), incY = IncYPage(FParent);
    const TRect p = LeFils->VraiPlace();
    TRect bande = p;
    switch (Direction) {
    case TDirection::dHaut:
        bande = TRect{p.Left, p.Top - incY, p.Right, p.Top};
        break;
    case TDirection::dBas:
        bande = TRect{p.Left, p.Bottom, p.Right, p.Bottom + incY};
        break;
    case TDirection::dGauche:
        bande = TRect{p.Left - incX, p.Top, p.Left, p.Bottom};
        break;
    case TDirection::dDroite:
        bande = TRect{p.Right, p.Top, p.Right + incX, p.Bottom};
        break;
    }
    return EmplacementLibrePourFils2(bande, LeFils);
}

// Starts from the width up to the container's right edge and takes off one column pitch at a time
// until no sibling is in the way or the tries run out. With widths of 5000 and 1000 and a row
// pitch of 400, that is at most 10 tries.
qint32 TOMR_GAFils::WidthMaxPourFils(TCustomOMR* Dessin)
{
    const qint32 incX = IncXPage(FParent), incY = IncYPage(FParent);
    TRect sonde{Dessin->Gauche(), Dessin->Haut(), Droite(), Dessin->Bas()};
    // The row pitch, not the column pitch, bounds the count.
    const qint32 essais = (Width() - Dessin->Width()) / incY;
    for (qint32 i = 0; i < essais && EmplacementLibrePourFils2(sonde, Dessin) != nullptr; ++i)
        sonde.Right -= incX;
    return sonde.Right - Dessin->Gauche();
}

// Tells whether the container can become one row taller. The page bottom is checked first, then
// the siblings, then the parent, which may have to grow in its turn and so asks the same question
// one level up.
bool TOMR_GAFils::CanAgrandirBas()
{
    if (FParent == nullptr)
        return false;
    const qint32 incY = IncYPage(FParent);
    if (!(Bas() + incY < FParent->TailleVerticalReel() - MargeBasPage(FParent)))
        return false;
    const TRect agrandi{Gauche(), Haut(), Droite(), Bas() + incY};
    if (Pere != nullptr) {
        if (Pere->EmplacementLibrePourFils2(agrandi, this) != nullptr)
            return false;
        if (agrandi.Bottom > Pere->Bas())
            return Pere->CanAgrandirBas();
        return true;
    }
    // Sections come with their own drawings; outside them the page is asked
    // for the first drawing in the way.
    TCustomOMR* gene = FParent->EmplacementLibre(agrandi, this);
    if (gene == nullptr)
        return true;
    // Only a TPageAvecPbOMR can be asked to shift the obstacle; on another kind of page the growth
    // is refused.
    auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
    return page != nullptr && page->Deplacement2(gene, TDirection::dBas);
}

bool TOMR_GAFils::DeplaceBas(TCustomOMR* Dessin, TCustomOMR* Sender)
{
    const qint32 incY = IncYPage(FParent);
    // A locked container moves the child alone, with no check for obstacles and no growth.
    if (FBloque) {
        Dessin->SetHautWithSender(Dessin->Haut() + incY, Sender);
        return true;
    }
    QList<TCustomOMR*> dessous;
    CollecteFilsDessous(Dessin, dessous);
    const TCustomOMR* plusBas = DessinLePlusBas(dessous);
    // The container has to grow when the lowest of the pushed children, or Dessin itself, would
    // pass its bottom after moving one row.
    bool grandir = plusBas != nullptr && Bas() < plusBas->Bas() + incY;
    if (!grandir)
        grandir = Bas() < Dessin->Bas() + incY;
    // Asked before the children move, so that a refusal leaves them where they were.
    if (grandir && !CanAgrandirBas())
        return false;
    DescendAvecListe(Dessin, dessous);
    if (grandir) {
        // Each container up the chain grows by whole rows until it covers its lowest child: from
        // 2000, with a child ending at 2500 and a pitch of 400, it goes to 2800.
        for (TOMR_GAFils* c = this; c != nullptr; c = dynamic_cast<TOMR_GAFils*>(c->Pere)) {
            const TCustomOMR* bas = c->FilsAvecBasMax(nullptr);
            if (bas == nullptr)
                break;
            while (c->Bas() < bas->Bas())
                c->SetBas(c->Bas() + incY);
        }
    }
    return true;
}

bool TOMR_GAFils::DeplaceHaut(TCustomOMR* Dessin, TCustomOMR* Sender)
{
    const qint32 incY = IncYPage(FParent);
    if (FBloque) {
        Dessin->SetHautWithSender(Dessin->Haut() - incY, Sender);
        return true;
    }
    // Refused when Dessin would pass the container's top or when another child occupies the row
    // above it.
    if (Dessin->Haut() - incY < Haut() || EmplacementLibrePourFils3(Dessin, TDirection::dHaut) != nullptr)
        return false;
    QList<TCustomOMR*> dessous;
    // A child counts here as soon as its top is lower than Dessin's, even if the two overlap in
    // height, and legends are included. CollecteFilsDessous is stricter on both points.
    for (TCustomOMR* f : std::as_const(FFils))
        if (f != Dessin && f->Haut() > Dessin->Haut() && f->Gauche() < Dessin->Droite() &&
            Dessin->Gauche() < f->Droite())
            dessous.append(f);
    return MonteAvecListe(Dessin, dessous);
}

void TOMR_GAFils::MAJDesBarres()
{
    // The bar applies to a question whose first child is a text standing on the left; it is set on
    // the right edge of that title, over the full height.
    if (!FBarreTitreQuest || !FBarreTitreQuest->Visible() ||
        dynamic_cast<TOMR_GQuestDeBase*>(this) == nullptr || FFils.isEmpty() ||
        dynamic_cast<TOMR_GTexte*>(FFils.first()) == nullptr)
        return;
    if (!TitreAGauche())
        return;
    FBarreTitreQuest->SetLeft(FFils.first()->Droite());
    FBarreTitreQuest->SetTop(Haut());
    FBarreTitreQuest->SetTaille(Height());
    FBarreTitreQuest->MetCoordDepart();
}

// ---- annotations --------------------------------------------------------------------------

void TOMR_GAFils::MetAnnexe(TAnnexeDessin Quoi, std::unique_ptr<TCustomOMR> Texte)
{
    if (Texte)
        Texte->Pere = this;
    // The slot owns the annotation: the previous one is deleted, and a null Texte empties the
    // slot. Not to be called while the annotations are in FFils, which would keep a pointer to the
    // deleted one.
    FAnnexes[size_t(Quoi)] = std::move(Texte);
}

TCustomOMR* TOMR_GAFils::Annexe(TAnnexeDessin Quoi) const
{
    return FAnnexes[size_t(Quoi)].get();
}

// Lends the annotations to FFils, after the children, and returns how many were added. FAnnexes
// still owns them, so RetireFilsSupplementaire must follow before FFils is freed, or they would be
// deleted twice.
qint32 TOMR_GAFils::AjouteFilsSupplementaire()
{
    qint32 n = 0;
    for (TAnnexeDessin a : kOrdreAnnexes)
        if (TCustomOMR* t = Annexe(a)) {
            FFils.append(t);
            ++n;
        }
    return n;
}

// Takes out one occurrence of each annotation, so it undoes exactly one call of
// AjouteFilsSupplementaire.
qint32 TOMR_GAFils::RetireFilsSupplementaire()
{
    const qsizetype avant = FFils.size();
    for (TAnnexeDessin a : kOrdreAnnexes)
        if (TCustomOMR* t = Annexe(a))
            FFils.removeOne(t);
    return qint32(FFils.size() - avant);
}

void TOMR_GAFils::GetListFilsSupplementaire(QList<TCustomOMR*>* Liste) const
{
    if (Liste == nullptr)
        return;
    // RempliAuto is left out of this list, although AjouteFilsSupplementaire does include it.
    for (TAnnexeDessin a : kOrdreAnnexes)
        if (a != TAnnexeDessin::RempliAuto)
            if (TCustomOMR* t = Annexe(a))
                Liste->append(t);
}

void TOMR_GAFils::TraduireBranchementEnFils(const QString& AllerFin, const QString& AllerQuest)
{
    auto* texte = dynamic_cast<TOMR_GTexte*>(Annexe(TAnnexeDessin::Branchement));
    const auto* e = dynamic_cast<const TObjetDV*>(ObjSaisie());
    // Does nothing without a branching annotation that is a text, or without a TObjetDV to read
    // the jump from.
    if (texte == nullptr || e == nullptr)
        return;
    // The form names the question jumped to by its own number, whatever
    // numbering the element holds its jump in; 2000 is the end, as data
    // entry and an answer's printed jump read it.
    const auto* document = dynamic_cast<const TLDVNode*>(e->Owner());
    const qint32 cible = document != nullptr ? document->SautDuDocument(e->Branchement(), e) : e->Branchement();
    // A target below the end mark prints AllerQuest, a space and the target's text; one at or
    // above it prints AllerFin.
    if (cible < SautFinQuestionnaire)
        texte->SetTexte(AllerQuest + QStringLiteral(" ") + TexteCibleBranchement(document, cible));
    else
        texte->SetTexte(AllerFin);
}

// ---- records ----------------------------------------------------------------------------

void TOMR_GAFils::Sauvegarde(TStream& S)
{
    // The record is the base part, the number of children, then each child in list order.
    // Chargement reads in the same order, so the two must change together. Annotations are not in
    // FFils here and are not written by this method.
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteInt32(S, qint32(FFils.size()));
    for (TCustomOMR* f : std::as_const(FFils))
        f->Savetostream(S);
}

void TOMR_GAFils::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    LibereFils();
    // A record that ends after its base part gives a drawing without children.
    if (S.Remaining() < 4)
        return;
    const qint32 n = StreamReadInt32(S);
    // The end of the stream stops the loop even if the stored count announces more children.
    for (qint32 i = 0; i < n && S.Remaining() > 0; ++i) {
        QString nom;
        StreamReadShortStr(S, nom);
        std::unique_ptr<TCustomOMR> fils;
        try {
            // A class that throws while being created is treated like an unknown name, so one bad
            // child does not stop the loading of the others.
            fils = CreeOMRParNom(nom, FParent, {QString()});
        } catch (...) {
            fils.reset();
        }
        if (!fils) {
            // Kept with its record: skipping it lost it at the next save.
            auto conserve = CreeOMR<TOMR_EnregistrementConserve>(FParent, {QString()});
            conserve->SetNomClasse(nom);
            fils = std::move(conserve);
        }
        TCustomOMR* f = fils.release();
        // The child joins the list before its record is read: if the reading throws, the container
        // still owns it and will free it.
        FFils.append(f);
        f->Pere = this;
        f->LoadFromstream(S);
        f->SetLevel(Level() + 1);
        f->SetQuestionMere(QuestionMere());
        if (f->FWantTabOrder)
            f->SetTabOrder(FFils.size() == 1 ? 0 : ProchainTabOrderFils());
        f->RecupPropFromPereOuObjSaisie(this);
    }
}

// ---- geometry -----------------------------------------------------------------------------

void TOMR_GAFils::CalculRect()
{
    // The annotations are joined for the calculation, so the rectangle covers them too. Without
    // children or annotations it stays as it was.
    AjouteFilsSupplementaire();
    if (!FFils.isEmpty()) {
        const TRect premier = FFils.first()->VraiPlace();
        // The first child sets the starting rectangle whatever its FWantToBeInCalculRect says.
        TRect r = premier;
        for (qsizetype i = 1; i < FFils.size(); ++i) {
            const TCustomOMR* f = FFils.at(i);
            const TRect p = f->VraiPlace();
            if (f->FWantToBeInCalculRect) {
                r.Left = qMin(r.Left, p.Left);
                r.Top = qMin(r.Top, p.Top);
                r.Bottom = qMax(r.Bottom, p.Bottom);
            }
            // Outside the test above: a child that does not want to count still widens the
            // rectangle to the right. If the first spans 0 to 1000 and such a child 900 to 1500,
            // the right edge is 1500.
            r.Right = qMax(r.Right, p.Right);
        }
        FPlace = r;
    }
    RetireFilsSupplementaire();
}

void TOMR_GAFils::DeplaceFils(qint32 Value, bool Horizontal)
{
    if (!FCanDeplace)
        return;
    FEnDeplacement = true;
    // Both saves come before any child moves, because PlacePosFlottants at the end works from the
    // positions held before the move.
    SauvPosFlottants();
    SauvDecalagesPremierFils();
    const qint32 ancien = Horizontal ? Gauche() : Haut();
    // The move is turned into a shift for the children: from 1000 to a Value of 1508, each is
    // asked to move by 508.
    const qint32 d = Value - ancien;
    const TRect avant = FPlace;
    const TRect premierAvant = FFils.isEmpty() ? TRect{0, 0, 0, 0} : FFils.first()->VraiPlace();
    auto bouge = [Horizontal](TCustomOMR* f, qint32 v) {
        if (Horizontal)
            f->SetGauche(v);
        else
            f->SetHaut(v);
    };
    auto pos = [Horizontal](const TCustomOMR* f) { return Horizontal ? f->Gauche() : f->Haut(); };
    const qint32 iCase = IndexPremiereCase();
    if (iCase >= 0) {
        // Texts follow the box, not the container: the box snaps to the
        // reader grid and its label must keep its place beside it.
        TCustomOMR* boite = FFils.at(iCase);
        // The distances of the texts from the first box are noted, the other children moved, then
        // the texts set from where the box really landed. A text at 1300 beside a box at 1000 has
        // a distance of 300; if the box lands on 1508, the text goes to 1808.
        QList<qint32> ecarts;
        for (TCustomOMR* f : std::as_const(FFils))
            if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
                ecarts.append(pos(f) - pos(boite));
        for (TCustomOMR* f : std::as_const(FFils))
            if (dynamic_cast<TOMR_GTexte*>(f) == nullptr)
                bouge(f, pos(f) + d);
        // Both text loops follow the list order, so k finds each text's own distance.
        qsizetype k = 0;
        for (TCustomOMR* f : std::as_const(FFils))
            if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
                bouge(f, pos(boite) + ecarts.at(k++));
    } else if (IsTypeDeBase() && FFils.size() > 1) {
        // In a question the title is placed last, from where child 1 really landed, so the two
        // stay the same distance apart even if child 1 did not move by exactly d.
        TCustomOMR* f0 = FFils.at(0);
        TCustomOMR* f1 = FFils.at(1);
        const qint32 ecart = pos(f0) - pos(f1);
        AvecAnnexes([&](TCustomOMR* f) {
            if (f != f0)
                bouge(f, pos(f) + d);
        });
        bouge(f0, pos(f1) + ecart);
    } else {
        AvecAnnexes([&](TCustomOMR* f) { bouge(f, pos(f) + d); });
    }
    // While the drawing is being built, or when it sits in another container, the rectangle is
    // simply taken from the children again.
    if (!FInitFinie || Pere != nullptr || FFils.isEmpty()) {
        CalculRect();
    } else {
        // Settled: the rectangle keeps its offsets from the first child (a
        // question keeps its extra row).
        const TRect p = FFils.first()->VraiPlace();
        // Shifts all four edges by what the first child really moved, which can differ from the d
        // that was asked for.
        const qint32 dx = p.Left - premierAvant.Left, dy = p.Top - premierAvant.Top;
        FPlace = TRect{avant.Left + dx, avant.Top + dy, avant.Right + dx, avant.Bottom + dy};
    }
    // With no child to carry the move, the base class places the rectangle itself.
    if (FFils.isEmpty()) {
        if (Horizontal)
            TOMR_GCustom::SetGauche(Value);
        else
            TOMR_GCustom::SetHaut(Value);
    }
    // Comes after the rectangle is updated, since the bar takes its top and height from it.
    if (!Horizontal)
        MAJDesBarres();
    PlacePosFlottants();
    FMustRefresh = true;
    FEnDeplacement = false;
}

void TOMR_GAFils::SetGauche(qint32 Value)
{
    DeplaceFils(Value, true);
}

void TOMR_GAFils::SetHaut(qint32 Value)
{
    DeplaceFils(Value, false);
}

// ---- settings passed down -----------------------------------------------------------------

void TOMR_GAFils::SetParent(TCustomPage* Page)
{
    TOMR_GCustom::SetParent(Page);
    // AvecAnnexes reaches the annotations as well as the children. The setters below that loop
    // over FFils leave the annotations as they are.
    AvecAnnexes([Page](TCustomOMR* f) { f->SetParent(Page); });
}

void TOMR_GAFils::SetNumPage(qint32 Value)
{
    TOMR_GCustom::SetNumPage(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetNumPage(Value); });
}

void TOMR_GAFils::SetTransparent(bool Value)
{
    TOMR_GCustom::SetTransparent(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetTransparent(Value);
}

void TOMR_GAFils::SetMustRefresh(bool Value)
{
    TOMR_GCustom::SetMustRefresh(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetMustRefresh(Value);
}

void TOMR_GAFils::SetArrierePlan(qint32 Value)
{
    TOMR_GCustom::SetArrierePlan(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetArrierePlan(Value);
}

void TOMR_GAFils::SetColorRectAUR(TColor Value)
{
    TOMR_GCustom::SetColorRectAUR(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetColorRectAUR(Value);
}

// Value is for this container alone. The children that want a rank get their index in the list, so
// one that wants none leaves a gap: ranks 0 and 2 around it.
void TOMR_GAFils::SetTabOrder(qint32 Value)
{
    TOMR_GCustom::SetTabOrder(Value);
    for (qsizetype i = 0; i < FFils.size(); ++i)
        if (FFils.at(i)->FWantTabOrder)
            FFils.at(i)->SetTabOrder(qint32(i));
}

TFont* TOMR_GAFils::FontElemEnCours()
{
    // The first child's font stands for the whole drawing, while SetFontElemEnCours gives the font
    // to all the children.
    return FFils.isEmpty() ? nullptr : FFils.first()->FontElemEnCours();
}

void TOMR_GAFils::SetFontElemEnCours(TFont* F)
{
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetFontElemEnCours(F);
}

void TOMR_GAFils::SetQuestionMere(TCustomOMR* Value)
{
    TOMR_GCustom::SetQuestionMere(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetQuestionMere(Value); });
}

void TOMR_GAFils::SetVisible(bool Value)
{
    TOMR_GCustom::SetVisible(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetVisible(Value); });
}

void TOMR_GAFils::SetSection(TCustomOMR* Value)
{
    TOMR_GCustom::SetSection(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetSection(Value);
}

void TOMR_GAFils::SetNumCol(qint32 Value)
{
    TOMR_GCustom::SetNumCol(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetNumCol(Value); });
}

void TOMR_GAFils::SetAlignH(TOMRAlignH Value)
{
    TOMR_GCustom::SetAlignH(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetAlignH(Value); });
}

void TOMR_GAFils::SetAlignV(TAlignV Value)
{
    TOMR_GCustom::SetAlignV(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetAlignV(Value); });
}

void TOMR_GAFils::SetDecalage(qint32 Value)
{
    TOMR_GCustom::SetDecalage(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetDecalage(Value); });
}

void TOMR_GAFils::SetRot(qint32 Value)
{
    TOMR_GCustom::SetRot(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetRot(Value); });
}

void TOMR_GAFils::SetBloque(bool Value)
{
    TOMR_GCustom::SetBloque(Value);
    AvecAnnexes([Value](TCustomOMR* f) { f->SetBloque(Value); });
}

void TOMR_GAFils::SetFormeCoche(TFormeCoches Value)
{
    TOMR_GCustom::SetFormeCoche(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetFormeCoche(Value);
}

void TOMR_GAFils::SetColorBackGround(TColor Value)
{
    TOMR_GCustom::SetColorBackGround(Value);
    // Setting a colour also turns transparency off, here and in the TOMR_GCustom children.
    SetTransparentG(false);
    for (TCustomOMR* f : std::as_const(FFils)) {
        // A first-generation box keeps its white inside and lets the colour
        // show around it.
        if (dynamic_cast<TOMR_RectAUR*>(f) != nullptr)
            f->SetTransparent(true);
        else if (auto* g = dynamic_cast<TOMR_GCustom*>(f)) {
            g->SetTransparentG(false);
            g->SetColorBackGround(Value);
        }
    }
}

void TOMR_GAFils::MetLeTitre(const QString& S)
{
    MetLeTitreOMR1(*this, FFils, S);
}

bool TOMR_GAFils::GrilleH() const
{
    for (const TCustomOMR* f : FFils)
        if (f->GrilleH())
            return true;
    return false;
}

bool TOMR_GAFils::GrilleV() const
{
    for (const TCustomOMR* f : FFils)
        if (f->GrilleV())
            return true;
    return false;
}

void TOMR_GAFils::SauvFormatage(std::deque<TFormatage>& Tsl)
{
    // The container's format comes first, then the children's in list order. RestoreFormatage
    // walks the same way, so rebuilt children must come in the same order to get their own formats
    // back.
    TOMR_GCustom::SauvFormatage(Tsl);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SauvFormatage(Tsl);
}

void TOMR_GAFils::RestoreFormatage(std::deque<TFormatage>& Tsl)
{
    TOMR_GCustom::RestoreFormatage(Tsl);
    for (TCustomOMR* f : std::as_const(FFils))
        f->RestoreFormatage(Tsl);
}

void TOMR_GAFils::SavePositionInit()
{
    TOMR_GCustom::SavePositionInit();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SavePositionInit();
}

void TOMR_GAFils::SauvPosFlottants()
{
    TOMR_GCustom::SauvPosFlottants();
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* g = dynamic_cast<TOMR_GCustom*>(f))
            g->SauvPosFlottants();
}

void TOMR_GAFils::PlacePosFlottants()
{
    TOMR_GCustom::PlacePosFlottants();
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* g = dynamic_cast<TOMR_GCustom*>(f))
            g->PlacePosFlottants();
}

void TOMR_GAFils::ChargeFlottants(TListeObjFlottants& ListeFlottants)
{
    // Children's indexes are absolute indexes too, translated the same way.
    TOMR_GCustom::ChargeFlottants(ListeFlottants);
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* g = dynamic_cast<TOMR_GCustom*>(f))
            g->ChargeFlottants(ListeFlottants);
}

void TOMR_GAFils::SauvPosFlottantsPourReinit(TListSauvFlottantsLies& lst)
{
    TOMR_GCustom::SauvPosFlottantsPourReinit(lst);
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* g = dynamic_cast<TOMR_GCustom*>(f))
            g->SauvPosFlottantsPourReinit(lst);
}

void TOMR_GAFils::RestorePosFlottantsPourReinit(TListSauvFlottantsLies& lst)
{
    TOMR_GCustom::RestorePosFlottantsPourReinit(lst);
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* g = dynamic_cast<TOMR_GCustom*>(f))
            g->RestorePosFlottantsPourReinit(lst);
}

void TOMR_GAFils::SauvPosFlottantsInit()
{
    FPosFlottantsInit.clear();
    if (FFils.isEmpty())
        return;
    const TCustomOMR* premier = FFils.first();
    // Each pair is the vertical, then the horizontal distance from the first child: a floating
    // drawing at height 1200 with that child at 800 stores 400.
    for (const TCustomOMR* f : std::as_const(FlottantsLies))
        FPosFlottantsInit.append({f->Haut() - premier->Haut(), f->Gauche() - premier->Gauche()});
}

void TOMR_GAFils::RestorePosFlottantsInit()
{
    if (FFils.isEmpty())
        return;
    const TCustomOMR* premier = FFils.first();
    // Pairs go by index, and the shorter list sets the count, so a floating drawing linked since
    // the save is not moved.
    const qsizetype n = qMin(FlottantsLies.size(), FPosFlottantsInit.size());
    for (qsizetype i = 0; i < n; ++i) {
        FlottantsLies.at(i)->SetHaut(premier->Haut() + FPosFlottantsInit.at(i).first);
        FlottantsLies.at(i)->SetGauche(premier->Gauche() + FPosFlottantsInit.at(i).second);
    }
}

void TOMR_GAFils::SetMargeInterieur(qint32 Value)
{
    FMargeInterieur = Value;
    // The value goes down through nested containers; children of other kinds are passed over.
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* c = dynamic_cast<TOMR_GAFils*>(f))
            c->SetMargeInterieur(Value);
}

void TOMR_GAFils::SetInfoTxt(bool Value)
{
    FInfoTxt = Value;
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* c = dynamic_cast<TOMR_GAFils*>(f))
            c->SetInfoTxt(Value);
}

void TOMR_GAFils::SetUseLignesTexte(bool Value)
{
    // Texts at any depth are reached, since a nested container repeats the call on its own
    // children and annotations.
    AvecAnnexes([Value](TCustomOMR* f) {
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
            t->UseLesLignes = Value;
        else if (auto* c = dynamic_cast<TOMR_GAFils*>(f))
            c->SetUseLignesTexte(Value);
    });
    FUseLignesTexte = Value;
}

// ---- painting, reader files, hit tests ------------------------------------------------

void TOMR_GAFils::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    // The container is painted first, so its children and annotations come out on top of it.
    // Masked ones are skipped.
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    AvecAnnexes([&](TCustomOMR* f) {
        if (!f->Masque())
            f->Paint(PPP, Cv, PlusX, PlusY);
    });
}

void TOMR_GAFils::DonneLesRectAUR(QList<TCustomOMR*>& tl)
{
    // The container adds no box of its own; what is collected comes from its children.
    for (TCustomOMR* f : std::as_const(FFils))
        f->DonneLesRectAUR(tl);
}

void TOMR_GAFils::GetListeRep(TListRepDecodeScan& ListeRep)
{
    for (TCustomOMR* f : std::as_const(FFils))
        f->GetListeRep(ListeRep);
}

TCustomOMR* TOMR_GAFils::AUnPeigne()
{
    for (TCustomOMR* f : std::as_const(FFils))
        if (TCustomOMR* p = f->AUnPeigne())
            return p;
    return nullptr;
}

TCustomOMR* TOMR_GAFils::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    for (TCustomOMR* f : std::as_const(FFils)) {
        // A box is not selected by itself: the search passes over it, and a click on it ends up
        // selecting the container if no other child is there.
        if (dynamic_cast<TOMR_GRectAUR*>(f) != nullptr || !SousLePoint(f, X, Y))
            continue;
        TCustomOMR* r = f->Selectionne(X, Y, Sel);
        // When the child answers with the drawing already selected, the container is returned
        // instead, so clicking the same spot again moves the selection up one level.
        return r == Sel ? this : r;
    }
    return this;
}

TCustomOMR* TOMR_GAFils::SelectionneTexte(qint32 X, qint32 Y)
{
    // The first child under the point decides, even if its own answer is null.
    for (TCustomOMR* f : std::as_const(FFils))
        if (SousLePoint(f, X, Y))
            return f->SelectionneTexte(X, Y);
    return nullptr;
}

// True for the container itself and for a selection at any depth inside it.
bool TOMR_GAFils::EstSel(const TCustomOMR* Sel) const
{
    if (Sel == this)
        return true;
    for (const TCustomOMR* f : FFils)
        if (f->EstSel(Sel))
            return true;
    return false;
}

bool TOMR_GAFils::IsUnFilsAtXY(qint32 x, qint32 y) const
{
    // The container does not claim the point for itself, even when it lies inside its rectangle; a
    // child has to.
    for (const TCustomOMR* f : FFils)
        if (f->IsUnFilsAtXY(x, y))
            return true;
    return false;
}

TCustomOMR* TOMR_GAFils::EmplacementLibrePourFils2(const TRect& Emplacement, TCustomOMR* Exception)
{
    // Returns the first child in the way, so null means that the place is free.
    for (TCustomOMR* f : std::as_const(FFils)) {
        if (f == Exception)
            continue;
        // A legend does not reserve its place: other drawings may overlap it.
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f); t != nullptr && t->IsLegende)
            continue;
        if (AFilsIntersecte(f->VraiPlace(), Emplacement))
            return f;
    }
    return nullptr;
}
