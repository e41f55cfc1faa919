#include "paper/layout/registerpaperlayout.h"

#include "paper/layout/tcustompage.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/toptiondocomr.h"
#include "survey/document/classesoptiondoc.h"

void RegisterPaperLayoutClasses()
{
    RegisterOptionDoc<TOptionDocOMR>();
    RegisterPaperOMRClasses();
    RegisterPaperFlottantClasses();
}
