/*
 * Builds and lays out the answers of a choice question on a paper form, fills the boxes marked
 * beforehand and describes them for scanning. Init reads a positional parameter list, then creates
 * the children and places them as a flowing line, as one or more columns, or as a ranking table
 * when the answers are ordered. Placement works with the page steps incX across and incY down.
 * Answers are addressed by their rank among the TOMR_GReponse children, so child order has to
 * follow ListeRep. Older layouts take their own construction path, with other width and default
 * rules.
 */
#include "paper/drawings/tomr_ggroupereponse.h"

#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tpageavecpbomr.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/tinifile.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/tdvquali.h"

void TOMR_GGroupeReponse::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    TOMR_GAFils::Init(Page, Chaines);
    // Cleared before the rebuild, since CreeReponses sets it again only when Enrichissable is on;
    // otherwise an old pointer would remain.
    FilsAutre = nullptr;
    LitParametresGroupe(Chaines);
    ConstruitFils();
    // An ordered group holds a table and no answer child, so its rectangle is not computed here.
    if (!Reponses().isEmpty())
        CalculRect();
    FInitFinie = true;
}

// Reads the parameters strictly by position, i moving one place per value. Missing entries take
// the default given here, so a short list is accepted, but adding or removing a read shifts every
// later value.
void TOMR_GGroupeReponse::LitParametresGroupe(const QStringList& C)
{
    qsizetype i = 0;
    NbReponses = EntierOuDefaut(C, i++, 0);
    ListeRep.clear();
    for (qint32 k = 0; k < NbReponses; ++k)
        ListeRep.append(ChaineOuDefaut(C, i++, QString()));
    // The layouts need at least one column.
    NbColonnes = qMax(1, EntierOuDefaut(C, i++, 1));
    AlignReponses = EntierOuDefaut(C, i++, 1);
    // Kept one higher than the number read: a 2 in the list becomes 3, the value LoadFromOMR1
    // tests for centring.
    DispositionReponses = EntierOuDefaut(C, i++, 1) + 1;
    ForcerLargeur = DrapeauOuDefaut(C, i++, false);
    RPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, i++, QStringLiteral("10"));
    RPol3 = ChaineOuDefaut(C, i++, QStringLiteral("1"));
    RPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    LargeurQuali = EntierOuDefaut(C, i++, 0);
    Ordonnee = DrapeauOuDefaut(C, i++, false);
    NbRepMax = EntierOuDefaut(C, i++, 0);
    CPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    CPol2 = ChaineOuDefaut(C, i++, QStringLiteral("8"));
    CPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    CPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    Defaut = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    ListeRepondus.clear();
    for (qint32 k = 0; k < NbReponses; ++k)
        ListeRepondus.append(ChaineOuDefaut(C, i++, QString()));
    SensColGaucheDroite = DrapeauOuDefaut(C, i++, true);
    Enrichissable = DrapeauOuDefaut(C, i++, false);
    TextEnrichi = ChaineOuDefaut(C, i++, QString());
    AfficherTypeQuestion = DrapeauOuDefaut(C, i++, false);
    // The text takes a place in the list only when its flag is set, so the two reads must stay
    // tied together.
    if (AfficherTypeQuestion)
        TexteTypeQuestion = ChaineOuDefaut(C, i++, QString());
    AfficherCorrection = DrapeauOuDefaut(C, i++, false);
    if (AfficherCorrection)
        TexteCorrige = ChaineOuDefaut(C, i++, QString());
    // The flag is read to keep the position right, then dropped; the same goes for
    // AfficherRemplissageAuto.
    AfficherCorrection = false;
    AfficherRemplissageAuto = DrapeauOuDefaut(C, i++, false);
    AfficherRemplissageAuto = false;
    AfficherBranchements = DrapeauOuDefaut(C, i++, false);
}

// Rounds up so that a partly filled last row counts: 7 answers in 3 columns give (7 + 2) / 3 = 3
// rows.
qint32 TOMR_GGroupeReponse::NbLignesGroupe() const
{
    const qint32 nc = qMax(1, NbColonnes);
    return (NbReponses + nc - 1) / nc;
}

