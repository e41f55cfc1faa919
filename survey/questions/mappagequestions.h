#pragma once
// Small rules the date, time, numeric, computed and structural question
// elements share when they map to a classic question and describe
// themselves (the common shape itself is in formequestion.h).
#include <QString>

class TObjetDV;
class TStringList;
class TVultarQuestion;

// The classic question's title lines: the element's label as written out.
void MetTitreVultarLibelle(const TObjetDV& element, TVultarQuestion& question);
// The element reports no compulsory answer while inactive in the current mode.
bool QuestionInactiveMode(const TObjetDV& element);
// The element's information text appended when it is not blank.
void AjouteInformationQuestion(const TObjetDV& element, TStringList& lignes);
