/*
 * Shows the answers of one closed question as rows and passes each choice on to that question.
 * Init must run first: it loads labels and answer codes into two parallel lists, orders them, then
 * marks the unavailable rows by their final position. Keys and clicks end in Bascule, or in
 * ValideEnrichi for the extra row, and an accepted choice repaints the grid and calls OnSaisie.
 * Painting asks the question again for the state of each row, so no copy of the answers has to be
 * kept in step.
 */
#include "entry/screens/tsaisiequali.h"

#include "base/textdrawing.h"
#include "base/textfunctions.h"
#include "platform/beeper.h"
#include "platform/randomgenerator.h"
#include "platform/tcanvas.h"
#include "questionnaire/tvultarquali.h"

#include <algorithm>
#include <numeric>
#include <QMouseEvent>
#include <QPainter>

TSaisieQuali::TSaisieQuali(QWidget* parent) : TDrawGrid(parent)
{
    SetColCount(1);
    FontSelectionCochee = GridFont();
    FontSelection = GridFont();
    FontCochee = GridFont();
    SetInterLigne(0);
}

void TSaisieQuali::SetInterLigne(qint32 Value)
{
    FInterLigne = Value;
    // A painter needs a surface even to measure text; this pixmap is never shown.
    QPixmap mesure(1, 1);
    QPainter painter(&mesure);
    TCanvas canvas(painter);
    canvas.SetFont(GridFont());
    SetDefaultRowHeight(canvas.TextHeight(QStringLiteral("Ij")) + FInterLigne);
}

void TSaisieQuali::PrepareDessin()
{
    // The printable characters of the Latin scripts the labels are written
    // in, a line each, drawn as a row draws its label and its number.
    static const QStringList lignes = [] {
        QStringList l;
        QString ligne;
        // Cuts the characters into lines of 32. The ranges give 94 + 95 + 5 = 194 characters, so
        // six full lines are flushed here and the last two characters remain for the final append.
        const auto ajoute = [&](char16_t c) {
            ligne += QChar(c);
            if (ligne.size() == 32) {
                l << ligne;
                ligne.clear();
            }
        };
        for (char16_t c = 0x21; c < 0x7f; ++c)
            ajoute(c);
        for (char16_t c = 0xa1; c <= 0xff; ++c)
            ajoute(c);
        for (char16_t c : {u'\u0152', u'\u0153', u'\u2019', u'\u2026', u'\u20ac'})
            ajoute(c);
        l << ligne;
        return l;
    }();
    const qint32 hauteur = qMax(20, DefaultRowHeight()) * 2;
    // Sized in device pixels, so the characters are drawn at the scale the grid has on its screen.
    QPixmap feuille(QSize(1200, hauteur) * devicePixelRatio());
    feuille.setDevicePixelRatio(devicePixelRatio());
    QPainter painter(&feuille);
    TCanvas Canvas(painter);
    Canvas.Brush().Style = TBrushStyle::bsClear;
    const TRect rect{0, 0, 1200, hauteur};
    // Fonts already drawn. Right after construction the four fonts are equal, so a single pass is
    // enough.
    QList<QFont> faites;
    for (const TFont* police : {&GridFont(), &FontSelection, &FontCochee, &FontSelectionCochee}) {
        Canvas.SetFont(*police);
        const QFont qpolice = Canvas.Font().ToQFont();
        if (faites.contains(qpolice))
            continue;
        faites << qpolice;
        Canvas.TextWidth(QStringLiteral(" .99"));
        Canvas.TextHeight(QStringLiteral("Ij"));
        for (const QString& ligne : lignes) {
            CalculeRectTexte(Canvas, ligne, rect);
            AfficheTexteMultiCentreV(Canvas, ligne, rect);
        }
        AfficheTexteCentre(Canvas, QStringLiteral("0123456789"), rect);
    }
}

