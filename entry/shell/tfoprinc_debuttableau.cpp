// Whether a grid block stands beside the previous one.
#include "entry/shell/tfoprinc.h"

#include "survey/elements/tdvdebtableau.h"

bool TFoPrinc::DebutTableauJuxtapose(const TObjetDV* Element)
{
    const auto* debut = dynamic_cast<const TDVDebTableau*>(Element);
    return debut != nullptr && debut->JuxtapositionTableaux;
}
