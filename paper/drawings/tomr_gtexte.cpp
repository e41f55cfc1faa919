/*
 * A text drawing that wraps its words to its width, takes its height from the number of lines,
 * saves itself and paints itself. Init fills the text and font, then ConstruitFils picks a width;
 * SetWidth calls CalculHeight2, which wraps the text, keeps the lines in FLesLignes and returns a
 * height in whole vertical steps. Paint reuses those lines, or wraps again with the canvas's own
 * measures once a new text has emptied them. A height chosen by hand must therefore be set after
 * the width, which replaces it.
 */
#include "paper/drawings/tomr_gtexte.h"

#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gafils.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/mesuretexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tleadtools.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_afils.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tmemorystream.h"

#include <cmath>
#include <QFontMetrics>

namespace {

// On fewer than 4 bytes the value is left alone and the stream goes to its end, so the reads that
// follow find nothing either instead of picking up stray bytes.
bool TexteLitInt(TStream& S, qint32& Valeur)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    Valeur = StreamReadInt32(S);
    return true;
}

bool TexteLitOctet(TStream& S, quint8& Valeur)
{
    if (S.Remaining() < 1)
        return false;
    Valeur = StreamReadByte(S);
    return true;
}

// Same rule as TexteLitInt: a short stream is run to its end and Valeur keeps what it had.
bool TexteLitAnsi(TStream& S, QString& Valeur)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    StreamReadAnsiStr(S, Valeur);
    return true;
}

// True for a canvas that says it is a printer's and for the one currently in use for printing.
// Paint picks a smaller font from this.
bool TexteEstImprimante(TMarlCanvas& Cv)
{
    TCanvas* c = Cv.Canvas();
    return c != nullptr && (c->IsPrinterCanvas() || Cv.IsSameCanvas(CanvasImprimanteCourante()));
}

} // namespace

// Rounds a text width up to whole reader columns, adds one column of ease and stops at M. With
// columns of 500 and M at 5000, a width of 1200 needs 3 columns and gives 2000. Without a positive
// column width there is nothing to divide by, and the smaller of M and w is returned.
qint32 LargeurTexteEnColonnes(qint32 w, qint32 IncX, qint32 M)
{
    if (IncX <= 0)
        return qMin(M, w);
    qint32 c = w / IncX + (w % IncX != 0 ? 1 : 0);
    c = qMax(1, c);
    // A text that nearly fills its last column gets one more, if M has room: 1300 is 200 short of
    // 1500, under half a column, so it gives 2500 where 1200 gave 2000.
    if (qAbs(c * IncX - w) < IncX / 2 && M >= (c + 1) * IncX)
        ++c;
    return qMin(M, (c + 1) * IncX);
}

void TOMR_GTexte::InitObjets()
{
    TOMR_GCustom::InitObjets();
    FRot = 0;
    FDecalage = 0;
    FAlignV = TAlignV::taTop;
    FTransparent = true;
}

// Seven strings by position: text, greatest width, font name, size, style, colour, forced width.
// DonneParametresInit and Reconstruit write the same order, so the three must change together.
void TOMR_GTexte::Init(TCustomPage* Page, const QStringList& Chaines)
{
    UseLesLignes = true;
    // While this is false, Texte() returns the raw text and the height is computed on it, with no
    // merge code replaced.
    FInitFinie = false;
    TOMR_GCustom::Init(Page, Chaines);
    aTraiter = false;
    FTexte = Chaines.isEmpty() ? QStringLiteral(" ") : Chaines.at(0);
    FLesLignes.clear();
    LargeurMax = EntierOuDefaut(Chaines, 1, 0);
    Police =
        TFont(ChaineOuDefaut(Chaines, 2, QStringLiteral("Arial")), EntierOuDefaut(Chaines, 3, 8),
              TFontStyles::fromInt(EntierOuDefaut(Chaines, 4, 0)), TColor(EntierOuDefaut(Chaines, 5, 0)));
    ForcerLargeur = DrapeauOuDefaut(Chaines, 6, false);
    ConstruitFils();
    CalculRect();
    FInitFinie = true;
}

