#pragma once
#include <QString>

// Readers of answer-label texts. Both work on the labels' short strings: texts
// beyond 255 characters are cut there.

// Whether a typed text answer meets a criterion written as an answer label:
// "=SR" (no answer), "=AUCUN" (any answer), ="text" (equal), =ET"a","b",
// =OU"a","b", =CONTIENT"x", =DEBUT"x", =FIN"x", or a plain text (equal).
// Texts compare after folding case and French accents.
bool VerifieCritereTexte(const QString& reponse, const QString& critere);

// Finds the next number in S from the 1-based position p, with "," or "." as
// decimal separator and a "-" just before it as sign («entre 10,5 et 20» gives
// 10.5, then 20). On success p is just after the number and `valeur` holds it
// with the 40 significant bits of the old record layout.
bool ExtraitNombre(const QString& S, int& p, double& valeur);
