#pragma once
// Reads and writes of a file descriptor at a given offset, carried on across
// interrupted and partial system calls. Every road that moves a data file's or
// a journal's bytes goes through these two, so that a short write is told
// apart from a full one the same way everywhere.
#include <functional>
#include <QString>
#include <QtGlobal>

namespace EntreesSorties {

// Reads up to `taille` bytes at `position`; fewer at the end of the file or
// on an error. Returns the count read.
qint64 LitA(int fd, void* p, qint64 taille, qint64 position);

// Writes `taille` bytes at `position`. Returns the count the file holds; when
// it is short, `erreur` (if given) receives the reason (ENOSPC when the
// system gave none, as a write of 0 bytes on a full disk does).
qint64 EcritA(int fd, const void* p, qint64 taille, qint64 position, int* erreur = nullptr);

// Syncs the data of the file open as `fd` and what reading them back needs
// (an append's new size), not its times. False with `erreur` (if given) set
// to the reason, EIO when the system gave none.
bool SynchroniseDonnees(int fd, int* erreur = nullptr);

// The size of the file open as `fd`, or -1 with `erreur` (if given) set.
// Asks for the size alone: a full stat also reads the file's times, and a
// kernel with fine-grained timestamps then stamps and logs the inode again
// at the next write, which costs each store about a sixth of its time in
// the sync that follows.
qint64 TailleOuverte(int fd, int* erreur = nullptr);

// True when `erreur`, from a lock call, says the file system keeps no locks
// (some network and FUSE file systems): there is nothing to hold there, and
// the caller goes on without.
bool SansVerrous(int erreur);

// What a range lock came to: taken; not taken because the file system keeps
// none (nothing to hold, go on); or held by another opening past the wait.
enum class TEtatVerrou { Tenu, SansVerrous, Occupe };

// The lock another opening holds over the range asked for: a writer's
// (exclusive) or a reader's, and its bytes [debut, debut + taille), to the
// file's end when `taille` is 0.
struct TConflitVerrou
{
    bool exclusif = false;
    qint64 debut = 0;
    qint64 taille = 0;
};

// While it lives, holds a lock on bytes [debut, debut + taille) of the file
// open as `fd` (to its end when `taille` is 0): shared for a reader,
// exclusive for a writer, so that a read never sees part of a write made by
// another opening, in this process or another (the lock belongs to the open
// file, not to the process). Where another opening holds a conflicting lock
// it waits, at most `attenteMs` (AttenteVerrou::Limite() when negative),
// the wait shown with `raison` of the conflict once it lasts; past that it
// holds nothing and says so (`Occupe`, `Conflit`). Where the system has no
// such locks it holds nothing and the call goes on.
class VerrouPlage
{
public:
    using TRaison = std::function<QString(const TConflitVerrou&)>;
    VerrouPlage(int fd, bool exclusif, qint64 debut, qint64 taille, const TRaison& raison = {},
                int attenteMs = -1);
    ~VerrouPlage();
    VerrouPlage(const VerrouPlage&) = delete;
    VerrouPlage& operator=(const VerrouPlage&) = delete;

    TEtatVerrou Etat() const { return FEtat; }
    bool Occupe() const { return FEtat == TEtatVerrou::Occupe; }
    // The lock that stood in the way, once `Occupe`.
    const TConflitVerrou& Conflit() const { return FConflit; }
    // Gives the lock up before the object ends.
    void Libere();

private:
    int FFd = -1;
    qint64 FDebut = 0;
    qint64 FTaille = 0;
    TEtatVerrou FEtat = TEtatVerrou::SansVerrous;
    TConflitVerrou FConflit;
};

// The words for a conflict when the caller has none of its own: the file is
// written or read by another station.
QString TexteConflit(const TConflitVerrou& conflit);

} // namespace EntreesSorties
