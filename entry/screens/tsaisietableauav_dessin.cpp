// Layout and drawing of the table grid: column widths, row heights, the
// editors over their cells, the closed cells with their boxes and ticks.
#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/symbolesgrille.h"

#include "base/textdrawing.h"
#include "base/textfunctions.h"
#include "platform/tcanvas.h"
#include "questionnaire/tvultarquali.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

using namespace reglestableau;

namespace {
// Turns the question list, the joined tables and the viewport size into column widths, row heights
// and editor positions, then paints the cells. Resize works in a fixed order: widths first,
// heights measured from those widths, then PlaceEditeurs, which may still enlarge cells to fit
// their editors. Painting enters through DrawCell, which draws ordinary closed cells itself and
// hands transposed answer cells to DessineCellule or DessineCelluleGraphique. Layout and painting
// both find the entry behind a cell through Adresse, whose index serves Liste and
// ListeDesComposants alike. Ticks and ranks are read from the questions at each paint, so a change
// of answer needs just a repaint.
const QColor kGrilleTableau(192, 192, 192);
} // namespace

// Gathers the lists describing the joined tables into the one argument Adresse takes.
// NbrReponsesParTableau goes in unchanged as ColonnesCumulees, so the two must keep the same
// meaning. value(0) yields 0 rather than failing while the list is empty.
reglestableau::Juxtaposition TSaisieTableauAv::Tables() const
{
    Juxtaposition j;
    j.TableDeColonne = LesTableauxJuxtaposes;
    j.ColonnesCumulees = NbrReponsesParTableau;
    j.R = NbQuestionsParTableau.value(0);
    return j;
}

// Adresse expects the answer column first and the question row second. The transposed display has
// them the other way round on screen, so the two are swapped: grid column 2, row 5 is then looked
// up as answer 5 of question 2.
reglestableau::Cellule TSaisieTableauAv::CelluleEn(qint32 col, qint32 row) const
{
    return ModeInverse ? Adresse(Tables(), row, col) : Adresse(Tables(), col, row);
}

// Null covers two cases callers must expect: an index outside Liste, and an entry of Liste that is
// itself null.
TVultarQuestion* TSaisieTableauAv::QuestionDe(const reglestableau::Cellule& c) const
{
    return c.IndexListe >= 0 && c.IndexListe < Liste.size() ? Liste[c.IndexListe] : nullptr;
}

