/*
 * Builds the row and column header groups of a table and keeps the table's boxes in line when a
 * header moves. Init reads its strings by position and calls ConstruitFils, which creates one
 * child per header, hands it to the group and places it. Child k stands for row or column k + 1 of
 * the table, the number that DeplaceLigne and DeplaceColonne receive in the stepwise moves. The
 * group's rectangle comes from its children, so CalculRect follows a move, and a size asked for by
 * the user is written into FPlace after that call, which would otherwise replace it.
 */
#include "paper/drawings/tomr_gtableauentetes.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gimage.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpageavecpbomr.h"

namespace {

QString DrapeauEntete(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Default text width for the row headers. A page that knows its own effective width is asked for
// it; another page gives its width less both margins.
qint32 LargeurEffectiveEntete(const TCustomPage* Page)
{
    // The cast gives null for a null page as well, so that case reaches the last line and yields
    // 0.
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(Page))
        return p->LargeurEffective();
    return Page != nullptr ? Page->TailleHorizontalReel() - MargeGauchePage(Page) - MargeDroitePage(Page) : 0;
}

// Headers: "¤¤¤" in front of a row marks a row the reader skips; the mark
// is not printed.
QString SansMarqueNonLue(const QString& s)
{
    return s.size() > 2 && s.startsWith(QStringLiteral("¤¤¤")) ? s.mid(3) : s;
}

// Room between two column headers, so that their words never touch.
constexpr qint32 kEcartEntetes = 180;

} // namespace

// A pitch of 2000 gives 180 + 2000 / 20 = 280, which leaves 1720 for the words. A pitch of zero or
// less keeps nothing clear.
qint32 RetraitEnteteColonne(qint32 Pas)
{
    return Pas > 0 ? kEcartEntetes + Pas / 20 : 0;
}

// ---- row headers ---------------------------------------------------------------------------

void TOMR_GTableauGroupeQuestions::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_GAFils::Init(Page, Chaines);
    const QStringList& C = Chaines;
    qsizetype i = 0;
    // A lone string is not taken as a count, so it gives no rows. With 3 rows the texts are
    // strings 2 to 4, the font 5 to 8, the spacing 9 and the width flag 10: a wrong count would
    // shift everything after it.
    NbQuestions = C.size() > 1 ? EntierOuDefaut(C, i, 0) : 0;
    ++i;
    TailleGrp = EntierOuDefaut(C, i++, LargeurEffectiveEntete(Page));
    ListeQuest.clear();
    for (qint32 k = 0; k < NbQuestions; ++k)
        ListeQuest.append(ChaineOuDefaut(C, i++, QString()));
    Pol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    Pol2 = ChaineOuDefaut(C, i++, QStringLiteral("9"));
    Pol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    Pol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    EspaceLgn = EntierOuDefaut(C, i++, 1);
    ForcerLargeur = DrapeauOuDefaut(C, i++, false);
    ConstruitFils();
}

// Stacks the texts from the top margin down, each placed from the bottom of the one before, so a
// header that wraps to two lines pushes the next ones lower.
void TOMR_GTableauGroupeQuestions::ConstruitFils()
{
    TCustomPage* page = FParent;
    if (page == nullptr)
        return;
    // A width of 0 makes TOMR_GTexte::CalculWidthInit work out its own limit from the page
    // margins.
    const qint32 w = TailleGrp == -1 ? 0 : TailleGrp;
    const qint32 x = GauchePDGToGaucheAUR(MargeGauchePage(page));
    qint32 y = HautPDGToHautAUR(page->MargeHaut());
    // While an old layout is loading, widths are not forced and the rows touch, without the step
    // between them.
    const bool ancien = page->LoadingFromOMR1();
    for (const QString& s : std::as_const(ListeQuest)) {
        // The strings follow the order TOMR_GTexte::Init reads: text, greatest width, font name,
        // size, style, colour, forced width.
        auto t = CreeOMR<TOMR_GTexte>(
            page, {s, QString::number(w), Pol1, Pol2, Pol3, Pol4, DrapeauEntete(ForcerLargeur && !ancien)});
        // Taken before release(), because t no longer holds the text once the group has it.
        TOMR_GTexte* texte = t.get();
        AddFils(t.release());
        texte->SetGauche(x);
        texte->SetHaut(y);
        texte->SetAlignV(TAlignV::taTop);
        y = texte->Bas() + (ancien ? 0 : IncYPage(page));
    }
    if (NbQuestions != 0)
        CalculRect();
}

