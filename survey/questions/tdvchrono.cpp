/*
 * Stores a timed block and brackets the elements that belong to it while the document is walked.
 * TDVChrono::Actualise puts the block into the shared structure information, column breaks and the
 * end element find it there through GetContainer, and TDVFinChrono::Actualise records itself as
 * the end and takes the block out again. The walk must therefore follow document order. The three
 * display elements are pointers in memory but indexes in the file: saving derives the indexes from
 * the pointers, and loading leaves indexes for Actualise to work with.
 */
#include "survey/questions/tdvchrono.h"

#include "base/streamio.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/textesmobile.h"

namespace {

qint32 IndexChronoReference(const TObjetDV* Ref)
{
    return Ref ? Ref->AbsoluteIndex() : -1;
}

} // namespace

qint32 TDVChrono::AffichageDebutHeureIdx()
{
    // The call also refreshes the stored index, so a number left from an earlier load cannot
    // outlive a change of the pointer.
    return FAffichageDebutHeureIdx = IndexChronoReference(AffichageDebutHeure);
}

qint32 TDVChrono::AffichageFinHeureIdx()
{
    return FAffichageFinHeureIdx = IndexChronoReference(AffichageFinHeure);
}

qint32 TDVChrono::AffichageDureeIdx()
{
    return FAffichageDureeIdx = IndexChronoReference(AffichageDuree);
}

void TDVChrono::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, NbColonnesAffichage);
    StreamWriteByte(Flx, static_cast<quint8>(TypeNavigation));
    StreamWriteByte(Flx, static_cast<quint8>(Navigation));
    StreamWriteBool(Flx, Independant);
    // Positions are taken at the moment of writing; a missing element is written as -1.
    StreamWriteInt32(Flx, AffichageDebutHeureIdx());
    StreamWriteInt32(Flx, AffichageFinHeureIdx());
    StreamWriteInt32(Flx, AffichageDureeIdx());
    StreamWriteBool(Flx, UseValidation);
}

void TDVChrono::LoadStream(TStream& Flx)
{
    // Fields are read in the order SaveStream writes them, and a shorter record leaves the
    // remaining ones as they were.
    TObjetDV::LoadStream(Flx);
    if (!Flx.AtEnd())
        NbColonnesAffichage = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        TypeNavigation = static_cast<TTypeNavigationChrono>(StreamReadByte(Flx));
    // The byte is not checked against the enumeration, which is why StringNavigation can meet a
    // number without a name.
    if (!Flx.AtEnd())
        Navigation = static_cast<TDVChronoNavigation>(StreamReadByte(Flx));
    if (!Flx.AtEnd())
        Independant = StreamReadBool(Flx);
    // Just the index is known here, as the element it points to may not be loaded yet; the pointer
    // stays untouched.
    if (!Flx.AtEnd())
        FAffichageDebutHeureIdx = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FAffichageFinHeureIdx = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FAffichageDureeIdx = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        UseValidation = StreamReadBool(Flx);
}

QString TDVChrono::GetTypeObjet() const
{
    return STypeChrono;
}

void TDVChrono::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FIsContainer = true;
    NbColonnesAffichage = 3;
    TypeNavigation = TTypeNavigationChrono::tncArrow;
    Navigation = TDVChronoNavigation::tcnActiveRetour;
    Independant = false;
    AffichageDebutHeure = AffichageFinHeure = AffichageDuree = nullptr;
    FAffichageDebutHeureIdx = FAffichageFinHeureIdx = FAffichageDureeIdx = -1;
    UseValidation = false;
}

void TDVChrono::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVChrono*>(&Source);
    // A copy onto itself or from another kind of element ends after the inherited part.
    if (!source || source == this)
        return;
    NbColonnesAffichage = source->NbColonnesAffichage;
    TypeNavigation = source->TypeNavigation;
    Navigation = source->Navigation;
    Independant = source->Independant;
    // The pointers are shared with the source, and the stored indexes are left out because saving
    // recomputes them.
    AffichageDebutHeure = source->AffichageDebutHeure;
    AffichageFinHeure = source->AffichageFinHeure;
    AffichageDuree = source->AffichageDuree;
    UseValidation = source->UseValidation;
}

void TDVChrono::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Opened after the inherited step, so that the elements walked next find this block as their
    // container.
    IODV.ObjInfoStructureDV().SetChrono(this);
    MajReferenceObjet(AffichageDebutHeure, FAffichageDebutHeureIdx, IODV);
    MajReferenceObjet(AffichageFinHeure, FAffichageFinHeureIdx, IODV);
    MajReferenceObjet(AffichageDuree, FAffichageDureeIdx, IODV);
}

void TDVChrono::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Libelle());
}

QString TDVChrono::StringNavigation() const
{
    switch (Navigation) {
    case TDVChronoNavigation::tcnDesactive:
        return QStringLiteral("tcnDesactive");
    case TDVChronoNavigation::tcnActiveRetour:
        return QStringLiteral("tcnActiveRetour");
    case TDVChronoNavigation::tcnActive:
        return QStringLiteral("tcnActive");
    }
    // A stored byte of 7 matches no case and comes out as "7".
    return QString::number(static_cast<quint8>(Navigation));
}

QString TDVChrono::StringTypeNavigation() const
{
    switch (TypeNavigation) {
    case TTypeNavigationChrono::tncNone:
        return QStringLiteral("tncNone");
    case TTypeNavigationChrono::tncScrollBarH:
        return QStringLiteral("tncScrollBarH");
    case TTypeNavigationChrono::tncArrow:
        return QStringLiteral("tncArrow");
    }
    return QString::number(static_cast<quint8>(TypeNavigation));
}

QString TDVSautChrono::GetTypeObjet() const
{
    return STypeSautChrono;
}

void TDVSautChrono::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    FIsSautContainer = true;
}

TObjetDV* TDVSautChrono::GetContainer() const
{
    // Without structure information, or with no block open in it, the break has no container.
    return FObjInfoStructure ? FObjInfoStructure->Chrono() : nullptr;
}

QString TDVFinChrono::GetTypeObjet() const
{
    return STypeFinChrono;
}

void TDVFinChrono::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
}

TObjetDV* TDVFinChrono::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Chrono() : nullptr;
}

void TDVFinChrono::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    TObjInfoStructureDV& structure = IODV.ObjInfoStructureDV();
    // The end must be recorded before the block is cleared below, since the structure is the way
    // to reach it. An end without an open block records nothing.
    if (TObjetDV* chrono = structure.Chrono())
        chrono->GetObjInfoStructure()->SetFinContainer(this);
    // Elements walked after this one no longer belong to the block.
    structure.SetChrono(nullptr);
}
