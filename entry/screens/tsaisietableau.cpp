/*
 * Shows and edits a table of questions taken along the questionnaire's route, with one row per
 * question and one column per answer. Init collects the rows and takes the column headers from the
 * first question, then Resize fits widths and heights. The answers stay in the question objects:
 * key and mouse handlers change them there, and DrawCell reads them back at each paint. Row r and
 * column c stand for Liste[r - 1] and answer c, row 0 and column 0 being headers. A height of 0
 * hides a row, which is then neither drawn nor reached with the arrows.
 */
#include "entry/screens/tsaisietableau.h"

#include "entry/screens/reglestableau.h"
#include "entry/screens/symbolesgrille.h"

#include "base/textdrawing.h"
#include "base/textfunctions.h"
#include "platform/tcanvas.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A canvas in the grid's font for measuring texts outside a paint.
struct MesureTableauBase
{
    // The order of these members matters: each is built on the one before, and in reverse order
    // the painter ends before its pixmap is destroyed. One pixel is enough, as nothing is drawn.
    QPixmap image{1, 1};
    QPainter painter{&image};
    TCanvas canvas{painter};
    explicit MesureTableauBase(const TFont& police) { canvas.SetFont(police); }
};

} // namespace

TSaisieTableau::TSaisieTableau(QWidget* parent) : TDrawGrid(parent)
{
    const TColor fond = clWhite;
    // All states start with the same colours, so only the tick or rank shows a choice until other
    // colours are set.
    ColorSelection = ColorCochee = ColorNonSelection = ColorSelectionCochee = fond;
    ColorSelectionFont = ColorCocheeFont = ColorNonSelectionFont = ColorSelectionCocheeFont = clBlack;
    FNumerique = true;
    SetColCount(2);
    SetRowCount(1);
}

qint32 TSaisieTableau::LargeurTexte(const QString& texte) const
{
    MesureTableauBase m(GridFont());
    return m.canvas.TextWidth(texte);
}

qint32 TSaisieTableau::HauteurTexte(const QString& texte) const
{
    MesureTableauBase m(GridFont());
    return m.canvas.TextHeight(texte);
}

// Height of the text once wrapped to the given width. The width is held to at least 1 because the
// subtractions in Resize can bring it to zero or less in a very narrow view.
qint32 TSaisieTableau::HauteurTexteA(const QString& texte, qint32 largeur) const
{
    MesureTableauBase m(GridFont());
    const TRect r = CalculeRectTexte(m.canvas, texte, TRect{0, 0, qMax(1, largeur), 500});
    return r.Height();
}

// A negative or unchanged value does nothing. With a text height of 16, a value of 4 makes rows of
// 20; the value is then kept for Resize, which adds it to the height of wrapped titles.
void TSaisieTableau::SetInterLigne(qint32 Value)
{
    if (Value < 0 || Value == FInterLigne)
        return;
    const qint32 h = HauteurTexte(QStringLiteral("Ij")) + Value;
    for (qint32 r = 0; r < RowCount(); ++r)
        SetRowHeight(r, h);
    FInterLigne = Value;
}

void TSaisieTableau::SetCol(qint32 c)
{
    // Out-of-range columns are brought to the nearest end: with 5 columns, 9 becomes 4.
    FCol = qBound(0, c, ColCount() - 1);
    viewport()->update();
}

qint32 TSaisieTableau::ColAt(qint32 x) const
{
    for (qint32 c = 0; c < ColCount(); ++c) {
        const TRect r = CellRect(c, 0);
        // The grid line to the right counts as part of the column, so a click on it still finds a
        // cell.
        if (x >= r.Left && x < r.Right + GridLineWidth())
            return c;
    }
    return -1;
}

// OnSelectCell may refuse by clearing permis, and then neither the column nor the row changes.
// Without a handler, the move is allowed.
bool TSaisieTableau::ChoisitCellule(qint32 c, qint32 r)
{
    bool permis = true;
    if (OnSelectCell)
        OnSelectCell(c, r, permis);
    if (!permis)
        return false;
    SetCol(c);
    SetRow(r);
    return true;
}

QString TSaisieTableau::TitreLigne(TVultarQuestion* q, bool avecRetours) const
{
    if (q == nullptr)
        return QString();
    // TraiteTitre works on this copy, so the title held by the question stays as it was. Before a
    // questionnaire is set, the title is returned untreated.
    TStringList lignes;
    lignes.AddStrings(q->GetTitre());
    if (ParamP != nullptr)
        ParamP->TraiteTitre(&lignes);
    QStringList l;
    for (int i = 0; i < lignes.Count(); ++i)
        l << lignes[i];
    return l.join(avecRetours ? QStringLiteral("\r\n") : QString());
}

