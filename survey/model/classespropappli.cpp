/*
 * Holds the one property-set family, built on the first call.
 */
#include "survey/model/classespropappli.h"

TClassesPropAppli& ClassesPropAppli()
{
    static TClassesPropAppli famille;
    return famille;
}
