#pragma once
// Tests on drawn inputs: the seed and the number of rounds, fixed by default
// and set from the environment for a longer sweep (SAISIE_GRAINE,
// SAISIE_TOURS).
#include <QtGlobal>

namespace tirage {

inline unsigned Graine(unsigned defaut)
{
    return qEnvironmentVariableIsSet("SAISIE_GRAINE") ? unsigned(qEnvironmentVariableIntValue("SAISIE_GRAINE"))
                                                      : defaut;
}

inline int Tours(int defaut)
{
    return qEnvironmentVariableIsSet("SAISIE_TOURS") ? qEnvironmentVariableIntValue("SAISIE_TOURS") : defaut;
}

} // namespace tirage
