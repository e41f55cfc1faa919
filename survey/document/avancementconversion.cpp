/*
 * Keeps a per-thread chain of progress callbacks: construction puts an object on top and
 * destruction puts its predecessor back, so nested objects must end in reverse order.
 */
#include "survey/document/avancementconversion.h"

namespace {

thread_local AvancementConversion* Installe = nullptr;

} // namespace

AvancementConversion::AvancementConversion(Fonction f) : FFonction(std::move(f)), FPrecedent(Installe)
{
    Installe = this;
}

AvancementConversion::~AvancementConversion()
{
    Installe = FPrecedent;
}

void AvancementConversion::Signale(qint32 Fait, qint32 Total)
{
    if (Installe != nullptr && Installe->FFonction)
        Installe->FFonction(Fait, Total);
}
