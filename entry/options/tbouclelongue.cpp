#include "entry/options/tbouclelongue.h"

namespace {

TAfficheurAttente* gAfficheurAttente = nullptr;

} // namespace

TBoucleLongue::TBoucleLongue(qint32 Total) : FTotal(Total)
{
    FDebut.start();
}

TBoucleLongue::~TBoucleLongue()
{
    // Given back only to the one that showed it, should the windows have
    // changed meanwhile.
    if (FMontree != nullptr && FMontree == gAfficheurAttente)
        FMontree->Cache();
}

void TBoucleLongue::Signale(qint32 Fait)
{
    if (FMontree == nullptr) {
        if (gAfficheurAttente == nullptr)
            return;
        FMontree = gAfficheurAttente;
        FMontree->Montre(FTotal);
    } else if (FMontree != gAfficheurAttente) {
        // Its window went away during the loop.
        FMontree = nullptr;
        return;
    }
    FMontree->Progresse(Fait);
}

TAfficheurAttente* TBoucleLongue::SetAfficheur(TAfficheurAttente* a)
{
    TAfficheurAttente* avant = gAfficheurAttente;
    gAfficheurAttente = a;
    return avant;
}

TAfficheurAttente* TBoucleLongue::Afficheur()
{
    return gAfficheurAttente;
}
