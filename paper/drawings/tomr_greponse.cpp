/*
 * Builds one answer of a closed question as a pair of children, a label text and a mark box, and
 * keeps the two aligned on the page's reader grid. Init reads the strings, creates the children
 * and then fits the answer's own rectangle around them. The box position chosen there steers
 * almost everything after it: beside the label the two share a row, above or below it the box is
 * centred on the label's columns. Resizing moves the children first, recomputes the rectangle,
 * then puts back the sizes that the recomputation rounded.
 */
#include "paper/drawings/tomr_greponse.h"

#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tstream.h"

#include <cmath>

void TOMR_GReponse::Init(TCustomPage* Page, const QStringList& Chaines)
{
    // FInitFinie stays false until the children exist and the rectangle is computed. The strings
    // must be read before ConstruitFils, which uses the label, font and box position they set.
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GAFils::Init(Page, Chaines);
    LitParametresReponse(Chaines);
    ConstruitFils();
    RestorePosFlottantsInit();
    CalculRect();
    FInitFinie = true;
}

void TOMR_GReponse::LitParametresReponse(const QStringList& Chaines)
{
    // A string that is absent takes the default given here, so a list holding one empty string
    // still yields a usable answer. The fonts stay strings because they are handed on as such to
    // the label's own Init.
    Libelle = ChaineOuDefaut(Chaines, 0, QString());
    LargMax = EntierOuDefaut(Chaines, 1, 0);
    RPol1 = ChaineOuDefaut(Chaines, 2, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(Chaines, 3, QStringLiteral("10"));
    RPol3 = ChaineOuDefaut(Chaines, 4, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(Chaines, 5, QStringLiteral("0"));
    const qint32 code = EntierOuDefaut(Chaines, 6, -1);
    switch (code) {
    case -1:
        FPosCase = TPosCase::pcLeft;
        break;
    case 1:
        FPosCase = TPosCase::pcRight;
        break;
    case 2:
        FPosCase = TPosCase::pcLeft;
        break;
    case 3:
        FPosCase = TPosCase::pcBottom;
        break;
    case 4:
        FPosCase = TPosCase::pcTop;
        break;
    // A code outside -1 and 1 to 4 keeps the present box position.
    default:
        break;
    }
    ForcerLargeur = DrapeauOuDefaut(Chaines, 7, false);
}

void TOMR_GReponse::ConstruitFils()
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    // Old layouts were made without the gap between box and label.
    const bool ancien = page != nullptr && page->LoadingFromOMR1();
    const qint32 espace = ancien ? 0 : EspacementCaseTextePage(page);
    const bool cote = FPosCase == TPosCase::pcLeft || FPosCase == TPosCase::pcRight;
    qint32 w = LargMax;
    // Beside the box, the label gets what LargMax leaves once box, outline and gap are taken off,
    // in whole columns. With IncX 50, LargMax 400, box 50, outline 10 and gap 20, 320 / 50 = 6.4
    // gives 6 columns, so 300. A LargMax of 0 is passed on as it is, and above or below the box
    // the label gets all of LargMax.
    if (LargMax != 0 && cote && page != nullptr)
        w = incX * ArrondiPair(double(LargMax - page->WidthRectAUR() - page->FDetourageAUR - espace) / incX);
    std::unique_ptr<TCustomOMR> texte;
    if (Libelle.isEmpty())
        texte = CreeOMR<TOMR_GTexte>(page, {QString()});
    else
        texte = CreeOMR<TOMR_GTexte>(page, {Libelle, QString::number(w), RPol1, RPol2, RPol3, RPol4,
                                            ForcerLargeur ? QStringLiteral("1") : QStringLiteral("0")});
    auto* libelle = static_cast<TOMR_GTexte*>(texte.get());
    // The label must be added before the box: LeTexte and LeRectAUR find them by index 0 and 1.
    // Ownership passes to the child list at release, and the raw pointers serve for the placing
    // below.
    AddFils(texte.release());
    auto boite = CreeOMR<TOMR_GRectAUR>(page, {QString()});
    TOMR_GRectAUR* box = boite.get();
    AddFils(boite.release());
    // The box needs its rectangle now, since the placing below reads its top and right edge.
    box->CalculRect();
    libelle->CaseSousLibelle = nullptr;
    const qint32 b = PremiereLignePage(page);
    switch (FPosCase) {
    case TPosCase::pcLeft:
        libelle->SetGauche(box->Droite() + espace);
        libelle->DecalageX = -25;
        libelle->SetHaut(box->Haut());
        break;
    case TPosCase::pcRight:
        // The label comes first here: the box is set against its right edge, which depends on
        // where the label starts.
        libelle->SetGauche(PremiereColonnePage(page));
        box->SetGauche(libelle->Droite());
        libelle->SetHaut(box->Haut());
        break;
    case TPosCase::pcTop:
        box->SetHaut(b);
        libelle->SetHaut(b + incY);
        // The width must be settled before CentreCase, which derives the box's column from it.
        RegleLargeurLibelle(false);
        CentreCase();
        break;
    case TPosCase::pcBottom:
        libelle->SetHaut(b);
        box->SetHaut(b + incY);
        RegleLargeurLibelle(!ancien);
        CentreCase();
        break;
    }
}

// Gives a label above or below its box at least three columns, and an odd number of them where
// LargMax allows. With IncX 50, a width of 100 becomes 150 unless LargMax is set to 150 or less; a
// width of 200 is 4 columns and becomes 250, unless LargMax is set to 250 or less.
void TOMR_GReponse::RegleLargeurLibelle(bool GardeUnCaractere)
{
    TOMR_GTexte* libelle = LeTexte();
    if (libelle == nullptr)
        return;
    const qint32 incX = IncXPage(FParent);
    const qint32 lw = libelle->Width();
    // A single character in a single column already has its box in line with it, so it may stay
    // that narrow.
    if (GardeUnCaractere && lw == incX && libelle->Texte().size() == 1)
        return;
    if (lw < 3 * incX) {
        if (LargMax == 0 || LargMax > 3 * incX)
            libelle->SetWidth(3 * incX);
    } else if (ArrondiPair(double(lw) / incX) % 2 == 0) {
        // An odd column count puts the box under the label's middle column.
        if (!(LargMax != 0 && lw + incX >= LargMax))
            libelle->SetWidth(lw + incX);
    }
}

void TOMR_GReponse::CentreCase()
{
    TOMR_GTexte* libelle = LeTexte();
    TOMR_GRectAUR* box = LeRectAUR();
    if (libelle == nullptr || box == nullptr)
        return;
    const qint32 incX = IncXPage(FParent);
    libelle->SetGauche(PremiereColonnePage(FParent));
    const qint32 n = ArrondiPair(double(libelle->Width()) / incX);
    // The integer division picks the middle column: 5 columns give an offset of 2, leaving two on
    // each side. An even count has no middle, and 4 columns also give 2, just right of the centre.
    box->SetGauche(libelle->Gauche() + incX * (n / 2));
    libelle->SetAlignH(TOMRAlignH::taCenter);
    libelle->CaseSousLibelle = box;
}

// Starts from the rectangle the base class computes and rounds it to the grid. Without children
// there is nothing to fit, so the base result stands.
void TOMR_GReponse::CalculRect()
{
    TOMR_GAFils::CalculRect();
    if (FFils.isEmpty())
        return;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    const qint32 W = Width();
    const qint32 H = Height();
    // The right edge goes to the next column boundary, even from an exact one: with IncX 50,
    // widths 120 and 100 both become 150. Callers that need an exact width therefore set it again
    // after this call.
    if (W >= 0)
        FPlace.Right = FPlace.Left + incX * (W / incX + 1);
    // Height is rounded up to whole rows, with one as the minimum: with IncY 50, a height of 60
    // gives (60 + 49) / 50 = 2 rows, so 100.
    FPlace.Bottom = FPlace.Top + incY * qMax(1, (H + incY - 1) / incY);
    if (FPosCase == TPosCase::pcTop || FPosCase == TPosCase::pcBottom) {
        if (FParent != nullptr) {
            qint32 g = FParent->GauchePDGToGaucheAUR(FPlace.Left);
            // When snapping shifts the left edge, it is set one column further left than the
            // snapped place; an edge already on the grid stays.
            if (g != FPlace.Left)
                g -= incX;
            FPlace.Left = g;
            FPlace.Right = FParent->GauchePDGToGaucheAUR(FPlace.Right);
        }
    } else if (Width() < 2 * incX) {
        // Side by side, box and label need a column each, hence the minimum of two.
        FPlace.Right = FPlace.Left + 2 * incX;
    }
}

void TOMR_GReponse::SetHeight(qint32 Value)
{
    // The difference is taken before the base call changes Height(). The box grows or shrinks by
    // it too, which is why the resizing code calls the base SetHeight when the box must keep its
    // height.
    const qint32 d = Value - Height();
    TOMR_GAFils::SetHeight(Value);
    if (TOMR_GRectAUR* box = LeRectAUR())
        box->SetHeight(box->Height() + d);
    FMustRefresh = true;
}

// Changes only the stored position and asks for a refresh; the children stay where they are.
void TOMR_GReponse::SetPosCase(TPosCase Value)
{
    if (Value == FPosCase)
        return;
    FPosCase = Value;
    FMustRefresh = true;
}

TOMR_GTexte* TOMR_GReponse::LeTexte() const
{
    // Gives null for an empty list or a first child of another type, so callers test the result
    // before using it.
    return FFils.isEmpty() ? nullptr : dynamic_cast<TOMR_GTexte*>(FFils.at(0));
}

TOMR_GRectAUR* TOMR_GReponse::LeRectAUR() const
{
    return FFils.size() < 2 ? nullptr : dynamic_cast<TOMR_GRectAUR*>(FFils.at(1));
}

bool TOMR_GReponse::IsMultiligne() const
{
    const TOMR_GTexte* t = LeTexte();
    return t != nullptr && t->IsPaintMultiligne();
}

QString TOMR_GReponse::TheText() const
{
    // The text comes from the label child, not from Libelle, which is the string ConstruitFils
    // builds that child from.
    const TOMR_GTexte* t = LeTexte();
    return t != nullptr ? t->Texte() : QString();
}

void TOMR_GReponse::SetTheText(const QString& Value)
{
    if (TOMR_GTexte* t = LeTexte())
        t->SetTheText(Value);
}

void TOMR_GReponse::SetDecalRep(qint32 Value)
{
    TOMR_GAFils::SetDecalRep(Value);
    if (TOMR_GTexte* t = LeTexte())
        t->SetDecalage(Value);
}

void TOMR_GReponse::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                             qint32 PlusY, bool Paysage)
{
    const TOMR_GRectAUR* box = LeRectAUR();
    if (box == nullptr)
        return;
    // Coordinates are divided by ten and rounded before the reference mark is taken off. A box
    // left of 1234 with a mark at 20 and a shift of 5 gives 123 - 20 + 5 = 108.
    qint32 x = ArrondiPair(box->Gauche() / 10.0) - GaucheRepere + PlusX;
    qint32 y = ArrondiPair(box->Haut() / 10.0) - HautRepere + PlusY;
    if (Paysage)
        PivotePaysageSCA(x, y, PlusY, PlusX, GaucheRepere, HautRepere);
    tslSCA.append(QString::number(x) + QLatin1Char(',') + QString::number(y));
}

