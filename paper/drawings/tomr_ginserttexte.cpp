/*
 * Places a free block of text on the page, held by a single text child that does the display. Init
 * reads text, font, alignment and width settings into fields, and ConstruitFils creates the child
 * from them, so the fields must be complete first. Later setters update the field or base class
 * and then the child, if there is one. Resize changes the child, lets CalculRect recompute the
 * frame, then imposes the requested size on the frame.
 */
#include "paper/drawings/tomr_ginserttexte.h"

#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpb.h"
#include "survey/elements/tdvinserttexte.h"

void TOMR_GInsertTexte::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GQuestDeBase::Init(Page, Chaines);
    const QStringList& C = Chaines;
    // A list of one string leaves the text empty; the text is read only when at least one more
    // string follows.
    FTexte = C.size() > 1 ? C.at(0) : QString();
    Largeur = EntierExige(C, 1, 0);
    FLaPolice.SetName(ChaineOuDefaut(C, 2, QStringLiteral("Arial")));
    FLaPolice.SetSize(EntierExige(C, 3, 8));
    FLaPolice.SetStyle(TFontStyles::fromInt(EntierExige(C, 4, 0)));
    FLaPolice.SetColor(TColor(EntierExige(C, 5, 0)));
    ForcerLargeur = DrapeauOuDefaut(C, 6, false);
    const qint32 h = EntierExige(C, 7, 0);
    // Numbers outside 0 to 2 fall back to left here and to top for the vertical alignment, so the
    // casts stay within the values handled.
    FAlignH = h >= 0 && h <= 2 ? TOMRAlignH(h) : TOMRAlignH::taLeftJustify;
    const qint32 v = EntierExige(C, 8, 0);
    FAlignV = v >= 0 && v <= 2 ? TAlignV(v) : TAlignV::taTop;
    FEtalerSurLargeurPage = DrapeauOuDefaut(C, 9, false);
    ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
}

qint32 TOMR_GInsertTexte::LargeurEffectivePage() const
{
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(FParent))
        return p->LargeurEffective();
    // The width between the margins: 2000 with margins of 100 and 150 gives 1750. Without a page
    // the result is 0.
    return FParent != nullptr
               ? FParent->TailleHorizontalReel() - MargeGauchePage(FParent) - MargeDroitePage(FParent)
               : 0;
}

void TOMR_GInsertTexte::ConstruitFils()
{
    // These seven strings follow the order of the first seven in Init. The alignments are not
    // among them and are set on the child afterwards.
    auto t = CreeOMR<TOMR_GTexte>(
        FParent, {FTexte, QString::number(Largeur), FLaPolice.Name(), QString::number(FLaPolice.Size()),
                  QString::number(FLaPolice.Style().toInt()), QString::number(qint32(FLaPolice.Color())),
                  ForcerLargeur ? QStringLiteral("1") : QStringLiteral("0")});
    TOMR_GTexte* texte = t.get();
    AddFils(t.release());
    texte->SetAlignH(FAlignH);
    texte->SetAlignV(FAlignV);
    if (FParent != nullptr) {
        texte->SetHaut(FParent->HautPDGToHautAUR(FParent->MargeHaut()));
        texte->SetGauche(FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent)));
    }
    // A width of 0 means up to the right margin, measured from where the text really starts: an
    // effective width of 1750, a left margin of 100 and a text at 120 give 1730.
    if (FEtalerSurLargeurPage)
        texte->SetWidth(Largeur != 0 ? Largeur
                                     : LargeurEffectivePage() + MargeGauchePage(FParent) - texte->Gauche());
    SetQuestionMere(this);
}

TOMR_GTexte* TOMR_GInsertTexte::LeTexte() const
{
    return TitreEnTete();
}

void TOMR_GInsertTexte::Refresh()
{
    if (FEtalerSurLargeurPage)
        if (TOMR_GTexte* t = LeTexte())
            t->SetWidth(LargeurEffectivePage());
    CalculRect();
}

