/*
 * Builds, moves, prints and reads out a survey table: a title, row headers, column headers and a
 * grid of boxes, or one entry rectangle per row when there are no answer columns. Init reads a
 * positional string list into fields, then ConstruitFils turns them into children in a fixed
 * order: title, row group, column group, boxes row by row, legends. Lookups compute a child's
 * index, so that order must hold and agree with NbQuest and NbRep. Header moves carry boxes and
 * legends along. SuitLesReponses sets which boxes count from the linked survey element, ahead of
 * painting and most reader output.
 */
#include "paper/drawings/tomr_gtableau.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableauentetes.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/exception.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/tcstmobjetdv.h"

#include <climits>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString DrapeauTableau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Gives the font in the four-string form that text drawings and parameter lists take: name, size,
// style set as an integer, colour as a signed integer. The order matters, since they are read back
// by position.
void PoliceTableau(const TFont& f, QString& p1, QString& p2, QString& p3, QString& p4)
{
    p1 = f.Name();
    p2 = QString::number(f.Size());
    p3 = QString::number(f.Style().toInt());
    p4 = QString::number(qint32(f.Color()));
}

// The widest word of the column headers in their font, a header wrapping
// at spaces only.
qint32 MotLePlusLarge(TCustomPage* Page, const QStringList& Libelles, const QString& P1, const QString& P2,
                      const QString& P3, const QString& P4)
{
    // Made only to carry the font to the measuring call. It is never added to the table and is
    // freed on return.
    auto mesure = CreeOMR<TOMR_GTexte>(
        Page, {QString(), QStringLiteral("100000"), P1, P2, P3, P4, QStringLiteral("1")});
    qint32 w = 0;
    // Runs of white space count as one break and give no empty word. Without labels the result is
    // 0.
    for (const QString& l : Libelles)
        for (const QString& mot : l.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            w = qMax(w, TOMR_GCustom::LargeurTexteSurPage(mesure.get(), mot, mesure->Police));
    return w;
}

} // namespace

// ---- construction --------------------------------------------------------------------------

qint32 TOMR_GTableau::ColonneSousEntete(qint32 Gauche, qint32 Pas) const
{
    // The reader column nearest the header's middle: the one at or right of
    // it would put the box a column right of its header whenever the middle
    // falls just past a column.
    const qint32 cible = Gauche + (Pas - FParent->WidthRectAUR()) / 2;
    // With no reader grid to keep, the box is centred exactly: 300 wide in a pitch of 2000
    // starting at 4000, it goes to 4000 + 1700 / 2 = 4850.
    if (!FParent->RespectDistanceOMR())
        return cible;
    // Taking off half a step first turns a lookup of the column at or right of a point into one of
    // the nearest column. With columns each 500 and a target of 4100, the lookup starts from 3850
    // and finds 4000, where 4100 itself would give 4500.
    return GauchePDGToGaucheAUR(cible - IncXPage(FParent) / 2);
}

// The order matters: floating positions are saved before the rebuild and put back once the new
// children exist, then the two header groups compute their rectangles before the table computes
// its own around them. FInitFinie stays false until that is done. With a null page the fields are
// still read, but ConstruitFils adds no child.
void TOMR_GTableau::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GQuestDeBase::Init(Page, Chaines);
    FLegendes.clear();
    LitParametresInit(Chaines);
    ConstruitFils();
    RestorePosFlottantsInit();
    if (TOMR_GTableauGroupeQuestions* q = GroupeQuestions())
        q->CalculRect();
    if (TOMR_GTableauGroupeReponses* r = GroupeDesReponses())
        r->CalculRect();
    CalculRect();
    FInitFinie = true;
    if (Page != nullptr && Page->FAugDessinDeBase)
        SetHeight(Height() + IncYPage(Page));
}

// Reads the fields purely by position: the index moves on even where a default is used, so a new
// field can only go at the end without shifting the ones after it. The label counts come before
// the labels because they say how many strings to take.
void TOMR_GTableau::LitParametresInit(const QStringList& C)
{
    const qsizetype n = C.size();
    // The fields tested with this count only when another string follows them. In a list of
    // exactly four strings, index 3 is the last one, so NbRep stays 0.
    auto suivie = [n](qsizetype i) { return i + 1 < n; };
    LargeurTab = suivie(0) ? EntierOuDefaut(C, 0, 0) : 0;
    TitreTab = suivie(1) ? C.at(1) : QString();
    NbQuest = suivie(2) ? qMax(0, EntierOuDefaut(C, 2, 0)) : 0;
    NbRep = suivie(3) ? qMax(0, EntierOuDefaut(C, 3, 0)) : 0;
    qsizetype i = 4;
    LibellesRep.clear();
    for (qint32 k = 0; k < NbRep; ++k)
        LibellesRep.append(ChaineOuDefaut(C, i++, QString()));
    LibelleQuest.clear();
    for (qint32 k = 0; k < NbQuest; ++k)
        LibelleQuest.append(ChaineOuDefaut(C, i++, QString()));
    QPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, i++, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, i++, QStringLiteral("1"));
    QPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, i++, QStringLiteral("10"));
    RPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    CPol1 = ChaineOuDefaut(C, i++, QStringLiteral("Arial"));
    CPol2 = ChaineOuDefaut(C, i++, QStringLiteral("7"));
    CPol3 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    CPol4 = ChaineOuDefaut(C, i++, QStringLiteral("0"));
    LargCol = EntierOuDefaut(C, i++, 20);
    HautLgn = EntierOuDefaut(C, i++, 1);
    // Taken before the swap for Inverse; the product is the same afterwards, so the number of
    // states still fits the grid.
    const qint32 total = NbRep * NbQuest;
    qint32 s = total;
    if (suivie(i))
        s = EntierExige(C, i, total);
    ++i;
    // A stated count of 0 means a state for each cell; otherwise it is held between 0 and total,
    // and the cells left over get "0". For 3 rows of 2 answers, a count of 4 reads four states and
    // pads two.
    const qint32 lus = s == 0 ? total : qBound(0, s, total);
    ListeRepondues.clear();
    for (qint32 k = 0; k < total; ++k)
        ListeRepondues.append(k < lus ? ChaineOuDefaut(C, i++, QStringLiteral("0")) : QStringLiteral("0"));
    ForcerLargeur = DrapeauOuDefaut(C, i++, false);
    Inverse = DrapeauOuDefaut(C, i++, false);
    LegendeAllCoches = DrapeauOuDefaut(C, i++, false);
    EspaceEntreLignes = EntierOuDefaut(C, i++, 0);
    AjouterSansRep = DrapeauOuDefaut(C, i++, false);
    LibelleSansRep = ChaineOuDefaut(C, i++, QStringLiteral("NC"));
    FUseColorLigne = DrapeauOuDefaut(C, i++, false);
    FCouleurPaire = TColor(EntierOuDefaut(C, i++, 0xFFFFFF));
    FCouleurImpaire = TColor(EntierOuDefaut(C, i++, 0x00FFFF));
    const qint32 m = EntierOuDefaut(C, i++, 0);
    FListeImages.clear();
    for (qint32 k = 0; k < m; ++k)
        FListeImages.append(ChaineOuDefaut(C, i++, QString()));
    // The column headers are images when the first image named is also the first answer label. One
    // match on the first entry decides for the whole row of headers.
    FUseImgToTitre = m > 0 && !LibellesRep.isEmpty() && !FListeImages.isEmpty() &&
                     FListeImages.first() == LibellesRep.first();
    FCouleurTitre = TColor(EntierOuDefaut(C, i++, 0xFFFFFF));
    const qint32 c = EntierOuDefaut(C, i++, 0);
    FNbCaracteres.clear();
    // Stops at the end of the list, so a count larger than what follows adds no entries. A row
    // without an entry gets a rectangle running to the effective page width in ConstruitFils.
    for (qint32 k = 0; k < c && i < n; ++k)
        FNbCaracteres.append(EntierOuDefaut(C, i++, 0));
    SetLargeurObjGauche(EntierOuDefaut(C, i++, 0));
    repABCD = DrapeauOuDefaut(C, i++, false);
    FReponsesDessinees = LitChainesReponsesDessinees(C, i);
    // Rows and columns trade places here, once the lists are read. The rest of the class works on
    // the swapped lists and does not look at Inverse to find a box. The counts are taken again
    // from the lists so that they cannot disagree with them.
    if (Inverse) {
        std::swap(LibellesRep, LibelleQuest);
        NbRep = qint32(LibellesRep.size());
        NbQuest = qint32(LibelleQuest.size());
    }
}

// A TPageAvecPb gives its own figure, which may differ from paper width less margins; other pages
// use that subtraction. Without a page the width is 0.
qint32 TOMR_GTableau::LargeurEffectivePage() const
{
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(FParent))
        return p->LargeurEffective();
    return FParent != nullptr
               ? FParent->TailleHorizontalReel() - MargeGauchePage(FParent) - MargeDroitePage(FParent)
               : 0;
}