// Keeps child order and leaves out the extra text and the ranking table, so an index in this list
// is the answer's number. The pointers are borrowed from FFils.
QList<TOMR_GReponse*> TOMR_GGroupeReponse::Reponses() const
{
    QList<TOMR_GReponse*> res;
    for (TCustomOMR* f : FFils)
        if (auto* r = dynamic_cast<TOMR_GReponse*>(f))
            res.append(r);
    return res;
}

// Null when no survey object is attached or it carries other properties; the layouts then take off
// no margins.
TPropAppliOMR* TOMR_GGroupeReponse::ProprietesOMRDuGroupe() const
{
    auto* e = dynamic_cast<TObjetDV*>(ObjSaisie());
    return e != nullptr ? dynamic_cast<TPropAppliOMR*>(e->PropAppliOMR()) : nullptr;
}

void TOMR_GGroupeReponse::CreeReponses(bool Force, qint32 Largeur)
{
    const QString drapeau = Force ? QStringLiteral("1") : QStringLiteral("0");
    for (const QString& libelle : std::as_const(ListeRep)) {
        auto r = CreeOMR<TOMR_GReponse>(FParent, {libelle, QString::number(Largeur), RPol1, RPol2, RPol3,
                                                  RPol4, QString::number(DispositionReponses), drapeau});
        AddFils(r.release());
    }
    if (Enrichissable) {
        auto autre = CreeOMR<TOMR_GTexte>(
            FParent, {TextEnrichi.isEmpty() ? QStringLiteral("Autre") : TextEnrichi, QStringLiteral("0"),
                      RPol1, RPol2, RPol3, RPol4, QStringLiteral("0")});
        // Saved before release empties the unique_ptr. FilsAutre merely points at a child that
        // FFils also holds.
        FilsAutre = autre.get();
        AddFils(autre.release());
    }
    AfficherTypeQuestion = false;
    AfficherCorrection = false;
    AfficherRemplissageAuto = false;
}

void TOMR_GGroupeReponse::ConstruitFils()
{
    // Tested before the old-layout case, so an ordered group gets its table there too.
    if (Ordonnee) {
        ConstruitTableauOrdonne();
        return;
    }
    if (FParent != nullptr && FParent->LoadingFromOMR1()) {
        ConstruitFilsAncien();
        return;
    }
    if (AlignReponses != 1)
        DisposeEnLigne();
    else if (NbColonnes < 2)
        DisposeUneColonne();
    else
        DisposeColonnes();
    // PlaceAutre needs the answers' final positions, and AppliqueDefaut empties the boxes first,
    // so the answers marked beforehand have to come last.
    PlaceAutre();
    AppliqueDefaut();
    AppliquePreReponses();
}

// Writes the table's parameters as one positional list: four leading values, the rank titles, the
// labels, the fonts and settings, then one 0 per cell. For 5 answers and an NbRepMax of 3, that
// means 3 titles, 5 labels and 15 cells.
void TOMR_GGroupeReponse::ConstruitTableauOrdonne()
{
    // Without a limit, as many ranks are offered as there are answers.
    const qint32 r = NbRepMax > 0 ? NbRepMax : NbReponses;
    QStringList c{QString::number(LargeurQuali), QString(), QString::number(NbReponses), QString::number(r)};
    for (qint32 k = 1; k <= r; ++k)
        c << QString::number(k);
    c << ListeRep.mid(0, NbReponses);
    // Fills up with empty labels when ListeRep is short, because the fonts have to start at place
    // 4 + r + NbReponses whatever its length.
    while (c.size() < 4 + r + NbReponses)
        c << QString();
    c << RPol1 << RPol2 << RPol3 << RPol4 << RPol1 << RPol2 << RPol3 << RPol4 << CPol1 << CPol2 << CPol3
      << CPol4 << QStringLiteral("2") << QStringLiteral("1") << QString::number(r * NbReponses);
    for (qint32 k = 0; k < r * NbReponses; ++k)
        c << QStringLiteral("0");
    c << (ForcerLargeur ? QStringLiteral("1") : QStringLiteral("0"));
    auto tableau = std::make_unique<TOMR_GTableau>();
    tableau->InitObjets();
    // Known as part of the group while it builds, so its zones are coded by row.
    tableau->Pere = this;
    tableau->CallInit(FParent, c);
    tableau->FinCreation();
    // Taken before the release, as the placing below still needs the table once the group holds
    // it.
    TOMR_GTableau* t = tableau.get();
    AddFils(tableau.release());
    if (t->FilsCount() > 2 && t->GetFils(0) != nullptr)
        t->GetFils(0)->SetHaut(t->GetFils(2)->Haut());
    t->CalculRect();
    // Has to follow CalculRect, or the one-row cut would be lost when the rectangle is recomputed.
    t->SetHeight(t->Height() - IncYPage(FParent));
    t->SetGauche(PremiereColonnePage(FParent));
    t->SetHaut(PremiereLignePage(FParent));
}

