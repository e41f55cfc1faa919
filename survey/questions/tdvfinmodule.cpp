/*
 * Ends a module: Actualise clears the current module that TDVDebModule set in the shared structure
 * info, and Init gives the element the invisible state.
 */
#include "survey/questions/tdvfinmodule.h"

#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/textesquestions.h"

QString TDVFinModule::GetTypeObjet() const
{
    return STypeFinModule;
}

void TDVFinModule::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
}

void TDVFinModule::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetModule(nullptr);
}
