#pragma once
// Every reader of a file by its name, checked against what may stand under
// that name instead of the file: a named pipe, a folder, a device, a link to
// a pipe, a link to a file elsewhere, nothing at all. The reader runs in a
// copy of the process given a deadline, so that a pipe opened the blocking
// way fails the test instead of hanging it.
#include "support/compagnons.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

// How many times the file `chemin` (what a link there leads to) was opened,
// by anyone, while `f` ran: the system's own count, not the reader's.
inline int OuverturesPendant(const QString& chemin, const std::function<void()>& f)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return -1;
    // Closings are watched too: the system merges an event with the unread
    // one before it when they are alike, and opening and closing alternate.
    if (::inotify_add_watch(fd, QFile::encodeName(chemin).constData(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(fd);
        return -1;
    }
    f();
    int n = 0;
    alignas(inotify_event) char tampon[4096];
    for (;;) {
        const ssize_t lus = ::read(fd, tampon, sizeof tampon);
        if (lus <= 0)
            break;
        for (ssize_t i = 0; i < lus;) {
            const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
            if (e->mask & IN_OPEN)
                ++n;
            i += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    ::close(fd);
    return n;
}

class FormesLues
{
public:
    enum Liens {
        // The reader takes the name as it is: a link is refused, said so.
        LienRefuse,
        // The reader follows a link on purpose to the file it leads to.
        LienSuivi
    };

    // `nom`: the file name read; `contenu`: a file the reader can read,
    // whose reading shows `lu` in what the reader returns.
    FormesLues(const QString& nom, Liens liens, const QByteArray& contenu, const QString& lu)
        : FNom(nom), FLiens(liens), FContenu(contenu), FLu(lu)
    {
        QDir().mkpath(Etude());
        QDir().mkpath(FDossier.filePath(QStringLiteral("ailleurs")));
        Ecrit(Ailleurs(), FContenu);
    }

    QString Etude() const { return FDossier.filePath(QStringLiteral("etude")); }
    QString Ailleurs() const { return FDossier.filePath(QStringLiteral("ailleurs/") + FNom); }

    // `lit` reads the file `chemin` and returns what it read and what the
    // operator was told. Each shape must be refused, named (the file's name)
    // with what stands there, and nothing waited on; a file (and a link to
    // one, when followed) is read. `absent`: what is said of a missing file
    // (empty: nothing need be said, but the reading must end).
    void Verifie(const std::function<QString(const QString& chemin)>& lit, const QString& absent) const
    {
        struct Cas
        {
            const char* nom;
            std::function<bool(const QString&)> fait;
            QString dit; // a part of what the reader returns
        };
        const bool suivi = FLiens == LienSuivi;
        const QString tube = QStringLiteral("tube nommé");
        const QString lien = QStringLiteral("lien symbolique");
        const std::vector<Cas> cas = {
            {"a regular file", [&](const QString& c) { return Ecrit(c, FContenu); }, FLu},
            {"a named pipe", [&](const QString& c) { return FaitTube(c); }, tube},
            {"a folder", [&](const QString& c) { return QDir().mkpath(c); }, QStringLiteral("dossier")},
            {"a link to a named pipe",
             [&](const QString& c) {
                 return FaitTube(c + QStringLiteral(".tube")) &&
                        FaitLienSymbolique(QFileInfo(c).fileName() + QStringLiteral(".tube"), c);
             },
             suivi ? tube : lien},
            {"a link to a device",
             [&](const QString& c) { return FaitLienSymbolique(QStringLiteral("/dev/zero"), c); },
             suivi ? QStringLiteral("périphérique") : lien},
            {"a link to a file elsewhere",
             [&](const QString& c) { return FaitLienSymbolique(Ailleurs(), c); }, suivi ? FLu : lien},
            {"nothing", [&](const QString&) { return true; }, absent},
        };
        int n = 0;
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            // Each case in a folder of its own, under the same file name.
            const QString dossier = Etude() + QStringLiteral("/%1").arg(++n);
            ASSERT_TRUE(QDir().mkpath(dossier));
            const QString chemin = dossier + QLatin1Char('/') + FNom;
            ASSERT_TRUE(c.fait(chemin));
            const QString avant = NatureNom(chemin);
            const std::optional<QByteArray> issue = DansUnProcessus([&] { return lit(chemin).toUtf8(); });
            ASSERT_TRUE(issue.has_value()) << "the reader waited past its bound";
            const QString dit = QString::fromUtf8(*issue);
            EXPECT_TRUE(dit.contains(c.dit))
                << "not said: " << qPrintable(c.dit) << "\nin: " << qPrintable(dit);
            if (c.dit != FLu) {
                if (std::string_view(c.nom) != "nothing") {
                    EXPECT_TRUE(dit.contains(FNom)) << "not named: " << qPrintable(dit);
                }
                EXPECT_FALSE(dit.contains(FLu)) << "read: " << qPrintable(dit);
            }
            EXPECT_EQ(NatureNom(chemin), avant);
        }
        EXPECT_EQ(Contenu(Ailleurs()), FContenu);
    }

    static QByteArray Contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static bool Ecrit(const QString& chemin, const QByteArray& octets)
    {
        QFile f(chemin);
        return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
    }

    QString FNom;
    Liens FLiens;
    QByteArray FContenu;
    QString FLu;
    QTemporaryDir FDossier;
};