TOMR_GTableau* TOMR_GGroupeReponse::TableauOrdonne() const
{
    return Ordonnee && !FFils.isEmpty() ? dynamic_cast<TOMR_GTableau*>(FFils.first()) : nullptr;
}

void TOMR_GGroupeReponse::DisposeEnLigne()
{
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    qint32 a = 0;
    if (LargeurQuali != 0 && NbReponses != 0) {
        const qint32 q = LargeurQuali / NbReponses;
        // The share of each answer in whole columns, plus one column when the share is not exact.
        // For a width of 270, 3 answers and incX 40, q is 90; with 2.25 rounded to 2, a is 80 + 40
        // = 120.
        a = incX * ArrondiPair(double(q) / incX) + (q % incX != 0 ? incX : 0);
        a = qMax(a, incX);
    }
    CreeReponses(ForcerLargeur, a);
    qint32 y = PremiereLignePage(FParent);
    const qint32 x0 = PremiereColonnePage(FParent);
    qint32 R = x0 + LargeurQuali;
    if (LargeurQuali == 0 && FParent != nullptr) {
        const qint32 limite = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
        // The page limit is moved onto a reader column, then stepped back while that column still
        // lies past the margin.
        R = FParent->GauchePDGToGaucheAUR(limite);
        while (R > limite)
            R -= incX;
    }
    const qint32 W = LargeurQuali != 0 ? LargeurQuali : R - x0;
    const QList<TOMR_GReponse*> reponses = Reponses();
    // An answer wider than a full row would fit nowhere, so it is narrowed before the flow begins.
    for (TOMR_GReponse* r : reponses)
        if (r->Width() > W)
            r->Resize(W, -1, this);
    qint32 x = x0;
    qint32 B = 0;
    for (TOMR_GReponse* r : reponses) {
        // A new row starts one step below the lowest bottom met so far, so a tall answer is not
        // overlapped by the row after it.
        if (x + r->Width() > R) {
            x = x0;
            y = B + incY;
        }
        r->SetGauche(x);
        r->SetHaut(y);
        B = qMax(B, r->Bas());
        x = r->Droite();
    }
}

// Takes the widest of Nombre answers, starting at Debut and moving by Pas, and rounds it up to
// whole columns: 130 with incX 40 gives 160. Running past the last answer just ends the search.
qint32 TOMR_GGroupeReponse::LargeurColonne(qint32 Debut, qint32 Pas, qint32 Nombre) const
{
    const QList<TOMR_GReponse*> reponses = Reponses();
    const qint32 incX = IncXPage(FParent);
    qint32 w = 0;
    for (qint32 k = 0, i = Debut; k < Nombre && i < reponses.size(); ++k, i += Pas)
        w = qMax(w, reponses.at(i)->Width());
    return ((w + incX - 1) / incX) * incX;
}

