#include "survey/model/registersurveymodel.h"

#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvreponse.h"

void RegisterSurveyModelClasses()
{
    RegisterObjetDV<TObjetDV>();
    RegisterObjetDV<TDVReponse>();
}