// Starts at question Ou and follows the route until something ends the table. Ou comes back
// unchanged, even if no row was found.
qint32 TSaisieTableau::Init(TvultarParam* Param, qint32 Ou)
{
    FRep.clear();
    Liste.clear();
    FQuestions.clear();
    Question = Ou;
    try {
        qint32 courante = Ou;
        const qint32 n = Param->NBChamps();
        while (courante <= n) {
            TVultarQuestion* q = Param->GetQuestion(courante);
            if (q == nullptr)
                break;
            // A question of this type closes the table but still belongs to it, unlike the
            // non-qualitative one below, which ends the table without being taken.
            if (q->TypeTableau == 2) {
                Liste.append(q);
                break;
            }
            if (dynamic_cast<TvultarQuali*>(q) == nullptr)
                break;
            Liste.append(q);
            const qint32 suivante = Param->QSuivante(courante);
            // A route going back to a row already taken ends the rows here:
            // following it would take the same rows again, without end.
            if (suivante <= courante)
                break;
            if (suivante == courante + 1) {
                courante = suivante;
                continue;
            }
            // Here the route jumps ahead. From 4 to 7, question 5 is looked at: if it is of type 2
            // the table stops at 4, otherwise it goes on with 7.
            if (courante + 1 > n || (Param->GetQuestion(courante + 1) != nullptr &&
                                     Param->GetQuestion(courante + 1)->TypeTableau == 2))
                break;
            courante = suivante;
        }
        if (!Liste.isEmpty())
            FRep = Liste.first()->Getreponses().ToQStringList();
        // One more than the answers and the questions, for the title column and the header row. An
        // empty list leaves a single cell.
        SetColCount(qint32(FRep.size()) + 1);
        SetRowCount(qint32(Liste.size()) + 1);
        SetRowHeight(0, FRep.isEmpty() ? DefaultRowHeight() : HauteurTexte(FRep.first()));
        // Must be set before the titles are built below, as TitreLigne treats them through ParamP.
        ParamP = Param;
        for (qint32 i = 0; i < Liste.size(); ++i) {
            const QString joint = SupprimeBlancsEtRetours(TitreLigne(Liste[i], false));
            // A title made only of blanks and line breaks hides its row.
            SetRowHeight(i + 1, joint.isEmpty() ? 0 : DefaultRowHeight());
            FQuestions.append(TitreLigne(Liste[i], true));
        }
    } catch (...) {
        // Only the header row remains after a failure. Liste may then hold more questions than
        // there are rows, so Resize checks both bounds.
        SetRowCount(1);
    }
    // Repeated for the case where the block above failed before reaching its own assignment.
    ParamP = Param;
    Resize();
    viewport()->update();
    return Ou;
}

void TSaisieTableau::resizeEvent(QResizeEvent* event)
{
    TDrawGrid::resizeEvent(event);
    Resize();
}

void TSaisieTableau::Resize()
{
    if (ParamP == nullptr)
        return;
    const qint32 largeur = viewport()->width();
    qint32 w0 = 0;
    // The widest title, unwrapped, decides whether column 0 can have the room it asks for.
    for (TVultarQuestion* q : Liste)
        w0 = qMax(w0, LargeurTexte(TitreLigne(q, false) + QLatin1Char(' ')) + 10);
    const qint32 colonnes = qMax(0, ColCount() - 1);
    qint32 largeurReponse = 0;
    // Titles get at most about a third of the view. At 600 wide with a title needing 250, column 0
    // takes 195 and five answers share 390, or 78 each.
    if (largeur / 3 < w0) {
        SetColWidth(0, largeur / 3 - 5);
        largeurReponse = 2 * (largeur / 3) - 10;
        if (colonnes > 1)
            largeurReponse /= colonnes;
    } else {
        // When the titles fit, the answers take the rest: at 600 wide with 150 needed, column 0 is
        // 145 and five answers get 445 / 5 = 89 each.
        SetColWidth(0, w0 - 5);
        largeurReponse = colonnes > 0 ? (largeur - ColWidth(0) - 10) / colonnes : 0;
    }
    for (qint32 c = 1; c < ColCount(); ++c)
        SetColWidth(c, largeurReponse);
    const qint32 hM = HauteurTexte(QStringLiteral("M"));
    for (qint32 i = 0; i < FRep.size() && i + 1 < ColCount(); ++i) {
        const qint32 h = HauteurTexteA(FRep[i], ColWidth(i + 1));
        // The header only grows here: a row of 16 facing a wrapped label of 32 becomes 48 with one
        // more line of 16, and later labels up to 48 leave it alone.
        if (RowHeight(0) < h)
            SetRowHeight(0, hM + h);
    }
    for (qint32 r = 1; r + 1 < RowCount() && r - 1 < Liste.size(); ++r)
        if (RowHeight(r) != 0)
            SetRowHeight(r, HauteurTexteA(TitreLigne(Liste[r - 1], false), ColWidth(0)) + FInterLigne);
    if (OnResize)
        OnResize();
}

