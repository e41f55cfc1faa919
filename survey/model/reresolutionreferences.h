#pragma once
// How elements, options and lists re-resolve the references they hold while
// they receive the change notice of a refresh walk. A reference is an element
// and its absolute index: the index is what is stored, the element is the
// truth after a load.
#include <QtGlobal>

class TInfoObjetDV;
class TObjetDV;

// A classic question number after the change: with the notice's
// renumbering, the number of the question it named, in the numbering of the
// sub-questionnaire the notice is in (0 when that question left); without
// one, as it is. An element's own references (its jumps, its display
// condition and where the route goes on after it, a computed question's
// formula, a transition screen's next screen, its label's answer markers)
// are translated by the document itself, as the conversion does.
qint32 DecaleNoQuestion(qint32 No, const TInfoObjetDV& Info);
// Whether the notice moves question numbers: an edit's renumbering.
bool RenumeroteQuestions(const TInfoObjetDV& Info);
// Whether what the document holds in the numbering of the classic
// questionnaire it goes with follows the notice's renumbering (see
// `TRenumerotationQuestions::QuestionnaireTenu`).
bool RenumeroteNumerotationQuestionnaire(const TInfoObjetDV& Info);
// An absolute index after the change: indexes above ModAbsoluteIndex move by
// ModifNbDecAbsoluteIndex for the kinds that move elements, unless they
// would become negative.
qint32 DecaleIndexAbsolu(qint32 Index, const TInfoObjetDV& Info);
// With a sender: -1 when Obj is the sender or one of its answers (they leave
// the document with it), else Index. Without: the shifted index.
qint32 MajIndexReference(qint32 Index, const TObjetDV* Obj, const TInfoObjetDV& Info);
// The element at Index in the notice's document; null outside its list.
TObjetDV* ResoudIndexApresChargement(qint32 Index, const TInfoObjetDV& Info);
// When Obj is the sender or one of its answers: Index becomes -1 and null is
// answered; else Obj.
TObjetDV* EffaceReferenceEtIndex(qint32& Index, TObjetDV* Obj, const TInfoObjetDV& Info);
// Null when Obj is the sender or one of its answers, else Obj.
TObjetDV* EffaceReferenceObjet(TObjetDV* Obj, const TInfoObjetDV& Info);
// When Obj is the sender, the element now at the sender's index (the one
// that replaced it); null for one of the sender's answers, which went with
// it; else Obj.
TObjetDV* RemplaceReferenceObjet(TObjetDV* Obj, const TInfoObjetDV& Info);
// By the kind asked for: a deletion (a page break's too) drops a reference
// to the sender, a change of type follows the replacing element, a load
// resolves Index. True for these kinds; other kinds leave Ref alone and
// answer false.
bool MajReferenceObjet(TObjetDV*& Ref, qint32 Index, const TInfoObjetDV& Info);
// `MajReferenceObjet` for a reference kept with its stored index: a load
// leaves a reference never stored (index -1) as it is, since it may have been
// set after the record was read; a dropped reference also drops its index.
void MajReferenceStockee(TObjetDV*& Ref, qint32& Index, const TInfoObjetDV& Info);
