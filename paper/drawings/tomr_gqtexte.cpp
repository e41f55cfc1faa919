/*
 * Lays out an open-text question on a printed page as two children, a title and a writing zone
 * whose type follows Style. Init reads the settings from a string list and ConstruitFils creates
 * and places both parts; DonneParametresInit writes the same settings back in the same order.
 * Sizes come from the parent page: its reader grid steps, margins and usable width. Later, Resize
 * shifts and stretches the two parts together, and DonneAUR1 and DonneSCA describe the zone to the
 * reader. The title must be added before the zone, because ZoneEcriture and Selectionne find them
 * by index.
 */
#include "paper/drawings/tomr_gqtexte.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_gqtextegroupeoptique.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/exception.h"
#include "survey/questions/tdvtexte.h"

namespace {

QString TexteDrapeau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Fills the four strings in the order the QPol, RPol and RubPol fields keep: name, size, style
// bits, colour. CreeTitre and the letter grid receive them in that same order.
void TextePolice(const TFont& f, QString& p1, QString& p2, QString& p3, QString& p4)
{
    p1 = f.Name();
    p2 = QString::number(f.Size());
    p3 = QString::number(f.Style().toInt());
    p4 = QString::number(qint32(f.Color()));
}

} // namespace

// The fields must all be read before ConstruitFils, which sizes the parts from them, and
// CalculRect comes after it because it needs the finished parts. FInitFinie stays false for the
// whole of that work.
void TOMR_GQTexte::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TOMR_GQuestDeBase::Init(Page, Chaines);
    const QStringList& C = Chaines;
    Libelle = ChaineOuDefaut(C, 0, QString());
    NbCaracteres = EntierOuDefaut(C, 1, 0);
    AlphaNum = DrapeauOuDefaut(C, 2, false);
    if (C.size() <= 3) {
        Style = TQuestTexteStyle::qtsPeigne;
    } else {
        // Compared as text, so only the four drawable styles pass. Anything else, such as "4"
        // (qtsInconnu) or an empty string, leaves Style as it was, whereas a list of three strings
        // or fewer resets it to the comb.
        const QString s = C.at(3);
        if (s == QLatin1String("0") || s == QLatin1String("1") || s == QLatin1String("2") ||
            s == QLatin1String("3"))
            Style = TQuestTexteStyle(s.toInt());
    }
    DefaultTexte = ChaineOuDefaut(C, 4, QString());
    QPol1 = ChaineOuDefaut(C, 5, QStringLiteral("Arial"));
    QPol2 = ChaineOuDefaut(C, 6, QStringLiteral("10"));
    QPol3 = ChaineOuDefaut(C, 7, QStringLiteral("1"));
    QPol4 = ChaineOuDefaut(C, 8, QStringLiteral("0"));
    RPol1 = ChaineOuDefaut(C, 9, QStringLiteral("Arial"));
    RPol2 = ChaineOuDefaut(C, 10, QStringLiteral("10"));
    RPol3 = ChaineOuDefaut(C, 11, QStringLiteral("0"));
    RPol4 = ChaineOuDefaut(C, 12, QStringLiteral("0"));
    Largeur = EntierOuDefaut(C, 17, 0);
    ForcerLargeur = DrapeauOuDefaut(C, 18, false);
    RubPol1 = ChaineOuDefaut(C, 19, QStringLiteral("Arial"));
    RubPol2 = ChaineOuDefaut(C, 20, QStringLiteral("6"));
    RubPol3 = ChaineOuDefaut(C, 21, QStringLiteral("0"));
    RubPol4 = ChaineOuDefaut(C, 22, QStringLiteral("0"));
    LegendInRectAUR = DrapeauOuDefaut(C, 23, false);
    const qint32 pos = EntierOuDefaut(C, 24, 0);
    // A position outside 0 to 3 falls back to the title above, so the cast cannot give a value the
    // enum lacks.
    PositionLibelle = pos >= 0 && pos <= 3 ? TOMR_PositionLibelle(pos) : TOMR_PositionLibelle::plHaut;
    Plage = ChaineOuDefaut(C, 25, QString());
    SetLargeurObjGauche(EntierOuDefaut(C, 26, -1));
    ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
    // Done last: the extra row is added to the final height and moves neither the title nor the
    // zone.
    if (Page != nullptr && Page->FAugDessinDeBase)
        SetHeight(Height() + IncYPage(Page));
}

