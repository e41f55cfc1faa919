#include "survey/model/decalagesousquestionnaire.h"

#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

qint32 DecaleNoQuestionSousQuestionnaire(qint32 No, const TObjetDV* Element, const IDocumentDV* Document,
                                         const TInfoObjetDV& Info)
{
    // An edit's renumbering reads each number in the numbering it counts in.
    if (!Document || Info.Renumerotation())
        return DecaleNoQuestion(No, Info);
    // A number no element answers to from here belongs to another
    // questionnaire's numbering.
    if (Document->IndexOfNoVulQuestionRef(No, Element) == -1)
        return No;
    const TObjetDV* sousQuestionnaire = Info.ObjInfoStructureDV().SousQuestionnaire();
    if (!sousQuestionnaire)
        return DecaleNoQuestion(No, Info);
    const qint32 modifie = Info.ModAbsoluteIndex();
    if (modifie != -1) {
        // The change must have happened in this sub-questionnaire: at its
        // start or on an element it encloses.
        if (modifie < 0)
            return No;
        TObjetDV* change = Document->GetObjetDV(modifie);
        if (!change)
            return No;
        if (change != sousQuestionnaire &&
            change->GetObjInfoStructure()->SousQuestionnaire() != sousQuestionnaire)
            return No;
    }
    if (sousQuestionnaire->AbsoluteIndex() < modifie ||
        (sousQuestionnaire->AbsoluteIndex() == modifie &&
         Info.TypeModifOriginal() == TTMajQuestionnaire::ttmInsert))
        return DecaleNoQuestion(No, Info);
    return No;
}
