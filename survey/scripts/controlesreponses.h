#pragma once
// Answer checks of the page script dispatched by page, and the document-wide
// mouse handling of the page.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// One "verif_LstCtrlRep" call per answer-control list with elements, on the
// page of the list's first element.
void GenJvsVerifCtrlRep(TLDVNode& Document, TStringList& Script);
// Answer counts per row of tables of questions: the row objects, the check
// of one table, and "verif_tableaux(LaPage)" calling it for each table with
// answer-count controls (nothing without a document).
void GenJvsObjTableau(TStringList& Script);
void GenJvsVerifUnTableau(TStringList& Script);
void GenJvsVerifTableaux(TStringList& Script, TLDVNode* Document);
// Answers that must differ across an answer-control list.
void GenJvsObjCtrlRep(TStringList& Script);
// General controls by type: a test on another question, a test on this
// one, a value imposed and a message.
void GenJvsEvaluation(TStringList& Script);
void GenJvsObjCtrlGen(TStringList& Script);
void GenJvsVerifCtrlGen(TStringList& Script, TLDVNode* Document);
void GenJvsSourisEtBulles(TStringList& Script, TLDVNode& Document, TLDVPageHTML& Pages);
