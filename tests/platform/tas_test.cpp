// The heap prepared at start-up: what the program allocates afterwards lies
// in memory the system may back with huge pages, and allocations still work
// as before.
#include "platform/tas.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Region
{
    std::uintptr_t debut = 0, fin = 0;
    bool eligible = false;
};

// The process's mappings with their "THPeligible" flag: whether the system
// may back them with huge pages.
std::vector<Region> Regions()
{
    std::vector<Region> regions;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return regions;
    for (const QByteArray& ligne : smaps.readAll().split('\n')) {
        const int tiret = ligne.indexOf('-');
        const int espace = ligne.indexOf(' ');
        if (tiret > 0 && espace > tiret) {
            bool ok1 = false, ok2 = false;
            Region r;
            r.debut = std::uintptr_t(ligne.left(tiret).toULongLong(&ok1, 16));
            r.fin = std::uintptr_t(ligne.mid(tiret + 1, espace - tiret - 1).toULongLong(&ok2, 16));
            if (ok1 && ok2)
                regions.push_back(r);
        } else if (!regions.empty() && ligne.startsWith("THPeligible:")) {
            regions.back().eligible = ligne.mid(12).trimmed().toInt() == 1;
        }
    }
    return regions;
}

bool Eligible(const std::vector<Region>& regions, const void* adresse)
{
    const auto a = reinterpret_cast<std::uintptr_t>(adresse);
    for (const Region& r : regions)
        if (r.debut <= a && a < r.fin)
            return r.eligible;
    return false;
}

bool GrandesPagesSurDemande()
{
    QFile reglage(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return reglage.open(QIODevice::ReadOnly) && !reglage.readAll().contains("[never]");
}

} // namespace

// In a child process: the preparation changes the whole process's heap.
TEST(Tas, SmallObjectsMadeAfterThePreparationLieInMemoryEligibleForHugePages)
{
    if (!GrandesPagesSurDemande())
        GTEST_SKIP() << "huge pages are off on this system";
    EXPECT_EXIT(
        {
            PrepareTas();
            // Tens of thousands of small objects, as a study's questions are,
            // written and read back whole.
            std::vector<char*> objets;
            for (int i = 0; i < 40000; ++i) {
                char* o = static_cast<char*>(std::malloc(200));
                std::memset(o, char(i), 200);
                objets.push_back(o);
            }
            bool justes = true;
            for (int i = 0; i < int(objets.size()); ++i)
                justes = justes && objets[size_t(i)][199] == char(i) && objets[size_t(i)][0] == char(i);
            const std::vector<Region> regions = Regions();
            // Room freed before the preparation is used first; what is
            // made after it is all eligible.
            int eligibles = 0;
            for (size_t i = objets.size() / 2; i < objets.size(); ++i)
                eligibles += Eligible(regions, objets[i]) ? 1 : 0;
            for (char* o : objets)
                std::free(o);
            std::exit(justes && eligibles == int(objets.size() / 2) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
