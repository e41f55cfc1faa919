#pragma once
// The renumbering of a classic question number that an element stores for
// another question (function questions, answer conditions), in a document
// whose sub-questionnaires number their questions on their own: a number
// moves only when it designates a question the element can see and the
// change happened where that question lives.
#include <QtGlobal>

class IDocumentDV;
class TInfoObjetDV;
class TObjetDV;

// `No` after the change described by `Info`, as seen from `Element`.
// `Document` is the element's document when it holds sub-questionnaires,
// else null: the number then moves as any question number does.
qint32 DecaleNoQuestionSousQuestionnaire(qint32 No, const TObjetDV* Element, const IDocumentDV* Document,
                                         const TInfoObjetDV& Info);
