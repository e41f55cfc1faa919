/*
 * Lays out and paints a coloured band around a single title text. Init reads the settings from
 * strings, builds the title and then computes the band. From then on the title's rectangle leads:
 * resizing, refreshing and importing change the title first, and CalculRect derives the band from
 * it and the margins. A flag shared by building, import and CalculRect records whether the title
 * has already been moved in by those margins.
 */
#include "paper/drawings/tomr_gdebtheme.h"

#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/dessinparnom.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"

namespace {

// A page type that knows its own usable width answers for itself; for others it is the total less
// both side margins, so 21000 with margins of 1000 gives 19000. Without a page it is 0.
qint32 LargeurEffectivePage(const TCustomPage* Page)
{
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(Page))
        return p->LargeurEffective();
    return Page != nullptr ? Page->TailleHorizontalReel() - MargeGauchePage(Page) - MargeDroitePage(Page) : 0;
}

} // namespace

void TOMR_GDebTheme::InitObjets()
{
    // Init and ConstruitFils use the font without testing it, so this must have run before them.
    FLaPolice = std::make_unique<TFont>(QStringLiteral("Arial"), 12, TFontStyle::fsBold, 0);
    TOMR_GQuestDeBase::InitObjets();
}

void TOMR_GDebTheme::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GQuestDeBase::Init(Page, Chaines);
    const qsizetype n = Chaines.size();
    Texte = n > 1 ? Chaines.at(0) : QString();
    Largeur = EntierOuDefaut(Chaines, 1, 0);
    FLaPolice->SetName(ChaineOuDefaut(Chaines, 2, QStringLiteral("Arial")));
    FLaPolice->SetSize(EntierOuDefaut(Chaines, 3, 12));
    FLaPolice->SetStyle(TFontStyles::fromInt(EntierOuDefaut(Chaines, 4, int(TFontStyle::fsBold))));
    FLaPolice->SetColor(TColor(EntierOuDefaut(Chaines, 5, 0)));
    ForcerLargeur = DrapeauOuDefaut(Chaines, 6, false);
    // Alignments are clamped to 0..2 before the cast, so a stored 7 becomes 2 and a negative
    // number 0.
    FAlignH = TOMRAlignH(qBound(0, EntierOuDefaut(Chaines, 7, 0), 2));
    FAlignV = TAlignV(qBound(0, EntierOuDefaut(Chaines, 8, 0), 2));
    EtalerSurLargeurPage = DrapeauOuDefaut(Chaines, 9, false);
    FCouleurFond = TColor(EntierOuDefaut(Chaines, 10, 0xF0CAA6));
    MargeThemeHaut = EntierOuDefaut(Chaines, 11, 150);
    MargeThemeGauche = EntierOuDefaut(Chaines, 12, 150);
    MargeThemeBas = EntierOuDefaut(Chaines, 13, 150);
    // No string carries the separation line: a caller that wants it sets it after Init.
    LigneSeparation = false;
    // The margins must be read by now, since CalculRect moves the new title in by them.
    ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
}

TOMR_GTexte* TOMR_GDebTheme::Titre() const
{
    return TitreEnTete();
}

void TOMR_GDebTheme::ConstruitFils()
{
    // Without a page there is no title, hence the null tests on Titre() in the other methods.
    if (FParent == nullptr)
        return;
    // Same order as the first seven strings of Init.
    const QStringList chaines{Texte,
                              QString::number(Largeur),
                              FLaPolice->Name(),
                              QString::number(FLaPolice->Size()),
                              StylePoliceOMR(*FLaPolice),
                              QString::number(qint32(FLaPolice->Color())),
                              ForcerLargeur ? QStringLiteral("1") : QStringLiteral("0")};
    auto titre = CreeOMR<TOMR_GTexte>(FParent, chaines);
    TOMR_GTexte* t = titre.release();
    AddFils(t);
    t->SetAlignH(FAlignH);
    t->SetAlignV(FAlignV);
    t->SetHaut(FParent->HautPDGToHautAUR(FParent->MargeHaut()));
    t->SetGauche(FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent)));
    // The left must be set first because the default width is measured from it. With a usable
    // width of 19000, a left margin of 1000 and a title at 1100, the width is 18900 and the title
    // ends at 20000, the usable right edge.
    t->SetWidth(Largeur != 0 ? Largeur
                             : LargeurEffectivePage(FParent) + MargeGauchePage(FParent) - t->Gauche());
    // A new title stands at the page margins, so the next CalculRect has to move it in.
    FTitreDansLaBande = false;
    SetQuestionMere(this);
}

void TOMR_GDebTheme::CalculRect()
{
    if (TOMR_GTexte* t = Titre()) {
        // The title is set into the band once: shifting it on every
        // recomputation (each move, resize or refresh) walked it out of
        // the band.
        if (!FTitreDansLaBande) {
            t->SetGauche(t->Gauche() + MargeThemeGauche);
            t->SetHaut(t->Haut() + MargeThemeHaut);
            t->SetBas(t->Bas() + MargeThemeBas);
            FTitreDansLaBande = true;
        }
        TOMR_GQuestDeBase::CalculRect();
        // The band's left and top are always taken back from the title. With margins of 150, a
        // title built at 1000 moves to 1150 and the band starts at 1000; later calls skip the move
        // and find 1000 again.
        FPlace.Left = t->Gauche() - MargeThemeGauche;
        FPlace.Top = t->Haut() - MargeThemeHaut;
        return;
    }
    TOMR_GQuestDeBase::CalculRect();
}

