#pragma once
// Checks of generated fragments by outside tools (installed by
// scripts/setup.sh): scripts by `node --check`, XML files by
// `xmllint --noout`. A test skips itself when the tool is missing, except
// under CI (the CI variable set), where a missing tool is a failure.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// The tool's output when it refused the input; empty when it accepted it.
inline QString LanceOutil(const QString& outil, const QStringList& arguments)
{
    QProcess process;
    process.start(outil, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(outil);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString sortie =
        QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
    return sortie.isEmpty() ? QStringLiteral("%1 failed").arg(outil) : sortie;
}

inline bool OutilPresent(const QString& outil)
{
    return !QStandardPaths::findExecutable(outil).isEmpty();
}

// Empty when `node --check` accepts the script.
inline QString ErreurNodeCheck(const QString& script)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("script.js"));
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(fichier);
    f.write(script.toUtf8());
    f.close();
    return LanceOutil(QStringLiteral("node"), {QStringLiteral("--check"), fichier});
}

// Empty when `xmllint --noout` accepts the file.
inline QString ErreurXmllint(const QString& fichier)
{
    return LanceOutil(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fichier});
}

#define SKIP_SANS_OUTIL(outil)                                                                               \
    if (!OutilPresent(QStringLiteral(outil))) {                                                              \
        if (qEnvironmentVariableIsSet("CI"))                                                                 \
            FAIL() << outil " is not installed (scripts/setup.sh installs it)";                              \
        GTEST_SKIP() << outil " is not installed (scripts/setup.sh installs it)";                            \
    }
