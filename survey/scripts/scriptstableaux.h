#pragma once
// The script libraries of tables of questions: the constant-sum totals, row
// colours, sorting and rotation, the Flash bridge and the question-by-question
// view. Each is a fixed text written as it is.
class TLDVNode;
class TStringList;

void GenJvsRepartition(TStringList& Lines);
// The timed image sequence of the sequence element (preload, start link,
// one-time viewing remembered per respondent for a day).
void GenJvsSequenceImage(TStringList& Lines);
void GenJvsCouleurLignes(TStringList& Lines);
void GenJvsSortTbl(TStringList& Lines);
void GenJvsRotationTbl(TStringList& Lines);
void GenJvsFlashShelf(TStringList& Lines);
void GenJvsInitIEFlash(TStringList& Lines);
// A "TabHtml.js" of the document's script folder (its name in any case)
// replaces the built-in text, so a study can adapt the animation.
void GenJvsTabHtml(const TLDVNode& Document, TStringList& Lines);
// Registers these emitters with the page writer.
void EnregistreEmetteursTableaux();