void TSaisieTableauAv::Resize()
{
    // While the table is being built its lists and its columns may disagree, so no measure is
    // taken until EnConstruction is cleared.
    if (EnConstruction || ParamP == nullptr)
        return;
    // 2. The first column: the widest row title.
    qint32 W = 0;
    if (!ModeInverse) {
        for (TVultarQuestion* q : Liste)
            if (q != nullptr)
                W = qMax(W, LargeurTexte(TitrePlat(q).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                                         QLatin1Char(' ')));
    } else if (TVultarQuestion* q = Liste.value(0)) {
        const TStringList& libelles = q->Getreponses();
        for (int i = 0; i < libelles.Count(); ++i)
            W = qMax(W, LargeurTexte(libelles[i] + QLatin1Char(' ')));
    }
    // No title to measure means nothing to lay out: the sizes already set stay as they are.
    if (W == 0)
        return;
    W += 30;
    const qint32 largeur = viewport()->width();
    QList<qint32> L;
    for (qint32 c = 0; c < ColCount(); ++c)
        L.append(ColWidth(c));
    // The title column takes what its widest text needs, but no more than about a third of the
    // view. With a view of 900 and W at 400 it gets 900 / 3 - 5 = 295; with W at 200 it gets 195.
    L[0] = largeur / 3 < W ? largeur / 3 - 5 : W - 5;
    for (qint32 i = 0; i < LargeurColonnes.size() && i + 1 < L.size(); ++i)
        L[i + 1] = LargeurColonnes[i];
    // H holds the column headings, so it follows the orientation: questions when transposed,
    // answer labels otherwise. H[j] belongs to grid column j + 1, column 0 being the row titles.
    const QStringList& H = ModeInverse ? FQuestions : FRep;
    // ElargitColonnes works on L through two measures passed in: the height of a text wrapped at a
    // given width, and the width of its longest line when split at its line breaks.
    ElargitColonnes(
        L, H, largeur, [this](const QString& t, qint32 w) { return HauteurTexteA(t, w); },
        [this](const QString& t) {
            qint32 m = 0;
            for (const QString& l : t.split(QStringLiteral("\r\n")))
                m = qMax(m, LargeurTexte(l));
            return m;
        });
    for (qint32 c = 0; c < L.size(); ++c)
        if (ColWidth(c) != L[c])
            SetColWidth(c, L[c]);
    // The widened widths are copied back because AjusteLargeursColonnes starts from
    // LargeurColonnes, not from the grid. Without this it would work on the widths from before the
    // widening.
    for (qint32 i = 0; i + 1 < L.size() && i < LargeurColonnes.size(); ++i)
        LargeurColonnes[i] = L[i + 1];
    try {
        AjusteLargeursColonnes();
    } catch (...) {
    }

    // 6-8. Heights.
    QList<qint32> K;
    for (qint32 r = 0; r < RowCount(); ++r)
        K.append(RowHeight(r));
    const qint32 hM = HauteurTexte(QStringLiteral("M"));
    // Heading heights are measured against the column widths just set, so this must stay after the
    // width steps. With hM at 16, a heading 40 high in a row of 30 gives 56, and a following one
    // of 50 then changes nothing.
    for (qint32 j = 0; j < H.size() && !K.isEmpty(); ++j) {
        if (H[j].isEmpty())
            K[0] = 0;
        else {
            const qint32 h = HauteurTexteA(H[j], ColWidth(j + 1));
            if (K[0] < h)
                K[0] = h + hM;
        }
    }
    // Done after the text headings, since an empty heading puts row 0 back to 0 and would undo the
    // room made for an image.
    for (QLabel* image : LesImages)
        if (image != nullptr && !K.isEmpty())
            K[0] = qMax(K[0], image->pixmap().height() + 1);
    const qint32 largeurTitres = ColWidth(0) - LargeurTexte(QStringLiteral("M"));
    const qint32 lignes = ModeInverse ? qint32(FRep.size()) : qint32(Liste.size());
    for (qint32 k = 0; k < lignes; ++k) {
        const QString texte =
            ModeInverse ? FRep[k] : TitrePlat(Liste[k]).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // A row whose height is 0 is hidden and must stay so; the other rows get the height of
        // their wrapped title plus FInterLigne.
        if (k + 1 < K.size() && K[k + 1] > 0)
            K[k + 1] = HauteurTexteA(texte, largeurTitres) + FInterLigne;
    }
    // Keeps the heading row within half the view's width. For a view 300 wide and a heading row of
    // 200, 300 < 400 holds and the row is cut to 150.
    if (!K.isEmpty() && largeur < 2 * K[0])
        K[0] = largeur / 2;
    for (qint32 r = 0; r < K.size(); ++r)
        if (RowHeight(r) != K[r])
            SetRowHeight(r, K[r]);
    // Comes after the heights because editors are centred in their rows, and a later height change
    // would leave them out of place.
    PlaceEditeurs();
    if (OnResize)
        OnResize();
    // The side list takes the room right of the last column. The widths are added up here, after
    // PlaceEditeurs, as that call may have widened some columns; qMax avoids a negative size when
    // the grid fills the window.
    if (LbTabText != nullptr) {
        qint32 somme = 0;
        for (qint32 c = 0; c < ColCount(); ++c)
            somme += ColWidth(c);
        LbTabText->setGeometry(somme + 20, 5, qMax(0, width() - somme - 20), qMax(0, height() - 30));
    }
}

// Lets AjusteLargeurs fit the answer columns beside column 0 in the view. It may return no result,
// in which case the widths stay; otherwise LargeurColonnes and the grid are updated together,
// entry i going to column i + 1.
void TSaisieTableauAv::AjusteLargeursColonnes()
{
    const auto largeurs =
        AjusteLargeurs(ColWidth(0), LargeurColonnes, NbrReponsesParTableau, viewport()->width());
    if (!largeurs)
        return;
    LargeurColonnes = *largeurs;
    for (qint32 i = 0; i < LargeurColonnes.size(); ++i)
        SetColWidth(i + 1, LargeurColonnes[i]);
}

// The editors are real widgets laid over the cells, so they are placed again from CellRect once
// the base class has scrolled.
void TSaisieTableauAv::scrollContentsBy(int dx, int dy)
{
    TSaisieTableau::scrollContentsBy(dx, dy);
    PlaceEditeurs();
}

