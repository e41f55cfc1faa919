#pragma once
// The family of survey elements created by class name: each registered class
// is built with its owner and a field name, the way the family's virtual
// constructor builds it (`CreateObjetDV`).
#include "platform/tclassregistry.h"
#include "survey/model/tobjetdv.h"

#include <QStringList>

struct FabriqueObjetDV
{
    template <class T> static std::unique_ptr<TCstmObjetDV> Create(TObject* AOwner, const QString& Fld)
    {
        return CreateObjetDV<T>(AOwner, Fld);
    }
};

// The one family of elements made by name, from its root `TCstmObjetDV`
// down: every reader (document, copies, answers, imports) makes its
// elements here. Document lists hold `TObjetDV`s only, so `Create` answers
// those; `CreateCstm` makes any class of the family, the root included.
class TClassesObjetsDV : public TClassFamily<TCstmObjetDV, FabriqueObjetDV, TObject*, const QString&>
{
public:
    using Famille = TClassFamily<TCstmObjetDV, FabriqueObjetDV, TObject*, const QString&>;

    // A new element of that class; null when the class is unknown or is not
    // an element a document list can hold.
    std::unique_ptr<TObjetDV> Create(const QString& name, TObject* AOwner, const QString& Fld) const;
    // The same from a factory found once by `FactoryOf`; null for a null
    // factory.
    static std::unique_ptr<TObjetDV> CreateFrom(Factory make, TObject* AOwner, const QString& Fld);
    std::unique_ptr<TCstmObjetDV> CreateCstm(const QString& name, TObject* AOwner, const QString& Fld) const
    {
        return Famille::Create(name, AOwner, Fld);
    }
};

// The process-wide element family, filled by the `Register...Classes()`
// functions at start-up.
TClassesObjetsDV& ClassesObjetsDV();

// Every class registered through `RegisterObjetDV`, once, in registration
// order (its ancestors are not listed).
QStringList& ClassesObjetsDVEnregistrees();

template <class T> void RegisterObjetDV()
{
    ClassesObjetsDV().Register<T>();
    if (!ClassesObjetsDVEnregistrees().contains(T::StaticClassName()))
        ClassesObjetsDVEnregistrees().append(T::StaticClassName());
}
