#pragma once
#include "platform/tobject.h"

// The assign protocol: `Assign` asks the source to copy itself into this
// object when this class does not know the source's class.
class TPersistent : public TObject
{
public:
    virtual void Assign(const TPersistent& source);
    QString ClassName() const override { return QStringLiteral("TPersistent"); }

protected:
    virtual void AssignTo(TPersistent& dest) const;
};
