/*
 * Finds block boundaries in a flat element list by scanning forward or backward from an element
 * and weighing starts against ends. Each block walk sets its result to -1, locates the element in
 * its own document, and only then scans, so a caller that gets false also holds -1. The scans only
 * read the document.
 */
#include "survey/scripts/blocssousquestionnaire.h"

#include "platform/tclassregistry.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

namespace {

bool EstDebut(const TObjetDV* e)
{
    return InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2"));
}

bool EstFin(const TObjetDV* e)
{
    return InheritsFrom(e, QStringLiteral("TDVFinSousQuestionnaireV2"));
}

// The element's document and its index there; false when either is missing.
bool Situe(const TObjetDV* element, const IDocumentDV*& document, int& index)
{
    document = element ? element->DocumentDV() : nullptr;
    if (!document)
        return false;
    // The element's own index is tried first and checked against the list; if another element sits
    // there, a search by address finds the real position.
    index = element->AbsoluteIndex();
    if (document->GetObjetDV(index) == element)
        return true;
    for (index = 0; index < document->Count(); ++index)
        if (document->GetObjetDV(index) == element)
            return true;
    return false;
}

} // namespace

bool GetIndexFinSousQuestionnaire(const TObjetDV* Debut, int& Index)
{
    Index = -1;
    const IDocumentDV* document = nullptr;
    int i = 0;
    if (!Situe(Debut, document, i))
        return false;
    // The scan begins on Debut itself, which raises the depth to 1. With starts at 0 and 1 and
    // ends at 2 and 3, the end at 2 lowers the depth from 2 to 1, and the end at 3 is the answer.
    int profondeur = 0;
    for (; i < document->Count() - 1; ++i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (EstDebut(e)) {
            ++profondeur;
        } else if (EstFin(e)) {
            if (profondeur <= 1) {
                Index = i;
                return true;
            }
            --profondeur;
        }
    }
    return false;
}

bool GetIndexDebutSousQuestionnairePrec(const TObjetDV* Debut, int& Index)
{
    Index = -1;
    const IDocumentDV* document = nullptr;
    int i = 0;
    if (!Situe(Debut, document, i))
        return false;
    // Ends still waiting for their start. With starts at 0 and 1, ends at 2 and 3 and Debut at 4,
    // the count reaches 2, the start at 1 lowers it to 1, and the start at 0 matches.
    int fins = 0;
    for (--i; i >= 0; --i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (EstFin(e)) {
            ++fins;
        } else if (EstDebut(e)) {
            if (fins == 1) {
                Index = i;
                return true;
            }
            --fins;
        }
    }
    return false;
}

bool GetIndexFinSousQuestionnairePrec(const TObjetDV* Debut, int& Index)
{
    Index = -1;
    const IDocumentDV* document = nullptr;
    int i = 0;
    if (!Situe(Debut, document, i))
        return false;
    // Debut itself is counted as the first start, so an end met before any other start brings the
    // count to 0.
    int compte = 0;
    for (; i >= 0; --i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (EstDebut(e)) {
            ++compte;
        } else if (EstFin(e)) {
            if (--compte == 0) {
                Index = i;
                return true;
            }
        }
    }
    return false;
}

bool GetIndexDebutSousQuestionnaireEnglobant(const TObjetDV* Element, int& Index)
{
    Index = -1;
    const IDocumentDV* document = nullptr;
    int position = 0;
    if (!Situe(Element, document, position))
        return false;
    if (EstDebut(Element)) {
        Index = position;
        return true;
    }
    // The nearest start and the nearest end before the element decide whether a block is still
    // open there.
    int debut = -1;
    int fin = -1;
    for (int i = position - 1; i >= 0 && (debut < 0 || fin < 0); --i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (debut < 0 && EstDebut(e))
            debut = i;
        else if (fin < 0 && EstFin(e))
            fin = i;
    }
    // The last block before the element closed before it.
    if (debut < 0 || fin > debut)
        return false;
    // An end must also follow the element, or the open start does not count as a block around it.
    for (int i = position + 1; i < document->Count() - 1; ++i)
        if (EstFin(document->GetObjetDV(i))) {
            Index = debut;
            return true;
        }
    return false;
}

int IndexOfChampClasse(const IDocumentDV* Document, const QString& NomChamp, int Premier,
                       const QString& Classe)
{
    if (!Document)
        return -1;
    // A negative Premier means from the beginning; passing the previous result plus one finds the
    // next match.
    for (int i = qMax(Premier, 0); i < Document->Count() - 1; ++i) {
        const TObjetDV* e = Document->GetObjetDV(i);
        if (InheritsFrom(e, Classe) && e->FieldName().compare(NomChamp, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