// Places the answers column after column. With 7 answers in 3 columns, numbering across gives 0,
// 3, 6 then 1, 4 then 2, 5, while numbering down gives 0, 1, 2 then 3, 4 then 5, 6.
// EspaceSupplementaire is spare width, counted in steps of incX, to spread between the columns.
void TOMR_GGroupeReponse::ParcoursColonnes(qint32 x0, qint32 EspaceSupplementaire)
{
    const QList<TOMR_GReponse*> reponses = Reponses();
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    const qint32 nc = qMax(1, NbColonnes);
    const qint32 n = NbLignesGroupe();
    const qint32 r = NbReponses % nc;
    const qint32 margeGauche = MargeGauchePage(FParent);
    qint32 s = EspaceSupplementaire;
    qint32 x = x0;
    qint32 suivante = 0;
    for (qint32 c = 1; c <= nc; ++c) {
        qint32 y = PremiereLignePage(FParent);
        // Noted before the rows advance suivante, as LargeurColonne needs the column's first
        // answer afterwards.
        const qint32 debut = SensColGaucheDroite ? c - 1 : suivante;
        qint32 dansColonne = 0;
        for (qint32 ligne = 0; ligne < n; ++ligne) {
            // An incomplete last row holds only r answers, so the columns beyond r stop one row
            // early.
            if (ligne == n - 1 && c > r && nc > 1 && n > 1 && r > 0)
                break;
            const qint32 i = SensColGaucheDroite ? (c - 1) + ligne * nc : suivante;
            if (i >= reponses.size())
                break;
            ++suivante;
            ++dansColonne;
            TOMR_GReponse* rep = reponses.at(i);
            rep->SetGauche(x);
            rep->SetHaut(y);
            // x moves along with the answer, so the rest of this column and the columns after it
            // keep the same shift.
            while (rep->Gauche() < margeGauche) {
                rep->SetGauche(rep->Gauche() + incX);
                x += incX;
            }
            // The next answer starts on a reader row. If snapping goes back by more than half a
            // step, the following row is used: with incY 50, a bottom of 130 snapped to 100 gives
            // 150.
            y = FParent != nullptr ? FParent->HautPDGToHautAUR(rep->Bas()) : rep->Bas();
            if (rep->Bas() - y > incY / 2)
                y += incY;
        }
        if (c < nc) {
            qint32 m = 0;
            if (s > 0) {
                // Hands out the spare steps from the left: with 2 to spread over 3 columns, the
                // first two gaps get one each.
                m = s < nc ? 1 : s / nc;
                s -= m;
            }
            x += LargeurColonne(debut, SensColGaucheDroite ? nc : 1, dansColonne) + m * incX;
        }
    }
}

void TOMR_GGroupeReponse::DisposeUneColonne()
{
    const qint32 incX = IncXPage(FParent);
    // Without a width the column is unbounded, as in the columns layout: a
    // width of 0 less the margin would squeeze every label to one column.
    qint32 w = 0;
    if (LargeurQuali != 0) {
        w = LargeurQuali;
        if (TPropAppliOMR* p = ProprietesOMRDuGroupe())
            w -= p->MargeGauche;
        // Two columns is the least width used, even if the margin takes up all of LargeurQuali.
        if (w < 2 * incX)
            w = 2 * incX;
    }
    CreeReponses(ForcerLargeur, w);
    ParcoursColonnes(PremiereColonnePage(FParent), 0);
}

void TOMR_GGroupeReponse::DisposeColonnes()
{
    const qint32 incX = IncXPage(FParent);
    const qint32 nc = qMax(1, NbColonnes);
    qint32 a = 0;
    qint32 s = 0;
    if (LargeurQuali != 0) {
        qint32 lq = LargeurQuali;
        if (TPropAppliOMR* p = ProprietesOMRDuGroupe())
            lq -= p->MargeGauche + p->MargeDroite;
        // Counts in whole columns and keeps the remainder: 700 with incX 40 gives u = 17, so for 3
        // columns d is 5, a is 200 and s is 2. When a is raised to its minimum there is nothing to
        // spread and s stays 0.
        const qint32 u = lq / incX;
        const qint32 d = u / nc;
        a = incX * d;
        if (a < 2 * incX)
            a = 2 * incX;
        else
            s = u - d * nc;
    } else if (FParent != nullptr) {
        // The columns share the printable width in whole reader columns:
        // each column's step is its widest answer taken up to a whole
        // column, so a share that is not one would let the last column's
        // labels run past the right margin.
        const qint32 c = PremiereColonnePage(FParent);
        a = incX * ((FParent->TailleHorizontalReel() - MargeDroitePage(FParent) - c) / nc / incX);
        a = qMax(a, 2 * incX);
    }
    CreeReponses(ForcerLargeur, a);
    const QList<TOMR_GReponse*> reponses = Reponses();
    // With fewer answers than columns they all go on one row, each starting one step after the
    // right edge of the one before.
    if (reponses.size() < nc) {
        qint32 x = PremiereColonnePage(FParent);
        const qint32 y = PremiereLignePage(FParent);
        for (TOMR_GReponse* r : reponses) {
            r->SetGauche(x);
            r->SetHaut(y);
            x = r->Droite() + incX;
        }
        return;
    }
    ParcoursColonnes(PremiereColonnePage(FParent), s);
}

