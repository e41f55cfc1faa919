#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TVultarQuestion;

// Rules of typed answers that need no widget: the options of a list of
// ready-made answers, field lengths, dates typed in part, texts spread over
// linked screens, labels met again when an answer is added.

// True when `Question` holds an answer an operator types: a closed answer, a
// number, a date, a time or a text. What the program fills (an identifier, a
// program question, the key of a sub-questionnaire's record, the call of a
// sub-questionnaire) or computes takes no typing: an entry screen passes it.
bool PrendReponseTapee(const TVultarQuestion* Question);

// Options written after the list keyword of a title, in brackets: additions
// allowed, one entry or several ("U" or "M"), entries used marked.
struct TOptionsChoix
{
    bool Ajoute = false;
    bool Unique = true;
    bool Marque = false;
};
// `Options` begins with its opening bracket. Each option is read only when
// the one before it was understood.
TOptionsChoix LitOptionsChoix(const QString& Options);

// Characters a numeric answer may take: the longer integer part of the two
// bounds (sign included), plus the decimal separator and the decimals.
qint32 LongueurChampNumerique(double Min, double Max, quint8 Decimal);

// Characters a typed text answer to `Question` keeps: its field width (a
// wide text's may pass 255); 0 for a question whose reading cuts nothing (a
// memo, a number, a date, a closed answer). An answer field limited to it
// refuses the keys past it, rather than the question cutting them silently.
qint32 LongueurTexteTenue(const TVultarQuestion* Question);

// A date typed in part, completed to a full date: presentation 2 (month and
// year) takes the first day, 3 (day and month) the year 2001. The part may
// be typed as its digits alone.
QString CompleteDateSaisie(const QString& Valeur, qint32 Presentation, QChar Separateur);

// True when the typed text reads as a whole number (blanks around allowed).
bool EstEntierSaisi(const QString& Valeur);

// The text typed on a screen of linked texts, cut into one piece per
// question of width `Champs[k]` (a piece never exceeds 254 characters); the
// last pieces are empty when the text runs out.
QStringList RepartitTexteLie(const QString& Valeur, const QList<qint32>& Champs);

// 0-based position of the label equal to `Texte` without regard to case
// (trailing blanks of the text dropped); -1 when none is.
qint32 LibelleEnrichissement(const QString& Texte, const QStringList& Libelles);

// The entries of a list of ready-made answers, as the typed text names them:
// one value, or several separated by " / ". Fails (false) when a value is
// not in the list and additions are not allowed; otherwise adds the values
// absent (additions allowed) and marks those present (marking on).
bool AppliqueChoixListe(QStringList& Liste, const QString& Texte, const TOptionsChoix& Options);
// An entry used, as the marked list shows it.
QString EntreeMarquee(const QString& Entree);

// The checks of a typed answer to an open question, shared by every screen
// that stores typed answers (the main window, the data sheet) so that none
// keeps what another refuses.
//
// First the checks made before the question reads the value: a date typed
// in part is completed by its presentation (in `Valeur`), a text shorter
// than its least length and a decimal number for a whole-number question
// are refused. False with the refusal's text in `Message`.
bool ControleSaisie(TVultarQuestion& Question, QString& Valeur, QString& Message);

enum class TVerdictSaisie {
    Accepte,
    Refuse,
    // Outside the bounds but allowed by the question, which holds it: the
    // caller asks whether to keep it.
    HorsLimiteAdmis,
};
// Then the question's own reading (dates that do not exist, times, bounds,
// widths): an accepted value is held by the question; `Message` receives
// the refusal's text (for a value beyond its bounds kept on confirmation,
// the bound it passes).
TVerdictSaisie MetReponseSaisie(TVultarQuestion& Question, const QString& Valeur, QString& Message);

// Puts `Valeur` into `Question` the way a typed answer goes, and tells
// whether the question holds it whole: a value its checks or its reading
// refuse, one beyond its bounds (even one it would keep once confirmed), a
// text longer than its field, a closed answer naming none of its labels
// (a label is never added), or a question that takes no typed answer
// (computed, key, identifier...) does not hold it, and `Motif` says why. An
// empty value is held: it clears the answer. Used where no operator stands
// by the question to confirm or correct, as when an answer is written back
// into another study's data file.
bool ValeurTenue(TVultarQuestion& Question, const QString& Valeur, QString& Motif);
