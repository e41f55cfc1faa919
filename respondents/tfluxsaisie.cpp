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
    char* octets = static_cast<char*>(buffer);
    qint64 lus = EntreesSorties::LitA(FFichier->Handle(), octets, count, FPosition);
    bool vue = false;
    const qint64 taille = FVueDisque >= 0 ? TailleVue(vue) : 0;
    if (vue) {
        lus = qBound<qint64>(0, qMin(lus, taille - FPosition), count);
        // The mended record over the bytes read.
        const qint64 de = qMax(FPosition, FVuePosition);
        const qint64 a = qMin(FPosition + lus, FVuePosition + qint64(FVueFiche.size()));
        for (qint64 i = de; i < a; ++i)
            octets[i - FPosition] = FVueFiche[qsizetype(i - FVuePosition)];
    }
    FPosition += lus;
    return lus;
}

void TFluxSaisie::SetVue(qint64 tailleDisque, qint64 taille, qint64 position, const QByteArray& fiche)
{
    FVueDisque = tailleDisque;
    FVueTaille = taille;
    FVuePosition = position;
    FVueFiche = fiche;
}

qint64 TFluxSaisie::TailleVue(bool& vue) const
{
    const qint64 taille = FFichier->Size();
    vue = FVueDisque >= 0 && taille == FVueDisque;
    return vue && FVueTaille >= 0 ? FVueTaille : taille;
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
    bool vue = false;
    return TailleVue(vue);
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