void TOMR_GGroupeReponse::PlaceAutre()
{
    // On the row after the last answer rather than over the first one.
    const QList<TOMR_GReponse*> reponses = Reponses();
    if (FilsAutre == nullptr || reponses.isEmpty())
        return;
    // Columns may end at different heights, so the lowest bottom of all the answers is needed, not
    // that of the last one.
    qint32 bas = 0;
    for (const TOMR_GReponse* r : reponses)
        bas = qMax(bas, r->Bas());
    FilsAutre->SetGauche(reponses.first()->Gauche());
    FilsAutre->SetHaut(FParent != nullptr ? FParent->HautPDGToHautAUR(bas) : bas);
}

// Empties the boxes, then fills those that Defaut names. A call through MajValeurDefaut therefore
// also removes marks set by AppliquePreReponses or MajRepondu.
void TOMR_GGroupeReponse::AppliqueDefaut()
{
    if (Ordonnee)
        return;
    const QList<TOMR_GReponse*> reponses = Reponses();
    for (TOMR_GReponse* r : reponses)
        if (TOMR_GRectAUR* b = r->LeRectAUR())
            b->Plein = false;
    if (Defaut.isEmpty() || Defaut.startsWith(QLatin1Char('@')))
        return;
    if (PreRemplissageAsNumPage(FParent)) {
        // Here Defaut is a string of answer codes, and a code's position in the alphabet is the
        // answer's index, so several boxes may be filled. Unknown codes are passed over.
        for (QChar c : std::as_const(Defaut)) {
            const qsizetype i = kAlphabetCodesReponses.indexOf(c);
            if (i >= 0 && i < reponses.size())
                if (TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR())
                    b->Plein = true;
        }
        return;
    }
    // Otherwise Defaut is a whole label, compared without regard to case, and only the first match
    // is filled.
    for (TOMR_GReponse* r : reponses)
        if (r->Libelle.compare(Defaut, Qt::CaseInsensitive) == 0) {
            if (TOMR_GRectAUR* b = r->LeRectAUR())
                b->Plein = true;
            return;
        }
}

// Fills boxes and never empties one, so it adds to the default. Flags and answers are matched by
// position and the shorter list ends the loop.
void TOMR_GGroupeReponse::AppliquePreReponses()
{
    const QList<TOMR_GReponse*> reponses = Reponses();
    for (qsizetype i = 0; i < reponses.size() && i < ListeRepondus.size(); ++i)
        if (ListeRepondus.at(i) == QLatin1String("1"))
            if (TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR())
                b->Plein = true;
}

void TOMR_GGroupeReponse::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GAFils::MajValeurDefaut(NewValue);
    Defaut = NewValue;
    AppliqueDefaut();
}

// NumRep counts from 0 and a number out of range is ignored. Only the box changes; ListeRepondus
// keeps its value.
void TOMR_GGroupeReponse::MajRepondu(qint32 NumRep, bool Repondu)
{
    const QList<TOMR_GReponse*> reponses = Reponses();
    if (NumRep >= 0 && NumRep < reponses.size())
        if (TOMR_GRectAUR* b = reponses.at(NumRep)->LeRectAUR())
            b->Plein = Repondu;
}

// The parameter hides the member of the same name, so the codes go to the caller's list and not to
// the labels.
void TOMR_GGroupeReponse::GetListeRep(TListRepDecodeScan& ListeRep)
{
    TOMR_GAFils::GetListeRep(ListeRep);
    if (Ordonnee)
        return;
    const QList<TOMR_GReponse*> reponses = Reponses();
    const QString question = QuestionMere() != nullptr ? QuestionMere()->TheText() : TheText();
    // An answer without a box is skipped but still counts in i, so the codes of the following ones
    // do not shift.
    for (qsizetype i = 0; i < reponses.size(); ++i)
        if (const TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR())
            ListeRep.Add(QString(CodeReponse(qint32(i), question)), b->VraiPlace());
}

