/*
 * Keeps four links to other elements in two forms, a pointer and an absolute index. Saving goes
 * through the index accessors, which bring each index up to date from its pointer first. Loading
 * fills the indexes alone, so the pointers can be used only after Actualise has run. IsAssigned
 * and the page text look at the pointers and ignore the indexes.
 */
#include "survey/questions/tdvinfoimgsaveitems.h"

#include "base/streamio.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/formequestion.h"

#include <QStringList>

// The order of this list is the record's order and must stay that of SaveStream. A block holding
// two integers sets width and height and leaves the other two indexes as they were.
void TDVInfoImgSaveItems::LoadStream(TStream& block)
{
    for (qint32* idx : {&FLargeurObjDV_Idx, &FHauteurObjDV_Idx, &FSizeObjDV_Idx, &FExtensionObjDV_Idx})
        if (!block.AtEnd())
            *idx = StreamReadInt32(block);
}

void TDVInfoImgSaveItems::SaveStream(TStream& block)
{
    StreamWriteInt32(block, LargeurObjDV_Idx());
    StreamWriteInt32(block, HauteurObjDV_Idx());
    StreamWriteInt32(block, SizeObjDV_Idx());
    StreamWriteInt32(block, ExtensionObjDV_Idx());
}

void TDVInfoImgSaveItems::Init()
{
    TObjectWithStream::Init();
    // The elements are not owned, so the pointers are dropped without deleting anything.
    FHauteurObjDV = FExtensionObjDV = FLargeurObjDV = FSizeObjDV = nullptr;
    FLargeurObjDV_Idx = FHauteurObjDV_Idx = FSizeObjDV_Idx = FExtensionObjDV_Idx = -1;
}

// The indexes here stay as they were until an accessor next refreshes them from the copied
// pointers.
void TDVInfoImgSaveItems::Assign(const TDVInfoImgSaveItems& Source)
{
    FLargeurObjDV = Source.FLargeurObjDV;
    FHauteurObjDV = Source.FHauteurObjDV;
    FSizeObjDV = Source.FSizeObjDV;
    FExtensionObjDV = Source.FExtensionObjDV;
}

qint32 TDVInfoImgSaveItems::LargeurObjDV_Idx()
{
    return IndexReference(FLargeurObjDV, FLargeurObjDV_Idx);
}

qint32 TDVInfoImgSaveItems::HauteurObjDV_Idx()
{
    return IndexReference(FHauteurObjDV, FHauteurObjDV_Idx);
}

qint32 TDVInfoImgSaveItems::SizeObjDV_Idx()
{
    return IndexReference(FSizeObjDV, FSizeObjDV_Idx);
}

qint32 TDVInfoImgSaveItems::ExtensionObjDV_Idx()
{
    return IndexReference(FExtensionObjDV, FExtensionObjDV_Idx);
}

bool TDVInfoImgSaveItems::IsAssigned() const
{
    return FLargeurObjDV || FHauteurObjDV || FSizeObjDV || FExtensionObjDV;
}

QString TDVInfoImgSaveItems::TableJavascript() const
{
    QStringList noms;
    // Unset references are skipped: with width w and size s alone the result is ['w','s'], and
    // with none it is [].
    for (const TObjetDV* ref : {FLargeurObjDV, FHauteurObjDV, FSizeObjDV, FExtensionObjDV})
        if (ref)
            noms << QStringLiteral("'%1'").arg(ref->GetNameHTML());
    return QStringLiteral("[%1]").arg(noms.join(u','));
}

void TDVInfoImgSaveItems::Actualise(const TInfoObjetDV& IODV)
{
    // Addresses of the members, so that the call below can change both the pointer and its index
    // in place.
    const std::pair<TObjetDV**, qint32*> refs[] = {{&FLargeurObjDV, &FLargeurObjDV_Idx},
                                                   {&FHauteurObjDV, &FHauteurObjDV_Idx},
                                                   {&FSizeObjDV, &FSizeObjDV_Idx},
                                                   {&FExtensionObjDV, &FExtensionObjDV_Idx}};
    for (const auto& [ref, idx] : refs)
        MajReferenceStockee(*ref, *idx, IODV);
}