// Works in stages that lean on each other: column pitch, title and header groups, their placing,
// boxes, states, inserted texts, legends, then row spacing. It only adds children and clears none,
// so it expects an empty table: after a second run, the index lookups would still find the first
// set.
void TOMR_GTableau::ConstruitFils()
{
    TCustomPage* page = FParent;
    if (page == nullptr)
        return;
    FLegendes.clear();
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    // The left edge is moved onto a reader column first, and W is measured from that column rather
    // than from the margin.
    const qint32 G = GauchePDGToGaucheAUR(MargeGauchePage(page));
    const qint32 W = page->TailleHorizontalReel() - MargeDroitePage(page) - G;
    // Old layouts counted the column pitch in reader columns; the file then
    // places the headers, and the boxes follow them on import.
    const bool ancien = page->LoadingFromOMR1();
    // Two answers of a row can never share a reader column.
    qint32 pas = ancien ? LargCol * incX : LargCol > 0 ? qMax(LargCol * 100, incX) : LargCol * 100;
    // A column narrower than a word of its header would break the word:
    // the pitch widens until the longest word fits what the header wraps
    // to, as far as the row headers keep 30 mm.
    qint32 largCol = LargCol;
    // Skipped for image headers, which have no words to break, and for imported layouts, where the
    // file places the headers.
    if (!ancien && LargCol > 0 && NbRep > 0 && !FUseImgToTitre) {
        QStringList libelles = LibellesRep;
        if (AjouterSansRep)
            libelles << LibelleSansRep;
        const qint32 mot = MotLePlusLarge(page, libelles, CPol1, CPol2, CPol3, CPol4);
        // The no-answer column takes a full pitch of its own, so it counts in the division below.
        const qint32 cases = NbRep + (AjouterSansRep ? 1 : 0);
        const qint32 plafond = (LargeurTab != 0 ? LargeurTab : W) - 3000 - incX;
        if (pas - RetraitEnteteColonne(pas) < mot) {
            // Starts from the word's width rounded up to whole millimetres, then grows until the
            // wrapping allowance fits too. With a word of 2350 and an allowance of 180, it starts
            // at 24, where 2220 is left, and stops at 26, where 2420 is left.
            qint32 juste = (mot + 99) / 100;
            while (juste * 100 - RetraitEnteteColonne(juste * 100) < mot)
                ++juste;
            // The room is shared in whole millimetres, rounded down: 13500 over 5 columns allows
            // at most 27. The result is used only when it widens the pitch. LargCol keeps the
            // value asked for, which is the one that gets saved; the column headers receive
            // largCol.
            const qint32 large = qMin(juste, plafond / (100 * cases));
            if (large * 100 > pas) {
                largCol = large;
                pas = large * 100;
            }
        }
    }
    // u is the width given to the answer columns and v the width left to the row headers. Both go
    // to the header groups, so they must be settled before the groups are created.
    qint32 u = NbRep * pas + (AjouterSansRep ? pas : 0);
    qint32 v;
    if (ancien) {
        v = qMax((LargeurTab != 0 ? LargeurTab : W) - LargCol * NbRep - incY, incX);
    } else {
        if (u == 0)
            u = 2 * incX * NbRep;
        v = (LargeurTab != 0 ? LargeurTab : W) - u - incX;
        // The row headers never get less than one reader column, even when the answer columns have
        // used up the width.
        if (v < incX) {
            v = incX;
            if (LargCol > 1)
                u = incX * (LargCol - 1) * NbRep;
        }
    }

    // Title.
    QStringList t;
    // An empty title still gets a drawing, at most 1000 wide: the children are found by index, and
    // without it the header groups would no longer stand at 1 and 2.
    if (LargeurTab <= 0)
        t = TitreTab.isEmpty()
                ? QStringList{QString(), QStringLiteral("1000"), QPol1, QPol2, QPol3,
                              QPol4,     QStringLiteral("1")}
                : QStringList{TitreTab, QString::number(W), QPol1, QPol2, QPol3, QPol4, QStringLiteral("0")};
    else if (!TitreTab.isEmpty())
        t = {TitreTab, QString::number(LargeurTab), QPol1, QPol2, QPol3, QPol4};
    else
        t = {QString(),
             LargeurTab > 1000 ? QStringLiteral("1000") : QString::number(LargeurTab),
             QPol1,
             QPol2,
             QPol3,
             QPol4,
             QStringLiteral("1")};
    // The order of the AddFils calls is what Titre, GroupeQuestions, GroupeDesReponses and Case
    // rely on: title at 0, row headers at 1, column headers at 2, then the boxes from 3. Anything
    // inserted earlier than the boxes would shift the lookups.
    auto titre = CreeOMR<TOMR_GTexte>(page, t);
    TOMR_GTexte* ti = titre.get();
    AddFils(titre.release());

    QStringList q{QString::number(NbQuest), QString::number(v)};
    q << LibelleQuest << RPol1 << RPol2 << RPol3 << RPol4 << QString::number(HautLgn)
      << DrapeauTableau(ForcerLargeur);
    auto lignes = std::make_unique<TOMR_GTableauGroupeQuestions>();
    lignes->InitObjets();
    lignes->CallInit(page, q);
    lignes->FinCreation();
    TOMR_GTableauGroupeQuestions* gq = lignes.get();
    AddFils(lignes.release());

    // u and largCol are the values after widening, so that the headers wrap to the same pitch the
    // boxes are placed with.
    QStringList r{QString::number(NbRep), QString::number(u)};
    r << LibellesRep << CPol1 << CPol2 << CPol3 << CPol4 << QString::number(largCol)
      << DrapeauTableau(AjouterSansRep) << LibelleSansRep << DrapeauTableau(FUseImgToTitre);
    auto colonnes = std::make_unique<TOMR_GTableauGroupeReponses>();
    colonnes->InitObjets();
    colonnes->CallInit(page, r);
    colonnes->FinCreation();
    TOMR_GTableauGroupeReponses* gr = colonnes.get();
    AddFils(colonnes.release());

    // Placed from top to bottom, since each top needs the bottom of the drawing above: title,
    // column headers under it, row headers under the column headers. The answer columns start to
    // the right of the row headers.
    ti->SetHaut(HautPDGToHautAUR(page->MargeHaut()));
    ti->SetGauche(G);
    qint32 y = ti->Bas();
    gr->SetGauche(GauchePDGToGaucheAUR(gq->Width() + MargeGauchePage(page) + (LargCol == 1 ? incX : 0)));
    gr->SetHaut(y);
    // An empty column group has no header to clear, so the rows then start straight under the
    // title.
    if (gr->FilsCount() > 0)
        y = qMax(y, gr->Bas());
    gq->SetGauche(G);
    gq->SetHaut(y);

    // u is below 1 when no usable pitch came from LargCol, for example when it is negative, or
    // when there is no answer column. The pitch is then worked out from the widest column header,
    // now that the headers exist and can be measured.
    if (u < 1) {
        qint32 w = 0;
        for (qint32 k = 0; k < gr->FilsCount(); ++k)
            w = qMax(w, gr->GetFils(k)->Width());
        // The pitch is a whole number of reader columns, strictly wider than the widest header.
        // With w 1200 and incX 500, 2.4 rounds to 2, giving 1000; that is not above 1200, so one
        // more step makes it 1500.
        qint32 P = ArrondiPair(double(w) / incX) * incX;
        if (w >= P)
            P += incX;
        // One column is the least a pitch can be, whatever room the page leaves.
        while (LargeurEffectivePage() < P * NbRep + 3000 && P > incX)
            P -= incX;
        // Headers are kept at least 180 narrower than the pitch, so that neighbours stay apart. A
        // change of width can change a header's height, which is why the group's rectangle and the
        // top of the rows are computed again just after.
        for (qint32 k = 0; k < gr->FilsCount(); ++k)
            if (gr->GetFils(k)->Width() > P - 180)
                gr->GetFils(k)->SetWidth(P - 180);
        gr->CalculRect();
        y = HautPDGToHautAUR(gr->Bas());
        if (gr->Bas() >= y)
            y += incY;
        gq->SetHaut(y);
        // The row headers give way when the answer columns and they do not fit together on the
        // page.
        if (LargeurEffectivePage() - P * NbRep < gq->Width())
            gq->SetWidth(LargeurEffectivePage() - P * NbRep);
        const qint32 x = G + gq->Width();
        // Finds the first reader column strictly right of the row headers. With x 6200 and incX
        // 500 the rounding gives 6000, which is not beyond x, so the columns start at 6500.
        const qint32 X = ArrondiPair(double(x) / incX) * incX;
        gr->SetGauche(x < X ? X : X + incX);
        pas = P;
    } else {
        // If the column headers landed over the title, both groups go down together by whole rows,
        // which keeps the distance between them.
        while (gr->FilsCount() > 0 && gr->Haut() < ti->Bas()) {
            gr->SetHaut(gr->Haut() + incY);
            gq->SetHaut(gq->Haut() + incY);
        }
    }

    // Used for an answer box whose own image is not named or whose file does not exist. It is
    // empty when the page is not a TPageAvecPb.
    const QString defaut = dynamic_cast<TPageAvecPb*>(page) != nullptr
                               ? dynamic_cast<TPageAvecPb*>(page)->FichierImageDefaut()
                               : QString();
    if (NbRep > 0) {
        for (qint32 l = 0; l < NbQuest; ++l) {
            // Each row of boxes stands on its header's row.
            const qint32 haut = l < gq->FilsCount() ? gq->GetFils(l)->Haut() : gq->Bas() + l * incY;
            for (qint32 c = 1; c <= CasesParLigne(); ++c) {
                auto box = CreeOMR<TOMR_GRectAUR>(page, {});
                if (ancien)
                    box->SetGauche(gr->Gauche() + (LargCol > 1 ? incX : 0) + (c - 1) * pas);
                else
                    box->SetGauche(ColonneSousEntete(gr->Gauche() + (c - 1) * pas, pas));
                box->SetHaut(haut);
                // Past NbRep comes the no-answer box, which keeps the shape it was created with
                // and gets no image.
                if (c <= NbRep) {
                    box->SetFormeCoche(TFormeCoches::fcImage);
                    const QString image = c - 1 < FListeImages.size() ? FListeImages.at(c - 1) : QString();
                    box->FFichierImage = !image.isEmpty() && QFileInfo::exists(image) ? image : defaut;
                    box->CalculRect();
                }
                AddFils(box.release());
            }
        }
    } else {
        // Without answer columns each row gets one entry rectangle, stored where the boxes would
        // be, at index 3 plus the row. The rectangles share one left edge, one step right of the
        // widest row header.
        const qint32 x0 = ti->Gauche();
        qint32 droite = 0;
        for (qint32 k = 0; k < gq->FilsCount(); ++k) {
            gq->GetFils(k)->SetGauche(x0);
            droite = qMax(droite, gq->GetFils(k)->Droite());
        }
        const qint32 x = droite + incX;
        y = ti->Bas() + incY;
        for (qint32 l = 0; l < NbQuest && l < gq->FilsCount(); ++l) {
            TCustomOMR* entete = gq->GetFils(l);
            auto rect = CreeOMR<TOMR_GRectangle>(page, {QString()});
            rect->SetGauche(x);
            entete->SetHaut(y);
            rect->SetHaut(y);
            // A width counts in reader steps: 10 with incX 500 gives 5000. A missing or negative
            // count, or one as wide as the effective page width or wider, runs the rectangle to
            // that width instead.
            const qint32 nc = l < FNbCaracteres.size() ? FNbCaracteres.at(l) : -1;
            if (nc >= 0 && nc * incX < LargeurEffectivePage())
                rect->SetDroite(x + nc * incX);
            else
                rect->SetDroite(LargeurEffectivePage());
            // The next row starts one step under whichever is lower, the rectangle or a header
            // that wrapped over several lines.
            y = qMax(rect->Bas() + incY, entete->Bas() + incY);
            AddFils(rect.release());
        }
        gq->CalculRect();
    }
    SetQuestionMere(this);
    // The two layouts index the states differently. With 2 answers and a no-answer box, the first
    // box of row 2 is state 3 in an imported list, but state 2 in AppliqueRepondues, which counts
    // answer boxes only.
    if (ancien) {
        // Old files counted the states over every box, the no-answer one too.
        qsizetype k = 0;
        for (qint32 l = 1; l <= NbQuest; ++l) {
            QList<TCustomOMR*> cases;
            CasesDeLaLigne(l, cases);
            for (TCustomOMR* f : std::as_const(cases))
                if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f)) {
                    b->Plein = k < ListeRepondues.size() && ListeRepondues.at(k) == QLatin1String("1");
                    ++k;
                }
        }
    } else {
        AppliqueRepondues();
    }

    // An inserted text's row, or its column when the answers are rows: its
    // header shown as typed, its boxes neither printed nor read.
    const auto texteInsere = [](TCustomOMR* f) {
        // Tests the header and also strips its three-character mark, so it must run once per
        // header: a second call on the same text would find no mark and return false.
        auto* e = dynamic_cast<TOMR_GTexte*>(f);
        if (e == nullptr || e->Texte().size() <= 2 || !e->Texte().startsWith(QStringLiteral("¤¤¤")))
            return false;
        e->SetTexte(e->Texte().mid(3));
        return true;
    };
    // Has to come before the legends are made: they copy the row header's text, which must have
    // lost its mark, and they stay empty over a box whose ATraiter is false.
    for (qint32 l = 1; l <= gq->FilsCount(); ++l)
        if (texteInsere(gq->GetFils(l - 1)))
            for (qint32 c = 1; c <= CasesParLigne(); ++c)
                if (TOMR_GRectAUR* b = Case(l, c))
                    b->ATraiter = false;
    if (TOMR_GTableauGroupeReponses* gr = GroupeDesReponses())
        for (qint32 c = 1; c <= NbRep && c <= gr->FilsCount(); ++c)
            if (texteInsere(gr->GetFils(c - 1)))
                for (qint32 l = 1; l <= NbQuest; ++l)
                    if (TOMR_GRectAUR* b = Case(l, c))
                        b->ATraiter = false;

    // Legends are created row by row, one for each answer box and none for the no-answer box.
    // Moves and masking find a legend again at (row - 1) * NbRep + (column - 1), so leaving one
    // out would shift the ones after it.
    if (LegendeAllCoches && NbRep > 0) {
        for (qint32 l = 1; l <= NbQuest; ++l) {
            auto* entete = l - 1 < gq->FilsCount() ? dynamic_cast<TOMR_GTexte*>(gq->GetFils(l - 1)) : nullptr;
            for (TOMR_GRectAUR* b : CasesReponses(l)) {
                // A cell without a box keeps its legend's place, empty.
                auto legende = CreeOMR<TOMR_GTexte>(
                    page, {entete != nullptr && b->ATraiter ? entete->Texte() : QString(),
                           QString::number(entete != nullptr ? entete->Width() : 0), CPol1, CPol2, CPol3,
                           CPol4, QStringLiteral("1")});
                // The legend's bottom is set against the top of the box, lowered by the page's
                // FDetourageAUR. The height is read from the legend once it is created, so it
                // follows the font.
                legende->SetHaut(b->Haut() + page->FDetourageAUR - legende->Height());
                legende->SetAlignV(TAlignV::taBottom);
                // Centres the legend on the box, even when it is the wider one: 2000 wide over a
                // box of 300 at 5000, it starts at 5000 - 850 = 4150.
                legende->SetGauche(b->Gauche() - (legende->Width() - b->Width()) / 2);
                legende->SetAlignH(TOMRAlignH::taCenter);
                legende->IsLegende = true;
                FLegendes.append(legende.get());
                AddFils(legende.release());
            }
        }
    }

    // Comes after the legends because DeplaceLigne moves them with their boxes. Row 1 stays where
    // it is.
    if (EspaceEntreLignes > 0)
        for (qint32 l = 2; l <= gq->FilsCount(); ++l) {
            // The shift adds up from row to row: with a spacing of 2, row 2 goes down 2 steps and
            // row 3 goes down 4.
            const qint32 dy = (l - 1) * EspaceEntreLignes * incY;
            TCustomOMR* e = gq->GetFils(l - 1);
            e->SetHaut(e->Haut() + dy);
            DeplaceLigne(l, dy);
        }
    // The row headers were moved one at a time, so the group's rectangle has to be taken again
    // from them.
    gq->CalculRect();
}