void TSaisieTableauAv::PlaceEditeurs()
{
    if (EnConstruction)
        return;
    // c and r count answers and questions here, as Adresse wants them. gc and gr below are the
    // same cell in grid terms, swapped when transposed.
    const qint32 lignes = ModeInverse ? ColCount() : RowCount();
    const qint32 colonnes = ModeInverse ? RowCount() : ColCount();
    // Widen the cells to their editors first, then place: a later row's
    // growth moves the editors below it.
    for (qint32 c = 1; c < colonnes; ++c)
        for (qint32 r = 1; r < lignes; ++r) {
            const Cellule cel = Adresse(Tables(), c, r);
            // value() gives null for an index outside the list, -1 included, so cells without an
            // editor simply drop out.
            QWidget* e = ListeDesComposants.value(cel.IndexListe);
            if (e == nullptr)
                continue;
            const qint32 gc = ModeInverse ? r : c;
            const qint32 gr = ModeInverse ? c : r;
            // Two extra pixels leave one on either side of the editor, which is placed at the
            // cell's left edge plus one.
            if (ColWidth(gc) < e->width() + 2)
                SetColWidth(gc, e->width() + 2);
            // A combo box does not stretch its row, and a row of height 0 is left alone so that
            // placing editors cannot bring a hidden question back.
            if (qobject_cast<QComboBox*>(e) == nullptr && RowHeight(gr) > 0 &&
                RowHeight(gr) < e->height() + 2)
                SetRowHeight(gr, e->height() + 2);
        }
    for (qint32 c = 1; c < colonnes; ++c)
        for (qint32 r = 1; r < lignes; ++r) {
            const Cellule cel = Adresse(Tables(), c, r);
            QWidget* e = ListeDesComposants.value(cel.IndexListe);
            // One editor may stand at several entries of the list. It is placed just for the first
            // of them, else it would jump from cell to cell within this loop.
            if (e == nullptr || ListeDesComposants.indexOf(e) != cel.IndexListe)
                continue;
            const qint32 gc = ModeInverse ? r : c;
            const qint32 gr = ModeInverse ? c : r;
            const TRect rect = CellRect(gc, gr);
            // A collapsed row must hide its editor too, as the widget would otherwise stay over
            // the neighbouring rows. It is shown again below once the row has a height.
            if (rect.Height() <= 0) {
                e->hide();
                continue;
            }
            // Centres the editor in the cell: top 40, bottom 70 and an editor 24 high give 43.
            const qint32 t = (rect.Top + rect.Bottom - e->height()) / 2;
            // Moved only when its row moved: the tag remembers where.
            if (e->property("Tag") != QVariant(t) || e->x() != rect.Left + 1) {
                e->move(rect.Left + 1, t);
                e->setProperty("Tag", t);
            }
            if (!e->isVisible())
                e->show();
        }
}

// ligne is the question's position in either orientation, so the two colours alternate by
// question: odd ones get Couleur1, even ones Couleur2. Without custom colours the result is plain
// white.
QColor TSaisieTableauAv::CouleurLigne(qint32 ligne) const
{
    if (!UseCustomColor)
        return QColor(255, 255, 255);
    return ToQColor(ligne % 2 == 1 ? Couleur1 : Couleur2);
}

