/*
 * Gives the drawings of a form page their common behaviour: a place held in hundredths of a
 * millimetre, background painting, formatting that can be saved and put back, and records.
 * CreeOMRParNom builds a drawing from its class name in a fixed order of steps. A record is a
 * class name and a body with its length; Sauvegarde and Chargement handle the body field by field
 * in the same order, and derived classes add theirs after the base block. LoadLeOMR1 fills a
 * drawing from the older text layouts instead. Setters that change the look ask for a refresh,
 * which Paint clears.
 */
#include "paper/layout/tcustomomr.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tobjetdv.h"

#include <cmath>

namespace {

// Fields of a record block are read only while their bytes are all there: a
// shorter (older) block leaves the rest at their constructed values, and a
// field cut in the middle is not half-read.
bool OmrLitBool(TStream& S, bool& Valeur)
{
    quint8 o = 0;
    if (!LitChampOctetOMR(S, o))
        return false;
    Valeur = o != 0;
    return true;
}

} // namespace

// Only a link that still points here is cut: a floating drawing since tied to another one keeps
// its new link.
TCustomOMR::~TCustomOMR()
{
    // The floating drawings tied to this one belong to the document's
    // floating list; freeing them here left that list with dangling entries.
    for (TCustomOMR* f : std::as_const(FlottantsLies))
        if (auto* flottant = dynamic_cast<TCustomObjetFlottant*>(f); flottant && flottant->DessinLie == this)
            flottant->DessinLie = nullptr;
    FlottantsLies.clear();
    IdxFlottantsLies.Clear();
}

// Sets what belongs to the whole life of the drawing. Reinit goes through Init and not through
// here, so the base leaves fonts, tab order, visibility and relative position alone during a
// rebuild. Calling this again would replace the fonts with new ones.
void TCustomOMR::InitObjets()
{
    FPoliceQuestions = std::make_unique<TFont>();
    FPoliceReponses = std::make_unique<TFont>();
    FPoliceTitreTab = std::make_unique<TFont>();
    FPoliceColonnes = std::make_unique<TFont>();
    FPoliceRubriques = std::make_unique<TFont>();
    FlottantsLies.clear();
    IdxFlottantsLies.Clear();
    FNumPage = -1;
    FHautInit = 0;
    FGaucheInit = 0;
    FTabOrder = -1;
    FLevel = 0;
    FWantTabOrder = true;
    FWantToBeInCalculRect = true;
    FRuptCol = false;
    FVisible = true;
    FVersion = 100;
    FVersionLut = 100;
    FNoModifHeight = false;
    SetUseEtPosRelative(false, 0, 0);
    FCanMAJPosRelative = true;
    FCanBeRecouvert = true;
    FDeFond = false;
    FCanBeSelect = true;
    FCanRedim = kToutesPoignees;
}

void TCustomOMR::CallInit(TCustomPage* Page, const QStringList& Chaines)
{
    Init(Page, Chaines);
    if (Page != nullptr) {
        // The shifts come after Init, so the page's values win over those set there. Without a
        // page, what Init left stands.
        SetDecalQuest(Page->DecalageQuestions());
        SetDecalRep(Page->DecalageReponses());
        SetDecalCol(Page->DecalageColonnes());
    }
}

void TCustomOMR::Init(TCustomPage* Page, const QStringList& Chaines)
{
    Q_UNUSED(Chaines);
    FParent = Page;
    SetTransparent(false);
    FGrilleH = true;
    FGrilleV = true;
    FPlace = TRect{0, 0, 0, 0};
    FModifier = true;
    FRedim = true;
    Pere = nullptr;
    ClFond = 0xFFFFFF;
    SetCanDeplace(true);
    FArrierePlan = 0;
    FNumCol = -1;
    FNumDansCol = -1;
    FBloque = false;
    // The box shape is taken from the page, or is fcCarre without one. As Reinit passes here
    // again, a shape given to this drawing alone gives way to the page's.
    FFormeCoche = Page != nullptr ? Page->FormeCoches() : TFormeCoches::fcCarre;
    FVersion = 100;
    FVersionLut = 100;
    FMargeIntBas = 0;
}

// Init empties the rectangle and sets the column numbers to -1, so the position is put aside and
// given back. Width and height are not: they are whatever Init produces from the strings, and
// SetHaut and SetGauche then move that new size into place.
void TCustomOMR::Reinit(const QStringList& Chaines)
{
    const qint32 col = NumCol();
    const qint32 haut = Haut();
    const qint32 gauche = Gauche();
    const qint32 page = FNumPage;
    const qint32 rang = NumDansCol();
    Init(FParent, Chaines);
    SetNumCol(col);
    SetHaut(haut);
    SetGauche(gauche);
    SetNumPage(page);
    SetNumDansCol(rang);
}

