#pragma once
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>

// Golden bytes from a hex text; blanks are ignored ("05000000 41").
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Compares two byte blocks and, on a mismatch, names the first differing
// offset with a few bytes of context from each side.
inline ::testing::AssertionResult BytesEqual(const QByteArray& expected, const QByteArray& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    const qsizetype from = i >= 4 ? i - 4 : 0;
    return ::testing::AssertionFailure()
           << "first mismatch at offset " << i << " (sizes " << expected.size() << " and " << actual.size()
           << ")\n  expected: " << expected.mid(from, 16).toHex(' ').constData()
           << "\n  actual:   " << actual.mid(from, 16).toHex(' ').constData();
}

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