// Mirrors the positions Init reads: Libelle at 0, Style at 3, Largeur at 17, LargeurObjGauche at
// 26. A new setting has to go at the end of both, or the ones after it shift.
void TOMR_GQTexte::DonneParametresInit(QStringList& Liste) const
{
    TOMR_GQuestDeBase::DonneParametresInit(Liste);
    // Positions 13 to 16 carry the column font of the element's set, which
    // this drawing does not read: left empty.
    Liste << Libelle << QString::number(NbCaracteres) << TexteDrapeau(AlphaNum)
          << QString::number(qint32(Style)) << DefaultTexte << QPol1 << QPol2 << QPol3 << QPol4 << RPol1
          << RPol2 << RPol3 << RPol4 << QString() << QString() << QString() << QString()
          << QString::number(Largeur) << TexteDrapeau(ForcerLargeur) << RubPol1 << RubPol2 << RubPol3
          << RubPol4 << TexteDrapeau(LegendInRectAUR) << QString::number(qint32(PositionLibelle)) << Plage
          << QString::number(LargeurObjGauche());
}

// A page of type TPageAvecPb gives its own usable width; for another page it is the real width
// less both side margins. Without a page the result is 0.
qint32 TOMR_GQTexte::LargeurEffectivePage() const
{
    if (const auto* p = dynamic_cast<const TPageAvecPb*>(FParent))
        return p->LargeurEffective();
    return FParent != nullptr
               ? FParent->TailleHorizontalReel() - MargeGauchePage(FParent) - MargeDroitePage(FParent)
               : 0;
}

// Takes the title and the gap from Largeur when one is set, otherwise from the page width less one
// more reader column. With Largeur 6000, a title 2000 wide, no gap and columns of 480, 4000 is
// left: 5 characters need 3000 and get the 4000, while 20 characters need the capped 4800, so the
// result is 0 and the zone goes under the title.
qint32 TOMR_GQTexte::PlaceACoteDuTitre(const TOMR_GTexte& Titre, qint32 Ecart) const
{
    const qint32 incX = IncXPage(FParent);
    const qint32 place =
        (Largeur != 0 ? Largeur - Titre.Width() : LargeurEffectivePage() - Titre.Width() - incX) - Ecart;
    // Ten reader columns (eight comb cells), or the whole field when it
    // needs less: a narrower strip beside a long title leaves no room to
    // write, and raised to a usable width it would run past the margin.
    const qint32 utile = qMin(kColonnesEcritureMini * incX, qMax(600, NbCaracteres * 600));
    return place >= utile ? place : 0;
}

// With a usable width of 18000 and a margin at 1000, a zone starting at 1240 gets 17760. A start
// left of the margin earns no extra width.
qint32 TOMR_GQTexte::LargeurJusquALaMarge(qint32 Gauche) const
{
    // The zone starts on the first reader column right of the margin: the
    // whole usable width from there would end past the right margin.
    const qint32 decalage = FParent != nullptr ? qMax(0, Gauche - MargeGauchePage(FParent)) : 0;
    return LargeurEffectivePage() - decalage;
}

// Checks the real position as well as PositionLibelle: a zone that lacked room was put under the
// title while PositionLibelle still says plGauche.
bool TOMR_GQTexte::ZoneACoteDuTitre() const
{
    const TOMR_GTexte* t = Titre();
    const TCustomOMR* z = ZoneEcriture();
    return PositionLibelle == TOMR_PositionLibelle::plGauche && t != nullptr && z != nullptr &&
           z->Gauche() >= t->Droite();
}

// Creates the title and puts it on the page's first reader row and column, from where the zone is
// then placed. Only the rectangle style passes ForcerLargeur on, and with an empty Libelle it
// passes neither width nor font.
TOMR_GTexte* TOMR_GQTexte::CreeTitre(bool Rectangle)
{
    std::unique_ptr<TOMR_GTexte> t;
    if (Rectangle && Libelle.isEmpty())
        t = CreeOMR<TOMR_GTexte>(FParent, {QString()});
    else
        t = CreeOMR<TOMR_GTexte>(FParent, {Libelle, QString::number(Largeur), QPol1, QPol2, QPol3, QPol4,
                                           TexteDrapeau(Rectangle && ForcerLargeur)});
    // The plain pointer is taken before release(), which empties t; from AddFils on, the drawing
    // holds the title.
    TOMR_GTexte* titre = t.get();
    AddFils(t.release());
    titre->SetHaut(PremiereLignePage(FParent));
    titre->SetGauche(PremiereColonnePage(FParent));
    return titre;
}

