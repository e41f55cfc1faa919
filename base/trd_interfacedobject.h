#pragma once
#include "platform/tguid.h"
#include "platform/tobject.h"

// A base for objects that offer interfaces without reference-counted
// lifetime: their owner frees them, never an interface reference.
class TRD_InterfacedObject : public TObject
{
public:
    static constexpr qint32 E_NOINTERFACE = static_cast<qint32>(0x80004002u);

    QString ClassName() const override { return QStringLiteral("TRD_InterfacedObject"); }

    // 0 with Obj set when the object offers the interface IID, E_NOINTERFACE
    // with Obj cleared otherwise.
    qint32 QueryInterface(const TGUID& IID, void*& Obj);
    qint32 _AddRef() { return -1; }
    qint32 _Release() { return -1; }

protected:
    // The interface IID of this object, or nothing; descendants that offer
    // interfaces answer here.
    virtual void* Interface(const TGUID& IID);
};
