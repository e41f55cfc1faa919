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
    // record its journal proves: the file as `taille` bytes long, with each
    // record of `fiches` at its byte position, in order. Served only while
    // the file keeps the size `tailleDisque` and, at each place of
    // `trouves`, the bytes found there when the proof was read: once a
    // writer has mended or changed it, the file is read as it is.
    void SetVue(qint64 tailleDisque, qint64 taille, const QList<QPair<qint64, QByteArray>>& fiches,
                const QList<QPair<qint64, QByteArray>>& trouves);

private:
    // The view still applies (see SetVue); dropped for good once it does not.
    bool VueValide() const;

    mutable qint64 FVueDisque = -1;
    qint64 FVueTaille = -1;
    QList<QPair<qint64, QByteArray>> FVueFiches;
    QList<QPair<qint64, QByteArray>> FVueTrouves;

    std::unique_ptr<TFileStream> FFichier; // holds the advisory lock, if any
};