void TOMR_GQTexte::ConstruitFils()
{
    // While an old layout is being imported, the parts are stacked by ConstruitFilsOMR1 whatever
    // the style.
    if (FParent != nullptr && FParent->LoadingFromOMR1()) {
        ConstruitFilsOMR1();
        SetQuestionMere(this);
        return;
    }
    switch (Style) {
    case TQuestTexteStyle::qtsOptique:
        ConstruitFilsOptique();
        break;
    case TQuestTexteStyle::qtsPeigne:
    case TQuestTexteStyle::qtsPointille:
        ConstruitFilsPeigne();
        break;
    case TQuestTexteStyle::qtsRectangle:
        ConstruitFilsRectangle();
        break;
    default:
        break;
    }
    // Comes after the parts are created, so that they exist when the question is set as their
    // parent question. The import branch above does the same before it returns.
    SetQuestionMere(this);
}

void TOMR_GQTexte::ConstruitFilsOptique()
{
    TOMR_GTexte* titre = CreeTitre(false);
    const qint32 incX = IncXPage(FParent);
    qint32 W = Largeur;
    bool gauche = PositionLibelle == TOMR_PositionLibelle::plGauche;
    if (gauche) {
        // A title that leaves too little room gives 0, and the grid is then asked for at one
        // column. The width test further down compares the grid with that same 0 and sends it
        // under the title.
        W = PlaceACoteDuTitre(*titre, 0);
        if (W <= 0)
            W = incX;
    }
    if (W < 0)
        W = incX;
    auto grille = CreeOMR<TOMR_GQTexteGroupeOptique>(
        FParent, {RubPol1, RubPol2, RubPol3, RubPol4, QString::number(NbCaracteres), TexteDrapeau(AlphaNum),
                  QString::number(W), DefaultTexte, TexteDrapeau(LegendInRectAUR), Plage});
    TOMR_GQTexteGroupeOptique* g = grille.get();
    AddFils(grille.release());
    // A grid wider than the room beside the title would run off the page
    // (its rows are as wide as its alphabet): it goes under the title.
    if (gauche && g->Width() > PlaceACoteDuTitre(*titre, 0))
        gauche = false;
    if (gauche) {
        g->SetHaut(titre->Haut());
        g->SetGauche(titre->Droite());
    } else {
        g->SetHaut(titre->Bas());
        g->SetGauche(titre->Gauche());
    }
    // Boxes go up to their reader row: the letters above the first row
    // would stand on the title, or above it past the top margin on a
    // page's first item.
    const qint32 limite = gauche ? titre->Haut() : titre->Bas();
    // Highest point of the grid, its children included, since a child can reach above the grid's
    // own top.
    const auto hautMin = [g] {
        qint32 h = g->Haut();
        for (qint32 i = 0; i < g->FilsCount(); ++i)
            h = qMin(h, g->GetFils(i)->Haut());
        return h;
    };
    // Lowers the whole grid one reader row at a time until nothing stands above the limit, and
    // stops after four rows in any case. With rows of 400, letters 300 above the limit take one
    // step.
    for (qint32 i = 0; i < 4 && hautMin() < limite; ++i)
        g->SetHaut(g->Haut() + IncYPage(FParent));
}

void TOMR_GQTexte::ConstruitFilsPeigne()
{
    TOMR_GTexte* titre = CreeTitre(false);
    auto peigne = CreeOMR<TOMR_GPeigne>(FParent, {QString::number(NbCaracteres), QString::number(Largeur)});
    TOMR_GPeigne* p = peigne.get();
    AddFils(peigne.release());
    // A dotted line is a comb drawn differently, so the casts to TOMR_GPeigne in DonneAUR1 and
    // MajValeurDefaut cover both styles.
    if (Style == TQuestTexteStyle::qtsPointille) {
        p->SetPresentationLigne(true);
        p->SetPenStyle(TPenStyle::psDot);
    }
    qint32 W = PositionLibelle == TOMR_PositionLibelle::plGauche ? PlaceACoteDuTitre(*titre, 0) : 0;
    if (W > 0) {
        p->SetHaut(titre->Haut());
        p->SetGauche(titre->Droite());
    } else {
        p->SetHaut(titre->Bas());
        p->SetGauche(titre->Gauche());
        W = Largeur;
        // A Largeur of less than one 600-wide cell is ignored and the comb runs to the right
        // margin. SetGauche has to come first, because that width is counted from the comb's left
        // edge.
        if (W <= 0 || W < 600)
            W = LargeurJusquALaMarge(p->Gauche());
    }
    p->SetWidth(W);
    if (NbCaracteres > 0) {
        p->SetHeight(800);
        // Rows are rounded up, each 800 high: 25 characters in a width of 6000 give 10 cells a
        // row, (25 + 10 - 1) / 10 = 3 rows, so 2400. When all the characters fit on one row, the
        // comb is cut to their exact width instead.
        if (W < NbCaracteres * 600)
            p->SetHeight(800 * ((NbCaracteres + W / 600 - 1) / (W / 600)));
        else
            p->SetWidth(NbCaracteres * 600);
    }
    // A default value that starts with "@" is not printed as a legend.
    if (!DefaultTexte.isEmpty() && !DefaultTexte.startsWith(QLatin1Char('@')))
        p->SetLegende(DefaultTexte);
}

