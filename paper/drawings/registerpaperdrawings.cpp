/*
 * Enters the paper drawing classes and the question sets that build them into their registries, in
 * one call.
 */
#include "paper/drawings/registerpaperdrawings.h"

#include "paper/drawings/tomr_gcodebarre.h"
#include "paper/drawings/tomr_gdate.h"
#include "paper/drawings/tomr_gdebtheme.h"
#include "paper/drawings/tomr_ggroupedate.h"
#include "paper/drawings/tomr_ggroupeheure.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_gimage.h"
#include "paper/drawings/tomr_ginserttexte.h"
#include "paper/drawings/tomr_gnumerique2.h"
#include "paper/drawings/tomr_gnumeriquegroupe.h"
#include "paper/drawings/tomr_gpeigne.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tomr_gqtextegroupeoptique.h"
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtableauentetes.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrcalcul.h"
#include "paper/drawings/tpropappliomrdate.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "survey/model/classespropappli.h"

// Has to run before records holding these drawings are read. TOMR_GAFils::Chargement creates
// children from a stored class name, and a name it cannot create becomes a
// TOMR_EnregistrementConserve, which keeps the record but is not the drawing itself. A new drawing
// class that is to be reloaded therefore needs its own line here.
void RegisterPaperDrawingsClasses()
{
    RegisterOMR<TOMR_GTexte>();
    RegisterOMR<TOMR_GAFils>();
    RegisterOMR<TOMR_GQuestDeBase>();
    RegisterOMR<TOMR_GSection2>();
    RegisterOMR<TOMR_GFinSection2>();
    RegisterOMR<TOMR_GDebTheme>();
    // Registered, unlike in the first program: a stored bar code was kept as
    // raw bytes and never drawn again after a reload.
    RegisterOMR<TOMR_GCodeBarre>();
    RegisterOMR<TOMR_GRectAUR>();
    RegisterOMR<TOMR_GReponse>();
    RegisterOMR<TOMR_GGroupeReponse>();
    RegisterOMR<TOMR_GQuestion>();
    RegisterOMR<TOMR_GNumeriqueGroupe>();
    RegisterOMR<TOMR_GNumerique2>();
    // The sets go through RegisterPropAppli, apart from the drawings: a set belongs to a question
    // and builds its drawing, while RegisterOMR takes the drawing classes.
    RegisterPropAppli<TPropAppliOMRQuali>();
    RegisterPropAppli<TPropAppliOMRQuanti>();
    // A group class is registered besides the question that contains it, because a container's
    // record names the class of each child and the child is created from that name.
    RegisterOMR<TOMR_GGroupeDate>();
    RegisterOMR<TOMR_GDate>();
    RegisterPropAppli<TPropAppliOMRDate>();
    RegisterOMR<TOMR_GGroupeHeure>();
    RegisterOMR<TOMR_GHeure>();
    RegisterPropAppli<TPropAppliOMRHeure>();
    RegisterOMR<TOMR_GRectangle>();
    RegisterOMR<TOMR_GPeigne>();
    RegisterOMR<TOMR_GQTexteGroupeOptique>();
    RegisterOMR<TOMR_GQTexte>();
    RegisterOMR<TOMR_GImage>();
    RegisterOMR<TOMR_GInsertTexte>();
    RegisterOMR<TOMR_GTableauGroupeQuestions>();
    RegisterOMR<TOMR_GTableauGroupeReponses>();
    RegisterOMR<TOMR_GTableau>();
    RegisterPropAppli<TPropAppliOMRTexte>();
    RegisterPropAppli<TPropAppliOMRCalcul>();
}
