#pragma once
// The numbering of the questions shown in the main window ("Question x / n"
// or "Ecran x / n") and the question list's tree, worked out from a plain
// description of each question so that the rules can be checked without a
// window or a study.
#include <QList>
#include <QString>
#include <QStringList>

// What the numbering reads of one question (display order).
struct TQuestionNumerotee
{
    qint32 TypeTableau = 0; // 0 outside a grid block, 1 opens it, 2 closes it
    quint8 TypeTheme = 0;   // 1 opens a theme, 2 closes it
    bool Calculee = false;
    // A computed question whose document element is shown during entry.
    bool CalculVisible = false;
    bool Texte = false;
    // A text question continuing the previous screen ("{LINK}").
    bool Lien = false;
    // The document element before this question's is a grid-block start
    // standing beside the previous block.
    bool DebutTableauJuxtapose = false;
    // The document element before this question's is a grid-block start.
    bool DebutTableauDocument = false;
    QStringList Theme;
    QStringList Tableau;
    QStringList Titre;

    bool operator==(const TQuestionNumerotee&) const = default;
};

// One node of the question list.
struct TNoeudQuestion
{
    QString Texte;
    // 1-based question number; -1 for theme and grid-title nodes.
    qint32 Question = -1;
    QList<TNoeudQuestion> Enfants;
};

bool operator==(const TNoeudQuestion& a, const TNoeudQuestion& b);

namespace numerotation {

// Item 0 is 0; item k the number of question k in the document's own
// numbering, where a "{LINK}" text continuation shares its screen's number.
QList<qint32> NumerosDocument(const QList<TQuestionNumerotee>& questions);
// Item k-1 is the screen number of question k: a grid block is one screen,
// a juxtaposed block stays on the previous block's screen.
QList<qint32> NumerosEcran(const QList<TQuestionNumerotee>& questions);
// One text per question, "Ecran %d / %d" or "Question %d / %d".
QStringList Textes(const QList<TQuestionNumerotee>& questions, bool parEcran);
// The question list's roots.
QList<TNoeudQuestion> Arbre(const QList<TQuestionNumerotee>& questions, bool parEcran);
// The lines, each followed by one blank.
QString JoindreLignes(const QStringList& lignes);

} // namespace numerotation

class TvultarParam;

namespace numerotation {

// The document number of the question shown at 1-based position n: its rank
// in definition order among the questions that are not "{LINK}" text
// continuations. -1 out of range or on any error.
qint32 NoQuestionDocument(TvultarParam& Param, qint32 n);
// The same for every position at once, in one walk: item n (1-based; item 0
// unused, -1) is `NoQuestionDocument(Param, n)`.
QList<qint32> NosQuestionsDocument(TvultarParam& Param);

} // namespace numerotation
