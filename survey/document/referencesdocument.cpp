/*
 * Keeps an element pointer and its stored index in step while a change notice passes. Both update
 * functions branch on the notice's original modification type and hand deletions and type changes
 * to the shared re-resolution helpers. They differ in when the index is refreshed:
 * MajReferenceRegle does it on insertions, while ActualiseReferenceElement leaves it to
 * IndexReferenceActuel.
 */
#include "survey/document/referencesdocument.h"

#include "survey/document/tldvnode.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

int IndexOfQuestDocument(const IDocumentDV* document, qint32 no)
{
    // The cast gives null for a null document too, so that case also returns -1.
    const auto* ldv = dynamic_cast<const TLDVNode*>(document);
    return ldv ? ldv->IndexOfQuest(no) : -1;
}

void MajReferenceRegle(TObjetDV*& element, qint32& index, const TInfoObjetDV& IODV)
{
    using enum TTMajQuestionnaire;
    if (!element) {
        // -1 means no reference and must not be shifted.
        if (index != -1)
            index = DecaleIndexAbsolu(index, IODV);
        return;
    }
    switch (IODV.TypeModifOriginal()) {
    case ttmAjout:
    case ttmInsert:
    case ttmAddPage:
        index = element->AbsoluteIndex();
        break;
    case ttmDelete:
    case ttmDeletePage:
        element = EffaceReferenceEtIndex(index, element, IODV);
        break;
    case ttmChangeType:
        element = RemplaceReferenceObjet(element, IODV);
        break;
    default:
        break;
    }
}

IDocumentDV* DocumentReferences(const TInfoObjetDV& IODV)
{
    return dynamic_cast<TLDVNode*>(IODV.LNodeGen());
}

void ActualiseReferenceElement(TObjetDV*& element, qint32& index, const TInfoObjetDV& IODV,
                               const IDocumentDV* document)
{
    if (!document)
        return;
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        // With Count() at 5, index 5 gives a null element, while -1 leaves the element untouched.
        if (index != -1)
            element = index >= 0 && index < document->Count() ? document->GetObjetDV(index) : nullptr;
        break;
    case TTMajQuestionnaire::ttmDelete:
        element = EffaceReferenceEtIndex(index, element, IODV);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        element = RemplaceReferenceObjet(element, IODV);
        break;
    default:
        break;
    }
}

qint32 IndexReferenceActuel(const TObjetDV* element, qint32& index)
{
    if (element)
        index = element->AbsoluteIndex();
    return index;
}
