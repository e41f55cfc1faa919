#include "survey/model/classesobjetsdv.h"

TClassesObjetsDV& ClassesObjetsDV()
{
    static TClassesObjetsDV famille;
    return famille;
}

TClassesCstmObjetsDV& ClassesCstmObjetsDV()
{
    static TClassesCstmObjetsDV famille;
    return famille;
}

QStringList& ClassesObjetsDVEnregistrees()
{
    static QStringList classes;
    return classes;
}