void TOMR_GTexte::DonneParametresInit(QStringList& Liste) const
{
    Liste << Texte() << QString::number(LargeurMax) << Police.Name() << QString::number(Police.Size())
          << QString::number(Police.Style().toInt()) << QString::number(qint32(Police.Color()))
          << (ForcerLargeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TOMR_GTexte::ConstruitFils()
{
    SetWidth(CalculWidthInit());
}

void TOMR_GTexte::CopySource(const TCustomOMR& Source)
{
    TOMR_GCustom::CopySource(Source);
    if (const auto* t = dynamic_cast<const TOMR_GTexte*>(&Source)) {
        FTexte = t->FTexte;
        // The lines are not copied: Paint wraps the text itself until the next width change fills
        // them.
        FLesLignes.clear();
        Police = t->Police;
        DepX = t->DepX;
        DepY = t->DepY;
        FRot = t->FRot;
    }
}

// Gives the text with its "@" codes replaced by the page's merge values, when aTraiter is set,
// Init is over and the page offers such values. FTexte itself keeps the codes.
QString TOMR_GTexte::Texte() const
{
    if (aTraiter && FInitFinie && FTexte.contains(QLatin1Char('@')))
        if (const auto* page = dynamic_cast<const TPageAvecPb*>(FParent)) {
            QString res = FTexte;
            qsizetype i = res.indexOf(QLatin1Char('@'));
            while (i >= 0) {
                // A code runs from "@" to the next separator or the end of the text: in "Classe
                // @cl, salle" it is "@cl". Two codes need a separator between them, as "@a@b" is
                // read as a single one.
                qsizetype f = i + 1;
                while (f < res.size() && !QStringLiteral("\n\r !,./:;?").contains(res.at(f)))
                    ++f;
                const QString code = res.mid(i, f - i);
                const QString valeur = page->DonneValeurFusion(code);
                res.replace(res.indexOf(code), code.size(), valeur);
                // The search goes on one character further, so a value that starts with "@" is not
                // looked up in its turn.
                i = res.indexOf(QLatin1Char('@'), i + 1);
            }
            return res;
        }
    return FTexte;
}

// Dropping the lines keeps Paint from showing the old words. Width and height stay as they are
// until SetWidth is called.
void TOMR_GTexte::SetTexte(const QString& Value)
{
    if (Value == FTexte)
        return;
    FTexte = Value;
    FMustRefresh = true;
    FLesLignes.clear();
}

void TOMR_GTexte::SetPolice(const TFont& Value)
{
    Police = Value;
    FMustRefresh = true;
}

void TOMR_GTexte::SetFontElemEnCours(TFont* F)
{
    if (F != nullptr)
        SetPolice(*F);
}

void TOMR_GTexte::SetTransparent(bool Value)
{
    TOMR_GCustom::SetTransparent(Value);
    SetTransparentG(Value);
}

void TOMR_GTexte::Setdecal(qint32 Value)
{
    TOMR_GCustom::Setdecal(Value);
    SetDecalage(Value);
}

// The text is in place before the question is told of the edit, and the widening comes last, so it
// judges the size left by that call.
void TOMR_GTexte::SetTheText(const QString& Value)
{
    TOMR_GCustom::SetTheText(Value);
    SetTexte(Value);
    if (auto* q = dynamic_cast<TOMR_GCustom*>(FQuestionMere))
        q->TexteFilsEdite(this);
    ElargitVersPere();
}

// Widens the text when its lines no longer fit its height, as far as the container allows. With a
// step of 500, a height of 1000 holds 2 lines, so a third one triggers it.
void TOMR_GTexte::ElargitVersPere()
{
    if (Pere == nullptr || FParent == nullptr)
        return;
    const qint32 incY = IncYPage(FParent);
    if (DecoupeEnLignes().size() > Height() / incY && Width() < Pere->Width()) {
        const qint32 largeur = Pere->WidthMaxPourFils(this);
        if (largeur > Width())
            SetWidth(largeur);
    }
}

// Applies the width if it can, and looks at the height only when it did not. Data equal to the
// page marks a call made by the page itself, which also has to keep the drawing below in step.
bool TOMR_GTexte::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    if (FParent == nullptr)
        return false;
    auto* page = dynamic_cast<TPageAvecPbOMR*>(FParent);
    const bool parLaPage = Data != nullptr && Data == static_cast<void*>(FParent);
    if (NewWidth > 0 && NewWidth != Width() && NewWidth <= FParent->GetLgMaxDuDessin(this)) {
        const qint32 incY = IncYPage(FParent);
        const qint32 h = Height();
        SetWidth(NewWidth);
        // Steps gained or lost by wrapping again: from 1500 to 500 with a step of 500 gives 2, and
        // a negative number means the text grew.
        const qint32 d = (h - Height()) / incY;
        auto* conteneur = dynamic_cast<TOMR_GAFils*>(Pere);
        if (parLaPage && conteneur != nullptr && conteneur->IsTypeDeBase() && conteneur->FilsCount() >= 2 &&
            conteneur->GetFils(0) == this) {
            TCustomOMR* reponses = conteneur->GetFils(1);
            if (!FParent->FBloquee && page != nullptr && Haut() < reponses->Haut()) {
                const TDirection sens = d > 0 ? TDirection::dHaut : TDirection::dBas;
                // The second child of the container follows the text one step at a time, up when
                // lines were lost and down when some were added, and stops at the first move the
                // page refuses.
                for (qint32 i = 0; i < qAbs(d); ++i)
                    if (!page->Deplacement2(reponses, sens))
                        break;
            }
        } else if (parLaPage && Height() < h) {
            // Elsewhere a resize by the page does not make the text lower than it was.
            SetHeight(h);
        }
        return true;
    }
    if (NewHeight <= 0 || NewHeight == Height() || NewHeight > FParent->GetHtMaxDuDessin(this))
        return false;
    SetHeight(NewHeight);
    return true;
}

// Sets the text and fits the height to it at the present width. The height is the measured one,
// not rounded to vertical steps as SetWidth would do.
void TOMR_GTexte::MetLeTitre(const QString& S)
{
    FTexte = S;
    FLesLignes.clear();
    qint32 h = FixeLargeur(Width());
    // A title with a background gets a quarter of a line more: 100 for a line of 400.
    if (!TransparentG())
        h += HauteurTexteCoupe(Police.Name(), Police.Size(), Police.Style(), 10000, QStringLiteral("Ij")) / 4;
    SetHeight(h);
}

void TOMR_GTexte::Traduire(const QStringList& tsl)
{
    if (!tsl.isEmpty())
        SetTexte(tsl.first());
}

// Changes nothing: it returns the height the text would take if wrapped at the given width.
qint32 TOMR_GTexte::FixeLargeur(qint32 Value) const
{
    return HauteurTexteCoupe(Police.Name(), Police.Size(), Police.Style(), Value, Texte());
}

void TOMR_GTexte::SetWidth(qint32 Value)
{
    TOMR_GCustom::SetWidth(Value);
    SetHeight(CalculHeight2());
}

// Width at creation. A forced width is returned untouched; otherwise the longest paragraph
// decides, within LargeurMax.
qint32 TOMR_GTexte::CalculWidthInit() const
{
    if (ForcerLargeur)
        return LargeurMax;
    if (FParent == nullptr)
        return -1;
    const qint32 dpi = PppVuePage(this);
    const qint32 incX = IncXPage(FParent);
    QStringList paragraphes;
    DecoupeLignes(paragraphes, Texte());
    // Points to pixels at the page view's resolution, at least 2: 9 points at 96 dots per inch
    // give 12.
    const qint32 pixels = qMax(ArrondiPair(double(Police.Size()) * dpi / 72.0), 2);
    qint32 plusLarge = 0;
    for (const QString& p : std::as_const(paragraphes)) {
        qint32 l = 0, h = 0;
        MesureTextePixels(Police.Name(), pixels, Police.Style(), l, h, p);
        // Pixels back to hundredths of a millimetre, 2540 to the inch: 96 pixels at 96 dots per
        // inch are 2540.
        plusLarge = qMax(plusLarge, ArrondiPair(double(l) * 2540.0 / dpi));
    }
    qint32 M = LargeurMax;
    // No limit given: the text may run from the page's first column to the right margin. The
    // converted value can pass that limit, so it is taken back by whole columns, which needs a
    // positive incX to end.
    if (M == 0) {
        const qint32 f = PremiereColonnePage(FParent);
        const qint32 limite = FParent->TailleHorizontalReel() - MargeDroitePage(FParent) - f;
        M = FParent->GauchePDGToGaucheAUR(limite);
        while (M > limite)
            M -= incX;
    }
    const qint32 w = paragraphes.isEmpty() ? M : qMin(M, plusLarge);
    // A single character takes exactly one reader column, without the ease LargeurTexteEnColonnes
    // adds. Old layouts do not get this.
    if (FTexte.size() == 1 && !FParent->LoadingFromOMR1())
        return incX;
    return LargeurTexteEnColonnes(w, incX, M);
}

// Adds characters one at a time until the line is too wide, then goes back to the last space or
// hyphen. If "AB C" fits and "AB CD" does not, the lines are "AB" and "CD". The space at the break
// is dropped, a hyphen stays at the end of its line. Paragraphe is a copy because it is used up on
// the way.
void TOMR_GTexte::CoupeLigneALargeur(QString Paragraphe, qint32 Largeur, QStringList& Lignes) const
{
    Lignes.clear();
    if (LargeurTexteSurPage(this, Paragraphe, Police) <= Largeur) {
        Lignes.append(Paragraphe);
        return;
    }
    QString ligne;
    while (!Paragraphe.isEmpty()) {
        ligne += Paragraphe.at(0);
        Paragraphe.remove(0, 1);
        if (LargeurTexteSurPage(this, ligne, Police) <= Largeur)
            continue;
        if (ligne.contains(QLatin1Char(' ')) || ligne.contains(QLatin1Char('-'))) {
            while (!ligne.endsWith(QLatin1Char(' ')) && !ligne.endsWith(QLatin1Char('-'))) {
                Paragraphe.prepend(ligne.back());
                ligne.chop(1);
            }
            if (ligne.endsWith(QLatin1Char(' ')))
                ligne.chop(1);
        } else if (ligne.size() > 1) {
            // A word with no break point is cut before the character that overflowed. A lone
            // character too wide for the line is kept all the same, otherwise the loop would never
            // advance.
            Paragraphe.prepend(ligne.back());
            ligne.chop(1);
        }
        Lignes.append(ligne);
        ligne.clear();
    }
    if (!ligne.isEmpty())
        Lignes.append(ligne);
}

QStringList TOMR_GTexte::DecoupeEnLignes() const
{
    QStringList paragraphes, res, lignes;
    DecoupeLignes(paragraphes, Texte());
    for (const QString& p : std::as_const(paragraphes)) {
        // RetraitCoupure narrows the wrapping without narrowing the drawing: a column header 2000
        // wide with 280 kept clear wraps at 1720 when BonusPaintX is 0.
        CoupeLigneALargeur(p, Width() + BonusPaintX - RetraitCoupure, lignes);
        res += lignes;
    }
    return res;
}

// Besides returning the height, refreshes FLesLignes, which Paint draws from. An empty text leaves
// the lines alone and takes the height of one line, so that the drawing does not collapse.
qint32 TOMR_GTexte::CalculHeight2()
{
    if (FParent == nullptr)
        return 0;
    const QString texte = FInitFinie ? Texte() : FTexte;
    if (texte.isEmpty())
        return HauteurTexteSurPage(this, QStringLiteral("Jj"), Police);
    FLesLignes = DecoupeEnLignes();
    qint32 h = HauteurTexteSurPage(this, texte, Police);
    // The 100 taken off can save a whole step: with a step of 500, a line of 520 would need 1000,
    // but 420 needs 500.
    if (FParent->RespectDistanceOMR())
        h -= 100;
    const qint32 incY = IncYPage(FParent);
    // Each line takes a whole number of steps, at least one, so lines stay on the page's vertical
    // grid.
    const qint32 rangs = qMax(incY, ((h + incY - 1) / incY) * incY);
    return qint32(FLesLignes.size()) * rangs;
}

// The order is the file format that Chargement follows. The text goes out twice, because the ANSI
// form cannot hold every character; the Unicode one comes last.
void TOMR_GTexte::Sauvegarde(TStream& S)
{
    TOMR_GCustom::Sauvegarde(S);
    StreamWriteAnsiStr(S, FTexte);
    StreamWriteInt32(S, DepX);
    StreamWriteInt32(S, DepY);
    StreamWriteAnsiStr(S, Police.Name());
    StreamWriteInt32(S, Police.Size());
    StreamWriteByte(S, quint8(Police.Style().toInt()));
    StreamWriteInt32(S, qint32(Police.Color()));
    StreamWriteInt32(S, DecalageX);
    StreamWriteBool(S, IsLegende);
    StreamWriteUnicodeStr(S, FTexte);
}

// Each field is read if the stream still holds it, and keeps its present value otherwise, so
// shorter data loads too.
void TOMR_GTexte::Chargement(TStream& S)
{
    TOMR_GCustom::Chargement(S);
    QString s;
    qint32 i = 0;
    quint8 o = 0;
    if (TexteLitAnsi(S, s))
        SetTexte(s);
    TexteLitInt(S, DepX);
    TexteLitInt(S, DepY);
    if (TexteLitAnsi(S, s))
        Police.SetName(s);
    if (TexteLitInt(S, i))
        Police.SetSize(i);
    if (TexteLitOctet(S, o))
        Police.SetStyle(TFontStyles::fromInt(o));
    if (TexteLitInt(S, i))
        Police.SetColor(TColor(i));
    TexteLitInt(S, DecalageX);
    if (TexteLitOctet(S, o))
        IsLegende = o != 0;
    // When present, the Unicode text replaces the ANSI one read at the start.
    if (S.Remaining() >= 4) {
        StreamReadUnicodeStr(S, s);
        SetTexte(s);
    }
}

// Draws the lines in four stages: decide whether this text prints at all, set the font, find the
// rectangle in pixels, then place each line by its alignment.
void TOMR_GTexte::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GCustom::Paint(PPP, Cv, PlusX, PlusY);
    const QString texte = Texte();
    // "{VIDE}", in capitals or not, stands for a text that is deliberately not drawn.
    if ((!FVisible && !AfficherInvisiblePage(FParent)) || texte.isEmpty() ||
        texte.compare(QLatin1String("{VIDE}"), Qt::CaseInsensitive) == 0)
        return;
    const TModeImpression mode = ModeImpressionPage(FParent);
    // Printing can be split into a pass with the reader's red alone and one without it; each text
    // belongs to one of the two by its colour.
    const bool rouge = Police.Color() == kRougeLecteur;
    if ((mode == TModeImpression::tmiSansRouge && rouge) ||
        (mode == TModeImpression::tmiRougeSeulement && !rouge))
        return;
    TFont* fonte = Cv.GetFont();
    TPen* pen = Cv.GetPen();
    TBrush* brush = Cv.GetBrush();
    if (fonte == nullptr || FParent == nullptr)
        return;
    if (pen != nullptr)
        pen->Style = TPenStyle::psClear;
    if (brush != nullptr)
        brush->Style = TBrushStyle::bsClear;
    fonte->SetName(Police.Name());
    fonte->SetColor(Police.Color());
    fonte->SetStyle(Police.Style());
    // Printer text is made 6 percent smaller: a resolution of 600 counts as 564 for the font,
    // while positions keep using PPP.
    const qint32 resolution = TexteEstImprimante(Cv) ? ArrondiPair(PPP * 0.94) : PPP;
    qint32 hauteurPolice = ArrondiPair(double(Police.Size()) / 72.0 * resolution);
    if (hauteurPolice <= 1)
        hauteurPolice = 2;
    fonte->SetHeight(-hauteurPolice);

    auto px = [PPP](qint32 v) { return CentiemeVersPixel(v, PPP); };
    TRect r{0, 0, 0, 0};
    if (FParent->rotation == 0) {
        // Decalage counts tenths of a millimetre, hence the factor 10 to reach hundredths;
        // DecalageX is already in hundredths.
        r = TRect{px(Gauche() - DecalageX), px(Haut() - 10 * Decalage()),
                  px(Droite() + BonusPaintX - DecalageX), px(Bas() - 10 * Decalage())};
    } else if (FParent->rotation == 2) {
        // A page turned upside down swaps the edges: on a width of 21000, a text from 1000 to 5000
        // lands between 16000 and 20000.
        const qint32 W = FParent->TailleHorizontalReel(), H = FParent->TailleVerticalReel();
        r = TRect{px(W + DecalageX - Droite()), px(H + 10 * Decalage() - Bas()),
                  px(W + DecalageX - Gauche() - BonusPaintX), px(H + 10 * Decalage() - Haut())};
    }
    r.Left += PlusX;
    r.Right += PlusX;
    r.Top += PlusY;
    r.Bottom += PlusY;
    const bool tourne = FParent->rotation == 2;

    QStringList lignes;
    if (UseLesLignes && !FLesLignes.isEmpty()) {
        lignes = FLesLignes;
    } else {
        const double diviseur = Cv.Diviseur > 0 ? Cv.Diviseur : 1.0;
        const qint32 limite = ArrondiPair(qAbs(r.Right - r.Left) / diviseur);
        QStringList paragraphes;
        DecoupeLignes(paragraphes, texte);
        for (const QString& p : std::as_const(paragraphes)) {
            // A turned text is not wrapped here, as its length does not run along the rectangle's
            // width.
            if (Cv.TextWidth(p) <= limite || FRot != 0) {
                lignes.append(p);
                continue;
            }
            QString reste = p, ligne;
            while (!reste.isEmpty()) {
                ligne += reste.at(0);
                reste.remove(0, 1);
                if (Cv.TextWidth(ligne) <= limite)
                    continue;
                // This fallback breaks at spaces, not at hyphens. A space in first position does
                // not count, since breaking there would give an empty line.
                const qsizetype espace = ligne.lastIndexOf(QLatin1Char(' '));
                if (espace > 0) {
                    reste.prepend(ligne.mid(espace + 1));
                    ligne.truncate(espace);
                } else if (ligne.size() > 1) {
                    reste.prepend(ligne.back());
                    ligne.chop(1);
                }
                lignes.append(ligne);
                ligne.clear();
            }
            if (!ligne.isEmpty())
                lignes.append(ligne);
        }
    }
    const qint32 incY = IncYPage(FParent);
    // Lines that do not fit the height are left out, but the first is drawn even when the height
    // is under one step.
    const qsizetype nMax = qMax<qsizetype>(Height() / incY, 1);
    if (lignes.size() > nMax)
        lignes = lignes.mid(0, nMax);
    const qint32 lh = Cv.TextHeight(QStringLiteral("Aj"));
    const qint32 a = Cv.TextWidth(QStringLiteral("a"));
    const qint32 bh = px(FParent->HeightRectAUR());
    const qint32 bw = px(FParent->WidthRectAUR());
    const double diviseur = Cv.Diviseur > 0 ? Cv.Diviseur : 1.0;
    const bool libelleReponse = Pere != nullptr && Pere->ClassName() == QLatin1String("TOMR_GReponse");
    qint32 ascent = 0;
    if (FParent->RespectDistanceOMR())
        ascent = QFontMetrics(fonte->ToQFont()).ascent();
    const qint32 n = qint32(lignes.size());
    // A turned page or a turned text writes through a turned font, given
    // back however the writing ends.
    struct FontTournee
    {
        TMarlCanvas& cv;
        TLesFont lesFont;
        bool active = false;
        // Runs on leaving Paint by whatever path, and gives the font back only if one was really
        // turned.
        ~FontTournee()
        {
            if (active)
                cv.RemetFontStdScv(lesFont);
        }
    } fontTournee{Cv, {}};
    // Tenths of a degree: the half turn of the page is 1800, and FRot in degrees adds to it.
    const qint32 angle = (tourne ? 1800 : 0) + 10 * FRot;
    if (angle != 0) {
        Cv.CreerFontRotScv(angle, fontTournee.lesFont);
        fontTournee.active = true;
    }
    for (qint32 i = 0; i < n; ++i) {
        const QString& ligne = lignes.at(i);
        const qint32 wi = Cv.TextWidth(ligne);
        qint32 x = r.Left;
        if (!tourne) {
            if (AlignH() == TOMRAlignH::taRightJustify)
                x = ArrondiPair(r.Right - wi * diviseur - a);
            else if (AlignH() == TOMRAlignH::taCenter)
                x = ArrondiPair((r.Right - r.Left - wi * diviseur) / 2.0 + r.Left);
        } else {
            if (AlignH() == TOMRAlignH::taLeftJustify)
                x = r.Right;
            else if (AlignH() == TOMRAlignH::taRightJustify)
                x = r.Left + wi + a;
            else
                x = r.Right + (r.Left + wi - r.Right) / 2;
        }
        qint32 y;
        // Middle and bottom alignment apply when all the lines fit; otherwise the text starts at
        // the top, so that its first line stays inside. For a box 100 high and 2 lines of 20, the
        // middle puts them at 30 and 50, the bottom at 60 and 80.
        if (AlignV() != TAlignV::taTop && (r.Bottom - r.Top) >= n * lh) {
            if (AlignV() == TAlignV::taMiddle)
                y = !tourne ? r.Top + (r.Bottom - r.Top) / 2 - (n * lh) / 2 + i * lh
                            : r.Bottom + (n * lh) / 2 - (r.Bottom - r.Top) / 2 - i * lh;
            else
                y = !tourne ? r.Bottom - lh - lh * (n - i - 1) : r.Top + lh + lh * (n - i - 1);
        } else if (libelleReponse) {
            // The line's foot on the foot of the box beside it. A picture
            // box is painted as tall as its own side from the same offset as
            // a plain box, so its foot is that much lower.
            const qint32 o = (incY - FParent->HeightRectAUR()) / 2;
            qint32 hb = bh;
            if (FFormeCoche == TFormeCoches::fcImage)
                if (const auto* reponse = dynamic_cast<const TOMR_AFils*>(Pere))
                    if (const TCustomOMR* c = reponse->FilsCount() > 1 ? reponse->GetFils(1) : nullptr)
                        hb = px(c->Height());
            y = !tourne ? r.Top + px(o) + hb + i * lh - ascent : r.Bottom + ascent - hb - i * lh - px(o);
        } else {
            y = !tourne ? r.Top + i * lh : r.Bottom - i * lh;
        }
        if (CaseSousLibelle != nullptr && AlignH() == TOMRAlignH::taCenter) {
            // Centred on the box above or below it rather than on the label.
            const TCustomOMR* c = CaseSousLibelle;
            const qint32 g = !tourne ? px(c->Gauche()) : px(FParent->TailleHorizontalReel() - c->Gauche());
            // PlusX is taken off to compare with the box's left, which does not include it, and
            // added again below. Both branches centre the line on the box: with the box at 100, 20
            // wide, and a line of 60, x is 80 and both have their middle at 110.
            const qint32 gx = x - PlusX;
            if (!tourne)
                x = (g < gx ? g + (bw - wi) / 2 : g - (wi - bw) / 2) + PlusX;
            else
                x = (g < gx ? g - (bw - wi) / 2 : g + (wi - bw) / 2) + PlusX;
        }
        Cv.TextOut(x, y, ligne);
    }
}

