#include "survey/model/registersurveymodel.h"

#include "survey/model/classesobjetsdv.h"
#include "survey/model/classespropappli.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tdvreponse.h"

void RegisterSurveyModelClasses()
{
    RegisterObjetDV<TObjetDV>();
    RegisterObjetDV<TDVReponse>();
    RegisterObjetDV<TDVQuestionConservee>();
    // The base set copies the sets of classes that are not registered.
    RegisterPropAppli<TPropAppli>();
}
