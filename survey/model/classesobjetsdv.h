#pragma once
// The family of survey elements created by class name: each registered class
// is built with its owner and a field name, the way the family's virtual
// constructor builds it (`CreateObjetDV`).
#include "platform/tclassregistry.h"
#include "survey/model/tobjetdv.h"

struct FabriqueObjetDV
{
    template <class T> static std::unique_ptr<TObjetDV> Create(TObject* AOwner, const QString& Fld)
    {
        return CreateObjetDV<T>(AOwner, Fld);
    }
};

using TClassesObjetsDV = TClassFamily<TObjetDV, FabriqueObjetDV, TObject*, const QString&>;

// The process-wide element family, filled by the `Register...Classes()`
// functions at start-up.
TClassesObjetsDV& ClassesObjetsDV();

template <class T> void RegisterObjetDV()
{
    ClassesObjetsDV().Register<T>();
}
