#pragma once
// The family of property sets created by class name: each registered class
// is built with the list that will hold it, then its `Init` runs.
#include "platform/tclassregistry.h"
#include "survey/model/tpropappli.h"

struct FabriquePropAppli
{
    template <class T> static std::unique_ptr<TPropAppli> Create(TPropObj* AParent)
    {
        auto jeu = std::make_unique<T>(AParent);
        jeu->Init();
        return jeu;
    }
};

using TClassesPropAppli = TClassFamily<TPropAppli, FabriquePropAppli, TPropObj*>;

// The process-wide property-set family, filled by the `Register...Classes()`
// functions at start-up.
TClassesPropAppli& ClassesPropAppli();

template <class T> void RegisterPropAppli()
{
    ClassesPropAppli().Register<T>();
}
