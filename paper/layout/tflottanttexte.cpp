/*
 * Draws a framed text by wrapping an inner text drawing: the contour and fill live in this object,
 * while the text, font, alignment and rotation live in FDessinTexte. Setters pass each change to
 * both levels, and the geometry ones then copy the inner drawing's real rectangle back into
 * FPlace. InitObjets must run first, since many methods use the inner drawing without testing it.
 * A stream record holds the inner record, then the frame fields; the older format fills the same
 * object through its setters.
 */
#include "paper/layout/tflottanttexte.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"

namespace {

const QString kClasseDessinTexte = QStringLiteral("TOMR_GTexte");

// The font line of the older format: alignment, colour, name, size, four
// style flags, lock, hidden, one unused item, vertical alignment.
void TexteLitPoliceOMR1(TFlottantTexte& T, const QString& Ligne)
{
    // A blank line leaves the font, alignment and flags as they were.
    if (Ligne.trimmed().isEmpty())
        return;
    QString reste = Ligne;
    switch (LitEntierOMR1(reste)) {
    case 0:
        T.SetAlignH(TOMRAlignH::taLeftJustify);
        break;
    case 1:
        T.SetAlignH(TOMRAlignH::taCenter);
        break;
    case 2:
        T.SetAlignH(TOMRAlignH::taRightJustify);
        break;
    default:
        break;
    }
    // Colour, name, size and style are read before the font is asked for, so the items after them
    // stay in step even when there is no font.
    const qint32 couleur = LitEntierOMR1(reste);
    QString nom;
    LitChaineOMR1(reste, nom);
    const qint32 taille = LitEntierOMR1(reste);
    const TFontStyles style = LitStylesOMR1(reste);
    if (TFont* police = T.Police()) {
        police->SetColor(TColor(couleur));
        police->SetName(nom);
        police->SetSize(taille);
        police->SetStyle(style);
    }
    // The two flags have opposite senses: 1 locks the drawing, but 1 in the next item hides it.
    T.SetBloque(LitEntierOMR1(reste) == 1);
    T.SetVisible(LitEntierOMR1(reste) != 1);
    // Read only to step over the unused item; without it the vertical alignment would come from
    // the wrong place.
    LitEntierOMR1(reste);
    switch (LitEntierOMR1(reste)) {
    case 0:
    case 3:
        T.SetAlignV(TAlignV::taTop);
        break;
    case 4:
        T.SetAlignV(TAlignV::taMiddle);
        break;
    case 5:
        T.SetAlignV(TAlignV::taBottom);
        break;
    default:
        break;
    }
}

} // namespace

TFlottantTexte::~TFlottantTexte()
{
    // Freeing the inner drawing in the body means the members of this object, its Pere, are still
    // alive at that moment.
    try {
        FDessinTexte.reset();
    } catch (...) {
    }
}

void TFlottantTexte::InitObjets()
{
    TCustomObjetFlottant::InitObjets();
    // Created without a page; Init or SetParent supplies one later.
    FDessinTexte = CreeOMRParNom(kClasseDessinTexte, nullptr, QStringList());
    if (!FDessinTexte) {
        // Without the text drawing class the inner record is still kept
        // whole and written back.
        auto conserve = CreeOMR<TOMR_EnregistrementConserve>(nullptr);
        conserve->SetNomClasse(kClasseDessinTexte);
        FDessinTexte = std::move(conserve);
    }
}

void TFlottantTexte::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomObjetFlottant::Init(Page, Chaines);
    if (Page != nullptr) {
        FDessinTexte->CallInit(Page, Chaines);
        FDessinTexte->Pere = this;
    }
    // A white contour is painted with a clear pen and the fill is clear too, so a new text shows
    // no frame.
    FCouleurFond = 0xFFFFFF;
    FCouleurContour = 0xFFFFFF;
    FMotifFond = TBrushStyle::bsClear;
    FEpaisseurContour = 1;
    // FPlace is written directly, because the setters would send the size back to the drawing it
    // was just read from.
    FPlace.Bottom = FPlace.Top + FDessinTexte->Height();
    if (Page != nullptr)
        FDessinTexte->SetWidth(5 * Page->IncX());
    FPlace.Right = FPlace.Left + FDessinTexte->Width();
}

void TFlottantTexte::CopySource(const TCustomOMR& Source)
{
    // A source of another class gives only what the base copies.
    TCustomObjetFlottant::CopySource(Source);
    const auto* t = dynamic_cast<const TFlottantTexte*>(&Source);
    if (t == nullptr)
        return;
    FDessinTexte->CopySource(*t->FDessinTexte);
    if (TFont* police = Police(); police != nullptr && t->Police() != nullptr)
        police->Assign(*t->Police());
    CopieContour(*t);
}

