#pragma once
// Tests on drawn inputs: the seed, the number of rounds and the duration of
// a run, fixed by default and set from the environment for a longer sweep
// (SAISIE_GRAINE, SAISIE_TOURS, SAISIE_DUREE in seconds).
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

// Seconds a run that goes on until a time is up may take.
inline int Duree(int defaut)
{
    return qEnvironmentVariableIsSet("SAISIE_DUREE") ? qEnvironmentVariableIntValue("SAISIE_DUREE") : defaut;
}

} // namespace tirage