// Runs the initialisation again with the present text and font and Largeur as greatest width.
// Position, alignment, offset and container are noted first and put back afterwards.
void TOMR_GTexte::Reconstruit(qint32 Largeur)
{
    const qint32 haut = Haut(), gauche = Gauche();
    const TOMRAlignH alignH = AlignH();
    const TAlignV alignV = AlignV();
    const qint32 decalage = Decalage();
    TCustomOMR* pere = Pere;
    TCustomOMR::Reinit({Texte(), QString::number(Largeur), Police.Name(), QString::number(Police.Size()),
                        QString::number(Police.Style().toInt()), QString::number(qint32(Police.Color())),
                        QStringLiteral("0")});
    Pere = pere;
    SetHaut(haut);
    // The container is stretched to hold the new text, and is not shrunk if the text got smaller.
    if (Pere != nullptr && Bas() > Pere->Bas())
        Pere->SetBas(Bas());
    SetGauche(gauche);
    if (Pere != nullptr && Droite() > Pere->Droite())
        Pere->SetDroite(Droite());
    SetAlignH(alignH);
    SetAlignV(alignV);
    SetDecalage(decalage);
}

// A width of 0 lets the text take what it needs, up to the right margin.
void TOMR_GTexte::Maj()
{
    Reconstruit(0);
}

void TOMR_GTexte::MajAvecWidthMaxDuPere()
{
    Reconstruit(Pere != nullptr ? Pere->Width() : 0);
}

// The present width acts as an upper limit, so a shorter text can come out narrower. MajTableau is
// the one that keeps the width exactly.
void TOMR_GTexte::MajEnGardantWidth()
{
    Reconstruit(Width());
}

void TOMR_GTexte::MajTableau()
{
    const qint32 largeur = Width();
    Reconstruit(0);
    // Comes after the rebuild so that the text is wrapped, and its height computed, at the
    // column's width.
    SetWidth(largeur);
}

// Estimates the count from the height instead of reading FLesLignes: a height of 1500 with lines
// of 480 gives 3. A text that fits on one line counts as 1, whatever its height.
qint32 TOMR_GTexte::NbLignes() const
{
    if (LargeurTexteSurPage(this, Texte(), Police) <= Width() - RetraitCoupure)
        return 1;
    const qint32 ligne = HauteurTexteSurPage(this, Texte(), Police);
    return ligne > 0 ? ArrondiPair(double(Height()) / ligne) : 1;
}
