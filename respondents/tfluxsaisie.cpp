#include "respondents/tfluxsaisie.h"

TFluxSaisie::TFluxSaisie(std::unique_ptr<TFileStream> fichier) : FFichier(std::move(fichier))
{
    FPosition = FFichier->Position();
}

TFluxSaisie::~TFluxSaisie() = default;

qint64 TFluxSaisie::Read(void* buffer, qint64 count)
{
    const qint64 n = FFichier->Read(buffer, count);
    FPosition = FFichier->Position();
    return n;
}

qint64 TFluxSaisie::Write(const void* buffer, qint64 count)
{
    const qint64 n = FFichier->Write(buffer, count);
    FPosition = FFichier->Position();
    return n;
}

qint64 TFluxSaisie::Seek(qint64 offset, TSeekOrigin origin)
{
    FPosition = FFichier->Seek(offset, origin);
    return FPosition;
}

qint64 TFluxSaisie::Size() const
{
    return FFichier->Size();
}

void TFluxSaisie::SetSize(qint64 newSize)
{
    FFichier->SetSize(newSize);
    FPosition = FFichier->Position();
}

void TFluxSaisie::FlushToDisk()
{
    FFichier->FlushToDisk();
}