// TLaQ must not be null, while the three list pointers may be. Rows are excluded only after
// sorting and shuffling, because LIgnore holds row positions: computed earlier, they would point
// at other labels once the rows had moved.
void TSaisieQuali::Init(TvultarQuali* TLaQ, const QString& s, const QStringList* TSL,
                        const QStringList* ROnly, bool b, const QStringList* LesReponses)
{
    Chaine.clear();
    CacheIgnorees = b;
    MouseOk = false;
    LIgnore.clear();
    TVQ = TLaQ;
    ColorierFond = true;

    const QStringList propres = TVQ->Getreponses().ToQStringList();
    SetRowCount(qint32(propres.size()) + (TVQ->Enrichie ? 1 : 0));
    SetColWidth(0, viewport()->width() - 2);
    AText = s;

    FRep.clear();
    FList.clear();
    // A supplied list that is too short is completed from the question. With five own labels and
    // three supplied ones, rows 4 and 5 show the question's own fourth and fifth labels.
    QStringList libelles = LesReponses ? *LesReponses : propres;
    for (qint32 i = qint32(libelles.size()); i < propres.size(); ++i)
        libelles.append(propres[i]);
    static const QStringList marqueurs{QStringLiteral("[O]"), QStringLiteral("[R]"), QStringLiteral("[N]"),
                                       QStringLiteral("[A]"), QStringLiteral("[C]")};
    for (qint32 i = 0; i < libelles.size(); ++i) {
        QString libelle = libelles[i];
        // At most one leading marker is removed: "[O][R]Yes" becomes "[R]Yes".
        for (const QString& m : marqueurs)
            if (libelle.startsWith(m)) {
                libelle.remove(0, 3);
                break;
            }
        FRep.append(libelle);
        // The code is the label's original 1-based position. It travels with the label through
        // Trie and Melange, so the recorded answer doesn't depend on the display order.
        FList.append(i + 1);
    }
    if (TVQ->classement)
        Trie(qint32(propres.size()));
    // Comes after the sort, so a question with both options ends up shuffled.
    if (TVQ->rotation)
        Melange();

    if (TSL)
        for (const QString& exclu : *TSL) {
            // Each entry excludes the first row that matches it; a later row with the same label
            // stays available.
            const QString cle = MajusculeSansAccent(exclu);
            for (qint32 r = 0; r < FRep.size(); ++r)
                if (MajusculeSansAccent(FRep[r]) == cle) {
                    if (!LIgnore.contains(r))
                        LIgnore.append(r);
                    break;
                }
        }
    if (ROnly && !ROnly->isEmpty()) {
        // Starts with all labels and loses one, searched from the end, for each allowed entry;
        // what remains is excluded. With labels A, B, A and only A allowed, reste is A, B, so rows
        // 0 and 1 are excluded and the last A stays available.
        QStringList reste = FRep;
        for (const QString& seul : *ROnly)
            for (qint32 k = qint32(reste.size()) - 1; k >= 0; --k)
                if (reste[k].compare(seul, Qt::CaseInsensitive) == 0) {
                    reste.removeAt(k);
                    break;
                }
        for (const QString& autre : reste)
            for (qint32 r = 0; r < FRep.size(); ++r)
                if (FRep[r].compare(autre, Qt::CaseInsensitive) == 0) {
                    if (!LIgnore.contains(r))
                        LIgnore.append(r);
                    break;
                }
    }
    // An answer given before its label became unavailable goes; the others
    // keep their order.
    if (!LIgnore.isEmpty() && TVQ->LeNbRep > 0)
        for (const qint32 r : LIgnore)
            if (r < FList.size() && TVQ->ARepondu(FList[r]) >= 1)
                TVQ->AjouterRep(FList[r]);

    SetInterLigne(FInterLigne);
    SetGridLineWidth(0);
    if (CacheIgnorees)
        for (const qint32 r : LIgnore)
            SetRowHeight(r, 0);
    // The first row is bounded by this question's rows, whatever row the
    // previous question left.
    SetRow(0);
    setVisible(true);
    viewport()->update();
    if (OnResize)
        OnResize();
}

// Sorts positions rather than labels, so that labels and codes can be moved by the same
// permutation. Labels C, A, B with codes 1, 2, 3 give the order 1, 2, 0, hence A, B, C with codes
// 2, 3, 1. Equal labels keep their order, and labels from n on stay in place.
void TSaisieQuali::Trie(qint32 n)
{
    n = qMin(n, qint32(FRep.size()));
    QList<qint32> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [this](qint32 a, qint32 b) { return FRep[a] < FRep[b]; });
    // Copies are needed because the loop overwrites entries it still has to read: in the example
    // above, C at position 0 is replaced before it is placed last.
    const QStringList rep = FRep;
    const QList<qint32> codes = FList;
    for (qint32 i = 0; i < n; ++i) {
        FRep[i] = rep[ordre[i]];
        FList[i] = codes[ordre[i]];
    }
}

// Shuffles by n * 100 + 1 random swaps, 501 for five labels. Each swap is applied to both lists,
// otherwise a label would record another label's code.
void TSaisieQuali::Melange()
{
    const qint32 n = qint32(FRep.size());
    if (n < 2)
        return;
    RandomGenerator& hasard = RandomGenerator::Current();
    for (qint32 k = 0; k < n * 100 + 1; ++k) {
        const qint32 a = hasard.Random(n), b = hasard.Random(n);
        FRep.swapItemsAt(a, b);
        FList.swapItemsAt(a, b);
    }
}

