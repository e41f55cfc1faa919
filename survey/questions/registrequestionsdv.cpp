#include "survey/questions/registrequestionsdv.h"

#include "survey/elements/registreclassesdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

void RegistreClassesQuestionsDV()
{
    RegistreClassesObjetsDV();
    RegisterObjetDV<TDVTexte>();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVQualiTheme>();
}
