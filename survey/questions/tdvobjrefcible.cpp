/*
 * Adds one reference to the record and life cycle of a plain element. Save, load, reset, update
 * and copy each run the base part first and then treat the reference. After a load only the index
 * is known, and Actualise must run before the target can be used.
 */
#include "survey/questions/tdvobjrefcible.h"

#include "base/streamio.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/questions/textesquestions.h"

void TDVObjRefCible::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, IdxRefObjetDV());
}

void TDVObjRefCible::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // A record that ends after the base part leaves the index as it was.
    if (!Flx.AtEnd())
        FIdxRefObjetDV = StreamReadInt32(Flx);
}

QString TDVObjRefCible::GetTypeObjet() const
{
    return STypeObjRefCible;
}

void TDVObjRefCible::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FIdxRefObjetDV = -1;
    FRefObjetDV = nullptr;
}

void TDVObjRefCible::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    MajReferenceObjet(FRefObjetDV, FIdxRefObjetDV, IODV);
}

// The caption takes the best description at hand. A target numbered 3 gives "type : Q3 - label",
// one without a number gives "type : label", and no target or an empty label falls back to the
// base caption.
void TDVObjRefCible::setFieldInfo()
{
    const QString libelle = FRefObjetDV ? FRefObjetDV->GetLibelle() : QString();
    if (FRefObjetDV && FRefObjetDV->NoVulQuestion() >= 1)
        FieldInfo = QStringLiteral("%1 : Q%2 - %3")
                        .arg(GetTypeObjet())
                        .arg(FRefObjetDV->NoVulQuestion())
                        .arg(libelle);
    else if (!libelle.isEmpty())
        FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), libelle);
    else
        TObjetDV::setFieldInfo();
}

void TDVObjRefCible::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    if (const auto* source = dynamic_cast<const TDVObjRefCible*>(&Source)) {
        // The old index belonged to the former target, so it is cleared rather than left beside
        // the new pointer.
        FIdxRefObjetDV = -1;
        FRefObjetDV = source->FRefObjetDV;
    }
}

void TDVObjRefCible::SetExpanded(bool Value)
{
    FExpanded = Value;
    FCaptionEtat = Value ? QStringLiteral("-") : QStringLiteral("+");
    for (int i = 0; i < Count(); ++i)
        Fils(i)->SetVisible(Value);
}

// Not a plain getter: it overwrites the index read from the stream, which IdxRefObjetDVLu would
// otherwise still return.
qint32 TDVObjRefCible::IdxRefObjetDV()
{
    FIdxRefObjetDV = FRefObjetDV ? FRefObjetDV->AbsoluteIndex() : -1;
    return FIdxRefObjetDV;
}