// Gives false before Init and for a row that has no code.
bool TSaisieQuali::Donnee(qint32 r) const
{
    return TVQ && r >= 0 && r < FList.size() && TVQ->ARepondu(FList[r]) >= 1;
}

bool TSaisieQuali::EstLigneEnrichi(qint32 r) const
{
    return TVQ && TVQ->Enrichie && r == RowCount() - 1;
}

// TVQ must be set; the callers check it. When the question refuses the change, the grid beeps and
// OnSaisie is not called.
void TSaisieQuali::Bascule(qint32 r, bool garde)
{
    if (r < 0 || r >= FList.size())
        return;
    if (!(garde ? TVQ->ChoisitRep(FList[r]) : TVQ->AjouterRep(FList[r]))) {
        Beep();
        return;
    }
    viewport()->update();
    if (OnSaisie)
        OnSaisie();
}

// Records nothing itself: OnEnrichi runs first so that the owner can act, and OnSaisie follows
// whatever the outcome.
void TSaisieQuali::ValideEnrichi()
{
    if (OnEnrichi)
        OnEnrichi();
    viewport()->update();
    if (OnSaisie)
        OnSaisie();
}

void TSaisieQuali::ActionValider()
{
    if (!TVQ)
        return;
    // With neither labels nor an enrichment row there is nothing to choose, so the key goes
    // straight to OnSaisie.
    if (TVQ->Enrichie || !FList.isEmpty()) {
        if (EstIgnoree(Row()))
            Beep();
        else if (EstLigneEnrichi(Row()))
            ValideEnrichi();
        else
            Bascule(Row(), true);
    } else if (OnSaisie)
        OnSaisie();
}

void TSaisieQuali::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ActionValider();
        return;
    case Qt::Key_Delete:
        // The one way to clear a given answer from the keyboard, Enter
        // keeping it.
        if (Donnee(Row()) && !EstIgnoree(Row())) {
            Key = 0;
            Bascule(Row());
            return;
        }
        TDrawGrid::KeyDown(Key, Shift);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // A run of unavailable rows is stepped over one row at a time.
        const qint32 pas = Key == Qt::Key_Down ? 1 : -1;
        const qint32 depart = Row();
        TDrawGrid::KeyDown(Key, Shift);
        // From row 1, with rows 2 and 3 unavailable, Down reaches 2, then 3, then 4. The bounds
        // test ends the loop when the run touches either end of the grid.
        while (EstIgnoree(Row()) && Row() + pas >= 0 && Row() + pas < RowCount()) {
            // A fresh variable for each step, since KeyDown takes the key by reference and may
            // change it.
            int encore = pas > 0 ? Qt::Key_Down : Qt::Key_Up;
            TDrawGrid::KeyDown(encore, Shift);
        }
        // The run went up to the edge. A hidden row can't hold the selection, so it returns to
        // where it started; a visible unavailable row keeps it.
        if (EstIgnoree(Row()) && CacheIgnorees)
            SetRow(depart);
        return;
    }
    case Qt::Key_End:
        Key = 0;
        SetRow(RowCount() - 1);
        Chaine.clear();
        return;
    case Qt::Key_Home:
        Key = 0;
        SetRow(0);
        Chaine.clear();
        return;
    default:
        TDrawGrid::KeyDown(Key, Shift);
    }
}

// The prefix must already be in upper case, as only the label is converted. With four labels and
// row 2 current, rows 3, 0 and 1 are tried in that order.
qint32 TSaisieQuali::ChercheLigne(const QString& prefixe) const
{
    const qint32 n = qint32(FRep.size());
    for (qint32 k = 1; k < n; ++k) {
        const qint32 r = (Row() + k) % n;
        if (FRep[r].toUpper().startsWith(prefixe))
            return r;
    }
    return -1;
}

