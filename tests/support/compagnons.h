#pragma once
// Hostile names beside a study (a symbolic link, a second name of another
// file, a named pipe) and a bounded wait for code that may open them: a
// pipe opened the blocking way waits for ever, so the code runs in a copy
// of the test process given a deadline, killed past it, and the test fails
// instead of hanging.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline bool FaitLienSymbolique(const QString& vers, const QString& nom)
{
    return ::symlink(QFile::encodeName(vers).constData(), QFile::encodeName(nom).constData()) == 0;
}

inline bool FaitLienPhysique(const QString& vers, const QString& nom)
{
    return ::link(QFile::encodeName(vers).constData(), QFile::encodeName(nom).constData()) == 0;
}

inline bool FaitTube(const QString& nom)
{
    return ::mkfifo(QFile::encodeName(nom).constData(), 0666) == 0;
}

// What a name is now, as the system sees it without following it:
// "lien -> <text>", "tube", "dossier", "absent", or "fichier <size>/<names>".
inline QString NatureNom(const QString& nom)
{
    struct stat s
    {
    };
    const QByteArray n = QFile::encodeName(nom);
    if (::lstat(n.constData(), &s) != 0)
        return QStringLiteral("absent");
    if (S_ISLNK(s.st_mode)) {
        char t[4096];
        const ssize_t k = ::readlink(n.constData(), t, sizeof t);
        return QStringLiteral("lien -> ") + QFile::decodeName(QByteArray(t, int(k < 0 ? 0 : k)));
    }
    if (S_ISFIFO(s.st_mode))
        return QStringLiteral("tube");
    if (S_ISDIR(s.st_mode))
        return QStringLiteral("dossier");
    return QStringLiteral("fichier %1/%2").arg(qint64(s.st_size)).arg(qint64(s.st_nlink));
}

// Runs `f` in a copy of this process and waits at most `secondes` for it:
// what it returned, or nothing when it was still running then (the copy is
// killed). A pipe opened the blocking way may wait for ever, even on an
// end the code itself holds, which no other thread could free.
inline std::optional<QByteArray> DansUnProcessus(const std::function<QByteArray()>& f, int secondes = 10)
{
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(tube[0]);
        QByteArray r;
        try {
            r = f();
        } catch (...) {
            r = "exception";
        }
        for (qsizetype fait = 0; fait < r.size();) {
            const ssize_t n = ::write(tube[1], r.constData() + fait, size_t(r.size() - fait));
            if (n <= 0)
                break;
            fait += n;
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray lu;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    bool aTemps = true;
    for (;;) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now())
                .count();
        pollfd attente{tube[0], POLLIN, 0};
        if (reste <= 0 || ::poll(&attente, 1, int(reste)) == 0) {
            aTemps = false;
            break;
        }
        char tampon[4096];
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lu.append(tampon, int(n));
    }
    ::close(tube[0]);
    if (!aTemps)
        ::kill(pid, SIGKILL);
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    if (!aTemps)
        return std::nullopt;
    return lu;
}

// A file system of its own, a few kilobytes large, for the writes a full
// disk refuses: a tmpfs mounted on a temporary folder (root only), read
// only when `lectureSeule` (which root cannot write either, unlike a folder
// without rights). `Pret()` false, with the reason in `Raison()`, where
// mounting is impossible.
class PetitDisque
{
public:
    explicit PetitDisque(int kilooctets = 64, bool lectureSeule = false)
    {
        if (!FDossier.isValid()) {
            FRaison = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilooctets) + "k,mode=0777";
        if (::mount("tmpfs", QFile::encodeName(FDossier.path()).constData(), "tmpfs",
                    lectureSeule ? MS_RDONLY : 0, options.constData()) != 0) {
            FRaison = QStringLiteral("cannot mount a small tmpfs (%1): run as root to test a full disk")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        FMonte = true;
    }
    ~PetitDisque()
    {
        if (FMonte)
            ::umount2(QFile::encodeName(FDossier.path()).constData(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool Pret() const { return FMonte; }
    // Makes the disk read-only, the files on it kept.
    bool PasseEnLectureSeule() const
    {
        return FMonte && ::mount("tmpfs", QFile::encodeName(FDossier.path()).constData(), "tmpfs",
                                 MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    const QString& Raison() const { return FRaison; }
    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }
    // Takes every byte left with a file of its own.
    void Remplit() const
    {
        const int fd = ::open(QFile::encodeName(Chemin(QStringLiteral("remplissage"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        const QByteArray bloc(512, 'x');
        while (::write(fd, bloc.constData(), size_t(bloc.size())) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }

private:
    QTemporaryDir FDossier;
    QString FRaison;
    bool FMonte = false;
};