void TCustomOMR::Reinit()
{
    const qint32 col = NumCol();
    const qint32 haut = Haut();
    const qint32 gauche = Gauche();
    const qint32 rang = NumDansCol();
    QStringList chaines;
    DonneParametresInit(chaines);
    // The drawing describes itself as init strings and is rebuilt from them, so a derived class
    // must list in DonneParametresInit whatever its Init needs. The base lists nothing.
    Init(FParent, chaines);
    SetNumCol(col);
    SetHaut(haut);
    SetGauche(gauche);
    SetNumDansCol(rang);
}

// Copies place, page number and background look, and the linked floating drawings as index
// numbers, not as pointers. Fonts, alignments, Pere and the page itself stay those of the target.
void TCustomOMR::CopySource(const TCustomOMR& Source)
{
    FTransparent = Source.FTransparent;
    FPlace = Source.FPlace;
    FGrilleH = Source.GrilleH();
    FGrilleV = Source.GrilleV();
    ClFond = Source.ClFond;
    FNumPage = Source.FNumPage;
    for (int i = 0; i < Source.IdxFlottantsLies.Count(); ++i) {
        if (i < IdxFlottantsLies.Count())
            IdxFlottantsLies.SetEntier(i, Source.IdxFlottantsLies.GetEntier(i));
        else
            IdxFlottantsLies.Add(Source.IdxFlottantsLies.GetEntier(i));
    }
    FHautInit = Source.FHautInit;
    FGaucheInit = Source.FGaucheInit;
    FArrierePlan = Source.FArrierePlan;
}

void TCustomOMR::DonneParametresInit(QStringList& Liste) const
{
    Q_UNUSED(Liste);
}

// Moves the whole drawing: with Left 100 and Right 300, a value of 150 gives 150 and 350, where
// SetLeft would give 150 and 300 and so change the width.
void TCustomOMR::SetGauche(qint32 Value)
{
    if (Value == FPlace.Left)
        return;
    const qint32 w = FPlace.Right - FPlace.Left;
    FPlace.Left = Value;
    FPlace.Right = Value + w;
    SetMustRefresh(true);
}

void TCustomOMR::SetHaut(qint32 Value)
{
    if (Value == FPlace.Top)
        return;
    const qint32 h = FPlace.Bottom - FPlace.Top;
    FPlace.Top = Value;
    FPlace.Bottom = Value + h;
    SetMustRefresh(true);
}

