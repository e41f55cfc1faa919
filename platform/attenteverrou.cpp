/*
 * Tries a lock again and again until it is had or time runs out, and shows lasting waits through
 * the last witness installed. The limit is atomic and a mutex guards the witness list, but the
 * witness itself is called outside that mutex. Attend and Travail keep the pointer they found
 * until they hide it, so a witness must outlive any wait or work that shows it.
 */
#include "platform/attenteverrou.h"

#include <atomic>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QThread>

namespace {

std::atomic<int> gLimite{3000};

QMutex& MutexTemoins()
{
    static QMutex m;
    return m;
}

QList<TTemoinAttente*>& Temoins()
{
    static QList<TTemoinAttente*> t;
    return t;
}

// Windows live on the interface's thread: a wait elsewhere runs unseen.
TTemoinAttente* TemoinCourant()
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    QMutexLocker garde(&MutexTemoins());
    return Temoins().isEmpty() ? nullptr : Temoins().last();
}

} // namespace

namespace AttenteVerrou {

int Limite()
{
    return gLimite.load();
}

int SetLimite(int ms)
{
    return gLimite.exchange(ms);
}

void Installe(TTemoinAttente* temoin)
{
    QMutexLocker garde(&MutexTemoins());
    // Removing first keeps a witness in the list once and moves a reinstalled one to the end,
    // where it is current.
    Temoins().removeAll(temoin);
    Temoins().append(temoin);
}

void Retire(TTemoinAttente* temoin)
{
    QMutexLocker garde(&MutexTemoins());
    Temoins().removeAll(temoin);
}

bool Attend(const std::function<bool()>& essai, int attenteMs, int pauseMs,
            const std::function<QString()>& raison)
{
    if (essai())
        return true;
    QElapsedTimer chrono;
    chrono.start();
    TTemoinAttente* montre = nullptr;
    bool reussi = false;
    for (;;) {
        // Checked before the pause, so a wait can overrun by one pause and one try: with a bound
        // of 3000 and a pause of 2, a check at 2999 ms still sleeps and tries once more.
        if (chrono.elapsed() >= attenteMs)
            break;
        if (!montre && chrono.elapsed() >= DelaiTemoinMs) {
            montre = TemoinCourant();
            if (montre)
                montre->Montre(raison ? raison() : QString());
        } else if (montre) {
            montre->Continue();
        }
        QThread::msleep(static_cast<unsigned long>(qMax(1, pauseMs)));
        if (essai()) {
            reussi = true;
            break;
        }
    }
    if (montre)
        montre->Cache();
    return reussi;
}

Travail::Travail(std::function<QString()> raison) : FRaison(std::move(raison))
{
    FDebut.start();
}

Travail::~Travail()
{
    if (FMontre)
        FMontre->Cache();
}

void Travail::Avance()
{
    if (FMontre) {
        FMontre->Continue();
        return;
    }
    if (FDebut.elapsed() < DelaiTravailMs)
        return;
    FMontre = TemoinCourant();
    if (FMontre)
        FMontre->Montre(FRaison ? FRaison() : QString());
}

} // namespace AttenteVerrou
