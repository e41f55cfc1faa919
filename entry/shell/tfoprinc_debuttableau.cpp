// Whether a grid block stands beside the previous one. Compiled on its own:
// the grid-start element's header and the question types' header both
// declare the choice-presentation enumeration, so they cannot share a batch.
#include "entry/shell/tfoprinc.h"

#include "survey/elements/tdvdebtableau.h"

bool TFoPrinc::DebutTableauJuxtapose(const TObjetDV* Element)
{
    const auto* debut = dynamic_cast<const TDVDebTableau*>(Element);
    return debut != nullptr && debut->JuxtapositionTableaux;
}
