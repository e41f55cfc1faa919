/*
 * Ends a table of questions: in the refresh walk it registers itself with the open table, then
 * clears that table so later elements do not fall inside it. Its label is a fixed text, restored
 * after each load.
 */
#include "survey/elements/tdvfintableau.h"

#include "base/streamio.h"
#include "platform/tstringlist.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {
// Documents before this version stored the end's field name in its block.
constexpr double VersionSansNomFinTableau = 2.32;
} // namespace

void TDVFinTableau::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    LeTexte(SFinTableau);
}

QString TDVFinTableau::GetTypeObjet() const
{
    return SFinTableau;
}

void TDVFinTableau::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (!Flx.AtEnd() && GetVersion() < VersionSansNomFinTableau) {
        // The old name has to be read to move the stream past it, though the fixed label replaces
        // it straight after.
        QString texte;
        StreamReadAnsiStr(Flx, texte);
        LeTexte(texte);
    }
    LeTexte(GetTypeObjet());
}

TObjetDV* TDVFinTableau::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Tableau() : nullptr;
}

void TDVFinTableau::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // An end without an open table links nothing.
    if (TObjetDV* tableau = IODV.ObjInfoStructureDV().Tableau())
        tableau->GetObjInfoStructure()->SetFinContainer(this);
    IODV.ObjInfoStructureDV().SetTableau(nullptr);
}

void TDVFinTableau::GetHTML(TObject* /*Sender*/, TStringList& TSL, bool /*Tableau*/)
{
    TSL.Add(QStringLiteral("</TABLE>"));
}