void TSaisieQuali::KeyPress(QChar& Key)
{
    if (Key.isDigit() && Key.unicode() < 128) {
        const qint32 d = Key.digitValue();
        // With fewer than ten rows one digit is unambiguous, so it selects and validates at once.
        // In longer lists digits only move the selection.
        if (RowCount() < 10 && Chaine.isEmpty() && d >= 1 && d <= RowCount()) {
            SetRow(d - 1);
            ActionValider();
        } else {
            bool ok = false;
            // Drops a label prefix or a lone zero left from earlier typing before a number is
            // built.
            if (Chaine.toInt(&ok) == 0 || !ok)
                Chaine.clear();
            Chaine += Key;
            // A number beyond the last row restarts from the new digit. With 12 rows, typing 1, 2,
            // 3 selects row 1, then row 12, then row 3.
            if (Chaine.toInt() > RowCount())
                Chaine = Key;
            const qint32 numero = Chaine.toInt();
            if (numero >= 1 && numero <= RowCount())
                SetRow(numero - 1);
        }
        Key = QChar();
        return;
    }
    if ((Key >= u'a' && Key <= u'z') || (Key >= u'A' && Key <= u'Z')) {
        Chaine = (Chaine + Key).toUpper();
        // The longer prefix is tried first; if no other row has it, the search restarts with the
        // new letter alone. Key is cleared only when a row is found.
        qint32 r = ChercheLigne(Chaine);
        if (r < 0) {
            Chaine = Key.toUpper();
            r = ChercheLigne(Chaine);
        }
        if (r >= 0) {
            SetRow(r);
            Key = QChar();
        } else
            Chaine.clear();
        return;
    }
    Chaine.clear();
    if (Key == QChar(0x1b) && TVQ) {
        TVQ->Setnc(true);
        viewport()->update();
    }
}

void TSaisieQuali::MouseDown(QMouseEvent* event)
{
    TDrawGrid::MouseDown(event);
    // Remembers that the press happened here. Init resets it, so a button pressed on the previous
    // question can't toggle an answer of the next one on release.
    MouseOk = event->button() == Qt::LeftButton;
}

void TSaisieQuali::MouseUp(QMouseEvent* event)
{
    TDrawGrid::MouseUp(event);
    // The release must fall on the current row, so letting go over another row changes nothing.
    // Unlike Enter, a click calls Bascule without garde and can take an answer back.
    if (event->button() == Qt::LeftButton && MouseOk && !ReadOnly && TVQ) {
        const qint32 r = RowAt(event->position().toPoint().y());
        if (r >= 0 && EstIgnoree(r))
            Beep();
        else if (r >= 0 && (TVQ->Enrichie || !FList.isEmpty()) && r == Row()) {
            if (EstLigneEnrichi(r) || FList.isEmpty())
                ValideEnrichi();
            else
                Bascule(r);
        }
    }
    MouseOk = false;
}

void TSaisieQuali::Paint()
{
    // Keeps the width set by Init in step with the viewport, and touches the column only when it
    // differs.
    if (viewport()->width() != ColWidth(0) + 2)
        SetColWidth(0, viewport()->width() - 2);
}

void TSaisieQuali::resizeEvent(QResizeEvent* event)
{
    TDrawGrid::resizeEvent(event);
    if (OnResize)
        OnResize();
}

void TSaisieQuali::DessineMarque(TCanvas& Canvas, qint32 r, const TRect& boite)
{
    QPainter& p = Canvas.Painter();
    // The square leaves 6 pixels of the smaller dimension free and is centred: a 20 by 26 box
    // gives a side of 14, placed 3 from the left and 6 from the top.
    const qint32 cote = qMax(4, qMin(boite.Width(), boite.Height()) - 6);
    const QRect carre(boite.Left + (boite.Width() - cote) / 2, boite.Top + (boite.Height() - cote) / 2, cote,
                      cote);
    p.save();
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    const qint32 rang = r < FList.size() && TVQ ? TVQ->ARepondu(FList[r]) : -1;
    if (rang >= 1 && TVQ->Ordonne) {
        // Letters start at a for rank 1 and wrap after z, so rank 27 shows a again.
        const QString texte = NumEnChiffre ? QString::number(rang) : QString(QChar(u'a' + (rang - 1) % 26));
        p.drawRect(carre);
        p.restore();
        AfficheTexteCentre(Canvas, texte, boite);
        return;
    }
    p.drawRect(carre);
    if (rang >= 1) {
        p.setPen(QPen(ToQColor(clBlack), 2));
        // The tick's points are fractions of the side, so it scales with the square: for 20 pixels
        // they are (4, 11), (8.4, 16) and (17, 4).
        const QPointF a(carre.left() + cote * 0.2, carre.top() + cote * 0.55);
        const QPointF b(carre.left() + cote * 0.42, carre.top() + cote * 0.8);
        const QPointF c(carre.left() + cote * 0.85, carre.top() + cote * 0.2);
        p.drawLine(a, b);
        p.drawLine(b, c);
    }
    p.restore();
}