// Walks the answer boxes row by row with one running index and leaves out the no-answer box: with
// 4 answers, row 2 column 3 takes state 6. A box with no state in the list is left unticked.
void TOMR_GTableau::AppliqueRepondues()
{
    qsizetype k = 0;
    for (qint32 l = 1; l <= NbQuest; ++l)
        for (TOMR_GRectAUR* b : CasesReponses(l)) {
            b->Plein = k < ListeRepondues.size() && ListeRepondues.at(k) == QLatin1String("1");
            // Past its question's last answer a cell keeps its place in the
            // grid, without a box to print or read.
            if (k < ListeRepondues.size() && ListeRepondues.at(k) == EtatSansCaseOMR())
                b->ATraiter = false;
            ++k;
        }
}

// Finds the legends by kind and place: a text after the three head children. They are collected in
// child order, which is the order ConstruitFils made them in, so the index by row and column still
// works after a record is read.
void TOMR_GTableau::RelieLegendes()
{
    FLegendes.clear();
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* t = dynamic_cast<TOMR_GTexte*>(f); t != nullptr && IndexOf(f) > 2)
            FLegendes.append(t);
}

// Follows the order LitParametresInit reads, up to HautLgn; the settings after that are not
// listed. Inverse is among those left out: the labels and counts written here are already swapped,
// and giving the flag as well would swap them back.
void TOMR_GTableau::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestDeBase::DonneParametresInit(Liste);
    Liste << QString::number(LargeurTab) << TitreTab << QString::number(NbQuest) << QString::number(NbRep)
          << LibellesRep << LibelleQuest << QPol1 << QPol2 << QPol3 << QPol4 << RPol1 << RPol2 << RPol3
          << RPol4 << CPol1 << CPol2 << CPol3 << CPol4 << QString::number(LargCol)
          << QString::number(HautLgn);
}

// ---- children ------------------------------------------------------------------------------

TOMR_GTexte* TOMR_GTableau::Titre() const
{
    return TitreEnTete();
}

// Null while the table has no children yet, or when the child at this index is of another class.
// Callers test the result for that reason.
TOMR_GTableauGroupeQuestions* TOMR_GTableau::GroupeQuestions() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GTableauGroupeQuestions*>(FFils.at(1));
}

TOMR_GTableauGroupeReponses* TOMR_GTableau::GroupeDesReponses() const
{
    return FFils.size() < 3 ? nullptr : dynamic_cast<TOMR_GTableauGroupeReponses*>(FFils.at(2));
}

// r and c count from 1, and the no-answer box is the last of its row. With 4 boxes per row, row 2
// column 3 is child 3 + 4 + 2 = 9. Gives null outside the grid and where the child is not a box,
// so loops over the grid can call it freely and test the result.
TOMR_GRectAUR* TOMR_GTableau::Case(qint32 r, qint32 c) const
{
    if (r < 1 || r > NbQuest || c < 1 || c > CasesParLigne())
        return nullptr;
    const qsizetype i = 3 + qsizetype(r - 1) * CasesParLigne() + (c - 1);
    return i < FFils.size() ? dynamic_cast<TOMR_GRectAUR*>(FFils.at(i)) : nullptr;
}

