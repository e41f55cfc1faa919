#include "survey/elements/registreclassesdv.h"

#include "survey/elements/classesactionsdv.h"
#include "survey/elements/tdv_actioninconnu.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvinconnu.h"

void RegistreClassesObjetsDV()
{
    RegisterSurveyModelClasses();
    RegisterObjetDV<TDVInconnu>();
}

void RegistreClassesActionsDV()
{
    RegisterActionDV<TDV_Action>();
    RegisterActionDV<TDV_ActionInconnu>();
}