void TOMR_GQTexte::ConstruitFilsRectangle()
{
    TOMR_GTexte* titre = CreeTitre(true);
    auto rect = CreeOMR<TOMR_GRectangle>(FParent, {QString()});
    TOMR_GRectangle* r = rect.get();
    AddFils(rect.release());
    const qint32 incY = IncYPage(FParent);
    // The rectangle is at least two reader rows high. This height stays when no character count is
    // set; otherwise the count decides it below.
    if (r->Height() < 2 * incY)
        r->SetHeight(2 * incY);
    if (Largeur != 0 && Largeur < r->Width())
        r->SetWidth(Largeur);
    // The rectangle stands 600 right of the title: that is taken from the
    // room, or it would end past the right margin.
    qint32 W = PositionLibelle == TOMR_PositionLibelle::plGauche ? PlaceACoteDuTitre(*titre, 600) : 0;
    // With Largeur 8000 and a title 2000 wide, the gap of 600 leaves a rectangle of 5400.
    // PlaceACoteDuTitre already took the gap off, so the right edge still falls at the title's
    // left plus 8000.
    if (W > 0) {
        r->SetHaut(titre->Haut());
        r->SetGauche(titre->Droite() + 600);
    } else {
        r->SetHaut(titre->Bas());
        r->SetGauche(titre->Gauche());
        W = Largeur != 0 ? Largeur : LargeurJusquALaMarge(r->Gauche());
    }
    r->SetWidth(W);
    if (NbCaracteres > 0) {
        r->SetHeight(800);
        if (W < NbCaracteres * 600) {
            // W / 600 is the divisor, so a width of 600 or less keeps the single 800 row. A width
            // of 7000 holds 11 characters a row, and 25 characters then need 3 rows, 2400 high.
            if (W > 600)
                r->SetHeight(800 * ((NbCaracteres + W / 600 - 1) / (W / 600)));
        } else {
            r->SetWidth(NbCaracteres * 600);
        }
    }
    if (!DefaultTexte.isEmpty() && !DefaultTexte.startsWith(QLatin1Char('@')))
        r->Legende = DefaultTexte;
}

// Old layouts give every part its place afterwards: the parts are only
// stacked on the reader grid, without the sizing rules of a new layout.
void TOMR_GQTexte::ConstruitFilsOMR1()
{
    // The import replaces the place CreeTitre gave: the title goes to the page margins converted
    // to the reader grid.
    TOMR_GTexte* titre = CreeTitre(Style == TQuestTexteStyle::qtsRectangle);
    titre->SetHaut(FParent->HautPDGToHautAUR(FParent->MargeHaut()));
    titre->SetGauche(FParent->GauchePDGToGaucheAUR(MargeGauchePage(FParent)));
    const bool legende = !DefaultTexte.isEmpty() && !DefaultTexte.startsWith(QLatin1Char('@'));
    const qint32 incY = IncYPage(FParent);
    TCustomOMR* zone = nullptr;
    switch (Style) {
    case TQuestTexteStyle::qtsOptique: {
        auto grille = CreeOMR<TOMR_GQTexteGroupeOptique>(
            FParent, {RubPol1, RubPol2, RubPol3, RubPol4, QString::number(NbCaracteres),
                      TexteDrapeau(AlphaNum), QString::number(Largeur), DefaultTexte, QString(), Plage});
        zone = grille.get();
        AddFils(grille.release());
        break;
    }
    case TQuestTexteStyle::qtsPeigne:
    case TQuestTexteStyle::qtsPointille: {
        auto peigne =
            CreeOMR<TOMR_GPeigne>(FParent, {QString::number(NbCaracteres), QString::number(Largeur)});
        // The legend is set while the smart pointer still holds the comb; after release() it is
        // null and only zone can reach the comb.
        if (legende)
            peigne->SetLegende(DefaultTexte);
        zone = peigne.get();
        AddFils(peigne.release());
        break;
    }
    case TQuestTexteStyle::qtsRectangle: {
        auto rect = CreeOMR<TOMR_GRectangle>(FParent, {QString()});
        rect->SetHeight(2 * incY);
        if (Largeur != 0 && Largeur < rect->Width())
            rect->SetWidth(Largeur);
        if (legende)
            rect->Legende = DefaultTexte;
        zone = rect.get();
        AddFils(rect.release());
        break;
    }
    // An unknown style leaves the title alone, with no writing zone; ZoneEcriture then returns
    // null, which its callers test for.
    default:
        return;
    }
    zone->SetGauche(titre->Gauche());
    qint32 haut = FParent->HautPDGToHautAUR(titre->Bas());
    // Snapping to the grid can land above the title's bottom, and one row down clears it. With
    // rows of 400, a title ending at 1130 and snapped to 1000 puts the zone at 1400.
    if (haut < titre->Bas())
        haut += incY;
    zone->SetHaut(haut);
}