void TOMR_GTableauGroupeQuestions::SetWidth(qint32 Value)
{
    TCustomOMR::SetWidth(Value);
}

void TOMR_GTableauGroupeQuestions::SetDecalRep(qint32 Value)
{
    TOMR_GAFils::SetDecalRep(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
            f->SetDecalage(Value);
}

void TOMR_GTableauGroupeQuestions::SetPoliceQuestions(const TFont& Police)
{
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
            t->SetPolice(Police);
}

// Shifts the children by one common distance and lets the rectangle follow from them. The distance
// is worked out once, before the first child moves.
void TOMR_GTableauGroupeQuestions::SetGaucheWithSender(qint32 Value, TCustomOMR* Sender)
{
    const qint32 d = Value - Gauche();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetGaucheWithSender(f->Gauche() + d, Sender);
    CalculRect();
}

void TOMR_GTableauGroupeQuestions::SetHautWithSender(qint32 Value, TCustomOMR* Sender)
{
    const qint32 d = Value - Haut();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetHautWithSender(f->Haut() + d, Sender);
    CalculRect();
}

// Entry i goes to child i, and the shorter of the two lists sets the end. An entry facing a child
// that is not a text is passed over without shifting the others.
void TOMR_GTableauGroupeQuestions::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    for (qsizetype i = 0; i < tsl.size() && i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i)))
            t->SetTexte(SansMarqueNonLue(tsl.at(i)));
}

// Moves no more than the headers from k to the last, so k equal to the number of children does
// nothing. The caller recomputes the group's rectangle afterwards.
void TOMR_GTableauGroupeQuestions::DecaleDepuis(qint32 k, qint32 dy)
{
    auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
    for (qint32 i = k; i < FFils.size(); ++i) {
        FFils.at(i)->SetHaut(FFils.at(i)->Haut() + dy);
        if (table != nullptr)
            table->DeplaceLigne(i + 1, dy);
    }
}