// Takes label and font settings from the parent group into the fields that ConstruitFils reads;
// the existing children are not touched here. LargMax and the box position keep their values.
void TOMR_GReponse::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GAFils::RecupPropFromPereOuObjSaisie(Sender);
    const auto* groupe = dynamic_cast<const TOMR_GGroupeReponse*>(Pere);
    if (groupe == nullptr)
        return;
    const qint32 i = groupe->IndexOf(this);
    // The answer's rank in the group selects its text. With fewer texts than answers, the surplus
    // ones keep their own Libelle.
    if (i >= 0 && i < groupe->ListeRep.size())
        Libelle = groupe->ListeRep.at(i);
    ForcerLargeur = groupe->ForcerLargeur;
    RPol1 = groupe->RPol1;
    RPol2 = groupe->RPol2;
    RPol3 = groupe->RPol3;
    RPol4 = groupe->RPol4;
}

void TOMR_GReponse::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    if (TOMR_GTexte* t = LeTexte(); t != nullptr && !tsl.isEmpty())
        t->SetTexte(tsl.first());
}

void TOMR_GReponse::Sauvegarde(TStream& S)
{
    TOMR_GAFils::Sauvegarde(S);
    StreamWriteInt32(S, qint32(FPosCase));
    StreamWriteInt32(S, LargMax);
}

