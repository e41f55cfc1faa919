#pragma once
#include <QString>

// Kind of a character sent to a touch question control (a signed byte in
// the stored design): what the control does with it.
using TcharSpecial = qint8;
constexpr TcharSpecial tcsCaractere = -1; // insert the character
constexpr TcharSpecial tcsSuppr = -3;     // delete before the caret
constexpr TcharSpecial tcsSuppr2 = -4;    // the same, from a second key
constexpr TcharSpecial tcsEspace = -5;    // a blank at the end
// Not sent: the text keypad's shift key, which turns its letter keys
// between upper and lower case.
constexpr TcharSpecial tcsMajuscule = -6;

// What one key zone of the on-screen keyboard sends, by the zone's name.
struct TToucheClavier
{
    enum TAction { Rien, Caractere, Entree, Majuscule };
    TAction Action = Rien;
    QChar Car;
    TcharSpecial Genre = tcsCaractere;
};

namespace ReglesClavierVirtuel {

// `maj`: the shift indicator is on; `chiffres`: digits mode (no case change,
// digits stay digits, "=" gives "+"); `date`: the ";" key gives ":".
TToucheClavier Touche(const QString& zone, bool maj, bool chiffres, bool date);

} // namespace ReglesClavierVirtuel