TOMR_GTexte* TOMR_GQTexte::Titre() const
{
    return TitreEnTete();
}

TOMR_GRectangle* TOMR_GQTexte::LeRectangle() const
{
    return Style == TQuestTexteStyle::qtsRectangle ? dynamic_cast<TOMR_GRectangle*>(ZoneEcriture()) : nullptr;
}

void TOMR_GQTexte::SetDecalQuest(qint32 Value)
{
    if (TOMR_GTexte* t = Titre())
        t->SetDecalage(Value);
}

QString TOMR_GQTexte::TheText() const
{
    const TOMR_GTexte* t = Titre();
    return t != nullptr ? t->Texte() : QString();
}

void TOMR_GQTexte::SetTheText(const QString& Value)
{
    TOMR_GQuestDeBase::SetTheText(Value);
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(Value);
}

void TOMR_GQTexte::Sauvegarde(TStream& S)
{
    TOMR_GQuestDeBase::Sauvegarde(S);
    StreamWriteInt32(S, Largeur);
    StreamWriteBool(S, ForcerLargeur);
}

// Reads in the order Sauvegarde writes, base part first. A stream that ends early leaves the
// remaining fields at their current values, so further fields belong at the end.
void TOMR_GQTexte::Chargement(TStream& S)
{
    TOMR_GQuestDeBase::Chargement(S);
    if (S.Remaining() >= 4)
        Largeur = StreamReadInt32(S);
    if (S.Remaining() >= 1)
        ForcerLargeur = StreamReadBool(S);
}

// Copies the question's current settings into the fields that ConstruitFils and
// DonneParametresInit use; the code here does not rebuild the parts. Without a TPropAppliOMRTexte,
// only the label, its font, the character count and the default value are refreshed.
void TOMR_GQTexte::RecupPropFromPereOuObjSaisie(TCustomOMR* Sender)
{
    TOMR_GQuestDeBase::RecupPropFromPereOuObjSaisie(Sender);
    auto* e = dynamic_cast<TDVTexte*>(ObjSaisie());
    if (e == nullptr)
        return;
    Libelle = e->Libelle();
    if (e->Font)
        TextePolice(*e->Font, QPol1, QPol2, QPol3, QPol4);
    NbCaracteres = e->NbCaracteres();
    DefaultTexte = e->ValeurParDefaut();
    auto* p = dynamic_cast<TPropAppliOMRTexte*>(e->PropAppliOMR());
    if (p == nullptr)
        return;
    TextePolice(p->PoliceReponses(), RPol1, RPol2, RPol3, RPol4);
    TextePolice(p->PoliceRubriques(), RubPol1, RubPol2, RubPol3, RubPol4);
    AlphaNum = p->AlphaNum;
    // A presentation outside 0 to 3 keeps the present style.
    if (p->Presentation >= 0 && p->Presentation <= 3)
        Style = TQuestTexteStyle(p->Presentation);
    LegendInRectAUR = p->LegendInRectAUR;
    PositionLibelle = p->PositionLibelle;
    Plage = p->Plage;
}

// Repeated clicks on one spot walk through what lies there. Where title and zone overlap, the
// selection goes from one to the other; where only the title lies, it alternates between the title
// and the whole question.
TCustomOMR* TOMR_GQTexte::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    auto dedans = [X, Y](const TCustomOMR* d) {
        if (d == nullptr)
            return false;
        const TRect& r = d->VraiPlace();
        // The right and bottom edges are excluded, so a point on the border between two touching
        // parts belongs to just one of them.
        return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
    };
    TCustomOMR* f0 = FFils.isEmpty() ? nullptr : FFils.at(0);
    TCustomOMR* f1 = ZoneEcriture();
    // Nothing of this question is selected yet: the title is tried first, then the zone, then the
    // question itself.
    if (!EstSel(Sel) || (Sel != this && Sel != f0 && Sel != f1)) {
        if (dedans(f0))
            return f0;
        if (dedans(f1))
            return f1;
        return this;
    }
    if (Sel == f0)
        return dedans(f1) ? f1 : this;
    if (Sel == f1)
        return dedans(f0) ? f0 : this;
    if (dedans(f0))
        return f0;
    if (dedans(f1))
        return f1;
    return this;
}