void TFlottantTexte::SetParent(TCustomPage* Page)
{
    // Compared before the base call, which may change FParent.
    const bool change = Page != FParent;
    TCustomObjetFlottant::SetParent(Page);
    if (FDessinTexte)
        FDessinTexte->SetParent(Page);
    if (change)
        SetMustRefresh(true);
}

QString TFlottantTexte::Texte() const
{
    return FDessinTexte->TheText();
}

void TFlottantTexte::SetTexte(const QString& Value)
{
    FDessinTexte->SetTheText(Value);
}

// The font belongs to the inner drawing and may be null, so callers test it.
TFont* TFlottantTexte::Police() const
{
    return FDessinTexte->FontElemEnCours();
}

void TFlottantTexte::CalculRect()
{
    if (FDessinTexte)
        FPlace = FDessinTexte->VraiPlace();
}

void TFlottantTexte::SetGauche(qint32 Value)
{
    if (!CanDeplace())
        return;
    // The shift is taken before the base call moves this drawing. Going from 100 to 120 gives 20,
    // so an inner drawing at 103 goes to 123 and keeps its offset.
    const qint32 d = Value - Gauche();
    TCustomObjetFlottant::SetGauche(Value);
    FDessinTexte->SetGauche(FDessinTexte->Gauche() + d);
    CalculRect();
}

void TFlottantTexte::SetHaut(qint32 Value)
{
    if (!CanDeplace())
        return;
    const qint32 d = Value - Haut();
    TCustomObjetFlottant::SetHaut(Value);
    FDessinTexte->SetHaut(FDessinTexte->Haut() + d);
    CalculRect();
}

void TFlottantTexte::SetLeft(qint32 Value)
{
    // Unlike SetGauche, this gives the inner drawing the value itself, not a shift, and does not
    // ask CanDeplace.
    TCustomObjetFlottant::SetLeft(Value);
    FDessinTexte->SetLeft(Value);
    CalculRect();
}

void TFlottantTexte::SetTop(qint32 Value)
{
    TCustomObjetFlottant::SetTop(Value);
    FDessinTexte->SetTop(Value);
    CalculRect();
}

void TFlottantTexte::SetDroite(qint32 Value)
{
    TCustomObjetFlottant::SetDroite(Value);
    FDessinTexte->SetDroite(Value);
    CalculRect();
}

void TFlottantTexte::SetBas(qint32 Value)
{
    TCustomObjetFlottant::SetBas(Value);
    FDessinTexte->SetBas(Value);
    CalculRect();
}

void TFlottantTexte::SetWidth(qint32 Value)
{
    TCustomObjetFlottant::SetWidth(Value);
    FDessinTexte->SetWidth(Value);
    // The height is given again in case the new width changed it, before CalculRect copies the
    // inner rectangle.
    FDessinTexte->SetHeight(Height());
    CalculRect();
}

void TFlottantTexte::SetHeight(qint32 Value)
{
    TCustomObjetFlottant::SetHeight(Value);
    FDessinTexte->SetHeight(Value);
    CalculRect();
}

TOMRAlignH TFlottantTexte::AlignH() const
{
    return FDessinTexte->AlignH();
}

void TFlottantTexte::SetAlignH(TOMRAlignH Value)
{
    TCustomObjetFlottant::SetAlignH(Value);
    FDessinTexte->SetAlignH(Value);
}

TAlignV TFlottantTexte::AlignV() const
{
    return FDessinTexte->AlignV();
}

void TFlottantTexte::SetAlignV(TAlignV Value)
{
    TCustomObjetFlottant::SetAlignV(Value);
    FDessinTexte->SetAlignV(Value);
}

qint32 TFlottantTexte::Decalage() const
{
    return FDessinTexte->Decalage();
}

void TFlottantTexte::SetDecalage(qint32 Value)
{
    TCustomObjetFlottant::SetDecalage(Value);
    FDessinTexte->SetDecalage(Value);
}

qint32 TFlottantTexte::Rot() const
{
    return FDessinTexte->Rot();
}

void TFlottantTexte::SetRot(qint32 Value)
{
    TCustomObjetFlottant::SetRot(Value);
    FDessinTexte->SetRot(Value);
}

// Rebuilds the inner drawing but keeps its size; a negative width such as -200 comes back as 200.
void TFlottantTexte::Maj()
{
    const qint32 w = FDessinTexte->Width();
    const qint32 h = FDessinTexte->Height();
    FDessinTexte->Reinit();
    FDessinTexte->SetWidth(qAbs(w));
    FDessinTexte->SetHeight(qAbs(h));
}

void TFlottantTexte::SaveChampsFlottant(TStream& S)
{
    // The inner record goes through a temporary stream because its length must be written ahead of
    // it. The 13 bytes of frame fields follow.
    TMemoryStream interne;
    FDessinTexte->Sauvegarde(interne);
    StreamWriteInt32(S, qint32(interne.Size()));
    S.WriteBuffer(interne.Memory(), interne.Size());
    StreamWriteInt32(S, qint32(FCouleurContour));
    StreamWriteInt32(S, qint32(FCouleurFond));
    StreamWriteByte(S, quint8(FMotifFond));
    StreamWriteInt32(S, FEpaisseurContour);
}