// The answer boxes of row r without the no-answer box. A missing box is left out rather than kept
// as null, so a place in the list equals the column only while the row is complete.
QList<TOMR_GRectAUR*> TOMR_GTableau::CasesReponses(qint32 r) const
{
    QList<TOMR_GRectAUR*> l;
    for (qint32 c = 1; c <= NbRep; ++c)
        if (TOMR_GRectAUR* b = Case(r, c))
            l.append(b);
    return l;
}

// Adds to Liste without clearing it, and includes the no-answer box, unlike CasesReponses.
void TOMR_GTableau::CasesDeLaLigne(qint32 r, QList<TCustomOMR*>& Liste) const
{
    for (qint32 c = 1; c <= CasesParLigne(); ++c)
        if (TOMR_GRectAUR* b = Case(r, c))
            Liste.append(b);
}

// Moves what stands in row r, boxes and legends or the entry rectangle, but not the row's header:
// the caller moves that itself, before or after. A row outside the grid moves nothing.
void TOMR_GTableau::DeplaceLigne(qint32 r, qint32 dy)
{
    if (NbRep == 0) {
        const qsizetype i = 3 + r - 1;
        if (r >= 1 && i < FFils.size())
            FFils.at(i)->SetHaut(FFils.at(i)->Haut() + dy);
        return;
    }
    for (qint32 c = 1; c <= CasesParLigne(); ++c)
        if (TOMR_GRectAUR* b = Case(r, c)) {
            b->SetHaut(b->Haut() + dy);
            // The legends have their own stride, NbRep per row, because the no-answer box has
            // none. With 3 answers and a no-answer box, the first box of row 2 is child 7 while
            // its legend is number 3.
            const qsizetype k = qsizetype(r - 1) * NbRep + (c - 1);
            if (c <= NbRep && k < FLegendes.size())
                FLegendes.at(k)->SetHaut(FLegendes.at(k)->Haut() + dy);
        }
}

void TOMR_GTableau::DeplaceColonne(qint32 c, qint32 dx)
{
    for (qint32 r = 1; r <= NbQuest; ++r)
        if (TOMR_GRectAUR* b = Case(r, c))
            DeplaceColonneCase(b, dx, r, c);
}

// Moves one box sideways with its legend. It is shared by DeplaceColonne and
// CentreCasesSousLibelle, which can need a different shift for each row.
void TOMR_GTableau::DeplaceColonneCase(TOMR_GRectAUR* b, qint32 dx, qint32 r, qint32 c)
{
    b->SetGauche(b->Gauche() + dx);
    const qsizetype k = qsizetype(r - 1) * NbRep + (c - 1);
    if (c <= NbRep && k < FLegendes.size())
        FLegendes.at(k)->SetGauche(FLegendes.at(k)->Gauche() + dx);
}

// Gives the first row's box for a column header. Null when Texte is not one of the column headers.
TOMR_GRectAUR* TOMR_GTableau::CaseSousLibelle(const TCustomOMR* Texte) const
{
    const TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const qint32 i = gr != nullptr ? gr->IndexOf(Texte) : -1;
    return i >= 0 ? Case(1, i + 1) : nullptr;
}

bool TOMR_GTableau::DansGroupe() const
{
    return dynamic_cast<const TOMR_GGroupeReponse*>(Pere) != nullptr;
}

// ---- moves and settings --------------------------------------------------------------------

void TOMR_GTableau::SetHaut(qint32 Value)
{
    if (!FCanDeplace)
        return;
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    // Boxes and rectangles snap to the reader rows: their headers follow
    // them, keeping the offset each row had.
    QList<qint32> decalages;
    if (gq != nullptr)
        for (qint32 l = 0; l < gq->FilsCount(); ++l) {
            // The row's reference drawing is its first box or, without answers, its entry
            // rectangle, of which there is one per row.
            const qsizetype i = 3 + qsizetype(l) * (NbRep > 0 ? CasesParLigne() : 1);
            decalages.append(i < FFils.size() ? FFils.at(i)->Haut() - gq->GetFils(l)->Haut() : 0);
        }
    // Moved by whole rows: the title and the boxes go up to their row while
    // the column headers move by the bare difference, which slid the
    // headers over the title whenever a table did not start on a row.
    if (FParent != nullptr && FParent->RespectDistanceOMR() && Value > FParent->MargeHaut())
        Value = FParent->HautPDGToHautAUR(Value);
    // The blank row the table keeps below its last row goes with it: the
    // rectangle made again from the children alone would lose it.
    const qint32 hauteur = Height();
    TOMR_GQuestDeBase::SetHaut(Value);
    if (gq == nullptr)
        return;
    // Example: a header 50 above its box at 5000 has an offset of 50; if the move puts the box at
    // 6000, the header goes to 5950, wherever the group's own move had left it.
    for (qint32 l = 0; l < gq->FilsCount() && l < decalages.size(); ++l) {
        const qsizetype i = 3 + qsizetype(l) * (NbRep > 0 ? CasesParLigne() : 1);
        if (i < FFils.size() && (NbRep > 0 || dynamic_cast<TOMR_GRectangle*>(FFils.at(i)) != nullptr))
            gq->GetFils(l)->SetHaut(FFils.at(i)->Haut() - decalages.at(l));
    }
    // The group comes first, since the table's rectangle is taken around it.
    gq->CalculRect();
    CalculRect();
    // At the foot of the page the row is not needed.
    const qint32 pied = FParent != nullptr ? FParent->TailleVerticalReel() - MargeBasPage(FParent) : INT_MAX;
    // The former height is put back from the new top but cut at the foot of the page, and the
    // bottom is never raised above what the children need.
    if (Height() < hauteur)
        FPlace.Bottom = qMax(FPlace.Bottom, qMin(FPlace.Top + hauteur, pied));
}

// The three offsets go to different children: this one to the column headers, the question's to
// the title, and the answers' to the row headers.
void TOMR_GTableau::SetDecalCol(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalCol(Value);
    if (TOMR_GTableauGroupeReponses* gr = GroupeDesReponses())
        gr->SetDecalCol(Value);
}

void TOMR_GTableau::SetDecalQuest(qint32 Value)
{
    TCustomOMR::SetDecalQuest(Value);
    if (TOMR_GTexte* t = Titre())
        t->SetDecalage(Value);
}

void TOMR_GTableau::SetDecalRep(qint32 Value)
{
    TOMR_GQuestDeBase::SetDecalRep(Value);
    if (TOMR_GTableauGroupeQuestions* gq = GroupeQuestions())
        gq->SetDecalRep(Value);
}

// When the last child is an entry rectangle, the table keeps FMargeInterieur clear under it. With
// a margin of 100 and both bottoms at 8000, the table's goes to 8100. Tables that end with a box
// or a legend keep the base's rectangle.
void TOMR_GTableau::CalculRect()
{
    TOMR_GQuestDeBase::CalculRect();
    if (FFils.isEmpty())
        return;
    if (const auto* r = dynamic_cast<const TOMR_GRectangle*>(FFils.last()))
        if (FPlace.Bottom - r->Bas() < FMargeInterieur)
            FPlace.Bottom = r->Bas() + FMargeInterieur;
}

// The row headers' width, or half the table while there is no such group.
qint32 TOMR_GTableau::GetLargeurTitreDefaut() const
{
    const TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    return gq != nullptr ? gq->Width() : Width() / 2;
}

// When the first box or rectangle is about to move, the row headers have to go with it or they
// would stay behind their rows. Nothing is added if the group or its first header is already in
// the list, as the headers would then move twice.
void TOMR_GTableau::CollecteFilsDessous(const TCustomOMR* Dessin, QList<TCustomOMR*>& Liste) const
{
    TOMR_GQuestDeBase::CollecteFilsDessous(Dessin, Liste);
    const TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    if (FFils.size() < 4 || gq == nullptr || !Liste.contains(FFils.at(3)))
        return;
    if (Liste.contains(gq) || (gq->FilsCount() > 0 && Liste.contains(gq->GetFils(0))))
        return;
    for (qint32 k = 0; k < gq->FilsCount(); ++k)
        Liste.append(gq->GetFils(k));
}

// The row headers as a group take their boxes and legends down one step with them. Other children
// follow the base's rule.
bool TOMR_GTableau::DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    if (Dessin == nullptr || Dessin != gq)
        return TOMR_GQuestDeBase::DescendAvecListe(Dessin, Liste);
    const qint32 incY = IncYPage(FParent);
    gq->SetHaut(gq->Haut() + incY);
    for (qint32 l = 1; l <= NbQuest; ++l)
        DeplaceLigne(l, incY);
    CalculRect();
    return true;
}

// Two groups have their own rule. The row headers go up with their rows unless they would reach
// into the column headers. The column headers take everything but the title up, unless they would
// reach into the title. False means that nothing was moved.
bool TOMR_GTableau::MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste)
{
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const qint32 incY = IncYPage(FParent);
    if (Dessin != nullptr && Dessin == gq) {
        if (gr == nullptr || gq->Haut() - incY < gr->Bas())
            return false;
        gq->SetHaut(gq->Haut() - incY);
        for (qint32 l = 1; l <= NbQuest; ++l)
            DeplaceLigne(l, -incY);
        CalculRect();
        return true;
    }
    if (Dessin != nullptr && Dessin == gr) {
        const TOMR_GTexte* t = Titre();
        if (t == nullptr || gr->Haut() - incY < t->Bas())
            return false;
        // Starts at 1 to leave the title in place; the rows go up as well, so the gap under the
        // column headers does not change.
        for (qsizetype k = 1; k < FFils.size(); ++k)
            FFils.at(k)->SetHaut(FFils.at(k)->Haut() - incY);
        CalculRect();
        return true;
    }
    return TOMR_GQuestDeBase::MonteAvecListe(Dessin, Liste);
}