QString TOMR_GQTexte::DonneAUR1()
{
    // The reader is told what the sheet prints: a drawing rebuilt from its
    // record takes the question's presentation as it is now, its zone the
    // one it was drawn with. Letters are read from a grid, anything else
    // written by hand is kept as a picture.
    TCustomOMR* zone = ZoneEcriture();
    const bool grille = dynamic_cast<TOMR_GQTexteGroupeOptique*>(zone) != nullptr;
    const bool main =
        dynamic_cast<TOMR_GPeigne*>(zone) != nullptr || dynamic_cast<TOMR_GRectangle*>(zone) != nullptr;
    auto* texte = dynamic_cast<TDVTexte*>(ObjSaisie());
    const auto* jeu =
        texte != nullptr ? dynamic_cast<const TPropAppliOMRTexte*>(texte->PropAppliOMR()) : nullptr;
    if ((grille || main) && jeu != nullptr && jeu->Presentation >= 0 &&
        jeu->Presentation <= qint32(TQuestTexteStyle::qtsPointille)) {
        const bool enGrille = jeu->Presentation == qint32(TQuestTexteStyle::qtsOptique);
        // Only a switch between letter grid and handwriting stops the output. A change from comb
        // to rectangle or dotted line passes, since those are all recorded through LigneAURPeigne.
        if (enGrille != grille)
            throw Exception(
                QStringLiteral("La question %1 a changé depuis sa mise en page : elle s'écrit "
                               "maintenant %2, sa mise en page l'imprime %3. Refaites la mise "
                               "en page.")
                    .arg(NomQuestionMessage(this),
                         enGrille ? QStringLiteral("en cases de lettres") : QStringLiteral("à la main"),
                         grille ? QStringLiteral("en cases de lettres")
                                : QStringLiteral("pour l'écriture à la main")));
    }
    if (grille)
        return zone->DonneAUR1();
    if (main)
        return LigneAURPeigne();
    // Without a zone, or with one of another type, there is no record for the reader.
    return QString();
}

void TOMR_GQTexte::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                            qint32 PlusY, bool Paysage)
{
    TOMR_GQuestDeBase::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (TCustomOMR* z = ZoneEcriture())
        z->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
}

// The first string is the label. It goes into Libelle as well as the drawn title, so a title
// created again from the fields keeps the translation. An empty list leaves both unchanged here.
void TOMR_GQTexte::Traduire(const QStringList& tsl)
{
    TOMR_GQuestDeBase::Traduire(tsl);
    if (tsl.isEmpty())
        return;
    Libelle = tsl.first();
    if (TOMR_GTexte* t = Titre())
        t->SetTexte(tsl.first());
}

// The value is stored even when there is no zone, so a later build picks it up. An existing zone
// is updated in place: the grid through its own MajValeurDefaut, the others through their legend.
void TOMR_GQTexte::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GQuestDeBase::MajValeurDefaut(NewValue);
    DefaultTexte = NewValue;
    TCustomOMR* z = ZoneEcriture();
    if (z == nullptr)
        return;
    switch (Style) {
    case TQuestTexteStyle::qtsOptique:
        z->MajValeurDefaut(NewValue);
        break;
    case TQuestTexteStyle::qtsPeigne:
    case TQuestTexteStyle::qtsPointille:
        if (auto* p = dynamic_cast<TOMR_GPeigne*>(z))
            p->SetLegende(DefaultTexte);
        break;
    case TQuestTexteStyle::qtsRectangle:
        if (auto* r = dynamic_cast<TOMR_GRectangle*>(z))
            r->Legende = DefaultTexte;
        break;
    default:
        break;
    }
}

// ---- resizing ------------------------------------------------------------------------------

bool TOMR_GQTexte::Deplace(TCustomOMR* Dessin, TDirection Sens)
{
    auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
    return page != nullptr && Dessin != nullptr && page->Deplacement2(Dessin, Sens);
}

// A width of -1 means unchanged. Once ChangeLargeur returns true the new height is dropped, so
// changing both takes two calls; a width it refuses still lets the height be tried.
bool TOMR_GQTexte::Resize(qint32 NewWidth, qint32 NewHeight, void*)
{
    if (ChangeLargeur(NewWidth))
        return true;
    return ChangeHauteur(NewHeight);
}

