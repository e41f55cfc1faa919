#pragma once
// Tests on drawn inputs take their seed and their number of rounds from here
// and nowhere else, so that one command sweeps every one of them:
//
//   SAISIE_GRAINE=<first seed> SAISIE_TOURS=<rounds> ctest --preset ci
//
// The seed is 64-bit; a test that draws round after round uses seed + round
// for each, so that a failing round replays alone with SAISIE_TOURS=1.
// Every drawn test says the seed and size it ran with (`Annonce`), and a
// failure names the command that replays it (`Rejoue`).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace tirage {

// The first seed: SAISIE_GRAINE when it is set (decimal, or hexadecimal with
// 0x), else the test's own default. A value that is not a number is a mistake
// of the person running the sweep, not a seed of 0.
inline quint64 Graine(quint64 defaut)
{
    const QByteArray v = qgetenv("SAISIE_GRAINE").trimmed();
    if (v.isEmpty())
        return defaut;
    bool ok = false;
    const quint64 g = v.toULongLong(&ok, 0);
    if (!ok) {
        ADD_FAILURE() << "SAISIE_GRAINE=" << v.constData() << " is not a whole number of 64 bits";
        return defaut;
    }
    return g;
}

// A 64-bit seed for an engine of 32 bits (std::mt19937, QRandomGenerator's
// 32-bit seed): seeds below 2^32 stay as they are, so the default cases of a
// test keep being drawn, and the high half of a larger one still counts.
inline quint32 Germe32(quint64 graine)
{
    return quint32(graine ^ (graine >> 32));
}

// The number of rounds (or cases, or studies): SAISIE_TOURS when set, else
// the default; never less than one.
inline int Tours(int defaut)
{
    const QByteArray v = qgetenv("SAISIE_TOURS").trimmed();
    if (v.isEmpty())
        return qMax(1, defaut);
    bool ok = false;
    const int t = v.toInt(&ok, 0);
    if (!ok || t < 1) {
        ADD_FAILURE() << "SAISIE_TOURS=" << v.constData() << " is not a count of rounds";
        return qMax(1, defaut);
    }
    return t;
}

// The rounds SAISIE_TOURS asks for, 0 when it is not set: for a test that
// otherwise goes on until its time is up (`Duree`).
inline int ToursDemandes()
{
    return qEnvironmentVariableIsSet("SAISIE_TOURS") ? Tours(1) : 0;
}

// Seconds that a run which goes on until its time is up may take:
// SAISIE_DUREE when set, else the default.
inline int Duree(int defaut)
{
    const QByteArray v = qgetenv("SAISIE_DUREE").trimmed();
    if (v.isEmpty())
        return defaut;
    bool ok = false;
    const int d = v.toInt(&ok, 0);
    if (!ok || d < 0) {
        ADD_FAILURE() << "SAISIE_DUREE=" << v.constData() << " is not a number of seconds";
        return defaut;
    }
    return d;
}

// The command that runs the current test again with this seed and size.
inline std::string Rejoue(quint64 graine, int tours = 1)
{
    std::string programme = "<test program>";
    std::error_code erreur;
    const auto lien = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (!erreur)
        programme = lien.string();
    std::string filtre;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        filtre = std::string(" --gtest_filter=") + info->test_suite_name() + "." + info->name();
    return "SAISIE_GRAINE=" + std::to_string(graine) + " SAISIE_TOURS=" + std::to_string(tours) + " " +
           programme + filtre;
}

// Says on the test's output which seed and size it runs with; the line is
// the same for every drawn test, so a sweep's log can be searched for it.
inline void Annonce(quint64 graine, int tours)
{
    std::string test = "?";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name();
    std::printf("[ tirage   ] %s SAISIE_GRAINE=%llu SAISIE_TOURS=%d\n", test.c_str(),
                static_cast<unsigned long long>(graine), tours);
    std::fflush(stdout);
}

} // namespace tirage