// Draws the bottom edge, and the right one on request, one pixel inside the cell so that the
// neighbour's fill does not cover them. The painter is shared with the rest of the cell, hence
// save and restore around the pen.
void TSaisieTableauAv::DessineBordure(TCanvas& Canvas, const TRect& rect, bool droite)
{
    QPainter& p = Canvas.Painter();
    p.save();
    p.setPen(kGrilleTableau);
    if (droite)
        p.drawLine(rect.Right - 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    p.drawLine(rect.Right - 1, rect.Bottom - 1, rect.Left, rect.Bottom - 1);
    p.restore();
}

// Marks where one joined table ends and the next begins: a black line on the left edge of a
// column, or on the top edge of a row when transposed. Callers draw it after the fill, which would
// erase it.
void TSaisieTableauAv::DessineSeparateur(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect)
{
    QPainter& p = Canvas.Painter();
    p.save();
    p.setPen(QColor(0, 0, 0));
    if (!ModeInverse && SeparateurAvant(NbrReponsesParTableau, col))
        p.drawLine(rect.Left, rect.Top, rect.Left, rect.Bottom);
    else if (ModeInverse && SeparateurAvant(NbrReponsesParTableau, row))
        p.drawLine(rect.Left, rect.Top, rect.Right, rect.Top);
    p.restore();
}

// Paints one cell from the state of its question. Headings of the ordinary display go to
// DessineCellule, cells with an editor get just a background, and closed cells get box, tick or
// rank, and number. Exceptions stop at this method, so one failing cell does not break off the
// painting of the others.
void TSaisieTableauAv::DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool)
{
    if (rect.Top == rect.Bottom)
        return;
    const bool choisie = col == FCol && row == Row();
    try {
        if (!ModeInverse) {
            if (col == 0 || row == 0) {
                DessineCellule(Canvas, col, row, choisie, rect);
                DessineSeparateur(Canvas, col, row, rect);
                return;
            }
            const QColor V = CouleurLigne(row);
            Canvas.SetFont(GridFont());
            // Columns past the entries of LesTableauxJuxtaposes belong to no table and have no
            // question to look up.
            if (col > LesTableauxJuxtaposes.size())
                return;
            const Cellule cel = CelluleEn(col, row);
            TVultarQuestion* q = QuestionDe(cel);
            if (q == nullptr)
                return;
            QWidget* e = ListeDesComposants.value(cel.IndexListe);
            auto* quali = dynamic_cast<TvultarQuali*>(q);
            if (e != nullptr || quali == nullptr) {
                Canvas.Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                                          UseCustomColor ? V : QColor(255, 255, 255));
                // The palette is changed only when the colour differs: setting it asks the editor
                // to repaint, and this code itself runs during a paint.
                if (e != nullptr && UseCustomColor && e->palette().color(QPalette::Base) != V) {
                    QPalette pal = e->palette();
                    pal.setColor(QPalette::Base, V);
                    e->setPalette(pal);
                }
                DessineSeparateur(Canvas, col, row, rect);
                DessineBordure(Canvas, rect, BordureDroiteB(FRep, col, ColCount()));
                return;
            }
            // k is 0 or less when this answer is not given. For an ordered question it is also the
            // rank to print, so the third choice has k = 3.
            const qint32 k = quali->ARepondu(cel.Code);
            const bool donnee = k >= 1;
            TColor fond = donnee ? (choisie ? ColorSelectionCochee : ColorCochee)
                                 : (choisie ? ColorSelection : ColorNonSelection);
            const TColor police = donnee ? (choisie ? ColorSelectionCocheeFont : ColorCocheeFont)
                                         : (choisie ? ColorSelectionFont : ColorNonSelectionFont);
            QColor couleurFond = ToQColor(fond);
            // The line colours give way on the current cell: a keyboard
            // operator must see which cell Space, a digit or an arrow acts on.
            if (UseCustomColor && !choisie)
                couleurFond = V;
            Canvas.Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), couleurFond);
            // The background is already painted, perhaps with V instead of fond, so the brush is
            // set clear before the symbols and texts go on top.
            Canvas.SetBrush(TBrush{fond, TBrushStyle::bsClear});
            symbolesgrille::DessineBoite(Canvas, rect, 16, police);
            const qint32 w = symbolesgrille::LargeurBoite(Canvas, 12);
            const TFont numero(GridFont().Name(), GridFont().Size(), {}, police);
            if (donnee && quali->Ordonne) {
                Canvas.SetFont(TFont(GridFont().Name(), 8, {}, police));
                // A rank replaces the tick at a smaller size. A numeric rank above 9 needs two
                // digits and starts further left: shift -1 for 10, but 2 for 3.
                AfficheTexteMultiCentre(Canvas, TexteRang(k, FNumerique),
                                        Decale(rect, FNumerique && k > 9 ? -1 : 2, 0));
                AfficheTexteCentre(Canvas, QString::number(col), Decale(rect, 14, 0));
            } else {
                if (donnee)
                    symbolesgrille::DessineCoche(Canvas, rect, 12, police);
                Canvas.SetFont(numero);
                // The printed number is the grid column, which for 1 to 9 is also the digit
                // KeyPress accepts for this answer.
                AfficheTexteCentre(Canvas, QString::number(col), Decale(rect, w, 0));
            }
            DessineBordure(Canvas, rect, BordureDroiteA(FRep, col));
            DessineSeparateur(Canvas, col, row, rect);
            return;
        }
        // Transposed: questions in columns.
        Canvas.SetFont(GridFont());
        // The arguments are passed as row then col, because both drawing methods take the answer
        // first and the question second.
        if (row >= 1 && col >= 1) {
            if (AffCases)
                DessineCellule(Canvas, row, col, choisie, rect);
            else
                DessineCelluleGraphique(Canvas, row, col, choisie, rect);
        } else if (row == 0 && col >= 1) {
            Canvas.Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                                      QColor(255, 255, 255));
            const QString titre =
                QLatin1Char(' ') +
                TitrePlat(Liste.value(col - 1)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            AfficheTexteMultiCentreH(Canvas, titre, rect);
        } else if (col == 0 && row >= 1 && row <= FRep.size()) {
            Canvas.Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                                      QColor(255, 255, 255));
            AfficheTexteMultiCentreV(Canvas, FRep[row - 1], rect);
        }
        DessineBordure(Canvas, rect, BordureDroiteA(FRep, col));
        DessineSeparateur(Canvas, col, row, rect);
    } catch (...) {
    }
}