void TOMR_GReponse::Chargement(TStream& S)
{
    TOMR_GAFils::Chargement(S);
    // Each value is read only if four bytes remain, so a shorter stream keeps the current
    // settings. The order must match Sauvegarde.
    if (S.Remaining() >= 4) {
        const qint32 p = StreamReadInt32(S);
        // A number outside the enum is ignored but its four bytes are consumed, which keeps
        // LargMax in line. The test relies on pcBottom being the last enumerator.
        if (p >= 0 && p <= qint32(TPosCase::pcBottom))
            FPosCase = TPosCase(p);
    }
    if (S.Remaining() >= 4)
        LargMax = StreamReadInt32(S);
    // The label's pointer to its box is not written by Sauvegarde, so it is set again here, once
    // the base class has loaded the children.
    if (TOMR_GTexte* t = LeTexte();
        t != nullptr && (FPosCase == TPosCase::pcTop || FPosCase == TPosCase::pcBottom))
        t->CaseSousLibelle = LeRectAUR();
}

bool TOMR_GReponse::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    // A value of -1 means that dimension is not asked for: Resize(-1, h, Data) falls through to
    // the height.
    if (AjusteLargeurReponse(NewWidth, Data))
        return true;
    return AjusteHauteurReponse(NewHeight);
}

