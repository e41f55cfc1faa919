/*
 * Registers the question element classes in one call, so that a program has a single function to
 * run before it reads documents. It starts with the general element classes, adds one document
 * option, then goes through the question classes one by one. The calls share no local state; what
 * they build up is the class registry behind the two templates. A class left out of the list is
 * not registered by this function, even if its header is included above.
 */
#include "survey/questions/registrequestionsdv.h"

#include "survey/document/classesoptiondoc.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvcapturemobile.h"
#include "survey/questions/tdvchrono.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvdebmodule.h"
#include "survey/questions/tdvdocumentsmobile.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvrangedateplanner.h"
#include "survey/questions/tdvrecapdata.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvshelfsimulator.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtexte.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvuploadfile.h"
#include "survey/questions/tdvuploadimage.h"
#include "survey/questions/tdvvarclef.h"
#include "survey/questions/tdvweeklyplanner.h"
#include "survey/questions/toptiondockordane.h"

void RegistreClassesQuestionsDV()
{
    // The general element classes are registered from here, so a caller of this function gets them
    // without a separate call.
    RegistreClassesObjetsDV();
    // This class is an option of the document and not an element placed in it, hence the different
    // template.
    RegisterOptionDoc<TOptionDocKordane>();
    // In the order of the units that register them at start-up.
    RegisterObjetDV<TDVGPS>();
    // The mobile capture elements have one class per kind of capture, and each needs its own line
    // because the registration works on the exact class.
    RegisterObjetDV<TDVPhoto>();
    RegisterObjetDV<TDVVideo>();
    RegisterObjetDV<TDVAudio>();
    RegisterObjetDV<TDVSignature>();
    RegisterObjetDV<TDVCodeBarre>();
    RegisterObjetDV<TDVQRCode>();
    RegisterObjetDV<TDVAttachedDocument>();
    RegisterObjetDV<TDVGrilleCSV>();
    RegisterObjetDV<TDVRecapData>();
    RegisterObjetDV<TDVChrono>();
    RegisterObjetDV<TDVSautChrono>();
    RegisterObjetDV<TDVFinChrono>();
    RegisterObjetDV<TDVShelfSimulator>();
    RegisterObjetDV<TDVDebModule>();
    RegisterObjetDV<TDVFinModule>();
    RegisterObjetDV<TDVObjRefCible>();
    RegisterObjetDV<TDVWeeklyPlanner>();
    RegisterObjetDV<TDVRangeDatePlanner>();
    RegisterObjetDV<TDVQuali>();
    RegisterObjetDV<TDVQuanti>();
    RegisterObjetDV<TDVCalcul>();
    RegisterObjetDV<TDVDate>();
    RegisterObjetDV<TDVHeure>();
    RegisterObjetDV<TDVTexte>();
    RegisterObjetDV<TDVVarClef>();
    RegisterObjetDV<TDVSsQuestionnaire>();
    RegisterObjetDV<TDVTransition>();
    RegisterObjetDV<TDV_ChangePassword>();
    RegisterObjetDV<TDVSavePage>();
    RegisterObjetDV<TDVUploadImage>();
    RegisterObjetDV<TDVUploadFile>();
    // Belongs with the page elements, which do not register it yet.
    RegisterObjetDV<TDVQualiTheme>();
}
