#pragma once
// The family of survey elements created by class name: each registered class
// is built with its owner and a field name, the way the family's virtual
// constructor builds it (`CreateObjetDV`).
#include "platform/tclassregistry.h"
#include "survey/model/tobjetdv.h"

#include <QStringList>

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

struct FabriqueCstmObjetDV
{
    template <class T> static std::unique_ptr<TCstmObjetDV> Create(TObject* AOwner, const QString& Fld)
    {
        return CreateObjetDV<T>(AOwner, Fld);
    }
};

using TClassesCstmObjetsDV = TClassFamily<TCstmObjetDV, FabriqueCstmObjetDV, TObject*, const QString&>;

// The same classes and the root of the family, `TCstmObjetDV`, which no
// document list holds but which is made by name like its descendants.
TClassesCstmObjetsDV& ClassesCstmObjetsDV();

// Every class registered through `RegisterObjetDV`, once, in registration
// order (its ancestors are not listed).
QStringList& ClassesObjetsDVEnregistrees();

template <class T> void RegisterObjetDV()
{
    ClassesObjetsDV().Register<T>();
    ClassesCstmObjetsDV().Register<T>();
    if (!ClassesObjetsDVEnregistrees().contains(T::StaticClassName()))
        ClassesObjetsDVEnregistrees().append(T::StaticClassName());
}
