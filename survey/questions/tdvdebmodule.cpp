#include "survey/questions/tdvdebmodule.h"

#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/textesquestions.h"

QString TDVDebModule::GetTypeObjet() const
{
    return STypeDebModule;
}

void TDVDebModule::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FLibelleATraduire = false;
}

void TDVDebModule::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetModule(this);
}

void TDVDebModule::setFieldInfo()
{
    // The six characters of a line break as the classic texts spell it.
    QString texte = FTexte;
    texte.replace(QLatin1String("#13#10"), QLatin1String(" "));
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), texte);
}
