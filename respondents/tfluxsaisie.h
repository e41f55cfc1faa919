#pragma once
#include "platform/tfilestream.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QPair>

// The open data file as the data file component sees it: a stream over the
// file plus the flush that makes a written respondent durable. Every byte the
// component reads or writes goes through this object, so tests put a
// subclass in its place (TvultarSaisie::SetFabriqueFlux) to make writes or
// flushes fail the way a full or failing disk does.
class TFluxSaisie : public TStream
{
public:
    explicit TFluxSaisie(std::unique_ptr<TFileStream> fichier);
    ~TFluxSaisie() override;

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override;
    void SetSize(qint64 newSize) override;

    // Pushes written bytes to the disk (fsync); raises EWriteError on failure.
    virtual void FlushToDisk();

    TFileStream& Fichier() { return *FFichier; }

    // What a reader that may not mend the file sees instead of the torn
    // records its journal proves: the file as `taille` bytes long, with each
    // record of `fiches` at its byte position, in order. Served while the
    // file keeps the size `tailleDisque` it had when the proof was read.
    void SetVue(qint64 tailleDisque, qint64 taille, const QList<QPair<qint64, QByteArray>>& fiches);

private:
    // The file's size as seen, and whether the view applies.
    qint64 TailleVue(bool& vue) const;

    qint64 FVueDisque = -1;
    qint64 FVueTaille = -1;
    QList<QPair<qint64, QByteArray>> FVueFiches;

    std::unique_ptr<TFileStream> FFichier; // holds the advisory lock, if any
};
