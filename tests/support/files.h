#pragma once
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

// Whole-file helpers for fixtures: an unreadable file reads as empty.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A path in the source tree, for fixtures kept beside the tests. __FILE__
// cannot tell: the build names sources relative to the repository so that
// the compiler cache serves every clone. The tree is SAISIE_SOURCE_DIR (set by
// ctest), else the first folder above the test executable that holds
// CMakePresets.json (the build folders live inside the repository).
inline QString SourcePath(const QString& relative)
{
    QString root = qEnvironmentVariable("SAISIE_SOURCE_DIR");
    if (root.isEmpty()) {
        QDir dir(QCoreApplication::applicationDirPath());
        while (!dir.exists(QStringLiteral("CMakePresets.json")) && dir.cdUp()) {
        }
        root = dir.absolutePath();
    }
    return QDir(root).filePath(relative);
}
