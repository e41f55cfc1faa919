/*
 * Ties the element and action classes to the registry that re-creates stored records from their
 * class names. The template argument carries the class, so each class needs its header included
 * here and its own line. Elements and actions go through two separate registration templates, and
 * some groups are delegated to the libraries that define them. Nothing is returned: the effect is
 * the filled registry, which has to be complete before a document is loaded.
 */
#include "survey/elements/registreclassesdv.h"

#include "survey/elements/actionscommande.h"
#include "survey/elements/barresnavigation.h"
#include "survey/elements/classesactionsdv.h"
#include "survey/elements/elementscommande.h"
#include "survey/elements/elementscomportementpage.h"
#include "survey/elements/elementsconditionpage.h"
#include "survey/elements/elementsrepondant.h"
#include "survey/elements/liensnuage.h"
#include "survey/elements/registrecontenus.h"
#include "survey/elements/sommaires.h"
#include "survey/elements/tdv_actioninconnu.h"
#include "survey/elements/tdvcadre.h"
#include "survey/elements/tdvchangelangue.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/elements/tdvdebrotation.h"
#include "survey/elements/tdvdebsection.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvimporthtml.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvmasquezone.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvsearchbutton.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvinconnu.h"

void RegistreClassesObjetsDV()
{
    // The model's own classes come from their own routine, ahead of the elements built on that
    // model.
    RegisterSurveyModelClasses();
    RegisterObjetDV<TDVInconnu>();
    // Table rows find their table by looking for these two classes by name, so the start and the
    // end have to be known together.
    RegisterObjetDV<TDVDebTableau>();
    RegisterObjetDV<TDVFinTableau>();
    RegisterObjetDV<TDVTheme>();
    RegisterObjetDV<TDVFinTheme>();
    RegisterObjetDV<TDVImage>();
    RegisterObjetDV<TDVInsertTexte>();
    RegisterObjetDV<TDVSautDePage>();
    RegisterObjetDV<TDVSousQuestionnaireV2>();
    RegisterObjetDV<TDVFinSousQuestionnaireV2>();
    RegisterObjetDV<TDVValidPage>();
    RegisterObjetDV<TDV_Timer>();
    RegisterObjetDV<TDVAutoSubmit>();
    RegisterObjetDV<TDVBreakPage>();
    // Zone classes go in pairs, an opening and its end. A document stores both as separate
    // elements, so registering one without the other would leave half of a zone unrecognised on
    // reading.
    RegisterObjetDV<TDVMasqueZone>();
    RegisterObjetDV<TDVFinMasqueZone>();
    RegisterObjetDV<TDVCadre>();
    RegisterObjetDV<TDVFinCadre>();
    RegisterObjetDV<TDVImportHTML>();
    RegisterObjetDV<TDVFinImportHTML>();
    // A section has three classes: its start, its column break and its end.
    RegisterObjetDV<TDVDebSection>();
    RegisterObjetDV<TDVSautCol>();
    RegisterObjetDV<TDVFinSection>();
    RegisterObjetDV<TDVConditionJava>();
    RegisterObjetDV<TDVConditions>();
    RegisterObjetDV<TDVFinQuestions>();
    RegisterObjetDV<TDVDebRotation>();
    RegisterObjetDV<TDVFinRotation>();
    RegisterObjetDV<TDVCommand>();
    RegisterObjetDV<TDVSendMail>();
    RegisterObjetDV<TDVDebCalque>();
    RegisterObjetDV<TDVFinCalque>();
    RegisterObjetDV<TDVChangeLangue>();
    RegisterObjetDV<TDV_MotPasseOublier>();
    RegisterObjetDV<TDVRepriseMultiIndiv>();
    RegisterObjetDV<TDVSearchButton>();
    RegisterObjetDV<TDVBarreNavigation>();
    RegisterObjetDV<TDVBarreProgression>();
    RegisterObjetDV<TDVCreateLink>();
    RegisterObjetDV<TDVTagCloud>();
    RegisterObjetDV<TDVSommaire>();
    RegisterObjetDV<TDVFinSommaire>();
    RegisterObjetDV<TDVSommaireDVS>();
    RegisterObjetDV<TDVSommaireSsQuest>();
    // The content, result and tabulation classes are listed in their own routine; calling it here
    // keeps a single entry point for the elements.
    RegistreClassesContenus();
}

void RegistreClassesActionsDV()
{
    // Actions use RegisterActionDV, not RegisterObjetDV: a class put through the wrong one would
    // be missing where its records are looked up.
    RegisterActionDV<TDV_Action>();
    RegisterActionDV<TDV_ActionInconnu>();
    RegistreActionsCommande();
}
