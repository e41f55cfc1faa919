#include "paper/layout/registerpaperlayout.h"

#include "paper/layout/toptiondocomr.h"
#include "survey/document/classesoptiondoc.h"

void RegisterPaperLayoutClasses()
{
    RegisterOptionDoc<TOptionDocOMR>();
}
