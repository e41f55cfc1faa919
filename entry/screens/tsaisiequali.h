#pragma once
#include "entry/screens/tdrawgrid.h"
#include "platform/tcolor.h"

#include <functional>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class TvultarQuali;

// The answer list of a closed question: one row per answer label, a mark on
// each given answer (its rank for a ranked question), and an optional last
// row that adds an answer not proposed. The grid stores nothing itself:
// every toggle goes straight to the question, every drawing reads it.
class TSaisieQuali : public TDrawGrid
{
    Q_OBJECT

public:
    explicit TSaisieQuali(QWidget* parent = nullptr);

    // Fills the grid for `TLaQ` (not owned). `s` labels the enrichment row;
    // `TSL` lists labels to make unavailable, `ROnly` (when not empty) the
    // only labels that stay available; `b` hides unavailable rows for every
    // grid; `LesReponses` are the labels to show (null: the question's).
    void Init(TvultarQuali* TLaQ, const QString& s, const QStringList* TSL, const QStringList* ROnly, bool b,
              const QStringList* LesReponses = nullptr);

    // Hide the unavailable rows: shared by every grid, the last Init decides.
    static inline bool CacheIgnorees = false;

    // Draws, off screen, the characters a row shows in each of the grid's
    // fonts: the text engine makes a font's engine and the pictures of its
    // characters at their first drawing, which the window otherwise pays at
    // the key that brings its first closed question.
    void PrepareDessin();

    qint32 InterLigne() const { return FInterLigne; }
    void SetInterLigne(qint32 Value);
    const QStringList& LesReponses() const { return FRep; }
    // The label shown on row `r` (0-based), after a rename.
    void SetLibelle(qint32 r, const QString& libelle);
    // Answer code of each row, in row order.
    const QList<qint32>& Codes() const { return FList; }
    // Rows that cannot be chosen.
    const QList<qint32>& Ignorees() const { return LIgnore; }
    TvultarQuali* Question() const { return TVQ; }

    std::function<void()> OnSaisie;
    std::function<void()> OnEnrichi;
    std::function<void()> OnResize;

    bool NumEnChiffre = true;
    bool ajRowHt = false;
    bool Droite = true;
    bool ReadOnly = false;
    TFont FontSelectionCochee, FontSelection, FontCochee;
    TColor ColorSelection = clWhite, ColorCochee = clWhite, ColorNonSelection = clBlack,
           ColorSelectionCochee = clWhite;
    TColor ColorInSel = clRed;
    bool Dessine = true;
    qint32 TypeDessin = 1;
    bool NumeroteRep = false;
    bool UtiliseCouleurSel = true;
    bool UtiliseContour = false;
    qint32 DecADroite = -1;
    qint32 DecAGauche = -1;
    // Check pictures set by the layout model: unticked then ticked, used
    // instead of the drawn boxes when UtiliseImagesCoches is set.
    QList<QImage> ImagesCoches;
    bool UtiliseImagesCoches = false;
    // Picture of the selected row, used when UtiliseImagesSel is set.
    QImage ImagesSel;
    bool UtiliseImagesSel = false;
    // Typed so far for direct row selection (digits or a label prefix).
    QString Chaine;

protected:
    void DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool courante) override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void KeyPress(QChar& Key) override;
    void MouseDown(QMouseEvent* event) override;
    void MouseUp(QMouseEvent* event) override;
    void Paint() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Space or Enter on the current row.
    void ActionValider();
    // The enriched row (or the current one of a list) chosen: the owner asks
    // for its text, then the answer is taken.
    void ValideEnrichi();
    // Toggles row r; `garde`: a one-answer question keeps the answer it
    // holds (a key's choice, not a click's).
    void Bascule(qint32 r, bool garde = false);
    bool Donnee(qint32 r) const;
    bool EstIgnoree(qint32 r) const { return LIgnore.contains(r); }
    bool EstLigneEnrichi(qint32 r) const;
    // The first row after the current one (wrapping, the current one left
    // out) whose label starts with `prefixe`; -1 when none.
    qint32 ChercheLigne(const QString& prefixe) const;
    void Trie(qint32 n);
    void Melange();
    // Draws the box, tick or rank of row r in `boite`.
    void DessineMarque(TCanvas& Canvas, qint32 r, const TRect& boite);

    qint32 FInterLigne = 0;
    bool MouseOk = false;
    QString AText;
    QList<qint32> FList;
    QStringList FRep;
    QList<qint32> LIgnore;
    bool ColorierFond = false;
    TvultarQuali* TVQ = nullptr;
};
