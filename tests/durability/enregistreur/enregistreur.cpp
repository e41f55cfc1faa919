// Recorder for the crash-state test, loaded with LD_PRELOAD into the program
// whose operation is studied. It writes to a log every system call that
// changes files under one folder, with the bytes written, in the order made:
//
//   SAISIE_ENR_DOSSIER  the folder whose files count (calls elsewhere pass)
//   SAISIE_ENR_JOURNAL  the log (outside the folder)
//
// Each log entry is one line "op<TAB>arg1<TAB>arg2<TAB>arg3<TAB>length\n"
// followed by `length` raw bytes, written with one call on a descriptor in
// append mode (the studied program writes its "ack" entries the same way):
//
//   creat  name                  a new file appears (open with O_CREAT)
//   trunc  name  size            ftruncate, or open with O_TRUNC (size 0)
//   write  name  offset  + bytes write, pwrite, writev (the bytes written)
//   fsync  name                  fsync or fdatasync (name "." for the folder)
//   rename from  to              rename, renameat, renameat2
//   link   from  to              link, linkat
//   unlink name                  unlink, unlinkat
//
// Names are relative to the folder. The calls are made as asked; only the
// log is added.
#include <algorithm>
#include <cerrno>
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

// Wraps the file-changing C library calls so that each one reaches the real function and, on
// success inside the studied folder, leaves an entry in the log. dlsym with RTLD_NEXT finds the
// definition that comes after this library in load order; a plain call to open or write here would
// land in the wrapper of the same name. A wrapper turns its path or descriptor into an absolute
// path, then into a name relative to the folder, and an empty name means nothing is logged. Facts
// that the call itself changes, such as the file's existence or the write offset, are read before
// it.
template <class F> F Reel(const char* nom)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

using OpenF = int (*)(const char*, int, ...);
using OpenatF = int (*)(int, const char*, int, ...);
using WriteF = ssize_t (*)(int, const void*, size_t);

// The environment is read once, at the first use; later changes to the variable have no effect.
const std::string& Dossier()
{
    static const std::string d = [] {
        std::string c;
        if (const char* e = std::getenv("SAISIE_ENR_DOSSIER"))
            c = e;
        // Relatif expects a '/' right after the folder's length, so "/tmp/etude/" must become
        // "/tmp/etude". The size test keeps a lone "/" from becoming empty.
        while (c.size() > 1 && c.back() == '/')
            c.pop_back();
        return c;
    }();
    return d;
}

// The name relative to the folder, or empty when outside it.
std::string Relatif(const std::string& chemin)
{
    const std::string& d = Dossier();
    // With no folder set every path counts as outside, so nothing is logged.
    if (d.empty() || chemin.compare(0, d.size(), d) != 0)
        return {};
    if (chemin.size() == d.size())
        return ".";
    // The prefix must end at a path separator: with the folder "/tmp/etude", "/tmp/etude/ENQ.S01"
    // gives "ENQ.S01", while "/tmp/etude2/x" has '2' at that place and is rejected.
    if (chemin[d.size()] != '/')
        return {};
    return chemin.substr(d.size() + 1);
}

// Asks the kernel for the path behind a descriptor, through its link in /proc. A file renamed
// while open is thus reported under its present name, which is the name a replay of the log knows
// it by at that point. A failed lookup gives an empty string.
std::string CheminFd(int fd)
{
    char lien[64];
    std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
    char cible[4096];
    const ssize_t n = readlink(lien, cible, sizeof cible - 1);
    // readlink writes no terminating zero, so the length it returns must bound the string.
    return n > 0 ? std::string(cible, size_t(n)) : std::string();
}

