#include "survey/model/classesobjetsdv.h"

TClassesObjetsDV& ClassesObjetsDV()
{
    static TClassesObjetsDV famille;
    return famille;
}
