/*
 * Makes TOptionDocCustom known as an option-document class, through one template call.
 */
#include "survey/document/registersurveydocument.h"

#include "survey/document/classesoptiondoc.h"
#include "survey/document/toptiondoccustom.h"

void RegisterSurveyDocumentClasses()
{
    RegisterOptionDoc<TOptionDocCustom>();
}
