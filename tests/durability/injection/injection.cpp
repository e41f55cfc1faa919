// Fault injection for the save tests, loaded with LD_PRELOAD into the
// program that saves. It counts the calls that change files under one
// folder (write, pwrite, fsync, fdatasync, rename, link, ftruncate and their
// variants) and makes call number N fail, the way a failing disk would:
//
//   SAISIE_INJ_DOSSIER  the folder whose files count (calls elsewhere pass)
//   SAISIE_INJ_N        the 1-based number of the call that fails
//   SAISIE_INJ_FAUTE    eio | enospc: the call fails with that error;
//                       court: only writes count, the Nth writes half of its
//                       bytes and every later write fails with ENOSPC (a disk
//                       that fills up); tue: the process is killed (SIGKILL)
//                       instead of making call N
//   SAISIE_INJ_RAPPORT  a file (outside the folder) that receives the name
//                       of the call hit ("fsync-dossier" for a folder's
//                       sync); absent when N was never reached
//   SAISIE_INJ_PUIS     with eio or enospc: once call N has failed, every
//                       later call on a file of the folder whose name ends
//                       with this text fails the same way (".jnl": a side
//                       journal that the disk refuses from then on)
//   SAISIE_INJ_VERROUS  einval | enolck | enosys: every lock asked of a file
//                       of the folder (flock, and fcntl's byte-range locks,
//                       set or tested) is refused with that error, as file
//                       systems that keep no locks refuse them (some network
//                       and FUSE file systems); independent of the above
//
// A library rather than a seam inside the save routine: it sees every
// system call of the program, Qt's included, so that a code path that does
// not go through the routine is caught too.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Faute { Aucune, Eio, Enospc, Court, Tue };

struct Reglage
{
    std::string dossier;
    long n = 0;
    Faute faute = Faute::Aucune;
    std::string rapport;
    std::string puis;
    int verrous = 0; // the error every lock gets, 0 for none
};

const Reglage& Config()
{
    static const Reglage r = [] {
        Reglage c;
        if (const char* d = std::getenv("SAISIE_INJ_DOSSIER"))
            c.dossier = d;
        while (c.dossier.size() > 1 && c.dossier.back() == '/')
            c.dossier.pop_back();
        if (const char* n = std::getenv("SAISIE_INJ_N"))
            c.n = std::strtol(n, nullptr, 10);
        if (const char* f = std::getenv("SAISIE_INJ_FAUTE")) {
            const std::string s = f;
            c.faute = s == "eio"      ? Faute::Eio
                      : s == "enospc" ? Faute::Enospc
                      : s == "court"  ? Faute::Court
                      : s == "tue"    ? Faute::Tue
                                      : Faute::Aucune;
        }
        if (const char* r = std::getenv("SAISIE_INJ_RAPPORT"))
            c.rapport = r;
        if (const char* p = std::getenv("SAISIE_INJ_PUIS"))
            c.puis = p;
        if (const char* v = std::getenv("SAISIE_INJ_VERROUS")) {
            const std::string s = v;
            c.verrous = s == "einval" ? EINVAL : s == "enolck" ? ENOLCK : s == "enosys" ? ENOSYS : 0;
        }
        return c;
    }();
    return r;
}

long gCompteur = 0;
bool gDisquePlein = false;
// Call N failed: the files SAISIE_INJ_PUIS names fail from now on.
bool gRefuse = false;

template <class F> F Reel(const char* nom)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

bool DansDossier(const std::string& chemin)
{
    const std::string& d = Config().dossier;
    if (d.empty())
        return false;
    return chemin.compare(0, d.size(), d) == 0 && (chemin.size() == d.size() || chemin[d.size()] == '/');
}

std::string CheminFd(int fd)
{
    char lien[64];
    std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
    char cible[4096];
    const ssize_t n = readlink(lien, cible, sizeof cible - 1);
    return n > 0 ? std::string(cible, size_t(n)) : std::string();
}

// The file of the call in progress, for SAISIE_INJ_PUIS.
thread_local std::string gChemin;

bool FdConcerne(int fd)
{
    gChemin = CheminFd(fd);
    return DansDossier(gChemin);
}

