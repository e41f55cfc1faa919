/*
 * Keeps, for each block, an ordered map from the number before the edit to the number after it,
 * with 0 for a question that left. Ajoute must have filled it before the queries give useful
 * answers. Numero also notes the departed questions it is asked about, even on a const object.
 */
#include "survey/model/renumerotationquestions.h"

void TRenumerotationQuestions::Ajoute(const TObjetDV* Bloc, qint32 Avant, qint32 Apres)
{
    // The first entry for a number wins, since emplace ignores a later one; a negative Apres is
    // stored as 0.
    if (Avant > 0)
        FNiveaux[Bloc].emplace(Avant, qMax(Apres, 0));
}

qint32 TRenumerotationQuestions::Numero(const TObjetDV* Bloc, qint32 Numero) const
{
    if (Numero <= 0)
        return Numero;
    const auto niveau = FNiveaux.constFind(Bloc);
    if (niveau == FNiveaux.cend())
        return Numero;
    const auto trouve = niveau->find(Numero);
    if (trouve == niveau->end())
        return Numero;
    if (trouve->second == 0)
        FQuitteesNommees.emplace(Bloc, Numero);
    return trouve->second;
}

bool TRenumerotationQuestions::Quittee(const TObjetDV* Bloc, qint32 Numero) const
{
    const auto niveau = FNiveaux.constFind(Bloc);
    if (Numero <= 0 || niveau == FNiveaux.cend())
        return false;
    const auto trouve = niveau->find(Numero);
    return trouve != niveau->end() && trouve->second == 0;
}

qint32 TRenumerotationQuestions::Suivante(const TObjetDV* Bloc, qint32 Numero) const
{
    const auto niveau = FNiveaux.constFind(Bloc);
    if (niveau == FNiveaux.cend())
        return 0;
    // With 2 and 3 gone and 4 now numbered 2, asking for 2 skips 3 and returns 2.
    for (auto it = niveau->upper_bound(Numero); it != niveau->end(); ++it)
        if (it->second > 0)
            return it->second;
    return 0;
}

bool TRenumerotationQuestions::Identite() const
{
    for (const std::map<qint32, qint32>& niveau : FNiveaux)
        for (const auto& [avant, apres] : niveau)
            if (avant != apres)
                return false;
    return true;
}

bool TRenumerotationQuestions::Nouveau(const TObjetDV* Bloc, qint32 Apres) const
{
    const auto niveau = FNiveaux.constFind(Bloc);
    if (niveau == FNiveaux.cend())
        return true;
    // The map is keyed by the old number, so finding a new one takes a full scan.
    for (const auto& [avant, apres] : *niveau)
        if (apres == Apres)
            return false;
    return true;
}