// A size of -1 means "leave it". A refused height falls through to the width, and the result is
// true when a size was applied.
bool TOMR_GTableauGroupeQuestions::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    if (FParent == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    const qint32 a = NewHeight;
    if (a != -1) {
        // A locked group takes the size as asked, without the margin and neighbour checks below.
        if (FBloque) {
            SetHeight(a);
            return true;
        }
        if (a > 0 && a != Height()) {
            bool permis = false;
            if (a > Height()) {
                // Growing the table around the group is the page's business.
                permis = a <= FParent->GetHtMaxDuDessin(this) &&
                         Haut() + a < FParent->TailleVerticalReel() - MargeBasPage(FParent) &&
                         (Pere == nullptr || Haut() + a <= Pere->Bas());
            } else if (a >= incY) {
                // Shrinking is free while the last header still fits in the new height. Otherwise
                // the search goes from the last header upwards for a gap of at least one step, and
                // the headers under it close up by that step. With a step of 500, header 0 ending
                // at 1000 and header 1 starting at 1500, header 1 and the rows below it rise by
                // 500. One call closes at most one step.
                permis = FFils.isEmpty() || FFils.last()->Bas() <= Haut() + a;
                for (qint32 k = qint32(FFils.size()) - 1; !permis && k >= 1; --k)
                    if (FFils.at(k)->Haut() - FFils.at(k - 1)->Bas() >= incY) {
                        DecaleDepuis(k, -incY);
                        permis = true;
                    }
                // With no gap between headers, the room above the first one is used, and then the
                // whole list rises.
                if (!permis && !FFils.isEmpty() && FFils.first()->Haut() - Haut() >= incY) {
                    DecaleDepuis(0, -incY);
                    permis = true;
                }
            }
            if (permis) {
                // CalculRect fits the group to its texts, so the width is kept aside and put back,
                // and the bottom is set to the height asked for.
                const qint32 l = Width();
                CalculRect();
                FPlace.Bottom = FPlace.Top + a;
                FPlace.Right = FPlace.Left + l;
                return true;
            }
        }
    }
    const qint32 w = NewWidth;
    if (w == -1)
        return false;
    if (FBloque) {
        SetWidth(w);
        return true;
    }
    if (w < 1 || w == Width())
        return false;
    const qint32 d = w - Width();
    const qint32 h = Height();
    if (d > 0) {
        // The limits are tested before a text is touched, so a refusal here leaves the headers as
        // they were.
        if (w > FParent->GetLgMaxDuDessin(this) ||
            Gauche() + w >= FParent->TailleHorizontalReel() - MargeDroitePage(FParent))
            return false;
        auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
        // Inside a table the column headers bound the row headers on the right. When the new right
        // edge would pass their left, the table has to shift its columns first, and the resize is
        // refused if it cannot.
        if (table != nullptr) {
            const TOMR_GTableauGroupeReponses* gr = table->GroupeDesReponses();
            if (gr == nullptr || gr->FilsCount() == 0)
                return false;
            if (gr->Gauche() < Gauche() + w && !table->DecaleColonnes(1))
                return false;
        }
        for (qint32 k = 0; k < FFils.size(); ++k)
            if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(k)); t != nullptr && t->IsPaintMultiligne()) {
                // SetWidth wraps the text again and changes its height, hence the height noted
                // before. The rise is rounded down to whole steps: from 1500 to 500 with a step of
                // 500, the rows below go up by 1000.
                const qint32 ht = t->Height();
                t->SetWidth(t->Width() + d);
                if (t->Height() < ht)
                    DecaleDepuis(k + 1, -((ht - t->Height()) / incY) * incY);
            }
    } else {
        // Two reader columns are the least width a row header group accepts.
        if (w < 2 * incX)
            return false;
        for (qint32 k = 0; k < FFils.size(); ++k)
            if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(k));
                t != nullptr && t->Droite() > Gauche() + w) {
                // Texts that already end inside the new edge keep their width. Here d is negative,
                // and added lines push the rows below down, rounded up to whole steps so that they
                // do not overlap: a gain of 600 with a step of 500 moves them by 1000.
                const qint32 ht = t->Height();
                t->SetWidth(t->Width() + d);
                if (t->Height() > ht)
                    DecaleDepuis(k + 1, (t->Height() - ht + incY - 1) / incY * incY);
            }
    }
    CalculRect();
    FPlace.Right = FPlace.Left + w;
    // Changing the width does not lower the group: if the texts now need less height, the former
    // height h stays.
    if (Height() < h)
        FPlace.Bottom = FPlace.Top + h;
    return true;
}

// Moves Liste and then Dessin down by one vertical step. Dessin must not be in Liste too, or it
// would move twice. No margin is tested here.
bool TOMR_GTableauGroupeQuestions::DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    const qint32 incY = IncYPage(FParent);
    auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
    auto deplace = [&](TCustomOMR* d) {
        d->SetHaut(d->Haut() + incY);
        // A drawing that is not a direct child has index -1: it moves, but no table row goes with
        // it.
        const qint32 r = IndexOf(d);
        if (table != nullptr && r >= 0)
            table->DeplaceLigne(r + 1, incY);
    };
    for (TCustomOMR* d : Liste)
        deplace(d);
    deplace(Dessin);
    CalculRect();
    return true;
}

// Mirror of DescendAvecListe, one step up, with the same rule about Dessin and Liste.
bool TOMR_GTableauGroupeQuestions::MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    const qint32 incY = IncYPage(FParent);
    auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
    auto deplace = [&](TCustomOMR* d) {
        d->SetHaut(d->Haut() - incY);
        const qint32 r = IndexOf(d);
        if (table != nullptr && r >= 0)
            table->DeplaceLigne(r + 1, -incY);
    };
    for (TCustomOMR* d : Liste)
        deplace(d);
    deplace(Dessin);
    CalculRect();
    return true;
}

// ---- column headers ------------------------------------------------------------------------

