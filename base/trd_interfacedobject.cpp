/*
 * Looks up interfaces through the virtual Interface hook, whose base version offers none.
 */
#include "base/trd_interfacedobject.h"

qint32 TRD_InterfacedObject::QueryInterface(const TGUID& IID, void*& Obj)
{
    Obj = Interface(IID);
    return Obj ? 0 : E_NOINTERFACE;
}

void* TRD_InterfacedObject::Interface(const TGUID& /*IID*/)
{
    return nullptr;
}
