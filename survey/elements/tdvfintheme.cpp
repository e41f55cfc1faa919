/*
 * Ends a theme: the refresh walk gives the open theme this element as its end, then leaves no
 * theme open for what follows.
 */
#include "survey/elements/tdvfintheme.h"

#include "survey/elements/ressourceselements.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

void TDVFinTheme::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinTheme::GetTypeObjet() const
{
    return SFinTheme;
}

TObjetDV* TDVFinTheme::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Theme() : nullptr;
}

void TDVFinTheme::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    if (TObjetDV* theme = IODV.ObjInfoStructureDV().Theme()) {
        theme->GetObjInfoStructure()->SetFinContainer(this);
        // Set along with the link, since the theme's end is now an element of the document.
        theme->GetObjInfoStructure()->SetFinContainerVirtuel(false);
    }
    IODV.ObjInfoStructureDV().SetTheme(nullptr);
}