void TOMR_GInsertTexte::SetLaPolice(const TFont& Value)
{
    FLaPolice = Value;
    if (TOMR_GTexte* t = LeTexte())
        t->SetPolice(FLaPolice);
}

void TOMR_GInsertTexte::SetFontElemEnCours(TFont* F)
{
    if (F == nullptr)
        return;
    SetLaPolice(*F);
    // The font is also copied into the survey element, so that the element and the drawing agree.
    if (auto* e = dynamic_cast<TDVInsertTexte*>(ObjSaisie()); e != nullptr && e->Font)
        *e->Font = FLaPolice;
}

void TOMR_GInsertTexte::SetAlignH(TOMRAlignH Value)
{
    TOMR_GQuestDeBase::SetAlignH(Value);
    if (TOMR_GTexte* t = LeTexte())
        t->SetAlignH(Value);
}

void TOMR_GInsertTexte::SetAlignV(TAlignV Value)
{
    TOMR_GQuestDeBase::SetAlignV(Value);
    if (TOMR_GTexte* t = LeTexte())
        t->SetAlignV(Value);
}

bool TOMR_GInsertTexte::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    TOMR_GTexte* t = LeTexte();
    if (t == nullptr || FParent == nullptr)
        return false;
    const qint32 a = NewWidth;
    // A blocked drawing takes any positive width without the limits below, and its height is then
    // looked at only when no width is given.
    if (FBloque && a > 0) {
        SetWidth(a);
        t->SetWidth(a);
        return true;
    }
    if (a >= 1 && a != Width()) {
        // To grow, the new width must fit the room left for this drawing and its right edge must
        // stay short of the margin. To shrink, it must keep at least one column.
        const bool permis =
            a > Width() ? a <= FParent->GetLgMaxDuDessin(this) &&
                              Gauche() + a < FParent->TailleHorizontalReel() - MargeDroitePage(FParent)
                        : a >= IncXPage(FParent);
        if (permis) {
            const qint32 h = Height(), ht = t->Height();
            // The text changes by the same amount as the frame, which keeps the gap between them:
            // a text of 190 in a frame of 200 becomes 240 when 250 is asked for. This must come
            // before CalculRect changes Width().
            t->SetWidth(t->Width() + a - Width());
            CalculRect();
            SetWidth(a);
            // A wider text may need less height; the former heights are put back so that a width
            // change does not lower the block.
            if (Height() < h) {
                SetHeight(h);
                t->SetHeight(ht);
            }
            return true;
        }
    }
    const qint32 b = NewHeight;
    if (FBloque && b > 0) {
        SetHeight(b);
        return true;
    }
    if (b <= 0 || b == Height())
        return false;
    if (b > Height()) {
        // Growing downwards has the same two limits, the free height and the bottom margin.
        if (b > FParent->GetHtMaxDuDessin(this) ||
            Haut() + b >= FParent->TailleVerticalReel() - MargeBasPage(FParent))
            return false;
    } else if (b < IncYPage(FParent)) {
        return false;
    }
    t->SetHeight(t->Height() + b - Height());
    const qint32 l = Width();
    CalculRect();
    SetHeight(b);
    // Restores the width saved before CalculRect, so that only the height changes.
    SetWidth(l);
    return true;
}

void TOMR_GInsertTexte::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    // An empty list keeps the current text.
    if (tsl.isEmpty())
        return;
    FTexte = tsl.first();
    if (TOMR_GTexte* t = LeTexte())
        t->SetTexte(FTexte);
}

void TOMR_GInsertTexte::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                     const QStringList& LesPolicesOMR1)
{
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
    // The text takes its position, size and font from this drawing once the old record has been
    // read; CalculRect then derives the frame from the text.
    if (TOMR_GTexte* t = LeTexte()) {
        t->SetGauche(Gauche());
        t->SetWidth(Width());
        t->SetHeight(Height());
        t->SetPolice(FLaPolice);
    }
    CalculRect();
}