void TOMR_GTableauGroupeReponses::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    // SauvPosFlottantsInit and RestorePosFlottantsInit bracket the building of the children, so
    // the order of these calls matters. The rectangle is computed again after the second one, as
    // ConstruitFils computed it too early for that.
    SauvPosFlottantsInit();
    TOMR_GAFils::Init(Page, Chaines);
    const QStringList& C = Chaines;
    qsizetype i = 0;
    NbReponses = C.size() > 1 ? EntierOuDefaut(C, i, 0) : 0;
    // Steps over the count and the ignored string. With 2 columns the texts are strings 2 and 3,
    // the font 4 to 7, the pitch 8, the no-answer flag 9, its header 10 and the picture flag 11.
    i += 2;
    ListeRep.clear();
    for (qint32 k = 0; k < NbReponses; ++k)
        ListeRep.append(ChaineOuDefaut(C, i++, QString()));
    RPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, i++, QStringLiteral("9"));
    RPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    LargCol = EntierOuDefaut(C, i++, 20);
    AjouterSansRep = DrapeauOuDefaut(C, i++, false);
    LibelleSansRep = ChaineOuDefaut(C, i++, QStringLiteral("NC"));
    FUseImg = DrapeauOuDefaut(C, i++, false);
    ConstruitFils();
    RestorePosFlottantsInit();
    if (NbReponses > 0)
        CalculRect();
    FInitFinie = true;
}

void TOMR_GTableauGroupeReponses::ConstruitFils()
{
    TCustomPage* page = FParent;
    if (page == nullptr)
        return;
    const qint32 incX = IncXPage(page);
    // An old layout gives LargCol in reader columns, a newer one in millimetres, turned into
    // hundredths here: 20 becomes 2000. A positive pitch smaller than a reader column is raised to
    // one, so 3 with a column of 500 gives 500 and not 300.
    const bool ancien = page->LoadingFromOMR1();
    // At least one reader column apart, as the table's boxes under them.
    const qint32 pas = ancien ? incX * LargCol : LargCol > 0 ? qMax(LargCol * 100, incX) : LargCol * 100;
    qint32 x = GauchePDGToGaucheAUR(MargeGauchePage(page));
    if (!ancien && x < MargeGauchePage(page) + incX)
        x = MargeGauchePage(page) + incX;
    const qint32 y = HautPDGToHautAUR(page->MargeHaut());
    auto place = [&](TCustomOMR* e) {
        e->SetHaut(y);
        if (EspacementCol == -1) {
            // Edge to edge: each header starts where the one before ends.
            e->SetGauche(x);
            x = e->Droite();
        } else {
            // The pitch is added before placing, so the first header stands one pitch to the right
            // of the starting point.
            x += pas;
            e->SetGauche(x);
        }
    };
    auto texte = [&](const QString& s) {
        auto t = CreeOMR<TOMR_GTexte>(
            page, {s, QString::number(pas), RPol1, RPol2, RPol3, RPol4, QStringLiteral("1")});
        // Old layouts keep the lines their file gave them.
        if (!ancien)
            t->RetraitCoupure = RetraitEnteteColonne(pas);
        // The text was wrapped on creation, before RetraitCoupure was set. Setting the width
        // again, even to the same value, wraps it with that margin and corrects its height.
        t->SetWidth(pas);
        TOMR_GTexte* e = t.get();
        AddFils(t.release());
        place(e);
    };
    for (const QString& s : std::as_const(ListeRep)) {
        // Old layouts get texts even when pictures are asked for, and the no-answer header further
        // down is a text in both cases.
        if (FUseImg && !ancien) {
            auto im = CreeOMR<TOMR_GImage>(page, {QString::number(pas), s, QStringLiteral("1")});
            TOMR_GImage* e = im.get();
            AddFils(im.release());
            place(e);
        } else {
            texte(s);
        }
    }
    if (AjouterSansRep && !ancien)
        texte(LibelleSansRep);
    // The headers share the height of the tallest: 500 and 1000 both become 1000. This has to come
    // after the widths are set, because setting a text's width recomputes its height.
    qint32 h = 0;
    for (const TCustomOMR* f : std::as_const(FFils))
        h = qMax(h, f->Height());
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetHeight(h);
    SetAlignV(TAlignV::taTop);
    SetAlignH(TOMRAlignH::taCenter);
    if (NbReponses > 0)
        CalculRect();
}

void TOMR_GTableauGroupeReponses::SetDecalCol(qint32 Value)
{
    for (TCustomOMR* f : std::as_const(FFils))
        if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
            f->SetDecalage(Value);
}