// Used after a narrower title has wrapped onto more lines. If the title's bottom went from 1000 to
// 1400 under a zone at 1000, a former gap of 0 has become -400, and one row of 400 restores it. A
// zone beside the title is left alone, as its gap is negative by nature.
void TOMR_GQTexte::RetablitEcartSousTitre(qint32 Ecart)
{
    TOMR_GTexte* t = Titre();
    TCustomOMR* z = ZoneEcriture();
    const qint32 incY = IncYPage(FParent);
    if (t == nullptr || z == nullptr || ZoneACoteDuTitre())
        return;
    // The loop ends only once the gap is reached, so a move that Deplace reports as done must
    // really have lowered the zone. When the page refuses the move, the zone is lowered directly.
    while (z->Haut() - t->Bas() < Ecart)
        if (!Deplace(z, TDirection::dBas)) {
            z->SetHaut(z->Haut() + incY);
        }
}

// Returns true when a new width was applied, false when nothing was asked, nothing changes or the
// width is refused. Widening stretches the parts by the difference; narrowing touches only those
// that would stick out on the right.
bool TOMR_GQTexte::ChangeLargeur(qint32 a)
{
    if (a == -1)
        return false;
    // A blocked drawing changes its own width and leaves its parts as they are.
    if (FBloque) {
        SetWidth(a);
        return true;
    }
    TOMR_GTexte* t = Titre();
    TCustomOMR* z = ZoneEcriture();
    if (a <= 0 || a == Width() || FParent == nullptr || t == nullptr || z == nullptr)
        return false;
    const qint32 incX = IncXPage(FParent);
    const qint32 incY = IncYPage(FParent);
    const qint32 h = Height();
    const bool rectangle = Style == TQuestTexteStyle::qtsRectangle;
    if (a > Width()) {
        if (rectangle) {
            // A rectangle question is cut back to the right margin, where other styles refuse a
            // width the page cannot give. Starting at 1000 and 15000 wide, with the margin at
            // 20000, a request for 25000 becomes 19000 and the difference 4000.
            a = qMin(a, FParent->TailleHorizontalReel() - MargeDroitePage(FParent) - Gauche());
            const qint32 delta = a - Width();
            if (delta <= 0)
                return false;
            if (t->IsPaintMultiligne()) {
                const qint32 ht = t->Height();
                t->Resize(t->Width() + delta, -1, this);
                // A wider title may need fewer lines, and the rectangle follows it up by whole
                // rows, at least one. With rows of 400, a title 900 shorter lifts it two rows, and
                // one 150 shorter lifts it one.
                if (t->Height() < ht)
                    for (qint32 k = 0; k < qMax(1, (ht - t->Height()) / incY); ++k)
                        z->SetHaut(z->Haut() - incY);
            }
            if (z->Droite() + delta <= Gauche() + a)
                z->SetWidth(z->Width() + delta);
        } else {
            if (FParent->GetLgMaxDuDessin(this) < a)
                return false;
            const qint32 delta = a - Width();
            // Lines are counted before and after widening, while the title's height is put back. A
            // title going from three lines to one asks the page for two moves up.
            const qint32 lignes = t->NbLignesAuPaint();
            const qint32 ht = t->Height();
            t->Resize(t->Width() + delta, -1, this);
            t->SetHeight(ht);
            for (qint32 k = 0; k < lignes - t->NbLignesAuPaint(); ++k)
                Deplace(z, TDirection::dHaut);
            if (Style == TQuestTexteStyle::qtsOptique)
                z->Resize(z->Width() + delta, -1, this);
            else
                z->SetWidth(z->Width() + delta);
        }
        CalculRect();
        // CalculRect works from the parts, so the requested width and the former height are set
        // again after it.
        SetWidth(a);
        SetHeight(h);
        return true;
    }
    const qint32 delta = a - Width();
    const qint32 nouvelleDroite = Gauche() + a;
    // Measured before either part changes, because RetablitEcartSousTitre needs the gap as it was.
    // In this half delta is negative.
    const qint32 ecart = z->Haut() - t->Bas();
    if (Style == TQuestTexteStyle::qtsOptique) {
        z->Resize(z->Width() + delta, -1, this);
        z = ZoneEcriture();
        if (nouvelleDroite < t->Droite()) {
            t->Resize(t->Width() + delta, -1, this);
            RetablitEcartSousTitre(ecart);
        }
    } else if (!rectangle) {
        if (a < incX)
            return false;
        if (nouvelleDroite < t->Droite()) {
            t->Resize(t->Width() + delta, -1, this);
            RetablitEcartSousTitre(ecart);
        }
        // Going from 10000 to 8000, a zone as wide as the question loses 2000, while one that
        // already ends inside the new edge keeps its width.
        if (z->Droite() > nouvelleDroite)
            z->SetWidth(z->Width() + delta);
    } else {
        if (a < incX)
            return false;
        if (nouvelleDroite < t->Droite()) {
            const qint32 ht = t->Height();
            t->Resize(t->Width() + delta, -1, this);
            if (t->Height() > ht)
                for (qint32 k = 0; k < qMax(1, (t->Height() - ht) / incY); ++k)
                    z->SetHaut(z->Haut() + incY);
        }
        // The rectangle first tries one step to the left, if a full column is free there, and is
        // narrowed only if it still passes the new edge.
        if (z->Droite() > nouvelleDroite && z->Gauche() - incX >= Gauche())
            Deplace(z, TDirection::dGauche);
        if (z->Droite() > nouvelleDroite)
            z->SetWidth(z->Width() + delta);
    }
    CalculRect();
    // The rectangle style takes exactly the width asked for. The others are only brought up to it,
    // and stay wider if their parts could not shrink that far.
    if (rectangle || Width() < a)
        SetWidth(a);
    // The question does not end lower than it was, but may end higher when the title has wrapped.
    if (Height() < h)
        SetHeight(h);
    return true;
}

