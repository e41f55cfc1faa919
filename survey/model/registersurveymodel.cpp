#include "survey/model/registersurveymodel.h"

#include "survey/model/classesobjetsdv.h"

void RegisterSurveyModelClasses()
{
    RegisterObjetDV<TObjetDV>();
}