void TOMR_GTableauGroupeReponses::SetPoliceColonnes(const TFont& Police)
{
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
            t->SetPolice(Police);
}

// Both values are appended after the base data, in the order Chargement reads them.
void TOMR_GTableauGroupeReponses::Sauvegarde(TStream& S)
{
    TOMR_GAFils::Sauvegarde(S);
    StreamWriteInt32(S, EspacementCol);
    StreamWriteInt32(S, LargCol);
}

// Data that ends early leaves the present pitch and spacing in place. TOMR_GTexte::Sauvegarde does
// not write RetraitCoupure, so it is worked out again here from each text's width.
void TOMR_GTableauGroupeReponses::Chargement(TStream& S)
{
    TOMR_GAFils::Chargement(S);
    if (S.Remaining() >= 4)
        EspacementCol = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        LargCol = StreamReadInt32(S);
    // The headers wrap again as they were built to, should they change.
    if (FParent != nullptr && !FParent->LoadingFromOMR1() && LargCol > 0)
        for (TCustomOMR* f : std::as_const(FFils))
            if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
                t->RetraitCoupure = RetraitEnteteColonne(t->Width());
}

// The table decides whether there is a no-answer column; the group copies its flag.
void TOMR_GTableauGroupeReponses::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GAFils::RecupPropFromPereOuObjSaisie(Sender);
    if (const auto* t = dynamic_cast<const TOMR_GTableau*>(Pere))
        AjouterSansRep = t->AjouterSansRep;
}

// Gives the headers one common new height and makes the row headers follow: they move down before
// the headers grow, and up after they shrink.
bool TOMR_GTableauGroupeReponses::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const qint32 a = NewHeight;
    if (a != -1 && FParent != nullptr) {
        if (FBloque) {
            SetHeight(a);
            return true;
        }
        auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
        const TOMR_GTableauGroupeQuestions* gq = table != nullptr ? table->GroupeQuestions() : nullptr;
        bool permis = false;
        if (a > 0 && a > Height()) {
            permis = a <= FParent->GetHtMaxDuDessin(this) &&
                     Haut() + a < FParent->TailleVerticalReel() - MargeBasPage(FParent) &&
                     (Pere == nullptr || Haut() + a <= Pere->Bas());
            // The row headers make room first, with their boxes, by the
            // page's step down.
            if (permis && gq != nullptr && gq->Haut() < Haut() + a) {
                // Tried last, once the margins are known to allow the height, because this call
                // really moves the row headers. A page of another kind cannot do it, and the
                // height is then refused.
                auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
                permis = page != nullptr &&
                         page->Deplacement2(const_cast<TOMR_GTableauGroupeQuestions*>(gq), TDirection::dBas);
            }
        } else if (a > 0 && a < Height()) {
            permis = a >= IncYPage(FParent);
        }
        if (permis) {
            // Noted before the children change, since Height() will no longer tell the old size
            // from the new.
            const bool baisse = a < Height();
            for (TCustomOMR* f : std::as_const(FFils))
                f->SetHeight(a);
            const qint32 l = Width();
            CalculRect();
            FPlace.Bottom = FPlace.Top + a;
            FPlace.Right = FPlace.Left + l;
            // The row headers rise by one step, however much height was given up.
            if (baisse && table != nullptr && gq != nullptr)
                table->MonteAvecListe(const_cast<TOMR_GTableauGroupeQuestions*>(gq), {});
            return true;
        }
    }
    if (FBloque && NewWidth > 0) {
        SetWidth(NewWidth);
        return true;
    }
    return false;
}

void TOMR_GTableauGroupeReponses::SetGaucheWithSender(qint32 Value, TCustomOMR* Sender)
{
    const qint32 d = Value - Gauche();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetGaucheWithSender(f->Gauche() + d, Sender);
    CalculRect();
}

// Unlike the sideways move, the children get a plain SetHaut and Sender goes no further.
void TOMR_GTableauGroupeReponses::SetHautWithSender(qint32 Value, TCustomOMR*)
{
    const qint32 d = Value - Haut();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetHaut(f->Haut() + d);
    CalculRect();
}

void TOMR_GTableauGroupeReponses::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    for (qsizetype i = 0; i < tsl.size() && i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i)))
            t->SetTexte(tsl.at(i));
}

