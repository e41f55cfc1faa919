#pragma once
// The four elements of the document that receive the width, height, size
// and extension of a picture the respondent sends. Pointers while the
// program runs, absolute indexes in the record, turned back into pointers
// by the load walk.
#include "base/tobjectwithstream.h"

class TInfoObjetDV;
class TObjetDV;

class TDVInfoImgSaveItems : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVInfoImgSaveItems"); }

    // Each index is read only while the block has bytes left.
    void LoadStream(TStream& block) override;
    // The indexes written are those of the present references.
    void SaveStream(TStream& block) override;
    void Init() override;
    // Copies the four references only.
    void Assign(const TDVInfoImgSaveItems& Source);

    TObjetDV* LargeurObjDV() const { return FLargeurObjDV; }
    void SetLargeurObjDV(TObjetDV* Value) { FLargeurObjDV = Value; }
    TObjetDV* HauteurObjDV() const { return FHauteurObjDV; }
    void SetHauteurObjDV(TObjetDV* Value) { FHauteurObjDV = Value; }
    TObjetDV* SizeObjDV() const { return FSizeObjDV; }
    void SetSizeObjDV(TObjetDV* Value) { FSizeObjDV = Value; }
    TObjetDV* ExtensionObjDV() const { return FExtensionObjDV; }
    void SetExtensionObjDV(TObjetDV* Value) { FExtensionObjDV = Value; }

    // Refreshed from the reference: its absolute index, -1 without one.
    qint32 LargeurObjDV_Idx();
    qint32 HauteurObjDV_Idx();
    qint32 SizeObjDV_Idx();
    qint32 ExtensionObjDV_Idx();
    bool IsAssigned() const;

    // "['<width>','<height>','<size>','<extension>']" with the HTML names of
    // the references set, in that order.
    QString TableJavascript() const;
    // After a load the stored indexes become elements; a deleted element
    // is forgotten; a changed type follows the element now in its place.
    void Actualise(const TInfoObjetDV& IODV);

private:
    TObjetDV* FHauteurObjDV = nullptr; // not owned
    TObjetDV* FExtensionObjDV = nullptr;
    TObjetDV* FLargeurObjDV = nullptr;
    TObjetDV* FSizeObjDV = nullptr;
    qint32 FLargeurObjDV_Idx = -1;
    qint32 FHauteurObjDV_Idx = -1;
    qint32 FSizeObjDV_Idx = -1;
    qint32 FExtensionObjDV_Idx = -1;
};
