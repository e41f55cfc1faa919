/*
 * Connects long loops to the wait window installed last: a loop picks it at its first Signale,
 * keeps it to its end, and checks that it is still installed before each later use.
 */
#include "entry/options/tbouclelongue.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TAfficheurAttente*>& AfficheursAttente()
{
    static std::vector<TAfficheurAttente*> installes;
    return installes;
}

bool AfficheurInstalle(const TAfficheurAttente* a)
{
    // Compares addresses only, so a pointer to a window already destroyed can be asked about.
    const auto& l = AfficheursAttente();
    return std::find(l.begin(), l.end(), a) != l.end();
}

} // namespace

TBoucleLongue::TBoucleLongue(qint32 Total) : FTotal(Total)
{
    FDebut.start();
}

TBoucleLongue::~TBoucleLongue()
{
    // A loop that stayed short has shown nothing and hides nothing; a window removed meanwhile
    // must not be called.
    if (FMontree != nullptr && AfficheurInstalle(FMontree))
        FMontree->Cache();
}

void TBoucleLongue::Signale(qint32 Fait)
{
    if (FMontree == nullptr) {
        FMontree = Afficheur();
        if (FMontree == nullptr)
            return;
        FMontree->Montre(FTotal);
    } else if (!AfficheurInstalle(FMontree)) {
        // Its window went away during the loop: the loop ends unseen.
        return;
    }
    FMontree->Progresse(Fait);
}

void TBoucleLongue::Installe(TAfficheurAttente* a)
{
    if (a != nullptr)
        AfficheursAttente().push_back(a);
}

void TBoucleLongue::Retire(TAfficheurAttente* a)
{
    auto& l = AfficheursAttente();
    l.erase(std::remove(l.begin(), l.end(), a), l.end());
}

TAfficheurAttente* TBoucleLongue::Afficheur()
{
    const auto& l = AfficheursAttente();
    return l.empty() ? nullptr : l.back();
}
