/*
 * Registers a first set of question element classes, one template call per class. Each class named
 * here is also registered by RegistreClassesQuestionsDV, whose longer list adds the choice, text,
 * mobile, timer, planner and upload elements. A class added only here would be absent for a
 * program that starts with that other function.
 */
#include "survey/questions/registreclassesquestions.h"

#include "survey/model/classesobjetsdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvdebmodule.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvvarclef.h"

void RegistreClassesQuestions()
{
    // In the order of the units that register them at start-up.
    RegisterObjetDV<TDVDebModule>();
    RegisterObjetDV<TDVFinModule>();
    RegisterObjetDV<TDVObjRefCible>();
    RegisterObjetDV<TDVQuanti>();
    RegisterObjetDV<TDVCalcul>();
    RegisterObjetDV<TDVDate>();
    RegisterObjetDV<TDVHeure>();
    RegisterObjetDV<TDVVarClef>();
    RegisterObjetDV<TDVSsQuestionnaire>();
    RegisterObjetDV<TDVTransition>();
    RegisterObjetDV<TDV_ChangePassword>();
    RegisterObjetDV<TDVSavePage>();
}