void TOMR_GGroupeReponse::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                                   qint32 PlusY, bool Paysage)
{
    // An ordered group leaves the output to its table and writes nothing if there is none.
    if (Ordonnee) {
        if (TOMR_GTableau* t = TableauOrdonne())
            t->DonneSCAQualiOrdonnee(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    for (TCustomOMR* f : std::as_const(FFils))
        f->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
}

void TOMR_GGroupeReponse::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    // Texts are paired with children by position, so the extra text, when there is one, takes the
    // entry after the answers.
    for (qsizetype i = 0; i < FFils.size() && i < tsl.size(); ++i)
        FFils.at(i)->Traduire(QStringList{tsl.at(i)});
}

void TOMR_GGroupeReponse::SetDecalRep(qint32 Value)
{
    TOMR_GAFils::SetDecalRep(Value);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetDecalRep(Value);
}

// Moves the group by shifting its children by one common distance, then recomputes the rectangle
// from where they landed.
void TOMR_GGroupeReponse::SetHaut(qint32 Value)
{
    if (!FCanDeplace)
        return;
    const QList<TOMR_GReponse*> reponses = Reponses();
    if (FFils.isEmpty()) {
        TOMR_GAFils::SetHaut(Value);
        return;
    }
    FEnDeplacement = true;
    // Has to run before any child moves, with its counterpart PlacePosFlottants once the rectangle
    // has been recomputed.
    SauvPosFlottants();
    const qint32 incY = IncYPage(FParent);
    const qint32 d = Value - Haut();
    for (TCustomOMR* f : std::as_const(FFils)) {
        const qint32 voulu = f->Haut() + d;
        f->SetHaut(voulu);
        // A box snapping down a row takes its answer one row too low.
        if (dynamic_cast<TOMR_GReponse*>(f) != nullptr && f->Haut() > voulu)
            f->SetHaut(f->Haut() - incY);
    }
    CalculRect();
    PlacePosFlottants();
    FMustRefresh = true;
    FEnDeplacement = false;
}

void TOMR_GGroupeReponse::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GAFils::RecupPropFromPereOuObjSaisie(Sender);
    const auto* q = dynamic_cast<const TOMR_GQuestion*>(Pere);
    if (q == nullptr)
        return;
    ListeRep = q->ListeRep;
    RPol1 = q->RPol1;
    RPol2 = q->RPol2;
    RPol3 = q->RPol3;
    RPol4 = q->RPol4;
    NbReponses = q->NbRep;
    NbColonnes = qMax(1, q->NbCol);
    AlignReponses = q->AlignRep;
    // The same shift by one as in LitParametresGroupe; the two must stay in step.
    DispositionReponses = qint32(q->DispositionRep) + 1;
    ForcerLargeur = q->ForcerLargeur;
    LargeurQuali = q->LargMax;
    Ordonnee = q->Ordonnee;
    NbRepMax = q->NbRepMax;
    CPol1 = q->CPol1;
    CPol2 = q->CPol2;
    CPol3 = q->CPol3;
    CPol4 = q->CPol4;
    Defaut = q->Defaut;
    ListeRepondus = q->ListeRepondues;
    SensColGaucheDroite = q->SensColGaucheDroite;
}

// The object is stored whatever its type, but only a TDVQuali has its own children handed on to
// the drawings, matched by position.
void TOMR_GGroupeReponse::SetObjSaisie(TObject* Value)
{
    FObjSaisie = Value;
    const auto* quali = dynamic_cast<const TDVQuali*>(Value);
    if (quali == nullptr)
        return;
    // The first child is then the table, which must not receive the first answer's object.
    if (Ordonnee)
        return;
    for (qint32 i = 0; i < quali->Count() && i < FFils.size(); ++i)
        FFils.at(i)->SetObjSaisie(quali->Fils(i));
}

// Chargement reads these three values in this order after the base data, so both methods must
// change together.
void TOMR_GGroupeReponse::Sauvegarde(TStream& S)
{
    TOMR_GAFils::Sauvegarde(S);
    StreamWriteInt32(S, NbColonnes);
    StreamWriteBool(S, Ordonnee);
    StreamWriteInt32(S, AlignReponses);
}

void TOMR_GGroupeReponse::Chargement(TStream& S)
{
    TOMR_GAFils::Chargement(S);
    // The size tests let a shorter stream load, leaving the present values in place.
    if (S.Remaining() >= 4)
        NbColonnes = qMax(1, StreamReadInt32(S));
    if (S.Remaining() >= 1)
        Ordonnee = StreamReadBool(S);
    if (S.Remaining() >= 4)
        AlignReponses = StreamReadInt32(S);
    // The pointer itself is not saved, so it is found again as the text among the children, the
    // last one if there are several.
    FilsAutre = nullptr;
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f))
            FilsAutre = t;
}