void TFlottantTexte::LoadChampsFlottant(TStream& S)
{
    // Too short to hold even the inner length: the leftover is skipped and the current values
    // stay.
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return;
    }
    // The length is still unread here; the inner drawing receives the stream placed on it.
    FDessinTexte->LoadFromstream(S);
    qint32 i = 0;
    if (LitChampEntierOMR(S, i))
        FCouleurContour = TColor(i);
    if (LitChampEntierOMR(S, i))
        FCouleurFond = TColor(i);
    if (S.Remaining() >= 1) {
        // The byte is consumed even when its value is out of range, so the thickness after it is
        // read from the right place.
        const quint8 o = StreamReadByte(S);
        if (o <= quint8(TBrushStyle::bsDiagCross))
            FMotifFond = TBrushStyle(o);
    }
    LitChampEntierOMR(S, FEpaisseurContour);
}

void TFlottantTexte::LoadSectionOMR1(const TIniFile& Fich, const QString& Section, qint32 version,
                                     const QStringList& LesPolicesOMR1)
{
    QString ligne;
    QString prefixe;
    qint32 nombre = 0;
    if (version != 0) {
        const qint32 st = Fich.ReadInteger(Section, QStringLiteral("St"), 0);
        // An index outside the font list gives an empty line, which changes nothing.
        ligne = st >= 0 && st < LesPolicesOMR1.size() ? LesPolicesOMR1.at(st) : QString();
        // Stored in tenths of a degree: 900 becomes 90.
        SetRot(Fich.ReadInteger(Section, QStringLiteral("Ori"), 0) / 10);
        prefixe = QStringLiteral("O");
        nombre = Fich.ReadInteger(Section, QStringLiteral("Nb"), 0);
    } else {
        ligne = Fich.ReadString(Section, QStringLiteral("Std"), QString());
        prefixe = QStringLiteral("Obj");
        nombre = Fich.ReadInteger(Section, QStringLiteral("Nombre"), 0);
    }
    TexteLitPoliceOMR1(*this, ligne);
    QString texte;
    for (qint32 k = 0; k < nombre; ++k) {
        QString l = Fich.ReadString(Section, prefixe + QString::number(k), QString());
        // Strips one outer pair of quotes; a lone quote is too short to count as a pair and stays.
        if (l.size() >= 2 && l.startsWith(QLatin1Char('"')) && l.endsWith(QLatin1Char('"')))
            l = l.mid(1, l.size() - 2);
        texte += l + QStringLiteral("\r\n");
    }
    // Only the last separator goes, so empty lines at the end of the text survive.
    if (texte.endsWith(QStringLiteral("\r\n")))
        texte.chop(2);
    SetTexte(texte);
    FPlace.Bottom += 150;
}

void TFlottantTexte::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomObjetFlottant::Paint(PPP, Cv, PlusX, PlusY);
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (pen == nullptr || brush == nullptr)
        return;
    pen->Style = FCouleurContour == 0xFFFFFF ? TPenStyle::psClear : TPenStyle::psSolid;
    pen->Color = FCouleurContour;
    // Tenths of a millimetre become hundredths: 5 gives 50.
    pen->Width = CentiemeVersPixel(FEpaisseurContour * 10, PPP);
    brush->Color = FCouleurFond;
    brush->Style = FMotifFond;
    // Must follow the pen and brush settings, since it clears them according to their colours.
    FiltreModeImpression(Cv, true, true);
    const qint32 e = pen->Width;
    const TRect r = RectPeinture(PPP, PlusX, PlusY);
    // Right and bottom move out by the pen width: with 3 pixels, a right edge of 200 is drawn to
    // 203.
    Cv.Rectangle(r.Left, r.Top, r.Right + e, r.Bottom + e);

    const QString propre = Texte();
    QString affiche = propre;
    // Merge text wins over the drawing's own. Otherwise a text starting with the marker, in any
    // case, loses its first ten characters: "@IMPORTE: Nom" shows "Nom", and a text of ten
    // characters or fewer shows nothing.
    if (!TexteFusion.isEmpty())
        affiche = TexteFusion;
    else if (propre.size() >= 8 &&
             propre.left(8).compare(QStringLiteral("@IMPORTE"), Qt::CaseInsensitive) == 0)
        affiche = propre.mid(10);
    if (affiche != propre)
        SetTexte(affiche);
    FDessinTexte->Paint(PPP, Cv, PlusX, PlusY);
    // The inner drawing paints its own text, so the shown one was swapped in; putting the original
    // back keeps it for saving and for the next paint.
    if (affiche != propre)
        SetTexte(propre);
}
