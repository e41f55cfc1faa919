/*
 * Builds the process's single action family on the first call.
 */
#include "survey/elements/classesactionsdv.h"

TClassesActionsDV& ClassesActionsDV()
{
    static TClassesActionsDV famille;
    return famille;
}