// Serves two displays: title cells of the ordinary grid and ticked cells of the transposed one.
// value is the answer position and index the question position in both, 0 meaning a title.
void TSaisieTableauAv::DessineCellule(TCanvas& Canvas, qint32 value, qint32 index, bool choisie,
                                      const TRect& rect)
{
    if (rect.Height() <= 0)
        return;
    QPainter& p = Canvas.Painter();
    const QRect zone(rect.Left, rect.Top, rect.Width(), rect.Height());
    const QColor V = CouleurLigne(index);
    Canvas.SetFont(GridFont());
    // The order decides the corner cell, where both are 0: CouleurReponse wins if set, then
    // CouleurQuestion.
    if (index == 0 && CouleurReponse != -1)
        p.fillRect(zone, ToQColor(CouleurReponse));
    else if (value == 0 && CouleurQuestion != -1)
        p.fillRect(zone, ToQColor(CouleurQuestion));
    else if (UseCustomColor && index >= 1 && !choisie)
        p.fillRect(zone, V);
    else
        p.fillRect(zone, QColor(255, 255, 255));

    if (value >= 1 && index >= 1) {
        // A closed cell of the transposed display.
        const Cellule cel = Adresse(Tables(), value, index);
        auto* quali = dynamic_cast<TvultarQuali*>(QuestionDe(cel));
        if (quali != nullptr) {
            const qint32 k = quali->ARepondu(cel.Code);
            const bool donnee = k >= 1;
            const TColor fond = donnee ? (choisie ? ColorSelectionCochee : ColorCochee)
                                       : (choisie ? ColorSelection : ColorNonSelection);
            const TColor police = donnee ? (choisie ? ColorSelectionCocheeFont : ColorCocheeFont)
                                         : (choisie ? ColorSelectionFont : ColorNonSelectionFont);
            p.fillRect(zone, ToQColor(fond));
            Canvas.SetBrush(TBrush{fond, TBrushStyle::bsClear});
            symbolesgrille::DessineBoite(Canvas, rect, 16, police);
            const qint32 wq = symbolesgrille::LargeurBoite(Canvas, 16);
            if (donnee && quali->Ordonne) {
                Canvas.SetFont(TFont(GridFont().Name(), 8, {}, police));
                AfficheTexteMultiCentre(Canvas, TexteRang(k, FNumerique), Decale(rect, 3, -1));
            } else if (donnee) {
                symbolesgrille::DessineCoche(Canvas, rect, 12, police);
            }
            Canvas.SetFont(TFont(GridFont().Name(), GridFont().Size(), {}, police));
            AfficheTexteCentre(Canvas, QString::number(value), Decale(rect, wq, 0));
        }
    } else if (value == 0 && index >= 1 && index <= Liste.size()) {
        AfficheTexteMultiCentreV(
            Canvas,
            TitrePlat(Liste[index - 1]).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                QLatin1Char(' '),
            TRect{rect.Left + 10, rect.Top, rect.Right - 2, rect.Bottom});
    } else if (index == 0 && value >= 1) {
        // A heading image is a label widget, moved over the cell rather than painted. It is
        // centred when smaller and cut to the cell when larger: a width of 40 in a cell of 100
        // starting at 200 gives x = 230.
        if (AffImages) {
            if (QLabel* image = LesImages.value(value - 1)) {
                const qint32 w = image->pixmap().width();
                const qint32 h = image->pixmap().height();
                const qint32 x = w < rect.Width() ? rect.Left + (rect.Width() - w) / 2 : rect.Left;
                const qint32 y = h < rect.Height() ? rect.Top + (rect.Height() - h) / 2 : rect.Top;
                image->setGeometry(x, y, qMin(w, rect.Width()), qMin(h, rect.Height()));
            }
        } else if (value - 1 < FRep.size()) {
            AfficheTexteMultiCentre(Canvas, FRep[value - 1], rect);
        }
    }
    DessineBordure(Canvas, rect, BordureDroiteC(FRep, value, AffImages));
}

