#pragma once
// The base of generators that work on a whole survey document. None is
// defined here: descendants give both `Execute` operations.
#include "platform/tobject.h"

class TLNodeGen;

class TDV_Generator : public TObject
{
public:
    explicit TDV_Generator(TLNodeGen* aFichLDV) : FFichLDV(aFichLDV) {}
    QString ClassName() const override { return QStringLiteral("TDV_Generator"); }

    virtual void Execute() = 0;
    virtual void Execute(qint32 NumPage) = 0;

    // The document worked on; not owned.
    TLNodeGen* FichLDV() const { return FFichLDV; }

protected:
    TLNodeGen* FFichLDV = nullptr;
};
