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

// The closed-question field and table: (column, row) reader positions in
// answer order. Empty for an empty list.
QString LignesAURQuestion(const QList<QPoint>& ColLig, bool Horizontal, qint32 NbRepMax, qint32 NbRep,
                          bool Verso, const QString& Question = QString());
// One line describing a question's type.
QString GetDescriptionTypeObjet(const TObject* Element);
// The target question number as text.
QString TexteCibleBranchement(const TObject* Document, qint32 Cible);