// Called for a header that has already moved, to bring its boxes along. The shifts are applied
// with their sign reversed: a dy of -500 moves the row down by 500. A text that is in neither
// group changes nothing.
void TOMR_GTableau::SuitDeplacementLibelle(const TCustomOMR* Texte, qint32 dx, qint32 dy)
{
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    if (gq != nullptr && gq->IndexOf(Texte) >= 0) {
        DeplaceLigne(gq->IndexOf(Texte) + 1, -dy);
        gq->CalculRect();
    } else if (gr != nullptr && gr->IndexOf(Texte) >= 0) {
        DeplaceColonne(gr->IndexOf(Texte) + 1, -dx);
        // The column group is measured again only when a header now passes its right edge, and not
        // when the table is blocked.
        const TCustomOMR* large = gr->FilsAvecDroiteMax(nullptr);
        if (large != nullptr && large->Droite() > gr->Droite() && !FBloque)
            gr->CalculRect();
    } else {
        return;
    }
    // A column group wider than the table widens the table, and then each enclosing drawing in
    // turn, from the inside out, because each rectangle is computed from its children.
    if (gr != nullptr && Droite() < gr->Droite())
        for (TOMR_GAFils* c = this; c != nullptr; c = dynamic_cast<TOMR_GAFils*>(c->Pere))
            c->CalculRect();
}

// Puts the column's boxes on the middle one of the reader columns where a whole box fits under the
// header. The legends move with them.
void TOMR_GTableau::CentreCasesSousLibelle(const TCustomOMR* Texte)
{
    const TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const qint32 c = gr != nullptr ? gr->IndexOf(Texte) + 1 : 0;
    if (c < 1 || FParent == nullptr)
        return;
    const qint32 incX = IncXPage(FParent);
    // Makes sure the first candidate column does not start left of the header.
    qint32 x = GauchePDGToGaucheAUR(Texte->Gauche());
    if (x < Texte->Gauche())
        x += incX;
    const qint32 largeurCase = FParent->WidthRectAUR();
    qint32 n = 0;
    while (x + n * incX + largeurCase <= Texte->Droite())
        ++n;
    // Among n fitting columns, 5 gives 2 steps, the third column; 4 gives 1 step, the second, so
    // an even count settles left of the middle.
    const qint32 cible = x + ((n / 2) - 1 + (n % 2)) * incX;
    // The shift is computed for each box from its own place, so boxes that were not aligned end up
    // in one column.
    for (qint32 r = 1; r <= NbQuest; ++r)
        if (TOMR_GRectAUR* b = Case(r, c))
            DeplaceColonneCase(b, cible - b->Gauche(), r, c);
}

// ---- resizing ------------------------------------------------------------------------------

bool TOMR_GTableau::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    // The height is tried first, and when it changes the width asked for in the same call is not
    // looked at. A value of -1 leaves that dimension as it is.
    if (ChangeHauteur(NewHeight))
        return true;
    return ChangeLargeur(NewWidth);
}

// Moves the answer columns by Pas reader steps, headers, boxes and legends together. Both limits,
// the right margin and the row headers' right edge, are tested before anything moves, so a refusal
// leaves the table unchanged.
bool TOMR_GTableau::DecaleColonnes(qint32 Pas)
{
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    if (gr == nullptr || FParent == nullptr || gr->FilsCount() == 0)
        return false;
    const qint32 dx = Pas * IncXPage(FParent);
    if (gr->Droite() + dx > FParent->TailleHorizontalReel() - MargeDroitePage(FParent))
        return false;
    if (dx < 0 && gq != nullptr && gr->Gauche() + dx < gq->Droite())
        return false;
    gr->SetGauche(gr->Gauche() + dx);
    // Goes over CasesParLigne rather than NbRep so that the no-answer column follows too.
    for (qint32 c = 1; c <= CasesParLigne(); ++c)
        DeplaceColonne(c, dx);
    return true;
}

bool TOMR_GTableau::DecaleEntetesColonnesVerticalement(qint32 Pas)
{
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const TOMR_GTexte* t = Titre();
    if (gr == nullptr || FParent == nullptr)
        return false;
    const qint32 incY = IncYPage(FParent);
    // Up, the headers take the page's step, so that its rules (a page
    // refusing the move, a locked page) hold here too.
    if (Pas < 0) {
        // Upwards, the page is called once whatever the size of Pas, so a caller wanting several
        // steps repeats the call. Without a title or a TPageAvecPbOMR the move is refused.
        auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
        return t != nullptr && page != nullptr && page->Deplacement2(gr, TDirection::dHaut);
    }
    // Downwards, everything but the title moves by the same amount, which keeps boxes level with
    // their headers.
    for (qsizetype k = 1; k < FFils.size(); ++k)
        FFils.at(k)->SetHaut(FFils.at(k)->Haut() + Pas * incY);
    return true;
}

bool TOMR_GTableau::ChangeHauteur(qint32 a)
{
    if (a == -1)
        return false;
    // A blocked table takes the size as given: its children are neither moved nor consulted.
    if (FBloque) {
        SetHeight(a);
        return true;
    }
    if (a <= 0 || a == Height() || FParent == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    if (a > Height()) {
        if (a > FParent->GetHtMaxDuDessin(this) ||
            Haut() + a >= FParent->TailleVerticalReel() - MargeBasPage(FParent))
            return false;
        // Growing the drawing that holds the table is the page's business.
        if (Pere != nullptr && Haut() + a > Pere->Bas())
            return false;
    } else {
        // Less than two rows is refused.
        if (a < 2 * incY)
            return false;
        TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
        // Room is sought in order, stopping at the first way that works: the rows go up towards
        // the column headers, then everything goes up towards the title, then the row header group
        // is made shorter. If none works, the resize is refused.
        if (gq != nullptr && gq->Bas() > Haut() + a) {
            const bool fait = MonteAvecListe(gq, {}) || MonteAvecListe(GroupeDesReponses(), {}) ||
                              gq->Resize(-1, gq->Height() - incX, this);
            if (!fait)
                return false;
        }
    }
    // CalculRect fits both dimensions to the children, so the width is noted before and put back
    // after the new height.
    const qint32 largeur = Width();
    CalculRect();
    SetHeight(a);
    SetWidth(largeur);
    return true;
}

bool TOMR_GTableau::ChangeLargeur(qint32 a)
{
    if (a == -1)
        return false;
    if (FBloque) {
        SetWidth(a);
        return true;
    }
    if (a <= 0 || a == Width() || FParent == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    TOMR_GTexte* t = Titre();
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    const qint32 ancienne = Width();
    const qint32 h = Height();
    // Growing spreads the extra width over the title, the column positions and the row headers. It
    // returns false even when these were moved, because the new width comes from CalculRect and
    // not from a.
    if (a > ancienne) {
        if (a > FParent->GetLgMaxDuDessin(this) ||
            Gauche() + a >= FParent->TailleHorizontalReel() - MargeDroitePage(FParent))
            return false;
        const qint32 d = a - ancienne;
        // A wider title may wrap on fewer lines. The headers then go up by the height freed,
        // counted in rows and at least once.
        if (t != nullptr && t->IsPaintMultiligne()) {
            const qint32 ht = t->Height();
            t->Resize(t->Width() + d, -1, this);
            if (t->Height() < ht)
                for (qint32 k = 0; k < qMax(1, (ht - t->Height()) / incY); ++k)
                    DecaleEntetesColonnesVerticalement(-1);
        }
        // At least one step is tried even if d is less than a reader column, and the loop stops at
        // the first refusal, normally the right margin.
        for (qint32 k = 0; k < qMax(1, d / incX); ++k)
            if (!DecaleColonnes(1))
                break;
        // The group is resized once for its rows together, so the first header that wraps is
        // enough to decide it.
        if (gq != nullptr)
            for (qint32 k = 0; k < gq->FilsCount(); ++k)
                if (const auto* e = dynamic_cast<const TOMR_GTexte*>(gq->GetFils(k));
                    e != nullptr && e->IsPaintMultiligne()) {
                    gq->Resize(gq->Width() + d, -1, this);
                    break;
                }
        CalculRect();
        // The table's width follows from the moves above.
        return false;
    }
    if (a <= 2 * incX)
        return false;
    const qint32 d = ancienne - a;
    const qint32 droite = Gauche() + a;
    // A title that passes the new right edge is narrowed. If it then wraps on more lines, what is
    // below goes down: 900 more in height with rows of 420 gives 2 steps.
    if (t != nullptr && t->Droite() > droite) {
        const qint32 ht = t->Height();
        t->Resize(t->Width() - d, -1, this);
        if (t->Height() > ht)
            for (qint32 k = 0; k < qMax(1, (t->Height() - ht) / incY); ++k)
                DecaleEntetesColonnesVerticalement(1);
    }
    // The answer columns move left only if they pass the new right edge. The row headers are
    // narrowed first when they stand in the way, because DecaleColonnes refuses to move columns
    // over them.
    if (gr != nullptr && gr->Droite() > droite) {
        if (gq != nullptr && gr->Gauche() - d < gq->Droite()) {
            if (gq->Width() - d <= 2 * incX)
                return false;
            if (!gq->Resize(gq->Width() - d, -1, this))
                return false;
        }
        for (qint32 k = 0; k < qMax(1, d / incX); ++k)
            if (!DecaleColonnes(-1))
                return false;
    }
    CalculRect();
    SetWidth(a);
    // CalculRect may have made the table shorter than it was; a change of width alone must not
    // take that height away.
    if (Height() < h)
        SetHeight(h);
    return true;
}

// ---- records -------------------------------------------------------------------------------

void TOMR_GTableau::Sauvegarde(TStream& S)
{
    TOMR_GQuestDeBase::Sauvegarde(S);
    StreamWriteInt32(S, NbQuest);
    StreamWriteInt32(S, NbRep);
    StreamWriteInt32(S, NbDeReponses);
    StreamWriteInt32(S, LargCol);
    StreamWriteInt32(S, HautLgn);
    // Last, in a block of its own: a program that does not know it stops
    // before it.
    EcritReponsesDessinees(S, FReponsesDessinees);
}

void TOMR_GTableau::Chargement(TStream& S)
{
    TOMR_GQuestDeBase::Chargement(S);
    // Read in the order Sauvegarde writes. Each number is read only if four bytes remain, so a
    // shorter record leaves the later fields at the values they had.
    if (S.Remaining() >= 4)
        NbQuest = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        NbRep = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        NbDeReponses = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        LargCol = StreamReadInt32(S);
    if (S.Remaining() >= 4)
        HautLgn = StreamReadInt32(S);
    // A record without it was stored before drawings kept what they were
    // drawn for: what the drawing built now would be drawn for is not it.
    FReponsesDessinees = LitReponsesDessinees(S);
    // The legend switch is not in the record: the legends read back are
    // found among the children.
    RelieLegendes();
}

// ---- painting and selection ----------------------------------------------------------------

void TOMR_GTableau::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    // The sheet prints the boxes the reader files read.
    SuitLesReponses();
    // The boxes' frames are turned off at each painting, since a box may have been given one in
    // between.
    for (TCustomOMR* f : std::as_const(FFils))
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f))
            b->SetShowCadre(false);
    // The bands are filled before the headers and the boxes are painted, otherwise they would
    // cover them.
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    if (FUseColorLigne && gq != nullptr && Cv.GetPen() != nullptr && Cv.GetBrush() != nullptr) {
        auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
        for (qint32 i = 0; i < gq->FilsCount(); ++i) {
            const TCustomOMR* e = gq->GetFils(i);
            // i counts from 0, so the first row printed takes FCouleurImpaire and the second
            // FCouleurPaire.
            const TColor couleur = i % 2 == 1 ? FCouleurPaire : FCouleurImpaire;
            Cv.GetPen()->Color = couleur;
            Cv.GetPen()->Style = TPenStyle::psSolid;
            Cv.GetBrush()->Color = couleur;
            Cv.GetBrush()->Style = TBrushStyle::bsSolid;
            // A band is as high as its row header and runs from the header's left edge to the
            // table's right edge, under the boxes.
            Cv.Rectangle(px(e->Gauche()) + PlusX, px(e->Haut()) + PlusY, px(Droite()) + PlusX,
                         px(e->Bas()) + PlusY);
        }
    }
    if (TOMR_GTableauGroupeReponses* gr = GroupeDesReponses())
        gr->Paint(PPP, Cv, PlusX, PlusY);
    if (gq != nullptr)
        gq->Paint(PPP, Cv, PlusX, PlusY);
    TOMR_GQuestDeBase::Paint(PPP, Cv, PlusX, PlusY);
}

