#pragma once
// Page-script functions built from the whole document: the designers'
// script conditions per page and the click handling of multiple-choice boxes.
#include <QStringList>

class TLDVNode;
class TLDVPageHTML;
class TStringList;

class TLiaisonQuestItem;
class TObjetDV;

// "new Array(...)" of the answer fields Nom + "R1" .. "R<N>": references
// from LaForm (document.MRLFLD with `Formulaire`) when `Nu`, else quoted
// names with `Guillemets`, else FindElement lookups.
QString GenJvsTableauReponses(const QString& Nom, int N, bool Nu, bool Formulaire, bool Guillemets);
// A script expression true while that mandatory question is unanswered,
// limited to the layer under test.
QString GetJvsQuestionNonRepondue(const TObjetDV& Question);
// The lines of one link of the mandatory kind; none for the other kinds or
// when its source or destination is missing from its page.
QStringList GetJvsLiaisonObligatoire(TLDVNode& Document, TLiaisonQuestItem& Lien);
void GenJvsVerifOblig(TStringList& Lines, TLDVNode& Document);

// The conditions are the document's "TDVConditionJava" elements, each
// bringing its own "TestCondJvs_<index>" function.
void GenJvsTestCond(TStringList& Lines, TLDVNode* Document);
void GenJvsCheckResponses(TStringList& Lines, const TLDVPageHTML& Pages);
