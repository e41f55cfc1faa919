/*
 * Builds the option-document container with itself as parent; Clear resets it through virtual
 * InitParametres.
 */
#include "survey/document/tlnodegen.h"

TLNodeGen::TLNodeGen() : FParametres(std::make_unique<TMFParametres>(this)) {}

TLNodeGen::~TLNodeGen() = default;

void TLNodeGen::InitParametres()
{
    FParametres->Clear();
    FParametres->Init();
}

void TLNodeGen::Clear()
{
    InitParametres();
}