// Chooses what a click selects. When a direct child is already selected, the click goes up to the
// table. Boxes are passed over and a legend stands for the table, so neither is selected on its
// own here; a header or the title is.
TCustomOMR* TOMR_GTableau::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    if (Sel != nullptr && IndexOf(Sel) >= 0)
        return this;
    for (TCustomOMR* f : std::as_const(FFils)) {
        if (dynamic_cast<TOMR_GRectAUR*>(f) != nullptr || !SousLePoint(f, X, Y))
            continue;
        TCustomOMR* choix = f->Selectionne(X, Y, Sel);
        // A child that only gives back the current selection offers nothing new, so the search
        // goes on, and ends on the table itself.
        if (choix == Sel)
            continue;
        if (const auto* t = dynamic_cast<const TOMR_GTexte*>(choix); t != nullptr && t->IsLegende)
            return this;
        return choix;
    }
    return this;
}

// ---- reader files --------------------------------------------------------------------------

QString TOMR_GTableau::NomQuestion() const
{
    // The name comes from the parent question when the table belongs to one, otherwise from the
    // table. A linked survey element supplies it if there is one; failing that the text does, and
    // the title when that text is empty.
    const TCustomOMR* q = QuestionMere() != nullptr && QuestionMere() != this ? QuestionMere() : this;
    const QString s = q->TheText();
    if (dynamic_cast<const TCstmObjetDV*>(q->ObjSaisie()) != nullptr)
        return NomQuestionMessage(q);
    return NomQuestionMessage(0, s.isEmpty() ? TitreTab : s);
}

// Null when the table is tied to no element or to one of another kind. Callers then fall back on
// the drawing alone, or have nothing to compare.
static TPropAppliOMRDebTableau* JeuDebTableau(TObject* ObjSaisie)
{
    auto* e = dynamic_cast<TObjetDV*>(ObjSaisie);
    return e != nullptr ? dynamic_cast<TPropAppliOMRDebTableau*>(e->PropAppliOMR()) : nullptr;
}

bool TOMR_GTableau::QuestionsEnColonnes() const
{
    // Its boxes stand as they were drawn, whichever side the document puts
    // its questions on now.
    if (FReponsesDessinees.Complet)
        return FReponsesDessinees.QuestionsEnColonnes;
    // With neither a full record of the drawing nor a linked element, the questions are taken as
    // rows.
    TPropAppliOMRDebTableau* jeu = JeuDebTableau(ObjSaisie());
    return jeu != nullptr && jeu->QuestionsEnColonnes();
}

QList<TOMR_GTableau::QuestionLue> TOMR_GTableau::QuestionsLues() const
{
    // A question takes as many marks as data entry takes answers, read from
    // the table's questions as they stand now. Drawn with its answers as
    // rows, a table reads each question down its column: read across, an
    // answer's row would take one mark for all the questions, and two
    // questions giving the same answer would keep one.
    QList<qint32> marques;
    const bool colonnes = QuestionsEnColonnes();
    if (TPropAppliOMRDebTableau* jeu = JeuDebTableau(ObjSaisie()))
        marques = jeu->MarquesDesQuestions();
    QList<QuestionLue> questions;
    const qint32 nb = colonnes ? NbRep : NbQuest;
    for (qint32 q = 1; q <= nb; ++q) {
        // A question for which the element gives no count takes one mark, as does each question of
        // a table without an element.
        const qint32 prises = marques.value(q - 1, 1);
        if (prises <= 0)
            continue; // an inserted text
        QuestionLue lue;
        if (colonnes) {
            for (qint32 l = 1; l <= NbQuest; ++l)
                if (const TOMR_GRectAUR* b = Case(l, q); b != nullptr && b->ATraiter)
                    lue.cases.append(b);
        } else {
            for (const TOMR_GRectAUR* b : CasesReponses(q))
                if (b->ATraiter)
                    lue.cases.append(b);
        }
        // A question with no box left to read is dropped, so a place in the returned list is not
        // the question's number.
        if (lue.cases.isEmpty())
            continue;
        // A question cannot take more marks than it has boxes: 5 allowed over 3 boxes gives 3.
        lue.marques = qMin<qint32>(prises, qint32(lue.cases.size()));
        questions.append(lue);
    }
    return questions;
}

void TOMR_GTableau::SuitLesReponses()
{
    TPropAppliOMRDebTableau* jeu = JeuDebTableau(ObjSaisie());
    // Without an element the boxes keep the ATraiter they were built with.
    if (jeu == nullptr)
        return;
    const QList<qint32> reponses = jeu->ReponsesDesQuestions();
    const bool colonnes = QuestionsEnColonnes();
    const qint32 questions = colonnes ? NbRep : NbQuest;
    const qint32 cellules = colonnes ? NbQuest : NbRep;
    // The counts are applied only if they describe as many questions as the grid holds; otherwise
    // the boxes stay as they are. The masking further down is still brought up to date in both
    // cases.
    if (reponses.size() == questions)
        for (qint32 q = 1; q <= questions; ++q) {
            // A negative count leaves that question's boxes alone. Otherwise the first n are read
            // and the others are not: with 3 answers on 5 cells, cells 4 and 5 are turned off. The
            // no-answer box lies outside this range and is not changed.
            const qint32 n = reponses.at(q - 1);
            if (n < 0)
                continue;
            for (qint32 k = 1; k <= cellules; ++k)
                if (TOMR_GRectAUR* b = colonnes ? Case(k, q) : Case(q, k))
                    b->ATraiter = k <= n;
        }
    // Nothing printed invites a mark nobody reads: an answer's header over
    // no box read, a legend over a box not read.
    TOMR_GAFils* entetes = colonnes ? static_cast<TOMR_GAFils*>(GroupeQuestions())
                                    : static_cast<TOMR_GAFils*>(GroupeDesReponses());
    for (qint32 k = 1; entetes != nullptr && k <= cellules && k <= entetes->FilsCount(); ++k) {
        // An answer's header stays visible as soon as one question still reads a box under it or
        // beside it.
        bool lue = false;
        for (qint32 q = 1; q <= questions && !lue; ++q)
            if (const TOMR_GRectAUR* b = colonnes ? Case(k, q) : Case(q, k))
                lue = b->ATraiter;
        entetes->GetFils(k - 1)->SetMasque(!lue);
    }
    for (qint32 l = 1; l <= NbQuest; ++l)
        for (qint32 c = 1; c <= NbRep; ++c) {
            const qsizetype i = qsizetype(l - 1) * NbRep + (c - 1);
            if (const TOMR_GRectAUR* b = Case(l, c); b != nullptr && i < FLegendes.size())
                FLegendes.at(i)->SetMasque(!b->ATraiter);
        }
}

