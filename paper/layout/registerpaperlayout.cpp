#include "paper/layout/registerpaperlayout.h"

#include "paper/layout/tcustompage.h"
#include "paper/layout/tdvcodebarreomr.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tomr_afils.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpropappliomrcodebarre.h"
#include "paper/layout/tpropappliomrdebsection.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "paper/layout/tpropappliomrdebtheme.h"
#include "paper/layout/tpropappliomrinserttexte.h"
#include "survey/document/classesoptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classespropappli.h"

void RegisterPaperLayoutClasses()
{
    RegisterOptionDoc<TOptionDocOMR>();
    RegisterPaperOMRClasses();
    RegisterPaperOMR1Classes();
    RegisterPaperFlottantClasses();
    RegisterPropAppli<TPropAppliOMRDebTableau>();
    RegisterPropAppli<TPropAppliOMRInsertTexte>();
    RegisterPropAppli<TPropAppliOMRDebTheme>();
    RegisterPropAppli<TPropAppliOMRDebSection>();
    RegisterPropAppli<TPropAppliOMRCodeBarre>();
    RegisterObjetDV<TDVCodeBarreOMR>();
}
