#pragma once
// Tests that need real processes working at once on the same files (two
// stations): the test program starts itself again, running only one child
// test, which the environment tells what to do. The parent steps its
// children round by round through their standard input, so that every
// round starts in all of them together, and reads each round's outcome
// from their standard output. Every wait is bounded.
//
// In the child test:
//     const QString consigne = enfants::Consigne();
//     if (consigne.isEmpty())
//         GTEST_SKIP() << "run by the parent test only";
//     enfants::Boucle([&](int tour) { ...; return QString(); /* or the failure */ });
#include <functional>
#include <iostream>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <string>

namespace enfants {

inline const char* const kVariable = "SAISIE_ENFANT";
inline constexpr int kAttenteMs = 30000;

// The child's instruction; empty in a test program not started as a child.
inline QString Consigne()
{
    return qEnvironmentVariable(kVariable);
}

// Child side: for each round number read on the standard input, runs
// `tour` and prints "tour <n> ok" or "tour <n> echec <reason>"; ends at
// "fin" or at the end of the input.
inline void Boucle(const std::function<QString(int)>& tour)
{
    std::string ligne;
    while (std::getline(std::cin, ligne) && ligne != "fin") {
        const int n = std::stoi(ligne);
        QString echec;
        try {
            echec = tour(n);
        } catch (const std::exception& e) {
            echec = QString::fromUtf8(e.what());
        }
        echec.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::cout << "tour " << n << (echec.isEmpty() ? " ok" : " echec " + echec.toStdString()) << std::endl;
    }
}

// Parent side: one child, running `test` (a gtest name) with `consigne`.
class Enfant
{
public:
    Enfant(const QString& test, const QString& consigne)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariable), consigne);
        FProcessus.setProcessEnvironment(env);
        FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcessus.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    }
    ~Enfant()
    {
        if (FProcessus.state() != QProcess::NotRunning) {
            FProcessus.kill();
            FProcessus.waitForFinished(kAttenteMs);
        }
    }
    Enfant(const Enfant&) = delete;
    Enfant& operator=(const Enfant&) = delete;

    bool Demarre() { return FProcessus.waitForStarted(kAttenteMs); }
    // The child's number on this machine, as the system lists it.
    qint64 Pid() const { return FProcessus.processId(); }
    void Lance(int tour)
    {
        FProcessus.write(QByteArray::number(tour) + '\n');
        FProcessus.waitForBytesWritten(kAttenteMs);
    }
    // The outcome of round `tour`: empty when it succeeded, the reason when
    // it failed, "(pas de réponse)" when the child said nothing in time.
    QString Issue(int tour)
    {
        const QByteArray debut = "tour " + QByteArray::number(tour) + ' ';
        for (;;) {
            while (FProcessus.canReadLine()) {
                QByteArray ligne = FProcessus.readLine().trimmed();
                if (!ligne.startsWith(debut))
                    continue; // the test framework's own lines
                ligne = ligne.mid(debut.size());
                return ligne == "ok" ? QString() : QString::fromUtf8(ligne);
            }
            if (!FProcessus.waitForReadyRead(kAttenteMs))
                return QStringLiteral("(pas de réponse)");
        }
    }
    // Ends the child; true when it ended well.
    bool Termine()
    {
        FProcessus.write("fin\n");
        FProcessus.closeWriteChannel();
        return FProcessus.waitForFinished(kAttenteMs) && FProcessus.exitStatus() == QProcess::NormalExit &&
               FProcessus.exitCode() == 0;
    }

private:
    QProcess FProcessus;
};

} // namespace enfants