void TOMR_GDebTheme::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TRect r{CentiemeVersPixel(FPlace.Left, PPP), CentiemeVersPixel(FPlace.Top, PPP),
            CentiemeVersPixel(FPlace.Right, PPP), CentiemeVersPixel(FPlace.Bottom, PPP)};
    // The dotted line is placed from the band's full foot, even though the separation line
    // shortens the painted rectangle below.
    const qint32 basAvant = r.Bottom;
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen != nullptr && brush != nullptr) {
        pen->Color = FCouleurFond;
        brush->Color = FCouleurFond;
        pen->Style = Transparent() ? TPenStyle::psClear : TPenStyle::psSolid;
        brush->Style = Transparent() ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
        pen->Width = 1;
        if (LigneSeparation)
            r.Bottom -= CentiemeVersPixel(MargeThemeBas, PPP);
        Cv.Rectangle(r.Left + PlusX, r.Top + PlusY, r.Right + PlusX, r.Bottom + PlusY);
        if (LigneSeparation) {
            TFont* police = Cv.GetFont();
            // The canvas font is saved here and put back after the dots, so that later drawing
            // keeps its own.
            TFont avant;
            if (police != nullptr) {
                avant = *police;
                police->SetName(QStringLiteral("Arial"));
                police->SetSize(8);
                police->SetStyle({});
            }
            brush->Style = TBrushStyle::bsClear;
            // 250 hundredths of a millimetre, so the text of dots starts 2.5 mm above the foot.
            const qint32 haut = basAvant - CentiemeVersPixel(250, PPP);
            Cv.DrawTexte(QStringLiteral("....................").repeated(150),
                         TRect{r.Left + PlusX, haut + PlusY, r.Left + 3000 + PlusX, haut + 16 + PlusY},
                         DT_SINGLELINE | DT_NOCLIP);
            if (police != nullptr)
                *police = avant;
        }
    }
    // Comes last so that the title prints over the band, and runs even when the canvas has no pen
    // or brush.
    AvecAnnexes([&](TCustomOMR* f) { f->Paint(PPP, Cv, PlusX, PlusY); });
}

// A size of -1 leaves that dimension alone. An accepted width returns at once, so the height is
// looked at only when the width was absent, unchanged or refused.
bool TOMR_GDebTheme::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    TOMR_GTexte* t = Titre();
    if (FParent == nullptr || t == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    if (NewWidth != -1) {
        // A blocked banner takes the size as given, without the page limits or the one-column
        // minimum.
        if (Bloque()) {
            SetWidth(NewWidth);
            t->SetWidth(NewWidth);
            return true;
        }
        if (NewWidth >= 1 && NewWidth != Width()) {
            const bool grandit = NewWidth > Width();
            const bool refuse = grandit ? NewWidth > FParent->GetLgMaxDuDessin(this) ||
                                              Gauche() + NewWidth >=
                                                  FParent->TailleHorizontalReel() - MargeDroitePage(FParent)
                                        : NewWidth < incX;
            if (!refuse) {
                const qint32 h = Height();
                // The title takes the same difference as the band: from 10000 to 10400, a title of
                // 9700 becomes 10100.
                t->SetWidth(t->Width() + NewWidth - Width());
                CalculRect();
                SetWidth(NewWidth);
                // Recomputing may have lowered the band. The title gets the lost height back
                // first, as the difference is read from the band before it is restored.
                if (Height() < h) {
                    t->SetHeight(t->Height() + h - Height());
                    SetHeight(h);
                }
                return true;
            }
        }
    }
    if (NewHeight == -1)
        return false;
    if (Bloque()) {
        SetHeight(NewHeight);
        return true;
    }
    if (NewHeight <= 0 || NewHeight == Height())
        return false;
    bool change = false;
    const bool grandit = NewHeight > Height();
    const bool refuse = grandit
                            ? NewHeight > FParent->GetHtMaxDuDessin(this) ||
                                  Haut() + NewHeight >= FParent->TailleVerticalReel() - MargeBasPage(FParent)
                            : NewHeight < incY;
    if (!refuse) {
        // CalculRect recomputes the whole rectangle, so the width is kept aside and put back.
        const qint32 w = Width();
        t->SetHeight(t->Height() + NewHeight - Height());
        CalculRect();
        SetWidth(w);
        SetHeight(NewHeight);
        change = true;
    }
    t->SetShowCadre(true);
    return change;
}

void TOMR_GDebTheme::Refresh()
{
    TOMR_GQuestDeBase::Refresh();
    if (EtalerSurLargeurPage)
        if (TOMR_GTexte* t = Titre())
            t->SetWidth(LargeurEffectivePage(FParent));
    CalculRect();
}

// The font object itself stays the same, so a pointer obtained from LaPolice() remains valid.
void TOMR_GDebTheme::SetLaPolice(const TFont& Value)
{
    FLaPolice->Assign(Value);
    if (TOMR_GTexte* t = Titre())
        t->SetPolice(*FLaPolice);
}

void TOMR_GDebTheme::SetFontElemEnCours(TFont* F)
{
    if (F != nullptr)
        SetLaPolice(*F);
}

void TOMR_GDebTheme::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    // An empty list keeps the present title; otherwise only the first string is used.
    if (tsl.isEmpty())
        return;
    Texte = tsl.first();
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(Texte);
}

void TOMR_GDebTheme::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                  const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O"), QStringLiteral("Objet")),
               LesPolicesOMR1);
    SetHaut(HautPDGToHautAUR(Haut()));
    if (TOMR_GTexte* t = Titre()) {
        t->SetGauche(Gauche());
        t->SetWidth(Width());
        t->SetHeight(Height() + 5);
        t->SetPolice(*FLaPolice);
        // The title has just been given the band's own left, so the margins must be applied again
        // by the CalculRect below.
        FTitreDansLaBande = false;
    }
    CalculRect();
}