bool TOMR_GReponse::AjusteLargeurReponse(qint32 w, void* Data)
{
    if (w == -1)
        return false;
    // A blocked answer takes the width as given, with no limit check and no move of its children.
    if (FBloque) {
        SetWidth(w);
        return true;
    }
    TOMR_GTexte* libelle = LeTexte();
    TOMR_GRectAUR* box = LeRectAUR();
    if (w < 1 || w == Width() || FParent == nullptr || libelle == nullptr || box == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent), incY = IncYPage(FParent);
    const bool cote = FPosCase == TPosCase::pcLeft || FPosCase == TPosCase::pcRight;
    const qint32 hauteur = Height();
    // The line count and height before the change are kept, to tell later whether the text wrapped
    // differently.
    const qint32 m0 = libelle->NbLignesAuPaint();
    if (w > Width()) {
        // Widening is refused beyond the drawing's limit, and also when the right edge would reach
        // the margin exactly.
        if (w > FParent->GetLgMaxDuDessin(this) ||
            Gauche() + w >= FParent->TailleHorizontalReel() - MargeDroitePage(FParent))
            return false;
        const qint32 d = w - Width();
        libelle->SetWidth(libelle->Width() + d);
        if (FPosCase == TPosCase::pcRight) {
            box->SetGauche(box->Gauche() + d);
        } else if (!cote) {
            const bool multi = libelle->IsPaintMultiligne();
            // One-column steps move the box only every other time, which keeps it near the middle.
            // From 5 columns with the box at offset 2, going to 6 leaves it there and going to 7
            // moves it to 3. A label still on several lines moves it only if it lost a line.
            if ((libelle->Width() / incX) % 2 == 1 || multi) {
                if (multi && libelle->NbLignesAuPaint() < m0) {
                    box->SetGauche(box->Gauche() + d);
                    box->SetHaut(box->Haut() - incY);
                } else if (!multi) {
                    box->SetGauche(box->Gauche() + d);
                    if (m0 > 1)
                        box->SetHaut(box->Haut() - incY);
                }
            } else if (m0 > 1) {
                box->SetHaut(box->Haut() - incY);
                box->SetGauche(box->Gauche() + incX);
            }
        }
        // CalculRect rounds both dimensions, so the former height and the requested width are set
        // after it, not before.
        CalculRect();
        // The box keeps its own height: only the answer's rectangle is set.
        TOMR_GAFils::SetHeight(hauteur);
        SetWidth(w);
    } else {
        if (w < (cote ? 2 * incX : incX))
            return false;
        const qint32 d = Width() - w;
        const qint32 bord = FPosCase == TPosCase::pcRight ? box->Droite() : libelle->Droite();
        // If the new right edge still clears the content, only empty room goes and the label keeps
        // its width.
        if (Gauche() + w < bord) {
            libelle->SetWidth(libelle->Width() - d);
            if (FPosCase == TPosCase::pcRight)
                box->SetGauche(box->Gauche() - incX);
        }
        if (!cote) {
            const bool multi = libelle->IsPaintMultiligne();
            // Mirror of the widening: going from 7 columns to 6 takes the box from offset 3 back
            // to 2, and from 6 to 5 leaves it. If narrowing wraps the text onto more lines, the
            // box also goes down a row.
            if ((libelle->Width() / incX) % 2 == 0 || multi) {
                if (!multi) {
                    box->SetGauche(box->Gauche() - d);
                } else if (libelle->NbLignesAuPaint() > m0) {
                    box->SetGauche(box->Gauche() - d);
                    box->SetHaut(box->Haut() + incY);
                }
            }
            if (libelle->Width() == incX)
                box->SetGauche(libelle->Gauche());
        }
        CalculRect();
        // The rectangle may not end up smaller than asked in width, nor lower than before; only
        // growth from extra lines is kept.
        if (Width() < w)
            SetWidth(w);
        if (Height() < hauteur)
            TOMR_GAFils::SetHeight(hauteur);
        const qint32 croissance = Height() - hauteur;
        if (croissance > 0 && Pere != nullptr) {
            auto* conteneur = dynamic_cast<TOMR_GAFils*>(Pere);
            auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
            TCustomOMR* dessous = conteneur != nullptr ? conteneur->FilsEnDessous(this) : nullptr;
            if (dessous != nullptr && page != nullptr) {
                // The drawing below is pushed down a row at a time, as many rows as the answer
                // grew: 100 with IncY 50 makes two moves. With nothing below, the parent grows by
                // rows until it holds the answer. Either loop ends at the first refusal, and the
                // new width stands all the same.
                for (qint32 i = 0; i < croissance / incY; ++i)
                    if (!page->Deplacement2(dessous, TDirection::dBas))
                        break;
            } else if (dessous == nullptr) {
                while (Bas() > Pere->Bas())
                    if (!Pere->Resize(-1, Pere->Height() + incY, Data))
                        break;
            }
        }
    }
    // The parent refits itself only when the caller passed the page as Data.
    if (Data != nullptr && Data == static_cast<void*>(FParent) && Pere != nullptr)
        Pere->CalculRectApresResizeFils();
    return true;
}

