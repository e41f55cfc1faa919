#pragma once
// The answer fields the operator types in, on every entry screen: a field
// reached by a move (next or previous question, first, last, a jump, a
// correction, a return from the record view, the next field of a row) shows
// its whole answer selected, so that typing replaces it; a caret left at the
// end of the old answer would add to it, or drop what is typed when the
// field is full. A key a field cannot take beeps.
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ChampReponse {

// Selects the whole text of an answer field (a line edit, masked or not, or
// a plain-text memo), the caret at its start, where the fields' own caret
// moves expect it. Other widgets are left as they are.
void SelectionneTout(QWidget* Champ);
// The same now and once the event being handled is over: a field given the
// focus back from its own focus-out handler (a refused value) would lose a
// selection made only now to the rest of that focus-out.
void SelectionneToutApres(QWidget* Champ);

// The field beeps on a key it refuses: its maximum length reached, a
// character its mask or validator does not take, or any typing while it is
// read-only.
void BipSurRefus(QLineEdit* Champ);
// A memo takes at most `Longueur` characters (0: no limit); what goes past
// them is taken back at once, with a beep, as a line edit refuses it. It
// beeps on typing while it is read-only.
void BipSurRefus(QPlainTextEdit* Memo);
void LimiteMemo(QPlainTextEdit* Memo, int Longueur);

} // namespace ChampReponse
