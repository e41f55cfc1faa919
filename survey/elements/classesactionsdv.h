#pragma once
// The family of command actions created by class name: each registered
// class is built with the list that will own it, the way the family's
// virtual constructor builds it (`CreateAction`). It is apart from the
// element family, so a name of one never makes an object of the other.
#include "platform/tclassregistry.h"
#include "survey/elements/tdv_action.h"

struct FabriqueAction
{
    template <class T> static std::unique_ptr<TDV_Action> Create(TLDV_Action* aParent)
    {
        return CreateAction<T>(aParent);
    }
};

using TClassesActionsDV = TClassFamily<TDV_Action, FabriqueAction, TLDV_Action*>;

// The process-wide action family, filled by `RegistreClassesActionsDV`.
TClassesActionsDV& ClassesActionsDV();

template <class T> void RegisterActionDV()
{
    ClassesActionsDV().Register<T>();
}