bool TOMR_GReponse::AjusteHauteurReponse(qint32 h)
{
    if (h == -1)
        return false;
    if (FBloque) {
        // This is the overriding SetHeight, so the box's height changes along with the answer's.
        SetHeight(h);
        return true;
    }
    TOMR_GTexte* libelle = LeTexte();
    TOMR_GRectAUR* box = LeRectAUR();
    if (h < 1 || h == Height() || FParent == nullptr || libelle == nullptr || box == nullptr)
        return false;
    const qint32 incY = IncYPage(FParent);
    const bool cote = FPosCase == TPosCase::pcLeft || FPosCase == TPosCase::pcRight;
    const qint32 largeur = Width();
    auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
    auto* conteneur = dynamic_cast<TOMR_GAFils*>(Pere);
    if (h > Height()) {
        if (h > FParent->GetHtMaxDuDessin(this) ||
            Haut() + h >= FParent->TailleVerticalReel() - MargeBasPage(FParent))
            return false;
        // The parent is asked for one row and the box below moves by one row, while the label
        // takes the whole difference. The three agree when h is one row more than the present
        // height.
        if (Pere != nullptr && Pere->Bas() < Haut() + h && !Pere->Resize(-1, Pere->Height() + incY, nullptr))
            return false;
        if (conteneur != nullptr && page != nullptr)
            if (TCustomOMR* gene = conteneur->EmplacementLibrePourFils3(this, TDirection::dBas))
                page->Deplacement2(gene, TDirection::dBas);
        // Height() must still be the old height here, as the label's gain is measured against it.
        libelle->SetHeight(libelle->Height() + h - Height());
        if (FPosCase == TPosCase::pcBottom)
            box->SetHaut(box->Haut() + incY);
    } else {
        // A box above or below the label needs a row of its own, so two rows are the least there
        // against one side by side.
        if (h < (cote ? incY : 2 * incY))
            return false;
        // The neighbour below is looked up before the answer shrinks, and moved up only once the
        // new height is set.
        TCustomOMR* dessous = conteneur != nullptr ? conteneur->FilsEnDessous(this) : nullptr;
        if (libelle->Height() > h)
            libelle->SetHeight(h);
        if (FPosCase == TPosCase::pcBottom)
            box->SetHaut(box->Haut() - incY);
        CalculRect();
        TOMR_GAFils::SetHeight(h);
        SetWidth(largeur);
        if (dessous != nullptr && page != nullptr)
            page->Deplacement2(dessous, TDirection::dHaut);
        return true;
    }
    CalculRect();
    // The base version leaves the box's height alone, and the former width is put back after
    // CalculRect's rounding.
    TOMR_GAFils::SetHeight(h);
    SetWidth(largeur);
    return true;
}

void TOMR_GReponse::LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadLeOMR1(s, LesPolicesOMR1);
    TOMR_GTexte* libelle = LeTexte();
    TOMR_GRectAUR* box = LeRectAUR();
    if (libelle == nullptr || box == nullptr || s.isEmpty())
        return;
    const qint32 incX = IncXPage(FParent);
    switch (FPosCase) {
    case TPosCase::pcBottom: {
        // The box takes the answer's last row. The label must get its full width first, because
        // the box's column is computed from it: 7 columns put it at offset 3.
        box->SetHaut(Bas() - IncYPage(FParent));
        libelle->SetWidth(Width());
        const qint32 n = ArrondiPair(double(libelle->Width()) / incX);
        box->SetGauche(libelle->Gauche() + incX * (n / 2));
        break;
    }
    case TPosCase::pcLeft:
    case TPosCase::pcRight:
        libelle->SetHeight(Height());
        // The label takes all the width the box leaves; no gap is taken off, as in ConstruitFils
        // for old layouts.
        libelle->SetWidth(Width() - box->Width());
        break;
    case TPosCase::pcTop:
        break;
    }
}
