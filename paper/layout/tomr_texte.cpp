/*
 * Measures, stores and paints a text in one font, and supplies the default fonts and record
 * helpers shared with the other first-generation objects. Init reads its strings, measures the
 * text and picks a one-line or a wrapped height; a later change of title or transparency goes
 * through MetLeTitre, which works out the height again at the current width. Chargement reads the
 * fields in the order Sauvegarde writes them, and a field missing at the end of a record keeps its
 * value. Paint stacks the lines one below the other, or hands over the whole text at once when the
 * page is turned.
 */
#include "paper/layout/tomr_texte.h"

#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "platform/exception.h"
#include "platform/tstream.h"

// Built on the first call and kept, so the returned reference stays valid.
const QStringList& PoliceTitresOMR1()
{
    static const QStringList p{QStringLiteral("Arial"), QStringLiteral("9"), QStringLiteral("1"),
                               QStringLiteral("0")};
    return p;
}

const QStringList& PoliceReponsesOMR1()
{
    static const QStringList p{QStringLiteral("Arial"), QStringLiteral("9"), QStringLiteral("0"),
                               QStringLiteral("0")};
    return p;
}

const QStringList& PoliceEntetesOMR1()
{
    static const QStringList p{QStringLiteral("Arial"), QStringLiteral("7"), QStringLiteral("0"),
                               QStringLiteral("0")};
    return p;
}

namespace omr1 {

// The length counts Latin-1 bytes, and characters outside Latin-1 are not preserved. Blanks at
// both ends are dropped, so a text of one space is stored with length 0.
void EcritChaine(TStream& S, const QString& Texte)
{
    const QByteArray octets = Texte.trimmed().toLatin1();
    StreamWriteInt32(S, qint32(octets.size()));
    S.WriteBuffer(octets.constData(), octets.size());
}

bool LitEntier(TStream& S, qint32& Valeur)
{
    return LitChampEntierOMR(S, Valeur);
}

// False means the record ended before the length, and Texte is then untouched. A length of 0
// counts as read and gives an empty text.
bool LitChaine(TStream& S, QString& Texte)
{
    qint32 n = 0;
    if (!LitEntier(S, n))
        return false;
    // A length past the body is a damaged record, not a huge string.
    if (n < 0 || n > S.Remaining())
        throw EReadError(SReadError);
    QByteArray octets(n, '\0');
    S.ReadBuffer(octets.data(), n);
    Texte = QString::fromLatin1(octets).trimmed();
    return true;
}

bool LitOctet(TStream& S, quint8& Valeur)
{
    return LitChampOctetOMR(S, Valeur);
}

bool LitBool(TStream& S, bool& Valeur)
{
    quint8 o = 0;
    if (!LitOctet(S, o))
        return false;
    Valeur = o != 0;
    return true;
}

// A missing string gives Defaut, but one that is present and empty throws like any other text that
// is not a number.
qint32 Entier(const QStringList& Chaines, qsizetype i, qint32 Defaut)
{
    if (i >= Chaines.size())
        return Defaut;
    bool ok = false;
    const qint32 v = Chaines.at(i).trimmed().toInt(&ok);
    // As the first generation did: a string that is not a number is bad input.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Chaines.at(i)));
    return v;
}

} // namespace omr1

void TOMR_Texte::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    FTexte = Chaines.isEmpty() ? QStringLiteral(" ") : Chaines.at(0);
    const qint32 largeur = omr1::Entier(Chaines, 1, 0);
    NomPol = Chaines.size() > 2 ? Chaines.at(2) : QStringLiteral("Arial");
    TaillePol = omr1::Entier(Chaines, 3, 8);
    StylePol = quint8(omr1::Entier(Chaines, 4, 0));
    CoulPol = TColor(omr1::Entier(Chaines, 5, 0));
    DepX = DepY = 0;
    FRot = 0;
    CentrageH = CentrageV = 0;
    if (Page != nullptr) {
        SetGauche(Page->GaucheMini());
        SetHaut(Page->HautMini());
    }
    // Set directly, not through SetTransparent, which would work out a height before the width is
    // known.
    FTransparent = true;
    qint32 w = 0;
    qint32 h = 0;
    MesureTexte(NomPol, TaillePol, TFontStyles::fromInt(StylePol), w, h, FTexte);
    if (largeur <= 0 || largeur >= w + 10) {
        SetWidth(w + 10);
        SetHeight(h);
    } else {
        SetWidth(largeur);
        SetHeight(FixeLargeur(largeur));
    }
}

qint32 TOMR_Texte::FixeLargeur(qint32 Largeur) const
{
    return HauteurTexteCoupe(NomPol, TaillePol, TFontStyles::fromInt(StylePol), Largeur, FTexte);
}