bool CheminConcerne(int dirfd, const char* chemin)
{
    if (chemin == nullptr)
        return false;
    gChemin = chemin;
    if (chemin[0] == '/')
        return DansDossier(chemin);
    std::string base;
    if (dirfd == AT_FDCWD) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return false;
        base = cwd;
    } else {
        base = CheminFd(dirfd);
    }
    return DansDossier(base + '/' + chemin);
}

void Rapporte(const char* appel)
{
    const std::string& r = Config().rapport;
    if (r.empty())
        return;
    using OpenF = int (*)(const char*, int, ...);
    using WriteF = ssize_t (*)(int, const void*, size_t);
    const int fd = Reel<OpenF>("open")(r.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    Reel<WriteF>("write")(fd, appel, std::strlen(appel));
    Reel<WriteF>("write")(fd, "\n", 1);
    close(fd);
}

enum class Decision { Passe, Echoue, Court };

// What to do with a call; `ecriture` for the calls that add bytes.
Decision Decide(const char* appel, bool concerne, bool ecriture)
{
    const Reglage& c = Config();
    if (!concerne || c.n <= 0 || c.faute == Faute::Aucune)
        return Decision::Passe;
    if (gRefuse && !c.puis.empty() && gChemin.size() >= c.puis.size() &&
        gChemin.compare(gChemin.size() - c.puis.size(), c.puis.size(), c.puis) == 0) {
        errno = c.faute == Faute::Enospc ? ENOSPC : EIO;
        return Decision::Echoue;
    }
    if (gDisquePlein && ecriture) {
        errno = ENOSPC;
        return Decision::Echoue;
    }
    if (c.faute == Faute::Court && !ecriture)
        return Decision::Passe;
    if (++gCompteur != c.n)
        return Decision::Passe;
    Rapporte(appel);
    switch (c.faute) {
    case Faute::Eio:
        gRefuse = true;
        errno = EIO;
        return Decision::Echoue;
    case Faute::Enospc:
        gRefuse = true;
        errno = ENOSPC;
        return Decision::Echoue;
    case Faute::Court:
        gDisquePlein = true;
        return Decision::Court;
    case Faute::Tue:
        raise(SIGKILL);
        break;
    case Faute::Aucune:
        break;
    }
    return Decision::Passe;
}

size_t Moitie(size_t n)
{
    return n > 1 ? n / 2 : n;
}

bool EstDossier(int fd)
{
    struct stat info
    {
    };
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n)
{
    static auto reel = Reel<ssize_t (*)(int, const void*, size_t)>("write");
    switch (Decide("write", n > 0 && FdConcerne(fd), true)) {
    case Decision::Echoue:
        return -1;
    case Decision::Court:
        return reel(fd, buf, Moitie(n));
    case Decision::Passe:
        break;
    }
    return reel(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t pos)
{
    static auto reel = Reel<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    switch (Decide("pwrite", n > 0 && FdConcerne(fd), true)) {
    case Decision::Echoue:
        return -1;
    case Decision::Court:
        return reel(fd, buf, Moitie(n), pos);
    case Decision::Passe:
        break;
    }
    return reel(fd, buf, n, pos);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t pos)
{
    static auto reel = Reel<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    switch (Decide("pwrite64", n > 0 && FdConcerne(fd), true)) {
    case Decision::Echoue:
        return -1;
    case Decision::Court:
        return reel(fd, buf, Moitie(n), pos);
    case Decision::Passe:
        break;
    }
    return reel(fd, buf, n, pos);
}

ssize_t writev(int fd, const struct iovec* iov, int nb)
{
    static auto reel = Reel<ssize_t (*)(int, const struct iovec*, int)>("writev");
    switch (Decide("writev", nb > 0 && FdConcerne(fd), true)) {
    case Decision::Echoue:
        return -1;
    case Decision::Court:
        return reel(fd, iov, 1); // the first piece only
    case Decision::Passe:
        break;
    }
    return reel(fd, iov, nb);
}

int fsync(int fd)
{
    static auto reel = Reel<int (*)(int)>("fsync");
    // A folder's sync is told apart: after it fails, the renamed file is
    // already under its name.
    if (Decide(EstDossier(fd) ? "fsync-dossier" : "fsync", FdConcerne(fd), false) == Decision::Echoue)
        return -1;
    return reel(fd);
}

int fdatasync(int fd)
{
    static auto reel = Reel<int (*)(int)>("fdatasync");
    if (Decide("fdatasync", FdConcerne(fd), false) == Decision::Echoue)
        return -1;
    return reel(fd);
}

int ftruncate(int fd, off_t taille)
{
    static auto reel = Reel<int (*)(int, off_t)>("ftruncate");
    if (Decide("ftruncate", FdConcerne(fd), false) == Decision::Echoue)
        return -1;
    return reel(fd, taille);
}

int ftruncate64(int fd, off64_t taille)
{
    static auto reel = Reel<int (*)(int, off64_t)>("ftruncate64");
    if (Decide("ftruncate64", FdConcerne(fd), false) == Decision::Echoue)
        return -1;
    return reel(fd, taille);
}

int rename(const char* de, const char* vers)
{
    static auto reel = Reel<int (*)(const char*, const char*)>("rename");
    if (Decide("rename", CheminConcerne(AT_FDCWD, de) || CheminConcerne(AT_FDCWD, vers), false) ==
        Decision::Echoue)
        return -1;
    return reel(de, vers);
}

int renameat(int dde, const char* de, int dvers, const char* vers)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*)>("renameat");
    if (Decide("renameat", CheminConcerne(dde, de) || CheminConcerne(dvers, vers), false) == Decision::Echoue)
        return -1;
    return reel(dde, de, dvers, vers);
}

