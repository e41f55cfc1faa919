#pragma once
// An element pointing at another element of the same document. The pointer
// is the truth while the program runs; the stream holds the target's
// absolute index, turned back into the pointer by the load walk.
#include "survey/model/tobjetdv.h"

class TDVObjRefCible : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVObjRefCible, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;
    using TObjetDV::CopySource;
    // A copy points at the source's target; its stored index is computed
    // again from the pointer at the next save.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    bool Expanded() const { return FExpanded; }
    // Collapsing hides every child and shows "+" as the state caption.
    void SetExpanded(bool Value);
    TObjetDV* RefObjetDV() const { return FRefObjetDV; }
    void SetRefObjetDV(TObjetDV* Value) { FRefObjetDV = Value; }
    // The target's present absolute index, kept as the stored one; -1
    // without a target.
    qint32 IdxRefObjetDV();
    qint32 IdxRefObjetDVLu() const { return FIdxRefObjetDV; }

protected:
    TObjetDV* FRefObjetDV = nullptr; // not owned
    qint32 FIdxRefObjetDV = -1;

private:
    bool FExpanded = false;
};