// Joins text only: "." and ".." and symbolic links are left as they stand. Relatif compares the
// result character by character, so SAISIE_ENR_DOSSIER has to be spelled as the program spells its
// paths, and as the kernel spells them for descriptors. A null path or an unreadable working
// directory gives an empty string, which Relatif treats as outside.
std::string Absolu(int dirfd, const char* chemin)
{
    if (chemin == nullptr)
        return {};
    if (chemin[0] == '/')
        return chemin;
    std::string base;
    if (dirfd == AT_FDCWD) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return {};
        base = cwd;
    } else {
        base = CheminFd(dirfd);
    }
    return base + '/' + chemin;
}

// Builds the whole entry in memory before writing it. For example 40 bytes written at offset 300
// of ENQ.S01 give "write", "ENQ.S01", an empty field, "300" and "40", separated by tabs, then the
// newline and the 40 bytes. Unused fields stay as empty text between their tabs, because
// LitJournal stops at a header with fewer than five fields.
void Note(const char* op, const std::string& a, const std::string& b, long long c, const void* octets,
          size_t taille)
{
    const char* journal = std::getenv("SAISIE_ENR_JOURNAL");
    if (journal == nullptr)
        return;
    // The wrappers' callers may look at errno after the call, so the log's own open, write and
    // close must not alter it.
    const int erreurAvant = errno;
    std::string ligne = std::string(op) + '\t' + a + '\t' + b + '\t' + std::to_string(c) + '\t' +
                        std::to_string(taille) + '\n';
    ligne.append(static_cast<const char*>(octets), taille);
    // The real functions are used here because the wrapped ones would call Note again for the log
    // itself. The log is opened anew for each entry, so no descriptor stays open in the studied
    // program.
    const int fd = Reel<OpenF>("open")(journal, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Reel<WriteF>("write")(fd, ligne.data(), ligne.size());
        close(fd);
    }
    errno = erreurAvant;
}

// An open: a file that appears, or one emptied.
int Ouvre(int resultat, const std::string& absolu, int drapeaux, bool existait)
{
    if (resultat < 0)
        return resultat;
    const std::string nom = Relatif(absolu);
    if (nom.empty())
        return resultat;
    // A new file gives only "creat", even with O_TRUNC, since it starts empty. O_CREAT | O_TRUNC
    // on a file already there falls to the second branch and gives "trunc" with size 0. An open
    // that does neither leaves no entry.
    if ((drapeaux & O_CREAT) && !existait)
        Note("creat", nom, "", 0, nullptr, 0);
    else if ((drapeaux & O_TRUNC) && (drapeaux & O_ACCMODE) != O_RDONLY)
        Note("trunc", nom, "", 0, nullptr, 0);
    return resultat;
}

// lstat looks at the name itself, so a symbolic link counts as existing even when its target does
// not.
bool Existe(const std::string& chemin)
{
    struct stat info
    {
    };
    return lstat(chemin.c_str(), &info) == 0;
}

// Where a write on `fd` lands, before it is made.
long long PositionEcriture(int fd, bool positionne, off_t position)
{
    if (positionne)
        return position;
    const int drapeaux = fcntl(fd, F_GETFL);
    // In append mode the kernel writes at the end of the file whatever the current offset is.
    // Appending to a 300-byte file is therefore logged at 300, even if the descriptor's offset is
    // still 0.
    if (drapeaux >= 0 && (drapeaux & O_APPEND)) {
        struct stat info
        {
        };
        return fstat(fd, &info) == 0 ? info.st_size : 0;
    }
    return lseek(fd, 0, SEEK_CUR);
}

// Logs the `n` bytes that the call reported written, not the count asked for, so a short write is
// replayed as short. A failed or empty write leaves no entry.
void NoteEcriture(int fd, long long position, const void* octets, ssize_t n)
{
    if (n <= 0)
        return;
    const std::string nom = Relatif(CheminFd(fd));
    if (!nom.empty())
        Note("write", nom, "", position, octets, size_t(n));
}

} // namespace

