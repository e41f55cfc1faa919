#pragma once
#include "entry/screens/tdrawgrid.h"
#include "platform/tcolor.h"

#include <functional>
#include <QList>
#include <QStringList>

class TVultarQuestion;
class TvultarParam;

// A table of closed questions sharing one list of answer labels: one row
// per question, one column per label, a cell ticked when its row's question
// has its column's answer code. Answers go straight to the questions.
class TSaisieTableau : public TDrawGrid
{
    Q_OBJECT

public:
    explicit TSaisieTableau(QWidget* parent = nullptr);

    // Lays out the block of closed questions starting at question `Ou`
    // (1-based) of `Param`; returns `Ou`.
    virtual qint32 Init(TvultarParam* Param, qint32 Ou);

    qint32 InterLigne() const { return FInterLigne; }
    // Every row, header included, takes the height of "Ij" plus the value,
    // hidden rows too; a negative or unchanged value does nothing.
    void SetInterLigne(qint32 Value);
    const QStringList& LesReponses() const { return FRep; }
    const QStringList& LesQuestions() const { return FQuestions; }
    bool NumEnChiffre() const { return FNumerique; }
    void SetNumEnChiffre(bool Value) { FNumerique = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // The current data column (grid column, 0-based with the titles at 0).
    qint32 Col() const { return FCol; }
    void SetCol(qint32 c);
    // The grid column at a viewport x, -1 past the last one.
    qint32 ColAt(qint32 x) const;

    TColor ColorSelection, ColorCochee, ColorNonSelection, ColorSelectionCochee;
    TColor ColorSelectionFont, ColorCocheeFont, ColorNonSelectionFont, ColorSelectionCocheeFont;

    std::function<void()> OnSaisie;
    std::function<void()> OnResize;
    // Lets the owner refuse or redirect a cell before it becomes current
    // (column, row, allowed).
    std::function<void(qint32, qint32, bool&)> OnSelectCell;

    TvultarParam* ParamP = nullptr;
    // The question of each row: row r is entry r - 1 (null for a filler).
    QList<TVultarQuestion*> Liste;
    // 1-based number of the table's first question.
    qint32 Question = 0;
    bool Dessine = false;
    qint32 TypeDessin = 0;

protected:
    void DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool courante) override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void KeyPress(QChar& Key) override;
    void MouseDown(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void Resize();
    // Makes (c, r) current when the owner allows it.
    bool ChoisitCellule(qint32 c, qint32 r);
    // A row's title as one text (markers replaced, lines joined).
    QString TitreLigne(TVultarQuestion* q, bool avecRetours) const;
    // Text measures in the grid font.
    qint32 LargeurTexte(const QString& texte) const;
    qint32 HauteurTexte(const QString& texte) const;
    qint32 HauteurTexteA(const QString& texte, qint32 largeur) const;

    QStringList FRep;
    QStringList FQuestions;
    bool FNumerique = true;
    bool FReadOnly = false;
    qint32 FInterLigne = 0;
    qint32 FCol = 1;
};