TReponsesDessinees TOMR_GTableau::ReponsesDessineesConnues() const
{
    if (FReponsesDessinees.Complet)
        return FReponsesDessinees;
    // An older record: the sheet prints its answer headers' texts over the
    // boxes, and a text that is no longer the answer read there proves the
    // answers moved or were renamed since. Image headers prove nothing.
    TReponsesDessinees r;
    const bool colonnes = QuestionsEnColonnes();
    const TOMR_GAFils* entetes = colonnes ? static_cast<const TOMR_GAFils*>(GroupeQuestions())
                                          : static_cast<const TOMR_GAFils*>(GroupeDesReponses());
    const qint32 n = colonnes ? NbQuest : NbRep;
    QStringList textes;
    for (qint32 k = 0; entetes != nullptr && k < n && k < entetes->FilsCount(); ++k) {
        const auto* t = dynamic_cast<const TOMR_GTexte*>(entetes->GetFils(k));
        // One header that is not a text is enough to return an empty list: a partial one would put
        // texts against the wrong answers.
        if (t == nullptr)
            return r;
        textes << t->Texte();
    }
    r.EntetesReponses = textes;
    return r;
}

QString TOMR_GTableau::RefusLecture() const
{
    // Rows changed since the table was drawn are judged against the drawing,
    // not against the grid its first row would give now: a row that no
    // longer stands in what was drawn of it would be read with the wrong
    // codes, while one that lost answers from its end still reads right.
    TPropAppliOMRDebTableau* jeu = JeuDebTableau(ObjSaisie());
    // An empty string means the table can be read. With no element there are no present answers to
    // compare with the drawing.
    if (jeu == nullptr)
        return QString();
    const bool colonnes = QuestionsEnColonnes();
    return jeu->LigneHorsDessin(colonnes ? NbRep : NbQuest, colonnes ? NbQuest : NbRep,
                                ReponsesDessineesConnues());
}

// Turns a refusal into an exception. The reader outputs that call it do so first, before they
// write anything of the table.
void TOMR_GTableau::VerifieLecture() const
{
    if (const QString refus = RefusLecture(); !refus.isEmpty())
        throw Exception(refus);
}

void TOMR_GTableau::DonneLesRectAUR(QList<TCustomOMR*>& tl)
{
    // The states are brought up to date before the base collects the boxes, so that the list
    // agrees with the printed sheet.
    SuitLesReponses();
    TOMR_GQuestDeBase::DonneLesRectAUR(tl);
}

QString TOMR_GTableau::DonneAUR1()
{
    // Checks the drawing, then updates the boxes, then collects the questions: QuestionsLues keeps
    // only boxes whose ATraiter is true, so it has to come last.
    VerifieLecture();
    SuitLesReponses();
    const QList<QuestionLue> questions = QuestionsLues();
    const bool verso = FParent != nullptr && !FParent->recto;
    QList<qint32> marques;
    // Questions standing in columns are sent as vertical groups of points and the others as rows.
    // In both cases marques is filled in step with the groups, one number for each.
    if (QuestionsEnColonnes()) {
        QList<QList<QPoint>> colonnes;
        for (const QuestionLue& q : questions) {
            QList<QPoint> colonne;
            for (const TOMR_GRectAUR* b : q.cases)
                colonne.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
            colonnes.append(colonne);
            marques.append(q.marques);
        }
        return LignesAURVerticales(colonnes, marques, verso, NomQuestion());
    }
    // Each row read over its own boxes: a row with fewer answers than the
    // grid has columns declares its own codes only.
    QList<QList<QPoint>> rangees;
    for (const QuestionLue& q : questions) {
        QList<QPoint> rangee;
        for (const TOMR_GRectAUR* b : q.cases)
            rangee.append(QPoint(b->DonneAURX(), b->DonneAURY(true)));
        rangees.append(rangee);
        marques.append(q.marques);
    }
    return LignesAURRangees(rangees, marques, verso, NomQuestion());
}

// Writes one field for each column that has boxes, at the column's lowest row number, then a
// single code table shared by them all. The table is built from the last column with boxes, so it
// fits the others only as far as their rows are spaced alike.
void TOMR_GTableau::DonneAURVertical(QString& Resultat)
{
    Resultat.clear();
    QList<qint32> dernieres;
    for (qint32 c = 1; c <= NbRep; ++c) {
        QList<qint32> lignes;
        qint32 colonne = 0;
        for (qint32 l = 1; l <= NbQuest; ++l)
            if (const TOMR_GRectAUR* b = Case(l, c)) {
                lignes.append(b->DonneAURY(true));
                colonne = b->DonneAURX();
            }
        if (lignes.isEmpty())
            continue;
        const qint32 bas = *std::min_element(lignes.cbegin(), lignes.cend());
        Resultat += QStringLiteral("FIELDXY 0 1 %1 %2 1 1 @ FF VER DOWN 0 0 1 0 1¤").arg(bas).arg(colonne);
        dernieres = lignes;
    }
    if (dernieres.isEmpty())
        return;
    const qint32 bas = *std::min_element(dernieres.cbegin(), dernieres.cend());
    const qint32 haut = *std::max_element(dernieres.cbegin(), dernieres.cend());
    // One character per reader row from the first box to the last, with a star where no box
    // stands. Boxes on rows 10, 12 and 14 give five characters, with codes at places 0, 2 and 4.
    QString table(qAbs(haut - bas) + 1, QLatin1Char('*'));
    for (qsizetype i = 0; i < dernieres.size(); ++i)
        table[qAbs(bas - dernieres.at(i))] = CodeReponse(qint32(i), NomQuestion());
    Resultat += QStringLiteral("|TABLEA @,*¤") + table;
}

QPoint TOMR_GTableau::PointSCA(const TOMR_GRectAUR& Case, qint32 GaucheRepere, qint32 HautRepere,
                               qint32 PlusX, qint32 PlusY, bool Paysage) const
{
    // Hundredths of a millimetre become tenths, then are shifted and counted from the reference
    // mark. A left edge of 2540 with PlusX 5 and a mark at 100 gives 254 + 5 - 100 = 159.
    // Landscape is handled after this, on the finished pair.
    qint32 x = ArrondiPair(Case.Gauche() / 10.0) + PlusX - GaucheRepere;
    qint32 y = ArrondiPair(Case.Haut() / 10.0) + PlusY - HautRepere;
    if (Paysage)
        PivotePaysageSCA(x, y, PlusY, PlusX, GaucheRepere, HautRepere);
    return QPoint(x, y);
}

void TOMR_GTableau::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                             qint32 PlusY, bool Paysage)
{
    VerifieLecture();
    SuitLesReponses();
    TOMR_GQuestDeBase::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    // Grouped question by question, as the reader program reads them.
    for (const QuestionLue& q : QuestionsLues()) {
        // One "x,y" string per box, then an end string for the question. A question without a box
        // to read has no entry in QuestionsLues, so it writes no end string either.
        for (const TOMR_GRectAUR* b : q.cases) {
            const QPoint p = PointSCA(*b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
            tslSCA.append(QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()));
        }
        tslSCA.append(QStringLiteral("@END"));
    }
}

void TOMR_GTableau::DonneSCAQualiOrdonnee(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere,
                                          qint32 PlusX, qint32 PlusY, bool Paysage)
{
    // Writes one string for each row, its points joined and each closed by a semicolon. A row with
    // nothing to read adds no string, and the no-answer box is not included.
    for (qint32 l = 1; l <= NbQuest; ++l) {
        QString ligne;
        for (const TOMR_GRectAUR* b : CasesReponses(l))
            if (b->ATraiter) {
                const QPoint p = PointSCA(*b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
                ligne +=
                    QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()) + QLatin1Char(';');
            }
        if (!ligne.isEmpty())
            tslSCA.append(ligne);
    }
}

void TOMR_GTableau::GetListeRep(TListRepDecodeScan& ListeRep)
{
    VerifieLecture();
    SuitLesReponses();
    TOMR_GQuestDeBase::GetListeRep(ListeRep);
    const bool groupe = DansGroupe();
    for (qint32 l = 0; l < NbQuest; ++l) {
        // A table on its own opens each row with an entry numbered from 0 and an empty rectangle,
        // then lists the answers numbered from 1. Inside a group there is no such entry, and each
        // box carries the code of its row instead.
        if (!groupe)
            ListeRep.Add(QString::number(l), TRect{0, 0, 0, 0});
        const QList<TOMR_GRectAUR*> cases = CasesReponses(l + 1);
        // The number comes from the box's place in the row, not from how many were added: with box
        // 2 turned off, box 3 is still listed as 3.
        for (qsizetype c = 0; c < cases.size(); ++c)
            if (cases.at(c)->ATraiter)
                ListeRep.Add(groupe ? QString(CodeReponse(l, NomQuestion())) : QString::number(c + 1),
                             cases.at(c)->VraiPlace());
    }
}

