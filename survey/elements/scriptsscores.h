#pragma once
// The page function that totals the scores of the document's choice
// questions and keeps the totals in cookies.
#include "survey/elements/routinesbalisespage.h"

#include <functional>

class TLDVNode;
class TList2Int;
class TObjetDV;
class TStringList;

// What a choice question scores, read by the question library above this
// one; false for an element that scores nothing.
using TLecteurScoreQuali = std::function<bool(const TObjetDV& Element, TScoreQuali& Score)>;
// A later call replaces the earlier reader; an empty one removes it.
void DefinitLecteurScoreQuali(TLecteurScoreQuali Lecteur);
// What the element scores, read by that reader; false without a reader or
// for an element that scores nothing.
bool LitScoreQuali(const TObjetDV& Element, TScoreQuali& Score);

// "ecritscore()": Total, one TotalPart<n> per theme of `Themes` when the
// pages score by theme, and the cookies "TP" (by theme) and "Tt".
void GenJvsEcritScore(TStringList& Lines, TLDVNode& Document, const TList2Int& Themes, bool ParTheme);
