#include "platform/sharedfile.h"

#include "platform/exception.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <sys/file.h>

namespace {
constexpr int kPauseMs = 20;

std::unique_ptr<TFileStream> EssaiOuverture(const QString& fileName, TFileStream::Mode mode,
                                            TFilePartage partage)
{
    // A locked creation must not empty the file of the station that holds
    // it: the file is opened as it is, locked, and only then emptied.
    const bool creationVerrouillee = mode == TFileStream::fmCreate && partage == TFilePartage::RefusEcriture;
    std::unique_ptr<TFileStream> flux;
    try {
        if (creationVerrouillee) {
            QFile fichier(fileName);
            if (!fichier.exists() && !fichier.open(QIODevice::ReadWrite))
                return nullptr;
        }
        flux = std::make_unique<TFileStream>(fileName,
                                             creationVerrouillee ? TFileStream::fmOpenReadWrite : mode);
    } catch (const Exception&) {
        return nullptr;
    }
    if (partage == TFilePartage::RefusEcriture && ::flock(flux->Handle(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    if (creationVerrouillee)
        flux->SetSize(0);
    return flux;
}
} // namespace

std::unique_ptr<TFileStream> OuvrirFichierPartage(const QString& fileName, TFileStream::Mode mode,
                                                  TFilePartage partage, int attenteMs)
{
    QElapsedTimer chrono;
    chrono.start();
    for (;;) {
        if (auto flux = EssaiOuverture(fileName, mode, partage))
            return flux;
        if (chrono.elapsed() >= attenteMs)
            return nullptr;
        QThread::msleep(kPauseMs);
    }
}
