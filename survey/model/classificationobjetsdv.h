#pragma once
// Which elements count as questions, which take a place in page layout, and
// the classic question numbers of a document's top-level questions. The
// element classes these tests name are built higher up: they are told apart
// by registered class name and ancestry.
class IDocumentDV;
class TList2Int;
class TObjetDV;

// Answer-bearing elements (descendants of TObjetDVBase) and the page
// validation element; false for none.
bool IsObjetQuestion(const TObjetDV* Element);
// Questions, line breaks, inserted texts, horizontal rules, search buttons,
// masked-zone starts, question references and weekly planners: the elements
// that take a place in the grid of a table of questions.
bool IsObjetUtilisePourHTML(const TObjetDV* Element);
// Questions, answers, inserted texts, table and image-table starts, themes
// and sub-questionnaire starts: the elements whose labels go into the
// translation list.
bool IsObjetAvecLibelleTraduc(const TObjetDV* Element);
// The element itself when it is a choice question; null for any other.
TObjetDV* GetQualiOuReference(TObjetDV* Element);
// (absolute index, classic question number) of every question before the
// document's closing element, sub-questionnaire blocks (nesting counted)
// left out. The list is emptied first.
void GetListeNumerosQuestions(const IDocumentDV& Document, TList2Int& Liste);
