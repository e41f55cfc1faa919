#pragma once
// Hostile names beside a study (a symbolic link, a second name of another
// file, a named pipe) and a bounded wait for code that may open them: a
// pipe opened the blocking way waits for ever, so the code runs in a thread
// given a deadline, and a pipe it is stuck on is opened from here to set it
// free, the test then failing instead of hanging.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <thread>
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

// Runs `f` and waits at most `secondes` for it. False when it was still
// running then: the pipes `tubes` are opened from both ends until it ends,
// which frees any opening or read of them it is stuck on.
inline bool FiniAvant(const std::function<void()>& f, const QStringList& tubes, int secondes = 5)
{
    std::packaged_task<void()> tache(f);
    std::future<void> fin = tache.get_future();
    std::thread t(std::move(tache));
    const bool aTemps = fin.wait_for(std::chrono::seconds(secondes)) == std::future_status::ready;
    if (!aTemps) {
        // A writer set free writes into a pipe nobody reads any longer.
        const auto avant = std::signal(SIGPIPE, SIG_IGN);
        while (fin.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            for (const QString& tube : tubes) {
                const int fd = ::open(QFile::encodeName(tube).constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        std::signal(SIGPIPE, avant);
    }
    t.join();
    fin.get();
    return aTemps;
}