// Measured at a width of 10000 so that the two letters stay on one line. A line height of 390
// gives 97.
qint32 TOMR_Texte::MargeHautOpaque() const
{
    return HauteurTexteCoupe(NomPol, TaillePol, TFontStyles::fromInt(StylePol), 10000, QStringLiteral("Ij")) /
           4;
}

// The width stays as it is; a longer text makes the object taller.
void TOMR_Texte::MetLeTitre(const QString& S)
{
    FTexte = S;
    qint32 h = FixeLargeur(Width());
    if (!FTransparent)
        h += MargeHautOpaque();
    SetHeight(h);
}

void TOMR_Texte::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    // The base setter comes first because MetLeTitre looks at FTransparent to decide whether to
    // add the top margin.
    TCustomOMR_QOMB::SetTransparent(Value);
    MetLeTitre(FTexte);
}

// The font returned is a copy rebuilt at each call. Changing it does not touch the text until it
// is passed to SetFontElemEnCours.
TFont* TOMR_Texte::FontElemEnCours()
{
    FPoliceCourante = TFont(NomPol, TaillePol, TFontStyles::fromInt(StylePol), CoulPol);
    return &FPoliceCourante;
}

// Takes the four font values over without measuring again, so the height stays the old one until
// MetLeTitre runs.
void TOMR_Texte::SetFontElemEnCours(TFont* F)
{
    if (F == nullptr)
        return;
    NomPol = F->Name();
    TaillePol = F->Size();
    StylePol = quint8(F->Style().toInt());
    CoulPol = F->Color();
}

void TOMR_Texte::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    omr1::EcritChaine(S, FTexte);
    StreamWriteInt32(S, DepX);
    StreamWriteInt32(S, DepY);
    StreamWriteInt32(S, FRot);
    omr1::EcritChaine(S, NomPol);
    StreamWriteInt32(S, TaillePol);
    StreamWriteByte(S, StylePol);
    StreamWriteInt32(S, qint32(CoulPol));
    StreamWriteInt32(S, CentrageH);
    StreamWriteInt32(S, CentrageV);
}

// The order must stay that of Sauvegarde: the fields carry no tags, and a swapped read would shift
// all that follow.
void TOMR_Texte::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    qint32 i = 0;
    omr1::LitChaine(S, FTexte);
    omr1::LitEntier(S, DepX);
    omr1::LitEntier(S, DepY);
    omr1::LitEntier(S, FRot);
    omr1::LitChaine(S, NomPol);
    omr1::LitEntier(S, TaillePol);
    omr1::LitOctet(S, StylePol);
    if (omr1::LitEntier(S, i))
        CoulPol = TColor(i);
    omr1::LitEntier(S, CentrageH);
    omr1::LitEntier(S, CentrageV);
}

void TOMR_Texte::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomOMR_QOMB::Paint(PPP, Cv, PlusX, PlusY);
    aTraiter = Cv.Canvas() != nullptr && Cv.Canvas()->IsPrinterCanvas();
    if (TBrush* b = Cv.GetBrush())
        b->Style = TBrushStyle::bsClear;
    if (TFont* f = Cv.GetFont()) {
        f->SetName(NomPol);
        f->SetSize(TaillePol);
        f->SetColor(CoulPol);
        f->SetStyle(TFontStyles::fromInt(StylePol));
    }
    const qint32 p = FTransparent ? 0 : MargeHautOpaque();
    const bool carParCar = FParent == nullptr || !FParent->AffRapide;
    if (FParent != nullptr && FParent->rotation == 2) {
        const qint32 w = FParent->TailleHorizontalReel();
        const qint32 h = FParent->TailleVerticalReel();
        // After the half turn the top margin lies at the bottom of the rectangle, so it is taken
        // off there, and 1800 tenths of a degree turn the text with the page.
        const TRect r{w - FPlace.Right, h - FPlace.Bottom, w - FPlace.Left, h - FPlace.Top - p};
        DessineTexteDansRect(Cv, PPP, FTexte, CentrageV, CentrageH, DepY, DepX, FRot + 1800, PlusY, PlusX,
                             carParCar, r);
        return;
    }
    QStringList lignes;
    DecoupeLignes(lignes, FTexte);
    // Each call returns the height it used, which becomes the top of the next line; the bottom
    // stays that of the object.
    qint32 haut = FPlace.Top + p;
    for (const QString& ligne : std::as_const(lignes)) {
        const TRect r{FPlace.Left, haut, FPlace.Right, FPlace.Bottom};
        haut += DessineTexteDansRect(Cv, PPP, ligne, CentrageV, CentrageH, DepY, DepX, FRot, PlusY, PlusX,
                                     carParCar, r);
    }
}
