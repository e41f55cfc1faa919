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

// How the reference lists of the options, page breaks, date questions and
// mobile options follow one element through a refresh walk of `document`
// (null when it is not a survey document: nothing changes). A load takes
// the element at a stored index other than -1; a deletion of the element
// drops it and its index; a change of its type follows the replacing
// element. Other kinds change nothing: the index written next is read from
// the element.
void ActualiseReferenceElement(TObjetDV*& element, qint32& index, const TInfoObjetDV& IODV,
                               const IDocumentDV* document);
// The survey document of the notice, null for any other.
IDocumentDV* DocumentReferences(const TInfoObjetDV& IODV);
// The index a reference writes: the element's present one, kept in `index`,
// when the element is set; else the stored one.
qint32 IndexReferenceActuel(const TObjetDV* element, qint32& index);
