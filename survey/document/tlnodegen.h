#pragma once
// The base of node lists that carry option documents: it owns their
// container. The survey document derives from it.
#include "base/trd_interfacedobject.h"
#include "survey/document/tmfparametres.h"

#include <memory>

class TLNodeGen : public TRD_InterfacedObject
{
public:
    TLNodeGen();
    ~TLNodeGen() override;
    TLNodeGen(const TLNodeGen&) = delete;
    TLNodeGen& operator=(const TLNodeGen&) = delete;
    QString ClassName() const override { return QStringLiteral("TLNodeGen"); }

    // Empties the container; descendants add their default option documents.
    virtual void InitParametres();
    virtual void Clear();

    TMFParametres& Parametres() { return *FParametres; }
    const TMFParametres& Parametres() const { return *FParametres; }

private:
    std::unique_ptr<TMFParametres> FParametres;
};