extern "C" {

int open(const char* chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (drapeaux & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, drapeaux);
        mode = mode_t(va_arg(a, int));
        va_end(a);
    }
    const std::string absolu = Absolu(AT_FDCWD, chemin);
    // Must come before the real open: after a successful O_CREAT the file exists in either case,
    // and "creat" could no longer be told from a plain open.
    const bool existait = Existe(absolu);
    return Ouvre(Reel<OpenF>("open")(chemin, drapeaux, mode), absolu, drapeaux, existait);
}

int open64(const char* chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (drapeaux & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, drapeaux);
        mode = mode_t(va_arg(a, int));
        va_end(a);
    }
    const std::string absolu = Absolu(AT_FDCWD, chemin);
    const bool existait = Existe(absolu);
    return Ouvre(Reel<OpenF>("open64")(chemin, drapeaux, mode), absolu, drapeaux, existait);
}

int openat(int dirfd, const char* chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (drapeaux & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, drapeaux);
        mode = mode_t(va_arg(a, int));
        va_end(a);
    }
    const std::string absolu = Absolu(dirfd, chemin);
    const bool existait = Existe(absolu);
    return Ouvre(Reel<OpenatF>("openat")(dirfd, chemin, drapeaux, mode), absolu, drapeaux, existait);
}

int openat64(int dirfd, const char* chemin, int drapeaux, ...)
{
    mode_t mode = 0;
    if (drapeaux & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, drapeaux);
        mode = mode_t(va_arg(a, int));
        va_end(a);
    }
    const std::string absolu = Absolu(dirfd, chemin);
    const bool existait = Existe(absolu);
    return Ouvre(Reel<OpenatF>("openat64")(dirfd, chemin, drapeaux, mode), absolu, drapeaux, existait);
}

ssize_t write(int fd, const void* buf, size_t n)
{
    static auto reel = Reel<WriteF>("write");
    // Taken before the call, because the write moves both the offset and the end of the file.
    const long long position = PositionEcriture(fd, false, 0);
    const ssize_t r = reel(fd, buf, n);
    NoteEcriture(fd, position, buf, r);
    return r;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t pos)
{
    static auto reel = Reel<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t r = reel(fd, buf, n, pos);
    NoteEcriture(fd, pos, buf, r);
    return r;
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t pos)
{
    static auto reel = Reel<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t r = reel(fd, buf, n, pos);
    NoteEcriture(fd, pos, buf, r);
    return r;
}

// Logged as one "write" entry, the pieces joined in order, as the call puts them one after another
// in the file.
ssize_t writev(int fd, const struct iovec* iov, int nb)
{
    static auto reel = Reel<ssize_t (*)(int, const struct iovec*, int)>("writev");
    const long long position = PositionEcriture(fd, false, 0);
    const ssize_t r = reel(fd, iov, nb);
    if (r > 0) {
        std::string octets;
        // Stops at the bytes really written: with pieces of 10 and 20 bytes and a result of 15, it
        // takes 10 from the first and 5 from the second.
        for (int i = 0; i < nb && octets.size() < size_t(r); ++i)
            octets.append(static_cast<const char*>(iov[i].iov_base),
                          std::min(iov[i].iov_len, size_t(r) - octets.size()));
        NoteEcriture(fd, position, octets.data(), ssize_t(octets.size()));
    }
    return r;
}

// Only a sync that succeeded is logged: the replay in etatscrash_test.cpp treats earlier writes to
// the file as durable from this entry on, and would otherwise hide losses.
int fsync(int fd)
{
    static auto reel = Reel<int (*)(int)>("fsync");
    const int r = reel(fd);
    const std::string nom = Relatif(CheminFd(fd));
    if (r == 0 && !nom.empty())
        Note("fsync", nom, "", 0, nullptr, 0);
    return r;
}

// Logged under the same name as fsync, so the replay gives both the same effect.
int fdatasync(int fd)
{
    static auto reel = Reel<int (*)(int)>("fdatasync");
    const int r = reel(fd);
    const std::string nom = Relatif(CheminFd(fd));
    if (r == 0 && !nom.empty())
        Note("fsync", nom, "", 0, nullptr, 0);
    return r;
}