// ---- states, texts, element ----------------------------------------------------------------

void TOMR_GTableau::MajRepondu(qint32 NumQuest, qint32 NumRep)
{
    // The question's boxes: its row, the no-answer box included, or its
    // column when the answers are rows.
    const bool colonnes = QuestionsEnColonnes();
    // NumRep stops at the last answer, so this method cannot tick the no-answer box; ticking an
    // answer does clear it when the questions are rows.
    if (NumQuest < 1 || NumRep < 1 || NumQuest > (colonnes ? NbRep : NbQuest) ||
        NumRep > (colonnes ? NbQuest : NbRep))
        return;
    QList<TOMR_GRectAUR*> cases;
    if (colonnes)
        for (qint32 l = 1; l <= NbQuest; ++l)
            cases.append(Case(l, NumQuest));
    else
        for (qint32 c = 1; c <= CasesParLigne(); ++c)
            cases.append(Case(NumQuest, c));
    // The list keeps a null where a box is missing, so that NumRep - 1 is always the right place.
    // A missing box or one that is not read ignores the change.
    TOMR_GRectAUR* b = cases.value(NumRep - 1);
    if (b == nullptr || !b->ATraiter)
        return;
    // Works as a switch that allows one answer: ticking a box clears the others of its question,
    // and ticking it again leaves the question without an answer.
    b->Plein = !b->Plein;
    if (b->Plein)
        for (TOMR_GRectAUR* autre : std::as_const(cases))
            if (autre != nullptr && autre != b)
                autre->Plein = false;
    FMustRefresh = true;
}

// tsl holds the title, a row count, the row texts, a column count and the column texts. For T, 2,
// a, b, 3, x, y, z the rows are read from index 2, the second count at 4 and the columns from 5.
void TOMR_GTableau::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    if (tsl.isEmpty())
        return;
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(tsl.at(0));
    qsizetype i = 1;
    const qint32 n = i < tsl.size() ? tsl.at(i).toInt() : 0;
    ++i;
    // A negative count is taken as 0, both here and when moving the index on; mid with a negative
    // length would take the rest of the list.
    const QStringList lignes = tsl.mid(i, qMax(0, n));
    i += qMax(0, n);
    if (TOMR_GTableauGroupeQuestions* gq = GroupeQuestions())
        gq->Traduire(lignes);
    const qint32 c = i < tsl.size() ? tsl.at(i).toInt() : 0;
    ++i;
    const QStringList colonnes = tsl.mid(i, qMax(0, c));
    // The answer texts go to the last c children when those are texts placed after the three head
    // children, and to the column headers otherwise. The check covers each of the c children,
    // which is what makes the static_cast below valid.
    bool legendes = c > 0 && FFils.size() >= c;
    for (qsizetype k = FFils.size() - c; legendes && k < FFils.size(); ++k)
        legendes = k > 2 && dynamic_cast<TOMR_GTexte*>(FFils.at(k)) != nullptr;
    if (legendes) {
        // Each text gets a letter in front, A for the first. The letters start again after 26, so
        // the 27th has A too.
        for (qsizetype k = 0; k < colonnes.size(); ++k)
            static_cast<TOMR_GTexte*>(FFils.at(FFils.size() - c + k))
                ->SetTexte(QString(QChar(char16_t(u'A' + k % 26))) + QStringLiteral(" - ") + colonnes.at(k));
    } else if (TOMR_GTableauGroupeReponses* gr = GroupeDesReponses()) {
        gr->Traduire(colonnes);
    }
}

// Carries a text edited in the drawing back to the survey element: the title becomes its label,
// and a header goes to the matching question or answer by its place from 0. Nothing is passed on
// when no element is linked or the head children are not there.
void TOMR_GTableau::TexteFilsEdite(TOMR_GCustom* Texte)
{
    TOMR_GQuestDeBase::TexteFilsEdite(Texte);
    auto* e = dynamic_cast<TObjetDV*>(ObjSaisie());
    if (FFils.size() < 3 || e == nullptr || Texte == nullptr)
        return;
    if (Texte == Titre()) {
        e->SetLibelle(Texte->TheText());
        return;
    }
    auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(e->PropAppliOMR());
    if (jeu == nullptr)
        return;
    if (const TOMR_GTableauGroupeQuestions* gq = GroupeQuestions(); gq != nullptr && gq->IndexOf(Texte) >= 0)
        jeu->ModifieTexteQuestFromDessin(gq->IndexOf(Texte), Texte->TheText());
    else if (const TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
             gr != nullptr && gr->IndexOf(Texte) >= 0)
        jeu->ModifieTexteRepFromDessin(gr->IndexOf(Texte), Texte->TheText());
}

void TOMR_GTableau::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestDeBase::RecupPropFromPereOuObjSaisie(Sender);
    // Inside an ordered group the settings come from the group, and the element is not consulted.
    // The rows are the group's answers and the columns are headed 1, 2, 3 and so on.
    if (const auto* g = dynamic_cast<const TOMR_GGroupeReponse*>(Pere); g != nullptr && g->Ordonnee) {
        LargeurTab = g->LargeurQuali;
        TitreTab.clear();
        NbQuest = g->NbReponses;
        // Without a maximum there are as many columns as answers: 6 answers give a grid of 6 by 6,
        // and with a maximum of 3 a grid of 6 by 3.
        NbRep = g->NbRepMax > 0 ? g->NbRepMax : g->NbReponses;
        LibellesRep.clear();
        for (qint32 k = 1; k <= NbRep; ++k)
            LibellesRep.append(QString::number(k));
        LibelleQuest = g->ListeRep.mid(0, NbQuest);
        QPol1 = RPol1 = g->RPol1;
        QPol2 = RPol2 = g->RPol2;
        QPol3 = RPol3 = g->RPol3;
        QPol4 = RPol4 = g->RPol4;
        CPol1 = g->CPol1;
        CPol2 = g->CPol2;
        CPol3 = g->CPol3;
        CPol4 = g->CPol4;
        // The states are made again at the size of the new grid, none ticked, because
        // AppliqueRepondues reads them by running index.
        ListeRepondues = QStringList(qsizetype(NbQuest) * NbRep, QStringLiteral("0"));
        ForcerLargeur = g->ForcerLargeur;
        Inverse = false;
        LegendeAllCoches = false;
        AjouterSansRep = false;
        EspaceEntreLignes = 0;
        return;
    }
    // For a table of its own, the title, the fonts and the layout options come from the element.
    // This part only sets fields and rebuilds no child.
    auto* debut = dynamic_cast<TDVDebTableau*>(ObjSaisie());
    if (debut == nullptr)
        return;
    TitreTab = debut->TitreTab();
    if (debut->Font)
        PoliceTableau(*debut->Font, QPol1, QPol2, QPol3, QPol4);
    if (auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())) {
        PoliceTableau(jeu->PoliceReponses(), RPol1, RPol2, RPol3, RPol4);
        PoliceTableau(jeu->PoliceColonnes(), CPol1, CPol2, CPol3, CPol4);
        Inverse = jeu->Inverse;
        LegendeAllCoches = jeu->LegendeAllCoches;
        EspaceEntreLignes = jeu->EspaceEntreLignes;
        AjouterSansRep = jeu->AjouterSansRep;
        LibelleSansRep = jeu->LibelleSansRep;
    }
}

void TOMR_GTableau::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                 const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
    // The title and the header groups take their places from the file first; the boxes are then
    // placed from the headers, so this order cannot be turned round.
    if (TOMR_GTexte* t = Titre())
        t->LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O0"), QStringLiteral("Obj0")),
                      LesPolicesOMR1);
    TOMR_GTableauGroupeQuestions* gq = GroupeQuestions();
    TOMR_GTableauGroupeReponses* gr = GroupeDesReponses();
    if (gq != nullptr)
        gq->LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    if (gr != nullptr)
        gr->LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    // The old file only places the headers: the boxes follow them, each in
    // the middle reader column under its column header and on its row
    // header's row.
    const qint32 incX = qMax(1, IncXPage(FParent));
    if (gr != nullptr)
        for (qint32 c = 1; c <= qMin(CasesParLigne(), gr->FilsCount()); ++c) {
            const TCustomOMR* entete = gr->GetFils(c - 1);
            // The division is done in whole steps: a header 2300 wide with incX 500 holds 4 steps,
            // half of which is 2, so the box goes 1000 to the right of the header's left edge.
            const qint32 x = entete->Gauche() + entete->Width() / incX / 2 * incX;
            for (qint32 r = 1; r <= NbQuest; ++r)
                if (TOMR_GRectAUR* b = Case(r, c))
                    b->SetGauche(x);
        }
    if (gq != nullptr)
        for (qint32 r = 1; r <= qMin(NbQuest, gq->FilsCount()); ++r) {
            // The no-answer box is put on the row as well, since the loop runs over CasesParLigne.
            const qint32 y = gq->GetFils(r - 1)->Haut();
            for (qint32 c = 1; c <= CasesParLigne(); ++c)
                if (TOMR_GRectAUR* b = Case(r, c))
                    b->SetHaut(y);
        }
}