// A size of -1 leaves that side alone. Height is tried first, and a successful change returns at
// once without looking at the width.
bool TOMR_GGroupeReponse::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    const qint32 incY = IncYPage(FParent);
    // Height.
    if (NewHeight != -1) {
        if (FBloque) {
            SetHeight(NewHeight);
            return true;
        }
        if (NewHeight > 0 && NewHeight != Height() && FParent != nullptr) {
            const qint32 largeur = Width();
            if (NewHeight > Height()) {
                // Growth must stay within the page's limit for this drawing, above the bottom
                // margin and inside the parent.
                if (NewHeight <= FParent->GetHtMaxDuDessin(this) &&
                    Haut() + NewHeight < FParent->TailleVerticalReel() - MargeBasPage(FParent) &&
                    (Pere == nullptr || Pere->Bas() >= Haut() + NewHeight)) {
                    CalculRect();
                    SetHeight(NewHeight);
                    SetWidth(largeur);
                    return true;
                }
            } else if (!Ordonnee && NewHeight >= incY && Retrecit(NewHeight)) {
                CalculRect();
                SetHeight(NewHeight);
                SetWidth(largeur);
                return true;
            }
        }
    }
    // Width.
    if (NewWidth == -1)
        return false;
    if (FBloque) {
        SetWidth(NewWidth);
        return true;
    }
    if (NewWidth < 1 || NewWidth == Width() || FParent == nullptr ||
        NewWidth > FParent->GetLgMaxDuDessin(this))
        return false;
    // The new width stays in LargeurQuali, while ForcerLargeur is on only during the rebuild and
    // then gets its former value back.
    LargeurQuali = NewWidth;
    const bool forcer = ForcerLargeur;
    ForcerLargeur = true;
    ReinitV2();
    ForcerLargeur = forcer;
    return true;
}

// Tries to make the children give way for height h and tells Resize whether it may set that
// height.
bool TOMR_GGroupeReponse::Retrecit(qint32 h)
{
    const qint32 incY = IncYPage(FParent);
    auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
    const qint32 bas = Haut() + h;
    if (AlignReponses != 1) {
        // A flow: every child taller than the height must take it.
        for (TCustomOMR* f : std::as_const(FFils))
            if (f->Height() > h && !f->Resize(-1, h, this))
                return false;
        return true;
    }
    TCustomOMR* plusBas = FilsLePLusBas();
    if (NbColonnes >= 2) {
        if (h <= incY || plusBas == nullptr)
            return false;
        if (plusBas->Bas() <= bas)
            return true;
        // Success is judged by whether the child really went up, not by what Deplacement2 returns.
        const qint32 avant = plusBas->Haut();
        if (page != nullptr)
            page->Deplacement2(plusBas, TDirection::dHaut);
        return plusBas->Haut() < avant;
    }
    if (plusBas == nullptr || plusBas->Bas() <= bas)
        return true;
    // Moves come before cuts: first the lowest child goes up, then any child from last to first,
    // and only then does one lose a row of height, with the child after it pulled up.
    if (page != nullptr && page->Deplacement2(plusBas, TDirection::dHaut))
        return true;
    for (qsizetype i = FFils.size() - 1; i >= 0; --i)
        if (page != nullptr && page->Deplacement2(FFils.at(i), TDirection::dHaut))
            return true;
    for (qsizetype i = FFils.size() - 1; i >= 0; --i) {
        TCustomOMR* f = FFils.at(i);
        if (f->Height() > incY && f->Resize(-1, f->Height() - incY, this)) {
            if (i + 1 < FFils.size())
                DeplaceHaut(FFils.at(i + 1), this);
            return true;
        }
    }
    return false;
}

// ---- layouts imported from the first paper-form generation

