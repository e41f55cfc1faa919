#pragma once
#include <gtest/gtest.h>
#include <QByteArray>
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