int renameat2(int dde, const char* de, int dvers, const char* vers, unsigned int drapeaux)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (Decide("renameat2", CheminConcerne(dde, de) || CheminConcerne(dvers, vers), false) ==
        Decision::Echoue)
        return -1;
    return reel(dde, de, dvers, vers, drapeaux);
}

int link(const char* de, const char* vers)
{
    static auto reel = Reel<int (*)(const char*, const char*)>("link");
    if (Decide("link", CheminConcerne(AT_FDCWD, de) || CheminConcerne(AT_FDCWD, vers), false) ==
        Decision::Echoue)
        return -1;
    return reel(de, vers);
}

int linkat(int dde, const char* de, int dvers, const char* vers, int drapeaux)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (Decide("linkat", CheminConcerne(dde, de) || CheminConcerne(dvers, vers), false) == Decision::Echoue)
        return -1;
    return reel(dde, de, dvers, vers, drapeaux);
}

// ---- locks --------------------------------------------------------------------------------

int flock(int fd, int operation)
{
    static auto reel = Reel<int (*)(int, int)>("flock");
    if (Config().verrous != 0 && FdConcerne(fd)) {
        errno = Config().verrous;
        return -1;
    }
    return reel(fd, operation);
}

namespace {

bool CommandeVerrou(int commande)
{
    return commande == F_SETLK || commande == F_SETLKW || commande == F_GETLK || commande == F_OFD_SETLK ||
           commande == F_OFD_SETLKW || commande == F_OFD_GETLK;
}

// fcntl's third argument is an int or a pointer: passed on as the widest.
int Fcntl(const char* nom, int fd, int commande, void* argument)
{
    using FcntlF = int (*)(int, int, ...);
    static auto reel = Reel<FcntlF>("fcntl");
    static auto reel64 = Reel<FcntlF>("fcntl64");
    if (Config().verrous != 0 && CommandeVerrou(commande) && FdConcerne(fd)) {
        errno = Config().verrous;
        return -1;
    }
    FcntlF f = std::strcmp(nom, "fcntl64") == 0 && reel64 ? reel64 : reel;
    return f(fd, commande, argument);
}

} // namespace

int fcntl(int fd, int commande, ...)
{
    va_list liste;
    va_start(liste, commande);
    void* argument = va_arg(liste, void*);
    va_end(liste);
    return Fcntl("fcntl", fd, commande, argument);
}

int fcntl64(int fd, int commande, ...)
{
    va_list liste;
    va_start(liste, commande);
    void* argument = va_arg(liste, void*);
    va_end(liste);
    return Fcntl("fcntl64", fd, commande, argument);
}

} // extern "C"
