/*
 * Copies the state of one refresh notice into another, leaving the target attached to its own
 * document.
 */
#include "survey/model/tinfoobjetdv.h"

TInfoObjetDV::TInfoObjetDV(IDocumentDV* LNode) : FLNodeGen(LNode) {}

void TInfoObjetDV::Assign(const TInfoObjetDV& Source)
{
    if (&Source == this)
        return;
    FSenderObjDV = Source.FSenderObjDV;
    FModifNbDecAbsoluteIndex = Source.FModifNbDecAbsoluteIndex;
    FTypeModifOriginal = Source.FTypeModifOriginal;
    FNbQuest = Source.FNbQuest;
    FModifPage = Source.FModifPage;
    FPageEnCours = Source.FPageEnCours;
    FFichier = Source.FFichier;
    FAbsoluteIndex = Source.FAbsoluteIndex;
    FNoVulQuestion = Source.FNoVulQuestion;
    FTypeModif = Source.FTypeModif;
    FRenumerotation = Source.FRenumerotation;
    FModAbsoluteIndex = Source.FModAbsoluteIndex;
    FObjInfoStructureDV.Assign(Source.FObjInfoStructureDV);
    // These lists copy pointers, not elements, so both notices then refer to the same elements,
    // which must outlive them both. Later additions to one list do not show in the other.
    FElementsPageBreak = Source.FElementsPageBreak;
    FElementsSautDePage = Source.FElementsSautDePage;
    FListPages.Assign(Source.FListPages);
    FDeplacementsFichiers = Source.FDeplacementsFichiers;
}
