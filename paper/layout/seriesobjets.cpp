/*
 * Walks the elements of a survey document in order to find where a run of questions or a table
 * stops. Both searches only read the document and tell elements apart by their dynamic type.
 */
#include "paper/layout/seriesobjets.h"

#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tobjetdvbase.h"

int ChercheFinSerieObjets(int i, const TLDVNode& Document, bool& EnTableau)
{
    EnTableau = true;
    QString classeSerie;
    // With 5 elements the indexes tested are 0 to 3; a negative i starts at 0.
    for (int j = qMax(0, i); j < Document.Count() - 1; ++j) {
        const TObjetDV* e = Document.GetObjetDV(j);
        if (dynamic_cast<const TDVTheme*>(e) != nullptr || dynamic_cast<const TDVFinTheme*>(e) != nullptr ||
            dynamic_cast<const TDVSautDePage*>(e) != nullptr) {
            EnTableau = false;
            return j;
        }
        if (dynamic_cast<const TDVDebTableau*>(e) != nullptr ||
            dynamic_cast<const TDVFinTableau*>(e) != nullptr)
            return j;
        if (dynamic_cast<const TObjetDVBase*>(e) == nullptr)
            continue;
        // The first question met sets the class of the run, so element i itself may be something
        // else.
        if (classeSerie.isEmpty())
            classeSerie = e->ClassName();
        else if (e->ClassName() != classeSerie) {
            EnTableau = false;
            return j;
        }
    }
    return -1;
}

int FinDuTableau(const TLDVNode& Document, int Debut)
{
    // Table starts met on the way are not counted.
    for (int j = qMax(0, Debut + 1); j < Document.Count(); ++j)
        if (dynamic_cast<const TDVFinTableau*>(Document.GetObjetDV(j)) != nullptr)
            return j;
    return Document.Count();
}