void TSaisieQuali::DrawCell(TCanvas& Canvas, qint32, qint32 row, const TRect& rect, bool courante)
{
    // Restored at the end, even after an exception, so that one row's font doesn't leak into the
    // next. The early returns come before the font is changed.
    const TFont policeGrille = Canvas.Font();
    try {
        if (CacheIgnorees && EstIgnoree(row))
            return;
        Canvas.Brush().Style = ColorierFond ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
        if (!TVQ) {
            Canvas.Brush().Color = ColorNonSelection;
            Canvas.FillRect(rect);
            return;
        }
        const bool donnee = !EstLigneEnrichi(row) && Donnee(row);
        TFont police = GridFont();
        TColor fond = ColorNonSelection;
        if (courante && UtiliseCouleurSel) {
            police = donnee ? FontSelectionCochee : FontSelection;
            fond = donnee ? ColorSelectionCochee : ColorSelection;
        } else if (donnee) {
            police = FontCochee;
            fond = ColorCochee;
        }
        // Only the text colour changes; the background still tells whether the row is current or
        // given.
        if (EstIgnoree(row))
            police.SetColor(ColorInSel);
        Canvas.SetFont(police);
        Canvas.Brush().Color = fond;
        if (ColorierFond)
            Canvas.FillRect(rect);

        const qint32 w99 = Canvas.TextWidth(QStringLiteral(" .99"));
        const qint32 wq = qMax(12, Canvas.TextHeight(QStringLiteral("Ij")));
        const qint32 marge = Dessine || DecAGauche < 0 ? w99 : DecAGauche;
        const bool enrichi = EstLigneEnrichi(row) || FList.isEmpty();
        const QString libelle = enrichi ? AText : FRep.value(row);
        TRect boite, texte;
        // With a row 300 wide, w99 at 30 and wq at 15, the box spans 255 to 270, the label ends at
        // 253 and the number takes 270 to 285. In the other layout, with a margin of 30 and no
        // DecADroite, the box spans 30 to 45, the number 45 to 60, and the label starts at 60.
        if (Droite) {
            boite = TRect{rect.Right - wq - w99, rect.Top, rect.Right - w99, rect.Bottom};
            texte = TRect{rect.Left, rect.Top, boite.Left - 2, rect.Bottom};
        } else {
            boite = TRect{rect.Left + marge, rect.Top, rect.Left + marge + wq, rect.Bottom};
            texte = TRect{boite.Right + wq + (DecADroite > 0 ? DecADroite : 0), rect.Top, rect.Right,
                          rect.Bottom};
        }
        const QString affiche = Droite ? QStringLiteral(" %1 ").arg(libelle) : libelle + QLatin1Char(' ');
        if (ajRowHt && !enrichi) {
            // Rows grow to fit a wrapped label plus 4 pixels. They shrink again only when Droite
            // is set without Dessine; a height that already fits is left alone.
            const qint32 besoin = CalculeRectTexte(Canvas, affiche, texte).Height() + 4;
            if (besoin > RowHeight(row) || (Droite && !Dessine && besoin != RowHeight(row)))
                SetRowHeight(row, besoin);
        }
        Canvas.Brush().Style = TBrushStyle::bsClear;
        AfficheTexteMultiCentreV(Canvas, affiche, texte);
        if (!enrichi) {
            DessineMarque(Canvas, row, boite);
            if (Dessine || NumeroteRep || !Droite) {
                const TRect numero{boite.Right, rect.Top, qMin(rect.Right, boite.Right + wq), rect.Bottom};
                // This is the display position, not the answer code, and so the number KeyPress
                // expects to be typed.
                AfficheTexteCentre(Canvas, QString::number(row + 1), numero);
            }
        }
        if (courante && UtiliseContour) {
            QPainter& p = Canvas.Painter();
            p.save();
            p.setPen(QPen(QColor(128, 128, 128), 1));
            p.setBrush(Qt::NoBrush);
            // One pixel less each way keeps the outline inside the row.
            p.drawRect(QRect(0, rect.Top, rect.Width() - 1, rect.Height() - 1));
            p.restore();
        }
    } catch (...) {
        // One faulty row never stops the painting.
    }
    Canvas.Brush().Style = TBrushStyle::bsSolid;
    Canvas.SetFont(policeGrille);
}

// Changes the text alone: the row keeps its code, its place and its availability, even if the new
// label would sort elsewhere. The next Init replaces it.
void TSaisieQuali::SetLibelle(qint32 r, const QString& libelle)
{
    if (r < 0 || r >= FRep.size())
        return;
    FRep[r] = libelle;
    viewport()->update();
}