// Gives the difference to the writing zone, the title keeping its height. Returns false when the
// height is unchanged or refused.
bool TOMR_GQTexte::ChangeHauteur(qint32 a)
{
    if (a == -1)
        return false;
    if (FBloque) {
        SetHeight(a);
        return true;
    }
    TCustomOMR* z = ZoneEcriture();
    if (a <= 0 || a == Height() || FParent == nullptr || z == nullptr)
        return false;
    const qint32 incY = IncYPage(FParent);
    const qint32 largeur = Width();
    const bool rectangle = Style == TQuestTexteStyle::qtsRectangle;
    if (a > Height()) {
        // The height is bounded both by the room the page grants this drawing and by the bottom
        // margin. Past that, a rectangle question is cut to the limit and the other styles refuse.
        const qint32 limite = qMin(FParent->GetHtMaxDuDessin(this),
                                   FParent->TailleVerticalReel() - MargeBasPage(FParent) - Haut());
        if (a > limite) {
            if (!rectangle)
                return false;
            a = limite;
            if (a <= Height())
                return false;
        }
        const qint32 delta = a - Height();
        // A comb or dotted line takes the whole gain, and a rectangle does so only when the new
        // bottom passes its own. A letter grid keeps its size, so only the question around it
        // grows.
        if (Style == TQuestTexteStyle::qtsPeigne || Style == TQuestTexteStyle::qtsPointille)
            z->SetHeight(z->Height() + delta);
        else if (rectangle && Haut() + a > z->Bas())
            z->SetHeight(z->Height() + delta);
    } else {
        const qint32 bas = Haut() + a;
        if (Style == TQuestTexteStyle::qtsOptique) {
            if (a < incY)
                return false;
            // A letter grid is not made shorter here: it moves up one step, or the change is
            // refused.
            if (bas < z->Bas() && !Deplace(z, TDirection::dHaut))
                return false;
        } else if (!rectangle) {
            if (a < 2 * incY)
                return false;
            // The comb moves up one step if the page allows it, otherwise it gives up one reader
            // row of height.
            if (bas < z->Bas() && !Deplace(z, TDirection::dHaut))
                z->Resize(-1, z->Height() - incY, this);
        } else {
            if (a <= 2 * incY)
                return false;
            if (bas < z->Bas()) {
                const TOMR_GTexte* t = Titre();
                // Free space under the title is used first, one row at most; the rest comes off
                // the rectangle, which keeps at least part of a row. With rows of 400 and a new
                // bottom at 3000, a rectangle from 1800 to 4200 loses three rows and ends 1200
                // high.
                if (t != nullptr && z->Haut() - incY >= t->Bas())
                    z->SetHaut(z->Haut() - incY);
                while (z->Bas() > bas && z->Height() > incY)
                    z->SetHeight(z->Height() - incY);
            }
        }
    }
    CalculRect();
    // Set after CalculRect so that the question has exactly the height asked for and its former
    // width, whatever the parts occupy.
    SetHeight(a);
    SetWidth(largeur);
    return true;
}

void TOMR_GQTexte::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                const QStringList& LesPolicesOMR1)
{
    TOMR_GQuestDeBase::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    ImporteQuestionOMR1(*this, num, FichOMR1, version, LesPolicesOMR1);
}
