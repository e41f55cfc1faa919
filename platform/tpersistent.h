#pragma once
#include "platform/tclassregistry.h"
#include "platform/tobject.h"

// The assign protocol: `Assign` asks the source to copy itself into this
// object when this class does not know the source's class.
class TPersistent : public TObject
{
public:
    DECLARE_CLASS_NAME(TPersistent, TObject)
    virtual void Assign(const TPersistent& source);

protected:
    virtual void AssignTo(TPersistent& dest) const;
};