// Draws an answer as a picture or a short text in place of a box, and crosses it out when given.
// boite records where that content landed, so the cross and the rank follow it.
void TSaisieTableauAv::DessineCelluleGraphique(TCanvas& Canvas, qint32 value, qint32 index, bool choisie,
                                               const TRect& rect)
{
    if (rect.Height() <= 0)
        return;
    QPainter& p = Canvas.Painter();
    const QRect zone(rect.Left, rect.Top, rect.Width(), rect.Height());
    const Cellule cel = Adresse(Tables(), value, index);
    auto* quali = dynamic_cast<TvultarQuali*>(QuestionDe(cel));
    if (quali == nullptr)
        return;
    const qint32 k = quali->ARepondu(cel.Code);
    const bool donnee = k >= 1;
    const TColor fond = donnee ? (choisie ? ColorSelectionCochee : ColorCochee)
                               : (choisie ? ColorSelection : ColorNonSelection);
    const TColor police = donnee ? (choisie ? ColorSelectionCocheeFont : ColorCocheeFont)
                                 : (choisie ? ColorSelectionFont : ColorNonSelectionFont);
    const QString contenu = LesCases.value(value - 1);
    QRect boite;
    if (AffImages) {
        const QFileInfo f(contenu);
        // LesCases holds a file name whose last extension is replaced: a/b.c.gif is read as
        // a/b.c.bmp.
        const QString bmp = f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".bmp");
        const QImage image(bmp);
        if (!image.isNull()) {
            // A picture 60 wide in a cell of 100 gets margins of 20. One larger than the cell gets
            // margins of 0 and is scaled down to the cell by drawImage.
            const qint32 mx = qMax(0, (zone.width() - image.width()) / 2);
            const qint32 my = qMax(0, (zone.height() - image.height()) / 2);
            boite = zone.adjusted(mx, my, -mx, -my);
            p.drawImage(boite, image);
        }
        if (donnee && quali->Ordonne) {
            Canvas.SetFont(TFont(GridFont().Name(), 8, {}, police));
            AfficheTexteCentre(Canvas, TexteRang(k, FNumerique),
                               Decale(rect, Canvas.TextWidth(QStringLiteral("m")) + boite.width() / 2, 0));
        }
    } else {
        p.fillRect(zone, ToQColor(fond));
        TFont police12(GridFont().Name(), 12, {}, police);
        Canvas.SetFont(police12);
        Canvas.SetBrush(TBrush{fond, TBrushStyle::bsClear});
        AfficheTexteCentre(Canvas, contenu, rect);
        const QSize taille = Canvas.TextExtent(contenu);
        boite = QRect(zone.center().x() - taille.width() / 2, zone.center().y() - taille.height() / 2,
                      taille.width(), taille.height());
        if (donnee && quali->Ordonne) {
            Canvas.SetFont(TFont(GridFont().Name(), 8, {}, police));
            AfficheTexteMultiCentre(Canvas, TexteRang(k, FNumerique), Decale(rect, 3, -1));
        }
    }
    // Ordered answers already show their rank. boite is empty when the picture could not be read,
    // and then no cross is drawn.
    if (donnee && !quali->Ordonne && !boite.isEmpty()) {
        p.save();
        p.setPen(ToQColor(police));
        p.drawLine(boite.topLeft(), boite.bottomRight());
        p.drawLine(boite.topRight(), boite.bottomLeft());
        p.restore();
    }
    DessineBordure(Canvas, rect, BordureDroiteA(FRep, index));
}