// The first header speaks for the group; an empty group counts as not turned.
qint32 TOMR_GTableauGroupeReponses::Orientation() const
{
    return FFils.isEmpty() ? 0 : FFils.first()->Rot();
}

void TOMR_GTableauGroupeReponses::SetOrientation(qint32 Value)
{
    for (TCustomOMR* f : std::as_const(FFils))
        if (dynamic_cast<TOMR_GTexte*>(f) != nullptr)
            f->SetRot(Value);
}

// Works outwards from Entete, so each header is compared with a neighbour that has already taken
// its final place. With a step of 500 and Entete now ending at 2500, a next header starting at
// 2000 moves to 2500, and the one after it is tested against that.
void TOMR_GTableauGroupeReponses::FaireSuivreCol(TCustomOMR* Entete, qint32 Direction)
{
    const qint32 i = IndexOf(Entete);
    if (i < 0 || FParent == nullptr || (Direction != 3 && Direction != 4))
        return;
    const qint32 incX = IncXPage(FParent);
    QList<TCustomOMR*> bouges;
    bool refuse = false;
    auto* table = dynamic_cast<TOMR_GTableau*>(Pere);
    // The boxes of a column follow its header.
    auto bouge = [&](TCustomOMR* e, qint32 d) {
        e->SetGauche(e->Gauche() + d);
        if (table != nullptr)
            table->DeplaceColonne(IndexOf(e) + 1, d);
    };
    if (Direction == 4) {
        const qint32 limite = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
        for (qint32 k = i + 1; k < FFils.size() && !refuse; ++k) {
            TCustomOMR* e = FFils.at(k);
            // A header that does not overlap stays where it is, but the ones after it are still
            // tested.
            if (e->Gauche() >= FFils.at(k - 1)->Droite())
                continue;
            // The right edge may land exactly on the margin, not beyond it.
            if (e->Droite() + incX > limite) {
                refuse = true;
                break;
            }
            bouge(e, incX);
            bouges.append(e);
        }
        if (refuse) {
            for (TCustomOMR* e : std::as_const(bouges))
                bouge(e, -incX);
            // Entete was moved before this call, so it and its column go back the same step.
            bouge(Entete, -incX);
        }
    } else {
        for (qint32 k = i - 1; k >= 0 && !refuse; --k) {
            TCustomOMR* e = FFils.at(k);
            if (FFils.at(k + 1)->Gauche() >= e->Droite())
                continue;
            if (e->Gauche() - incX < Gauche()) {
                refuse = true;
                break;
            }
            bouge(e, -incX);
            bouges.append(e);
        }
        if (refuse) {
            for (TCustomOMR* e : std::as_const(bouges))
                bouge(e, incX);
            bouge(Entete, incX);
        }
    }
    CalculRect();
}

namespace {

// A header group's own line, then header i's under the same key + "-" + i.
void ImporteEntetesOMR1(TOMR_GAFils& Groupe, qint32 num, const TIniFile& FichOMR1, qint32 version,
                        const QStringList& LesPolicesOMR1, const QString& Cle, const QString& CleV0)
{
    // The group's own line is loaded before its children are counted.
    Groupe.LoadLeOMR1(LigneOMR1(FichOMR1, num, version, Cle, CleV0), LesPolicesOMR1);
    for (qint32 i = 0; i < Groupe.FilsCount(); ++i) {
        const QString suffixe = QLatin1Char('-') + QString::number(i + 1);
        // Keys count from 1: the first row header is read under "O2-1" or, for the other form of
        // key, "Obj2-1".
        Groupe.GetFils(i)->LoadLeOMR1(LigneOMR1(FichOMR1, num, version, Cle + suffixe, CleV0 + suffixe),
                                      LesPolicesOMR1);
    }
}

} // namespace

void TOMR_GTableauGroupeQuestions::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                                const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteEntetesOMR1(*this, num, FichOMR1, version, LesPolicesOMR1, QStringLiteral("O2"),
                       QStringLiteral("Obj2"));
}

void TOMR_GTableauGroupeReponses::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                               const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteEntetesOMR1(*this, num, FichOMR1, version, LesPolicesOMR1, QStringLiteral("O1"),
                       QStringLiteral("Obj1"));
}