void TOMR_GGroupeReponse::ConstruitFilsAncien()
{
    const qint32 incX = IncXPage(FParent);
    const qint32 nc = qMax(1, NbColonnes);
    const qint32 x0 = PremiereColonnePage(FParent);
    const qint32 y0 = PremiereLignePage(FParent);
    // The old flow does not wrap: all the answers stay on row y0, so they are narrowed until they
    // fit.
    if (AlignReponses != 1) {
        CreeReponses(ForcerLargeur, LargeurQuali);
        qint32 R = x0 + LargeurQuali;
        if (LargeurQuali == 0 && FParent != nullptr) {
            const qint32 limite = FParent->TailleHorizontalReel() - MargeDroitePage(FParent);
            R = FParent->GauchePDGToGaucheAUR(limite);
            while (R > limite)
                R -= incX;
        }
        const qint32 dispo = R - x0;
        const QList<TOMR_GReponse*> reponses = Reponses();
        // Takes one column at a time off the widest answer. With 320 available and incX 40, widths
        // of 200, 120 and 80 shrink to 160, 120, 80 and then 120, 120, 80, which fits. It also
        // stops when the widest is down to one column or refuses, or the loop would not end.
        for (;;) {
            qint32 somme = 0;
            TOMR_GReponse* large = nullptr;
            for (TOMR_GReponse* r : reponses) {
                somme += r->Width();
                if (large == nullptr || r->Width() > large->Width())
                    large = r;
            }
            if (somme <= dispo || large == nullptr || large->Width() <= incX ||
                !large->Resize(large->Width() - incX, -1, this))
                break;
        }
        qint32 x = x0;
        for (TOMR_GReponse* r : reponses) {
            // An answer that would pass R is drawn back to end there, but never to the left of x0.
            if (x + r->Width() > R)
                x = qMax(x0, R - r->Width());
            r->SetGauche(x);
            r->SetHaut(y0);
            x = r->Droite();
        }
    } else if (NbColonnes < 2) {
        CreeReponses(ForcerLargeur, LargeurQuali / nc);
        ParcoursColonnes(x0, 0);
    } else {
        // A plain division, without the rounding to whole columns and the spare steps of
        // DisposeColonnes.
        qint32 a = LargeurQuali / nc;
        if (LargeurQuali == 0 && FParent != nullptr)
            a = (FParent->TailleHorizontalReel() - MargeDroitePage(FParent) - x0) / nc;
        CreeReponses(ForcerLargeur, a);
        const QList<TOMR_GReponse*> reponses = Reponses();
        if (reponses.size() < nc) {
            qint32 x = x0;
            for (TOMR_GReponse* r : reponses) {
                r->SetGauche(x);
                r->SetHaut(y0);
                x = r->Droite() + incX;
            }
        } else {
            ParcoursColonnes(x0, 0);
        }
    }
    PlaceAutre();
    // Old layouts give the default as an answer number, so AppliqueDefaut, which looks for codes
    // or a label, is not used.
    AppliqueDefautNumero();
    AppliquePreReponses();
}

void TOMR_GGroupeReponse::AppliqueDefautNumero()
{
    const QList<TOMR_GReponse*> reponses = Reponses();
    for (TOMR_GReponse* r : reponses)
        if (TOMR_GRectAUR* b = r->LeRectAUR())
            b->Plein = false;
    if (Defaut.startsWith(QLatin1Char('@')))
        return;
    bool ok = false;
    // Numbers count from 1, so 3 fills the box at index 2. Text that is not a number, 0, or a
    // number past the last answer fills nothing.
    const qint32 n = Defaut.trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= reponses.size())
        if (TOMR_GRectAUR* b = reponses.at(n - 1)->LeRectAUR())
            b->Plein = true;
}

void TOMR_GGroupeReponse::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                       const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    const QString section = SectionOMR1(num, version);
    // A ranking group's table is a table drawing that imports itself.
    if (!Ordonnee || version == 0) {
        const QString cle = version != 0 ? QStringLiteral("O1") : QStringLiteral("Obj1");
        LoadLeOMR1(FichOMR1.ReadString(section, cle, QString()), LesPolicesOMR1);
        // Empty for a ranking group, so in version 0 only that group's own entry is read.
        const QList<TOMR_GReponse*> reponses = Reponses();
        // Answer keys count from 1.
        for (qsizetype i = 0; i < reponses.size(); ++i)
            reponses.at(i)->LoadLeOMR1(
                FichOMR1.ReadString(section, cle + QLatin1Char('-') + QString::number(i + 1), QString()),
                LesPolicesOMR1);
    }
    if (DispositionReponses == 3)
        SetAlignH(TOMRAlignH::taCenter);
}