// The new size travels in the numeric field, with no bytes after the header; it may shrink or
// extend the file.
int ftruncate(int fd, off_t taille)
{
    static auto reel = Reel<int (*)(int, off_t)>("ftruncate");
    const int r = reel(fd, taille);
    const std::string nom = Relatif(CheminFd(fd));
    if (r == 0 && !nom.empty())
        Note("trunc", nom, "", taille, nullptr, 0);
    return r;
}

int ftruncate64(int fd, off64_t taille)
{
    static auto reel = Reel<int (*)(int, off64_t)>("ftruncate64");
    const int r = reel(fd, taille);
    const std::string nom = Relatif(CheminFd(fd));
    if (r == 0 && !nom.empty())
        Note("trunc", nom, "", taille, nullptr, 0);
    return r;
}

// One end inside the folder is enough, since a file moving in or out changes its contents too; the
// end outside is logged as an empty name.
int rename(const char* de, const char* vers)
{
    static auto reel = Reel<int (*)(const char*, const char*)>("rename");
    const int r = reel(de, vers);
    const std::string a = Relatif(Absolu(AT_FDCWD, de)), b = Relatif(Absolu(AT_FDCWD, vers));
    if (r == 0 && (!a.empty() || !b.empty()))
        Note("rename", a, b, 0, nullptr, 0);
    return r;
}

int renameat(int dde, const char* de, int dvers, const char* vers)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = reel(dde, de, dvers, vers);
    const std::string a = Relatif(Absolu(dde, de)), b = Relatif(Absolu(dvers, vers));
    if (r == 0 && (!a.empty() || !b.empty()))
        Note("rename", a, b, 0, nullptr, 0);
    return r;
}

int renameat2(int dde, const char* de, int dvers, const char* vers, unsigned int drapeaux)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int r = reel(dde, de, dvers, vers, drapeaux);
    const std::string a = Relatif(Absolu(dde, de)), b = Relatif(Absolu(dvers, vers));
    if (r == 0 && (!a.empty() || !b.empty()))
        Note("rename", a, b, 0, nullptr, 0);
    return r;
}

// Only the new name decides: a link made outside adds nothing to the folder. A source outside it
// is logged as an empty name.
int link(const char* de, const char* vers)
{
    static auto reel = Reel<int (*)(const char*, const char*)>("link");
    const int r = reel(de, vers);
    const std::string a = Relatif(Absolu(AT_FDCWD, de)), b = Relatif(Absolu(AT_FDCWD, vers));
    if (r == 0 && !b.empty())
        Note("link", a, b, 0, nullptr, 0);
    return r;
}

int linkat(int dde, const char* de, int dvers, const char* vers, int drapeaux)
{
    static auto reel = Reel<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int r = reel(dde, de, dvers, vers, drapeaux);
    const std::string a = Relatif(Absolu(dde, de)), b = Relatif(Absolu(dvers, vers));
    if (r == 0 && !b.empty())
        Note("link", a, b, 0, nullptr, 0);
    return r;
}

int unlink(const char* chemin)
{
    static auto reel = Reel<int (*)(const char*)>("unlink");
    const std::string a = Relatif(Absolu(AT_FDCWD, chemin));
    const int r = reel(chemin);
    if (r == 0 && !a.empty())
        Note("unlink", a, "", 0, nullptr, 0);
    return r;
}

int unlinkat(int dirfd, const char* chemin, int drapeaux)
{
    static auto reel = Reel<int (*)(int, const char*, int)>("unlinkat");
    const std::string a = Relatif(Absolu(dirfd, chemin));
    const int r = reel(dirfd, chemin, drapeaux);
    if (r == 0 && !a.empty())
        Note("unlink", a, "", 0, nullptr, 0);
    return r;
}

} // extern "C"
