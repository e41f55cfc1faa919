#include "respondents/tfluxsaisie.h"

#include "platform/entreessorties.h"

TFluxSaisie::TFluxSaisie(std::unique_ptr<TFileStream> fichier) : FFichier(std::move(fichier))
{
    FPosition = FFichier->Position();
}

TFluxSaisie::~TFluxSaisie() = default;

qint64 TFluxSaisie::Read(void* buffer, qint64 count)
{
    // A positioned read of the file itself: one system call, no read-ahead
    // kept in the process, so a record written by another program since the
    // last read is seen. Every write of the data file is flushed before the
    // component reads again, so nothing written here waits in a buffer.
    if (count <= 0)
        return 0;
    const qint64 lus = EntreesSorties::LitA(FFichier->Handle(), buffer, count, FPosition);
    FPosition += lus;
    return lus;
}

qint64 TFluxSaisie::Write(const void* buffer, qint64 count)
{
    // Reads leave the file's own position alone: it joins the stream's first.
    if (FFichier->Position() != FPosition)
        FFichier->Seek(FPosition, TSeekOrigin::soBeginning);
    const qint64 n = FFichier->Write(buffer, count);
    FPosition = FFichier->Position();
    return n;
}

qint64 TFluxSaisie::Seek(qint64 offset, TSeekOrigin origin)
{
    // Only the stream's position moves: reads say where they read, writes
    // move the file there when they come.
    qint64 cible = offset;
    if (origin == TSeekOrigin::soCurrent)
        cible = FPosition + offset;
    else if (origin == TSeekOrigin::soEnd)
        cible = Size() + offset;
    FPosition = cible < 0 ? 0 : cible;
    return FPosition;
}

qint64 TFluxSaisie::Size() const
{
    return FFichier->Size();
}

void TFluxSaisie::SetSize(qint64 newSize)
{
    if (FFichier->Position() != FPosition)
        FFichier->Seek(FPosition, TSeekOrigin::soBeginning);
    FFichier->SetSize(newSize);
    FPosition = FFichier->Position();
}

void TFluxSaisie::FlushToDisk()
{
    FFichier->FlushToDisk();
}
