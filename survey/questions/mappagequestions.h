#pragma once
// Small rules the date, time, numeric, computed and structural question
// elements share when they copy themselves and map to a classic question.
#include "survey/model/typesobjetdv.h"

#include <QString>

class TObjetDV;
class TStringList;
class TVultarQuestion;

// The classic question's title lines: the element's label as written out.
void MetTitreVultarLibelle(const TObjetDV& element, TVultarQuestion& question);
// A copy that carries only the notes, or only the tags, leaves a question's
// own fields alone.
bool CopieChampsQuestion(TSetTypeCopie TypeCopie);
// The element reports no compulsory answer while inactive in the current mode.
bool QuestionInactiveMode(const TObjetDV& element);
// " Q%d - Type : %s", the description line of a question.
QString LigneTypeQuestion(const TObjetDV& element, const QString& typeObjet);
// The element's information text appended when it is not blank.
void AjouteInformationQuestion(const TObjetDV& element, TStringList& lignes);