void TSaisieTableau::DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool)
{
    if (rect.Height() <= 0)
        return;
    Canvas.SetBrush(TBrush{clWhite, TBrushStyle::bsSolid});
    Canvas.SetFont(GridFont());
    try {
        // Returning here also skips the border lines at the end, so the corner stays bare.
        if (col == 0 && row == 0)
            return;
        if (row == 0) {
            if (col - 1 < FRep.size())
                AfficheTexteMultiCentreH(Canvas, FRep[col - 1], rect);
        } else if (col == 0) {
            AfficheTexteMultiCentreV(Canvas, TitreLigne(Liste.value(row - 1), false) + QLatin1Char(' '),
                                     rect);
        } else if (auto* q = dynamic_cast<TvultarQuali*>(Liste.value(row - 1))) {
            // A value of 1 or more means the answer is chosen, and gives its rank when the
            // question is ordered.
            const qint32 rang = q->ARepondu(col);
            const bool choisie = col == FCol && row == Row();
            const bool cochee = rang >= 1;
            const TColor fond = cochee ? (choisie ? ColorSelectionCochee : ColorCochee)
                                       : (choisie ? ColorSelection : ColorNonSelection);
            const TColor police = cochee ? (choisie ? ColorSelectionCocheeFont : ColorCocheeFont)
                                         : (choisie ? ColorSelectionFont : ColorNonSelectionFont);
            Canvas.SetBrush(TBrush{fond, TBrushStyle::bsSolid});
            Canvas.FillRect(rect);
            // The fill is done, so the brush is cleared to keep the marks and text from painting
            // over it.
            Canvas.SetBrush(TBrush{fond, TBrushStyle::bsClear});
            const qint32 wq = symbolesgrille::LargeurBoite(Canvas, 16);
            symbolesgrille::DessineBoite(Canvas, rect, 16, police);
            // An ordered question shows the rank in the box instead of a tick.
            if (cochee && q->Ordonne) {
                Canvas.SetFont(TFont(GridFont().Name(), 8, {}, police));
                AfficheTexteMultiCentre(Canvas, reglestableau::TexteRang(rang, FNumerique),
                                        reglestableau::Decale(rect, 3, -1));
            } else if (cochee) {
                symbolesgrille::DessineCoche(Canvas, rect, 12, police);
            }
            TFont numero(GridFont().Name(), GridFont().Size(), {}, police);
            Canvas.SetFont(numero);
            AfficheTexteCentre(Canvas, QString::number(col), reglestableau::Decale(rect, wq, 0));
        }
    } catch (...) {
    }
    QPainter& p = Canvas.Painter();
    p.save();
    p.setPen(QColor(192, 192, 192));
    p.drawLine(rect.Right - 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    p.drawLine(rect.Right - 1, rect.Bottom - 1, rect.Left + 1, rect.Bottom - 1);
    p.restore();
}

// Setting Key to 0 marks it as consumed. On the header row, Liste.value(-1) gives null, so there
// is no question to change.
void TSaisieTableau::KeyDown(int& Key, Qt::KeyboardModifiers)
{
    try {
        auto* q = dynamic_cast<TvultarQuali*>(Liste.value(Row() - 1));
        switch (Key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (q != nullptr && Row() >= 1)
                q->ChoisitRep(FCol);
            Key = 0;
            viewport()->update();
            return;
        case Qt::Key_Escape:
            // Applies to the whole row whatever the column, and to any kind of question, not just
            // qualitative ones.
            if (Row() >= 1 && Liste.value(Row() - 1) != nullptr)
                Liste.value(Row() - 1)->Setnc(true);
            Key = 0;
            viewport()->update();
            return;
        case Qt::Key_Up: {
            // At the first row the key is left as it was, so the caller can still act on it. The
            // last row does the same for Down.
            if (Row() <= 1)
                return;
            qint32 r = Row() - 1;
            // Hidden rows are stepped over: with row 2 hidden, Up from row 3 lands on row 1.
            while (r >= 1 && RowHeight(r) == 0)
                --r;
            if (r >= 1)
                ChoisitCellule(FCol, r);
            Key = 0;
            return;
        }
        case Qt::Key_Down: {
            if (Row() >= RowCount() - 1)
                return;
            qint32 r = Row() + 1;
            while (r < RowCount() && RowHeight(r) == 0)
                ++r;
            if (r < RowCount())
                ChoisitCellule(FCol, r);
            Key = 0;
            return;
        }
        default:
            TDrawGrid::KeyDown(Key, {});
        }
    } catch (...) {
    }
}

void TSaisieTableau::KeyPress(QChar& Key)
{
    if (Key < QLatin1Char('1') || Key > QLatin1Char('9'))
        return;
    const qint32 d = Key.digitValue();
    Key = QChar();
    // Tested before SetCol, which would otherwise turn a digit too high into the last column. With
    // 4 answers, 1 to 4 choose and 7 is swallowed without effect.
    if (d < ColCount()) {
        SetCol(d);
        if (auto* q = dynamic_cast<TvultarQuali*>(Liste.value(Row() - 1)))
            q->ChoisitRep(d);
        viewport()->update();
    }
}

void TSaisieTableau::MouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const qint32 c = ColAt(p.x());
    const qint32 r = RowAt(p.y());
    // Clicks on the headers, or outside the cells where ColAt gives -1, change nothing.
    if (c >= 1 && r >= 1) {
        ChoisitCellule(c, r);
        if (auto* q = dynamic_cast<TvultarQuali*>(Liste.value(r - 1)))
            q->AjouterRep(c);
        viewport()->update();
        // Called last, once the question holds the new answer.
        if (OnSaisie)
            OnSaisie();
    }
}
