/*
 * Lets Sort be disabled; MarqueTrie does so while setting the flag, then restores the setting.
 */
#include "base/tstringlistoo.h"

void TStringListOO::Sort()
{
    if (FPeutTrier)
        TStringList::Sort();
}

void TStringListOO::MarqueTrie()
{
    const bool avant = FPeutTrier;
    FPeutTrier = false;
    SetSorted(true);
    FPeutTrier = avant;
}
