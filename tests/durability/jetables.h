#pragma once
// Helpers for the scratch folders of the fault and crash-state tests: their
// programs run thousands of times on files thrown away after the test.
#include <QByteArray>
#include <QFile>
#include <QLatin1Char>
#include <QString>

#include <cstring>

// Writes `octets` into `f` (open for writing, empty), each 4 KiB block of
// zeros left a hole: a journal's ring is mostly zeros, and thousands of
// folders written whole put gigabytes on a shared disk and take as long
// again to delete. The bytes read back are the same. False when a call
// failed.
inline bool EcritCreux(QFile& f, const QByteArray& octets)
{
    constexpr qsizetype kBloc = 4096;
    static const QByteArray zeros(kBloc, '\0');
    const auto vide = [&](qsizetype de) {
        const qsizetype n = qMin(kBloc, octets.size() - de);
        return std::memcmp(octets.constData() + de, zeros.constData(), size_t(n)) == 0;
    };
    for (qsizetype de = 0; de < octets.size();) {
        if (vide(de)) {
            de += kBloc;
            continue;
        }
        qsizetype fin = de + kBloc;
        while (fin < octets.size() && !vide(fin))
            fin += kBloc;
        fin = qMin(fin, octets.size());
        if (!f.seek(de) || f.write(octets.constData() + de, fin - de) != fin - de)
            return false;
        de = fin;
    }
    return f.resize(octets.size());
}

// The LD_PRELOAD of a run: `avant` (a library that must see every call
// first, or empty), then the library whose fsync and fdatasync return at
// once. No disk state of these tests comes from a real sync (a power cut is
// rebuilt from a log, a fault is injected before the call goes on), and a
// real sync waits on a disk shared with other work.
inline QString PrechargeSansSynchro(const QString& avant)
{
    const QString sansSynchro = QStringLiteral(SAISIE_SANS_SYNCHRO);
    return avant.isEmpty() ? sansSynchro : avant + QLatin1Char(':') + sansSynchro;
}
