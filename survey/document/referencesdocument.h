#pragma once
// Small look-ups over the survey document that the document-level lists
// share.
#include <QtGlobal>

class TInfoObjetDV;
class TObjetDV;

class IDocumentDV;

// The index of the answer-bearing element bound to classic question `no`
// (`TLDVNode::IndexOfQuest`); -1 for any other document.
int IndexOfQuestDocument(const IDocumentDV* document, qint32 no);

// How an answer-control rule keeps an element reference current through a
// refresh walk: an index without element shifts with the elements; after
// an insertion or an added page the index follows the element; a deletion
// of the element itself drops it (index -1); a change of its type follows
// the replacing element.
void MajReferenceRegle(TObjetDV*& element, qint32& index, const TInfoObjetDV& IODV);
