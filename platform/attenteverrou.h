#pragma once
// Waits on the locks other processes hold on shared files (data files,
// their journals, enrichments): every one is bounded, and one that lasts is
// shown to the operator with its reason, for it runs on the interface's
// thread. Past its bound the caller tells the operator which file or
// respondent is held and by what, and gives up or lets the operator try
// again.
#include <functional>
#include <QElapsedTimer>
#include <QString>

// Whatever shows the operator that the program waits for another process.
// The windows sit above the libraries that wait: they take part by
// installing one; with nothing installed (model tests, batch work) waits run
// unseen.
class TTemoinAttente
{
public:
    virtual ~TTemoinAttente() = default;
    // The wait has lasted long enough to be seen; `Raison` says for what.
    virtual void Montre(const QString& Raison) = 0;
    // Called again and again while it lasts, to keep the window painted.
    virtual void Continue() = 0;
    virtual void Cache() = 0;
};

namespace AttenteVerrou {

// Milliseconds a wait lasts unseen before the witness shows it.
inline constexpr int DelaiTemoinMs = 200;

// How long a wait on another process's range lock lasts at most, in
// milliseconds: long enough for a store in flight (its journal entry
// synced, then its record written), short enough for an operator. Tests
// shorten it; answers the previous value.
int Limite();
int SetLimite(int ms);

// The last one installed and not yet removed shows the waits.
void Installe(TTemoinAttente* temoin);
void Retire(TTemoinAttente* temoin);

// Calls `essai` (at least once) until it answers true or `attenteMs` have
// passed, pausing `pauseMs` between calls; the witness shows `raison` once
// the wait lasts `DelaiTemoinMs`. True when `essai` succeeded.
bool Attend(const std::function<bool()>& essai, int attenteMs, int pauseMs,
            const std::function<QString()>& raison);

// Milliseconds a long piece of work on the interface's thread (a whole file
// read again) lasts unseen: one frame.
inline constexpr int DelaiTravailMs = 16;

// Such a piece of work: `Avance` at each of its steps shows the witness,
// with `raison`, once it has lasted `DelaiTravailMs`, and keeps it painted;
// it is hidden when the work ends.
class Travail
{
public:
    explicit Travail(std::function<QString()> raison);
    ~Travail();
    Travail(const Travail&) = delete;
    Travail& operator=(const Travail&) = delete;
    void Avance();

private:
    std::function<QString()> FRaison;
    QElapsedTimer FDebut;
    TTemoinAttente* FMontre = nullptr;
};

} // namespace AttenteVerrou
