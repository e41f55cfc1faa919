/*
 * Registers the content, result and tabulation classes through the same template as the other
 * elements, so that they are re-created from stored records in the same way.
 * RegistreClassesObjetsDV calls it as its last step, so a start-up that registers the elements
 * needs no separate call. A new class of this kind needs its header and its line here.
 */
#include "survey/elements/registrecontenus.h"

#include "survey/elements/tdvaffichescore.h"
#include "survey/elements/tdvdebtabimage.h"
#include "survey/elements/tdvfile.h"
#include "survey/elements/tdvframe.h"
#include "survey/elements/tdvgoogleanalytics.h"
#include "survey/elements/tdvgraphcompteur.h"
#include "survey/elements/tdvinserehtml.h"
#include "survey/elements/tdvlignehr.h"
#include "survey/elements/tdvobjethtml.h"
#include "survey/elements/tdvobjmultimedia.h"
#include "survey/elements/tdvreferencequest.h"
#include "survey/elements/tdvresultat.h"
#include "survey/elements/tdvsautdeligne.h"
#include "survey/elements/tdvsequenceimage.h"
#include "survey/elements/tdvtridouble.h"
#include "survey/elements/tdvtrifiche.h"
#include "survey/elements/tdvtrifichescore.h"
#include "survey/elements/tdvtrisimple.h"
#include "survey/elements/tdvunicite.h"
#include "survey/model/classesobjetsdv.h"

void RegistreClassesContenus()
{
    RegisterObjetDV<TDVLigneHR>();
    RegisterObjetDV<TDVSautDeLigne>();
    RegisterObjetDV<TDVInsereHTML>();
    RegisterObjetDV<TDVObjetHTML>();
    RegisterObjetDV<TDVFile>();
    RegisterObjetDV<TDVObjMultimedia>();
    // The image table is stored as a start and an end element, so both classes are needed to read
    // one back.
    RegisterObjetDV<TDVDebTabImage>();
    RegisterObjetDV<TDVFinTabImage>();
    RegisterObjetDV<TDVTriSimple>();
    RegisterObjetDV<TDVTriDouble>();
    RegisterObjetDV<TDVTriPLAT>();
    RegisterObjetDV<TDVReferenceQuest>();
    RegisterObjetDV<TDVUnicite>();
    RegisterObjetDV<TDVGoogleAnalytics>();
    RegisterObjetDV<TDVAfficheScore>();
    RegisterObjetDV<TDVGraphCompteur>();
    RegisterObjetDV<TDVSequenceImage>();
    RegisterObjetDV<TDVTriFiche>();
    RegisterObjetDV<TDVTriFicheScore>();
    RegisterObjetDV<TDVFrame>();
    RegisterObjetDV<TDVResultat>();
}