void TCustomOMR::SetLeft(qint32 Value)
{
    if (Value == FPlace.Left)
        return;
    FPlace.Left = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetTop(qint32 Value)
{
    if (Value == FPlace.Top)
        return;
    FPlace.Top = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetDroite(qint32 Value)
{
    if (Value == FPlace.Right)
        return;
    FPlace.Right = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetBas(qint32 Value)
{
    if (Value == FPlace.Bottom)
        return;
    FPlace.Bottom = Value;
    SetMustRefresh(true);
}

// The left edge stays and the right one follows. Unlike the setters of a single edge, this one
// raises FModifier as well.
void TCustomOMR::SetWidth(qint32 Value)
{
    if (Value == Width())
        return;
    FPlace.Right = FPlace.Left + Value;
    FModifier = true;
    SetMustRefresh(true);
}

void TCustomOMR::SetHeight(qint32 Value)
{
    if (Value == Height())
        return;
    FPlace.Bottom = FPlace.Top + Value;
    FModifier = true;
    SetMustRefresh(true);
}

// The base has no use for the sender and acts as the plain setter does.
void TCustomOMR::SetGaucheWithSender(qint32 Value, TCustomOMR*)
{
    SetGauche(Value);
}

void TCustomOMR::SetHautWithSender(qint32 Value, TCustomOMR*)
{
    SetHaut(Value);
}

void TCustomOMR::SetWidthWithSender(qint32 Value, TCustomOMR*)
{
    SetWidth(Value);
}

TRect TCustomOMR::Place(qint32 ppp) const
{
    if (FParent == nullptr || FParent->rotation == 0)
        return TRect{CentiemeVersPixel(FPlace.Left, ppp), CentiemeVersPixel(FPlace.Top, ppp),
                     CentiemeVersPixel(FPlace.Right, ppp), CentiemeVersPixel(FPlace.Bottom, ppp)};
    // Any rotation other than 0 is handled as a half turn, so opposite edges change roles. On a
    // page 21000 wide, a drawing from 1000 to 5000 is shown from 16000 to 20000. The turn is done
    // in hundredths of a millimetre, before the conversion to pixels.
    const qint32 w = FParent->TailleHorizontalReel();
    const qint32 h = FParent->TailleVerticalReel();
    return TRect{CentiemeVersPixel(w - FPlace.Right, ppp), CentiemeVersPixel(h - FPlace.Bottom, ppp),
                 CentiemeVersPixel(w - FPlace.Left, ppp), CentiemeVersPixel(h - FPlace.Top, ppp)};
}

// Converts to pixels without regard to the page's rotation, unlike Place. At 300 dots per inch,
// 2540 gives 300 and 1000 gives 118. The 64-bit product keeps the multiplication from overflowing.
TRect TCustomOMR::FplaceEnMilli(qint32 ppp) const
{
    auto conv = [ppp](qint32 v) { return qint32(std::nearbyint(double(qint64(ppp) * v) / 2540.0)); };
    return TRect{conv(FPlace.Left), conv(FPlace.Top), conv(FPlace.Right), conv(FPlace.Bottom)};
}

namespace {

// Resizes the span from Debut to Fin, with the fixed end depending on TypeRedim and on the
// direction of the change. For 0 to 100, type 1 gives 0 to 60 when shrunk to 60 but -40 to 100
// when grown to 140; type 3 gives 40 to 100 and 0 to 140. Another type leaves the span as it is.
void OmrRedim(qint32& Debut, qint32& Fin, qint32 Taille, qint32 TypeRedim)
{
    const qint32 actuelle = Fin - Debut;
    switch (TypeRedim) {
    case 1:
        if (Taille < actuelle)
            Fin = Debut + Taille;
        else
            Debut -= Taille - actuelle;
        break;
    case 3:
        if (Taille < actuelle)
            Debut = Fin - Taille;
        else
            Fin = Debut + Taille;
        break;
    case 2: {
        // Both ends move by the same whole amount, negative when growing: 0 to 100 becomes 20 to
        // 80 for 60, and -20 to 120 for 140.
        const qint32 a = Taille < actuelle ? (actuelle - Taille) / 2 : -((Taille - actuelle) / 2);
        Debut += a;
        Fin -= a;
        break;
    }
    default:
        break;
    }
}

} // namespace

void TCustomOMR::RedimHauteur(qint32 Hauteur, qint32 TypeRedim)
{
    OmrRedim(FPlace.Top, FPlace.Bottom, Hauteur, TypeRedim);
}

void TCustomOMR::RedimLargeur(qint32 Largeur, qint32 TypeRedim)
{
    OmrRedim(FPlace.Left, FPlace.Right, Largeur, TypeRedim);
}

qint32 TCustomOMR::HautPDGToHautAUR(qint32 Value) const
{
    return FParent != nullptr ? FParent->HautPDGToHautAUR(Value) : Value;
}

qint32 TCustomOMR::GauchePDGToGaucheAUR(qint32 Value) const
{
    return FParent != nullptr ? FParent->GauchePDGToGaucheAUR(Value) : Value;
}

void TCustomOMR::SavePositionInit()
{
    FGaucheInit = Gauche();
    FHautInit = Haut();
}

// Left and top edges belong to the drawing, right and bottom ones do not, so two drawings that
// touch do not both claim a point on the shared edge. The point is in hundredths of a millimetre,
// before any page rotation.
bool TCustomOMR::IsUnFilsAtXY(qint32 x, qint32 y) const
{
    return FPlace.Left <= x && x < FPlace.Right && FPlace.Top <= y && y < FPlace.Bottom;
}

void TCustomOMR::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    // Done for a transparent drawing too, so whatever draws lines on this canvas afterwards has to
    // set the pen style again.
    if (TPen* pen = Cv.GetPen())
        pen->Style = TPenStyle::psClear;
    if (!FTransparent) {
        if (TBrush* brush = Cv.GetBrush()) {
            brush->Style = TBrushStyle::bsSolid;
            brush->Color = ClFond;
        }
        // PlusX and PlusY are added after the conversion, so they are pixels.
        const TRect r = Place(PPP);
        Cv.FillRect(TRect{r.Left + PlusX, r.Top + PlusY, r.Right + PlusX, r.Bottom + PlusY});
    }
    SetMustRefresh(false);
}

// The container knows the tab order of its children, so the request goes up to it; a drawing
// without one keeps the focus by returning itself.
TCustomOMR* TCustomOMR::Tabule(qint32 TabOrderActuel, bool Monte)
{
    return Pere != nullptr ? Pere->TabuleMoi(TabOrderActuel, Monte) : this;
}

bool TCustomOMR::DeplaceDansLimites(TCustomOMR*, TCustomOMR*, bool& VersPageDifferente, bool, qint32,
                                    TDirection)
{
    // The base refuses the move but still gives the caller a defined answer in VersPageDifferente.
    VersPageDifferente = false;
    return false;
}

qint32 TCustomOMR::Deplacement(TCustomOMR*, TCustomOMR*, TDirection, qint32, bool& Deplacer, bool&, bool,
                               QList<TCustomOMR*>*)
{
    // Nothing moves in the base: the result is the drawing's present index on its page, or -1
    // without a page.
    Deplacer = false;
    return FParent != nullptr ? FParent->IndexOf(this) : -1;
}

// Adds one entry at the back of the queue, and RestoreFormatage takes one from the front. Several
// drawings sharing a queue must therefore be restored in the order in which they were saved.
void TCustomOMR::SauvFormatage(std::deque<TFormatage>& Tsl)
{
    TFormatage f;
    f.FAlignH = AlignH();
    f.FAlignV = AlignV();
    f.FDecalage = Decalage();
    f.FVisible = FVisible;
    // Name, size, colour and style are copied by value, so later changes to the font do not reach
    // the saved entry.
    if (TFont* police = FontElemEnCours()) {
        f.FUnePolice = true;
        f.FNomPolice = police->Name();
        f.FTaillePolice = police->Size();
        f.FColorPolice = police->Color();
        f.FStylePolice = police->Style();
    }
    f.FFormeCoche = FFormeCoche;
    f.FColorRectAUR = FColorRectAUR;
    f.FRot = Rot();
    Tsl.push_back(f);
}

void TCustomOMR::RestoreFormatage(std::deque<TFormatage>& Tsl)
{
    if (Tsl.empty())
        return;
    const TFormatage f = Tsl.front();
    Tsl.pop_front();
    SetAlignH(f.FAlignH);
    SetAlignV(f.FAlignV);
    SetDecalage(f.FDecalage);
    SetVisible(f.FVisible);
    // The font is touched only if one was saved and the drawing has one now; the other settings
    // are restored in either case.
    if (f.FUnePolice) {
        if (TFont* police = FontElemEnCours()) {
            police->SetName(f.FNomPolice);
            police->SetSize(f.FTaillePolice);
            police->SetColor(f.FColorPolice);
            police->SetStyle(f.FStylePolice);
        }
    }
    SetFormeCoche(f.FFormeCoche);
    SetColorRectAUR(f.FColorRectAUR);
    SetRot(f.FRot);
}

// The text lives in the survey element, not in the drawing: without a TCstmObjetDV behind it, the
// value is dropped.
void TCustomOMR::SetTheText(const QString& Value)
{
    if (auto* element = dynamic_cast<TCstmObjetDV*>(FObjSaisie))
        element->SetLibelle(Value);
}

// Looks at the drawing's own element first, then climbs from Pere to Pere with the same Demandeur.
// A top drawing without an element gives an empty text.
QString TCustomOMR::GetLibelle(TCustomOMR* Demandeur) const
{
    if (const auto* element = dynamic_cast<const TCstmObjetDV*>(FObjSaisie))
        return element->Libelle();
    if (Pere != nullptr)
        return Pere->GetLibelle(Demandeur);
    return QString();
}

qint32 TCustomOMR::NumQuestSaisie() const
{
    if (const auto* element = dynamic_cast<const TCstmObjetDV*>(FObjSaisie))
        return element->AbsoluteIndex();
    return -1;
}

void TCustomOMR::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetGrilleH(bool Value)
{
    if (Value == FGrilleH)
        return;
    FGrilleH = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetGrilleV(bool Value)
{
    if (Value == FGrilleV)
        return;
    FGrilleV = Value;
    SetMustRefresh(true);
}

void TCustomOMR::SetCanDeplace(bool Value)
{
    FCanDeplace = Value;
}

// Returns the drawing itself so that calls can be chained.
TCustomOMR* TCustomOMR::SetBloquerMef(bool Value)
{
    FBloquerMef = Value;
    return this;
}

void TCustomOMR::SetUseEtPosRelative(bool Use, qint32 X, qint32 Y)
{
    FPosRelative = QPoint(X, Y);
    FUsePosRelative = Use;
}

// ---- records

void TCustomOMR::Savetostream(TStream& S)
{
    // The length of the name has a single byte, hence the cut at 255. Latin-1 uses one byte per
    // character, so cutting before the conversion is enough.
    const QByteArray nom = NomClasseEnregistree().left(255).toLatin1();
    StreamWriteByte(S, quint8(nom.size()));
    S.WriteBuffer(nom.constData(), nom.size());
    // The body is built in memory because its length goes in front of it. That length lets a
    // reader take the record whole, whatever class it names.
    TMemoryStream corps;
    Sauvegarde(corps);
    StreamWriteInt32(S, qint32(corps.Size()));
    S.WriteBuffer(corps.Memory(), corps.Size());
}

// Starts at the body's length: the caller has already read the class name, which it needs to
// create the drawing.
void TCustomOMR::LoadFromstream(TStream& S)
{
    const qint32 L = StreamReadInt32(S);
    QByteArray octets;
    // A length of 0 or less gives an empty body, and Chargement then leaves the fields at their
    // present values.
    if (L > 0) {
        // Past the bytes left is a damaged file, not a short record.
        if (L > S.Remaining())
            throw EReadError(SReadError);
        octets.resize(L);
        S.ReadBuffer(octets.data(), L);
    }
    // The fields are read from a copy, so a derived class cannot run into the next record, and S
    // stands after this one even if part of the body goes unread.
    TMemoryStream corps(octets);
    Chargement(corps);
    FModifier = true;
}

void TCustomOMR::Sauvegarde(TStream& S)
{
    // The base fields form a block with its own length inside the body, so a derived class finds
    // its fields right after it whatever the block holds. Fields are known by their order alone: a
    // new one goes at the end, here and in Chargement.
    TMemoryStream bloc;
    StreamWriteBool(bloc, FTransparent);
    StreamWriteInt32(bloc, FPlace.Left);
    StreamWriteInt32(bloc, FPlace.Top);
    StreamWriteInt32(bloc, FPlace.Right);
    StreamWriteInt32(bloc, FPlace.Bottom);
    StreamWriteBool(bloc, FGrilleH);
    StreamWriteBool(bloc, FGrilleV);
    StreamWriteInt32(bloc, qint32(ClFond));
    StreamWriteInt32(bloc, FNumPage);
    StreamWriteInt32(bloc, IdxFlottantsLies.Count());
    for (int i = 0; i < IdxFlottantsLies.Count(); ++i)
        StreamWriteInt32(bloc, IdxFlottantsLies.GetEntier(i));
    StreamWriteInt32(bloc, FHautInit);
    StreamWriteInt32(bloc, FGaucheInit);
    StreamWriteBool(bloc, FCanDeplace);
    StreamWriteInt32(bloc, FArrierePlan);
    StreamWriteInt32(bloc, FNumCol);
    StreamWriteBool(bloc, FVisible);
    StreamWriteBool(bloc, FWantToBeInCalculRect);
    StreamWriteInt32(bloc, FDecalage);
    StreamWriteInt32(bloc, qint32(FAlignH));
    StreamWriteInt32(bloc, qint32(FAlignV));
    StreamWriteInt32(bloc, FRot);
    StreamWriteBool(bloc, FBloque);
    StreamWriteByte(bloc, quint8(FFormeCoche));
    StreamWriteBool(bloc, FBloquerMef);
    // Chargement puts this number into FVersionLut, not FVersion: a drawing read from an old
    // record is saved again under the present version.
    StreamWriteInt32(bloc, FVersion);
    StreamWriteInt32(bloc, FNumDansCol);
    StreamWriteInt32(bloc, FPosRelative.x());
    StreamWriteInt32(bloc, FPosRelative.y());
    StreamWriteBool(bloc, FUsePosRelative);
    StreamWriteBool(bloc, FCanMAJPosRelative);
    StreamWriteBool(bloc, FDeFond);
    StreamWriteInt32(bloc, FMargeIntBas);
    StreamWriteInt32(S, qint32(bloc.Size()));
    S.WriteBuffer(bloc.Memory(), bloc.Size());
}

void TCustomOMR::Chargement(TStream& S)
{
    qint32 N = 0;
    LitChampEntierOMR(S, N);
    if (N > 0 && S.Remaining() > 0) {
        // A block announced longer than the bytes left is read as far as it goes, and the missing
        // fields keep their values.
        const qint64 n = qMin<qint64>(N, S.Remaining());
        QByteArray octets(n, '\0');
        S.ReadBuffer(octets.data(), n);
        TMemoryStream b(octets);
        bool v = false;
        qint32 i = 0;
        quint8 o = 0;
        if (OmrLitBool(b, v))
            SetTransparent(v);
        LitChampEntierOMR(b, FPlace.Left);
        LitChampEntierOMR(b, FPlace.Top);
        LitChampEntierOMR(b, FPlace.Right);
        LitChampEntierOMR(b, FPlace.Bottom);
        OmrLitBool(b, FGrilleH);
        OmrLitBool(b, FGrilleV);
        if (LitChampEntierOMR(b, i))
            ClFond = TColor(i);
        LitChampEntierOMR(b, FNumPage);
        qint32 nombre = 0;
        LitChampEntierOMR(b, nombre);
        // A count too large for the block stops with its bytes, and a negative one reads nothing.
        for (qint32 k = 0; k < nombre && b.Remaining() > 0; ++k) {
            if (LitChampEntierOMR(b, i))
                IdxFlottantsLies.Add(i);
        }
        LitChampEntierOMR(b, FHautInit);
        LitChampEntierOMR(b, FGaucheInit);
        OmrLitBool(b, FCanDeplace);
        LitChampEntierOMR(b, FArrierePlan);
        if (LitChampEntierOMR(b, i))
            SetNumCol(i);
        OmrLitBool(b, FVisible);
        OmrLitBool(b, FWantToBeInCalculRect);
        LitChampEntierOMR(b, FDecalage);
        // Numbers outside the enum go to the nearest end, so 7 gives 2 and -1 gives 0; the
        // vertical alignment is treated the same way.
        if (LitChampEntierOMR(b, i))
            FAlignH = TOMRAlignH(qBound(0, i, 2));
        if (LitChampEntierOMR(b, i))
            FAlignV = TAlignV(qBound(0, i, 2));
        LitChampEntierOMR(b, FRot);
        OmrLitBool(b, FBloque);
        if (LitChampOctetOMR(b, o))
            FFormeCoche = TFormeCoches(qMin<quint8>(o, 5));
        OmrLitBool(b, FBloquerMef);
        // 0 marks a block that ends before its version.
        if (!LitChampEntierOMR(b, FVersionLut))
            FVersionLut = 0;
        LitChampEntierOMR(b, FNumDansCol);
        // Starting from the present position lets a missing coordinate keep its value.
        qint32 x = FPosRelative.x();
        qint32 y = FPosRelative.y();
        LitChampEntierOMR(b, x);
        LitChampEntierOMR(b, y);
        FPosRelative = QPoint(x, y);
        OmrLitBool(b, FUsePosRelative);
        OmrLitBool(b, FCanMAJPosRelative);
        OmrLitBool(b, FDeFond);
        LitChampEntierOMR(b, FMargeIntBas);
    }
    // Called even when the block was empty, and after the fields, so it works on what the record
    // gave.
    RecupPropFromPereOuObjSaisie(this);
}

// ---- first-generation layouts

void TCustomOMR::LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1)
{
    if (s.isEmpty())
        return;
    // The reading helpers take each value off the front of this copy, so the order of the calls is
    // the layout of the record. A read may not be moved or left out.
    QString reste = s;
    // Places are stored in grid steps. Without a usable step from the page, 508 and 400 hundredths
    // of a millimetre are used.
    const qint32 incX = FParent != nullptr ? qMax(1, FParent->IncX()) : 508;
    const qint32 incY = FParent != nullptr && FParent->IncY() > 0 ? FParent->IncY() : 400;
    const qint32 x = LitEntierOMR1(reste);
    const qint32 y = LitEntierOMR1(reste);
    const qint32 w = LitEntierOMR1(reste);
    const qint32 h = LitEntierOMR1(reste);
    // Inside a container the steps count from its corner, otherwise from the page's margins: x = 3
    // with a step of 508 and a margin of 1005 gives 3 * 508 + 1005 = 2529.
    if (Pere != nullptr) {
        SetGauche(Pere->Gauche() + x * incX);
        SetHaut(Pere->Haut() + y * incY);
    } else {
        const auto* page = dynamic_cast<const TPageAvecPb*>(FParent);
        const qint32 margeGauche = page != nullptr ? page->MargeGauche() : 1005;
        const qint32 margeHaut = FParent != nullptr ? FParent->MargeHaut() : 1000;
        SetGauche(x * incX + margeGauche);
        SetHaut(margeHaut + y * incY);
    }
    // Size follows position because SetWidth and SetHeight measure from the left and top edges.
    SetWidth(w * incX);
    SetHeight(h * incY);

    TFont police;
    // After "@" comes an index into the shared list of fonts, whose entry holds the formatting as
    // well. An index outside the list ends the reading with the place set and the formatting
    // untouched.
    if (reste.startsWith(QLatin1Char('@'))) {
        reste.remove(0, 1);
        const qint32 n = LitEntierOMR1(reste);
        if (n < 0 || n >= LesPolicesOMR1.size())
            return;
        QString entree = LesPolicesOMR1.at(n);
        SetAlignH(TOMRAlignH(qBound(0, LitEntierOMR1(entree), 2)));
        SetAlignV(TAlignV::taTop);
        police.SetColor(TColor(qMax(0, LitEntierOMR1(entree))));
        QString nom;
        LitChaineOMR1(entree, nom);
        police.SetName(nom);
        police.SetSize(LitEntierOMR1(entree));
        TFontStyles style;
        if (LitEntierOMR1(entree) == 1)
            style |= TFontStyle::fsBold;
        if (LitEntierOMR1(entree) == 1)
            style |= TFontStyle::fsItalic;
        if (LitEntierOMR1(entree) == 1)
            style |= TFontStyle::fsUnderline;
        // Old writers glued the strike-out flag to what follows.
        bool barre = false;
        // No comma after the first character means the flag is glued: "125,0" is read as
        // strike-out 1, and "25,0" stays for the reads that follow.
        if (entree.size() >= 2 && entree.at(1) != QLatin1Char(',')) {
            barre = entree.at(0) == QLatin1Char('1');
            entree.remove(0, 1);
        } else {
            barre = LitEntierOMR1(entree) == 1;
        }
        if (barre)
            style |= TFontStyle::fsStrikeOut;
        police.SetStyle(style);
        SetFontElemEnCours(&police);
        SetBloque(LitEntierOMR1(entree) == 1);
        // The stored flag says hidden, so 1 makes the drawing invisible.
        SetVisible(LitEntierOMR1(entree) != 1);
        FRuptCol = LitEntierOMR1(entree) == 1;
        const qint32 d = LitEntierOMR1(entree);
        // The shift is stored with the opposite sign in this form, and the rotation ten times
        // larger: 900 gives 90. The form without "@" holds both as they are used.
        Setdecal(-d);
        SetDecalage(-d);
        SetRot(LitEntierOMR1(entree) / 10);
        return;
    }
    // A record cut after its place carries no font: reading one would hand
    // the drawing a nameless font of size 0.
    if (reste.isEmpty())
        return;
    // This form stores no alignment, so the text is set to the left.
    SetAlignH(TOMRAlignH::taLeftJustify);
    police.SetColor(TColor(LitEntierOMR1(reste)));
    QString nom;
    LitChaineOMR1(reste, nom);
    police.SetName(nom);
    police.SetSize(LitEntierOMR1(reste));
    police.SetStyle(LitStylesOMR1(reste));
    SetFontElemEnCours(&police);
    SetCanDeplace(LitEntierOMR1(reste) != 1);
    SetVisible(LitEntierOMR1(reste) != 1);
    // The value is not used, but it has to be taken off so that the shift and the rotation are
    // read from their own places.
    LitEntierOMR1(reste);
    Setdecal(LitEntierOMR1(reste));
    SetRot(LitEntierOMR1(reste));
}

// The base takes nothing from the ini file; a drawing class with data there supplies its own
// version.
void TCustomOMR::LoadFromOMR1(qint32, const TIniFile&, qint32, const QStringList&) {}

// For number 12 the section is "Ligne12" in version 0 and "Lg12" in the others.
QString SectionOMR1(qint32 num, qint32 version)
{
    return (version != 0 ? QStringLiteral("Lg") : QStringLiteral("Ligne")) + QString::number(num);
}

// ---- TCustomOMR_QOMB

void TCustomOMR_QOMB::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR::Init(Page, Chaines);
    FSautDeColonne = false;
}

void TCustomOMR_QOMB::CopySource(const TCustomOMR& Source)
{
    TCustomOMR::CopySource(Source);
    // The source may be of another class; the column break then stays as it was.
    if (const auto* q = dynamic_cast<const TCustomOMR_QOMB*>(&Source))
        FSautDeColonne = q->FSautDeColonne;
}

// ---- kept records

void TOMR_EnregistrementConserve::Sauvegarde(TStream& S)
{
    TCustomOMR::Sauvegarde(S);
    S.WriteBuffer(FResteCorps.constData(), FResteCorps.size());
}

// Whatever follows the base block is kept as raw bytes, and Sauvegarde writes them back unchanged
// behind it. This relies on S holding a single body, as LoadFromstream arranges; on a longer
// stream it would take in the records after it.
void TOMR_EnregistrementConserve::Chargement(TStream& S)
{
    TCustomOMR::Chargement(S);
    FResteCorps.resize(S.Remaining());
    S.ReadBuffer(FResteCorps.data(), FResteCorps.size());
}

// ---- registry and free functions

omr_detail::FamilleOMR& omr_detail::Famille()
{
    // Built at the first call, so a class can be registered at any moment of start-up without
    // depending on the order of static objects.
    static FamilleOMR famille;
    return famille;
}

bool OMRClasseConnue(const QString& NomClasse)
{
    return omr_detail::Famille().Contains(NomClasse);
}

std::unique_ptr<TCustomOMR> CreeOMRParNom(const QString& NomClasse, TCustomPage* Page,
                                          const QStringList& Chaines)
{
    auto dessin = omr_detail::Famille().Create(NomClasse);
    if (!dessin)
        return nullptr;
    // The order matters: InitObjets creates the fonts, CallInit may then use them and applies the
    // page's values, and FinCreation gets a drawing that is already set up. An unknown name has
    // returned null before any of this.
    dessin->InitObjets();
    dessin->CallInit(Page, Chaines);
    dessin->FinCreation();
    return dessin;
}

// Keeps the first of each index in its original order and drops -1: 4, -1, 7, 4 becomes 4, 7.
void DedoublonneFlottantsLies(TCustomOMR& Dessin)
{
    TListInt garde;
    for (int i = 0; i < Dessin.IdxFlottantsLies.Count(); ++i) {
        const qint32 n = Dessin.IdxFlottantsLies.GetEntier(i);
        if (n != -1 && garde.IndexOf(n) < 0)
            garde.Add(n);
    }
    Dessin.IdxFlottantsLies.Clear();
    for (int i = 0; i < garde.Count(); ++i)
        Dessin.IdxFlottantsLies.Add(garde.GetEntier(i));
}

// An empty list leaves the four results untouched, so the caller must have set them.
void DonneExtremesAUR(const TCustomOMR& Dessin, const QList<QPoint>& ColLig, qint32& PremiereCol,
                      qint32& DerniereLig, qint32& PremiereLig, qint32& DerniereCol)
{
    if (ColLig.isEmpty())
        return;
    // Columns run from high to low on the front and from low to high on the back. Columns 3, 8 and
    // 5 give first 8 and last 3 on the front, first 3 and last 8 on the back. A drawing without a
    // page counts as front.
    const bool recto = Dessin.Parent() == nullptr || Dessin.Parent()->recto;
    PremiereCol = DerniereCol = ColLig.first().x();
    PremiereLig = DerniereLig = ColLig.first().y();
    for (qsizetype i = 1; i < ColLig.size(); ++i) {
        const qint32 c = ColLig.at(i).x();
        const qint32 l = ColLig.at(i).y();
        PremiereLig = qMin(PremiereLig, l);
        DerniereLig = qMax(DerniereLig, l);
        if (recto) {
            PremiereCol = qMax(PremiereCol, c);
            DerniereCol = qMin(DerniereCol, c);
        } else {
            PremiereCol = qMin(PremiereCol, c);
            DerniereCol = qMax(DerniereCol, c);
        }
    }
}

// A width that scaled down to 0 still gives a line of 1.
qint32 EpaisseurTraitMini(qint32 Largeur)
{
    return qMax(1, Largeur);
}

bool EstFlottant(const TCustomOMR* Dessin)
{
    return dynamic_cast<const TCustomObjetFlottant*>(Dessin) != nullptr;
}

bool EstDebutSection(const TCustomOMR* Dessin)
{
    return InheritsFrom(Dessin, QStringLiteral("TOMR_GSection2"));
}

bool EstFinSection(const TCustomOMR* Dessin)
{
    return InheritsFrom(Dessin, QStringLiteral("TOMR_GFinSection2"));
}

namespace {

// Gives null when the object is not a TObjetDV or its property set is of another type. The three
// neighbour searches below pass that on as null, so their callers have to test the result.
TPropAppliOMR* JeuDuDessin(TObject* ObjSaisie)
{
    auto* element = dynamic_cast<TObjetDV*>(ObjSaisie);
    return element != nullptr ? dynamic_cast<TPropAppliOMR*>(element->PropAppliOMR()) : nullptr;
}

} // namespace

TCustomOMR* TCustomOMR::DessinQuestSaisiePrevious() const
{
    TPropAppliOMR* jeu = JeuDuDessin(FObjSaisie);
    return jeu != nullptr ? jeu->DessinPrevious() : nullptr;
}

TCustomOMR* TCustomOMR::DessinQuestSaisieNext() const
{
    TPropAppliOMR* jeu = JeuDuDessin(FObjSaisie);
    return jeu != nullptr ? jeu->DessinNext() : nullptr;
}

TCustomOMR* TCustomOMR::DessinQuestSaisieNextToutType() const
{
    TPropAppliOMR* jeu = JeuDuDessin(FObjSaisie);
    return jeu != nullptr ? jeu->DessinNextToutType() : nullptr;
}
