#pragma once
// Lines of the reader definition files (".AUR") built from the reader
// positions of a drawing's mark boxes, and the small texts printed beside a
// question (its type, a branching target).
#include <QList>
#include <QPoint>
#include <QString>

class TObject;

// Answer k (from 0) is coded by character k + 1 of this alphabet in reader
// tables, decode maps and coded defaults: at most 61 answers are coded.
extern const QString kAlphabetCodesReponses;
// The code character of answer k; a clear error naming the question past
// the 61st answer.
QChar CodeReponse(qint32 k, const QString& Question);

// The builders below answer a drawing's reader description: program lines
// (several ones each end with "¤", a "@" standing for the table number),
// then each table after a "|". Boxes come as (column, row) reader positions
// in reading order; on a recto page columns count from the right.

// The closed-question field and table. Read across (Horizontal), the boxes
// make Groupes rows of n boxes. Empty for an empty list.
QString LignesAURQuestion(const QList<QPoint>& ColLig, bool Horizontal, qint32 n, qint32 Groupes, bool Verso,
                          const QString& Question = QString());
// Rows of boxes read across: one line per non-empty group of NbParGroupe
// boxes taken in order, the table of the last group. Marques gives the marks
// the reader takes in each group, in order (1 for a group it does not name).
QString LignesAURHorizontales(const QList<QPoint>& ColLig, qint32 Groupes, qint32 NbParGroupe, bool Verso,
                              const QString& Question = QString(), const QList<qint32>& Marques = {});
// Rows of boxes, one field each read across its row, taking the marks
// Marques gives for it (1 for a row it does not name); box k of a row
// answers code k + 1. One table serves every row when their codes stand in
// the same columns, each row has its own otherwise. Empty rows give nothing.
QString LignesAURRangees(const QList<QList<QPoint>>& Rangees, const QList<qint32>& Marques, bool Verso,
                         const QString& Question = QString());
// Columns of boxes, one field each read down its column, taking the marks
// Marques gives for it (1 for a column it does not name); box k of a column
// answers code k + 1. Empty columns give nothing.
QString LignesAURVerticales(const QList<QList<QPoint>>& Colonnes, const QList<qint32>& Marques, bool Verso,
                            const QString& Question = QString());
// Numeric grids: style 0 one row of boxes per figure, 1 one column per
// figure, 2 ranges of values (one box per value from Minimum by Pas, the
// last capped at Maximum), 3 a handwritten field. A range value that is not
// a whole number from 0 up cannot be written for the reader: a clear error
// naming the question.
QString LignesAURNumerique(const QList<QPoint>& ColLig, qint32 Style, bool Verso, bool DixCases, double Pas,
                           double Maximum, double Minimum, const QString& Question = QString());
// A handwriting comb: the reader keeps its picture.
QString LigneAURPeigne();
// Dates by figure: day tens and units, month tens and units, four year
// figures (4, 10, 2, 10, 10, 10, 10 and 10 boxes).
QString LignesAURDateHorizontale(const QList<QPoint>& ColLig, bool Verso);
QString LignesAURDateVerticale(const QList<QPoint>& ColLig, bool Verso);
// A calendar: 31 day boxes, 12 month boxes, then NbAnnees year boxes.
QString LignesAURDateCalendrier(const QList<QPoint>& ColLig, bool Verso, qint32 NbAnnees);
// The box counts of the four figures of a time grid (hour tens and units,
// minute tens and units) between two times written "hhmm" or "hh:mm"; the
// time drawing counts its boxes with it.
QList<qint32> NbCasesHeure(const QString& Debut, const QString& Fin);
QString LignesAURHeureVerticale(const QList<QPoint>& ColLig, const QString& Debut, const QString& Fin,
                                bool Verso);
QString LignesAURHeureHorizontale(const QList<QPoint>& ColLig, const QString& Debut, const QString& Fin,
                                  bool Verso);
// Letter grids: Plage is one character or "first-last" among 0-9 and A-Z;
// empty for any other range.
QString LignesAURTexteOptique(const QList<QPoint>& ColLig, const QString& Plage, qint32 NbCaracteres);

// One line describing a question's type.
QString GetDescriptionTypeObjet(const TObject* Element);
// The target question number as text.
QString TexteCibleBranchement(const TObject* Document, qint32 Cible);
