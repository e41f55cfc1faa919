/*
 * Works out what a stored reference becomes under one change notice. Question numbers go through
 * the notice's renumbering, absolute indexes through its shift, and element pointers are compared
 * with the sender. MajReferenceObjet picks the pointer rule from the kind of change, and
 * MajReferenceStockee builds on it to keep pointer and index in step.
 */
#include "survey/model/reresolutionreferences.h"

#include "survey/model/idocumentdv.h"
#include "survey/model/renumerotationquestions.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

qint32 DecaleNoQuestion(qint32 No, const TInfoObjetDV& Info)
{
    // The lookup can leave a trace: when the question has left, the renumbering records that it
    // was still named.
    if (const TRenumerotationQuestions* renumerotation = Info.Renumerotation())
        return renumerotation->Numero(Info.ObjInfoStructureDV().SousQuestionnaire(), No);
    return No;
}

bool RenumeroteQuestions(const TInfoObjetDV& Info)
{
    return Info.Renumerotation() != nullptr;
}

bool RenumeroteNumerotationQuestionnaire(const TInfoObjetDV& Info)
{
    const TRenumerotationQuestions* renumerotation = Info.Renumerotation();
    return renumerotation && !renumerotation->QuestionnaireTenu;
}

qint32 DecaleIndexAbsolu(qint32 Index, const TInfoObjetDV& Info)
{
    using enum TTMajQuestionnaire;
    switch (Info.TypeModifOriginal()) {
    case ttmAjout:
    case ttmInsert:
    case ttmDelete:
    case ttmChangeType:
    case ttmAddPage:
    case ttmDeletePage:
    case ttmRegisterChilds:
    case ttmUnregisterChilds:
        break;
    default:
        return Index;
    }
    // With ModAbsoluteIndex 10 and a shift of -3, index 10 stays and 15 becomes 12.
    if (Index <= Info.ModAbsoluteIndex())
        return Index;
    // The sum is made in 64 bits so that it cannot overflow; a result outside 0 to INT32_MAX
    // leaves the index as it was.
    const qint64 decale = qint64(Index) + Info.ModifNbDecAbsoluteIndex();
    return decale >= 0 && decale <= INT32_MAX ? qint32(decale) : Index;
}

namespace {

// An answer leaves the document with its question: a reference to it goes
// as one to the question would.
bool EstEnfantDuSender(const TObjetDV* Obj, const TInfoObjetDV& Info)
{
    // Only the direct parent is compared, so an element nested deeper under the sender does not
    // count.
    return Obj && Info.SenderObjDV() && Obj->Parent() == Info.SenderObjDV();
}

bool NommeSender(const TObjetDV* Obj, const TInfoObjetDV& Info)
{
    // The null test matters when the notice has no sender: a null reference would otherwise equal
    // the null sender.
    return Obj && (Obj == Info.SenderObjDV() || EstEnfantDuSender(Obj, Info));
}

} // namespace

qint32 MajIndexReference(qint32 Index, const TObjetDV* Obj, const TInfoObjetDV& Info)
{
    // A notice with a sender never shifts the index here, even for elements placed after the
    // sender; the shift applies only without one.
    if (Info.SenderObjDV())
        return NommeSender(Obj, Info) ? -1 : Index;
    return DecaleIndexAbsolu(Index, Info);
}

TObjetDV* ResoudIndexApresChargement(qint32 Index, const TInfoObjetDV& Info)
{
    const IDocumentDV* document = Info.LNodeGen();
    if (!document || Index < 0 || Index >= document->Count())
        return nullptr;
    return document->GetObjetDV(Index);
}

TObjetDV* EffaceReferenceEtIndex(qint32& Index, TObjetDV* Obj, const TInfoObjetDV& Info)
{
    if (NommeSender(Obj, Info)) {
        Index = -1;
        return nullptr;
    }
    return Obj;
}

TObjetDV* EffaceReferenceObjet(TObjetDV* Obj, const TInfoObjetDV& Info)
{
    return NommeSender(Obj, Info) ? nullptr : Obj;
}

TObjetDV* RemplaceReferenceObjet(TObjetDV* Obj, const TInfoObjetDV& Info)
{
    if (EstEnfantDuSender(Obj, Info))
        return nullptr;
    if (!Obj || Obj != Info.SenderObjDV())
        return Obj;
    const IDocumentDV* document = Info.LNodeGen();
    // The replaced element is still read for its index, so it must be alive while the notice is
    // handled, and its replacement must already be in the document.
    return document ? document->GetObjetDV(Obj->AbsoluteIndex()) : nullptr;
}

bool MajReferenceObjet(TObjetDV*& Ref, qint32 Index, const TInfoObjetDV& Info)
{
    switch (Info.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmDelete:
    case TTMajQuestionnaire::ttmDeletePage:
        Ref = EffaceReferenceObjet(Ref, Info);
        return true;
    case TTMajQuestionnaire::ttmChangeType:
        Ref = RemplaceReferenceObjet(Ref, Info);
        return true;
    case TTMajQuestionnaire::ttmLoad:
        // The former Ref plays no part in a load: the index alone decides, and one outside the
        // list gives null.
        Ref = ResoudIndexApresChargement(Index, Info);
        return true;
    default:
        return false;
    }
}

void MajReferenceStockee(TObjetDV*& Ref, qint32& Index, const TInfoObjetDV& Info)
{
    if (Info.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad && Index == -1)
        return;
    // The index is dropped only if the kind was handled and no element remains: loading index 40
    // in a document of 30 elements leaves null and -1. An ordinary insertion changes neither.
    if (MajReferenceObjet(Ref, Index, Info) && Ref == nullptr)
        Index = -1;
}
