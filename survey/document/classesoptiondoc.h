#pragma once
// The family of option documents created by class name: each registered
// class is built with the container that will hold it, the way the family's
// virtual constructor builds it.
#include "platform/tclassregistry.h"
#include "survey/document/toptiondocgen.h"

struct FabriqueOptionDoc
{
    template <class T> static std::unique_ptr<TOptionDocGen> Create(TMFParametres* AParent)
    {
        return New<T>(AParent);
    }
};

using TClassesOptionDoc = TClassFamily<TOptionDocGen, FabriqueOptionDoc, TMFParametres*>;

// The process-wide family, filled by the `Register...Classes()` functions at
// start-up (the libraries that define option documents register theirs).
TClassesOptionDoc& ClassesOptionDoc();

template <class T> void RegisterOptionDoc()
{
    ClassesOptionDoc().Register<T>();
}
