/*
 * Keeps a question's number of decimals as the single value after the first ";" of its line.
 */
#include "questionnaire/tstxcalcule.h"

#include "questionnaire/stxligne.h"

void TStxCalcule::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    // A value that is not a number gives 2, though a new item starts at 0.
    NbDecimal = StxLigne::EntierOuDefaut(StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';'), 2);
}

void TStxCalcule::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'G' + QString::number(question) + u';' + QString::number(NbDecimal));
}

bool TStxCalcule::Assign(const TStx& source)
{
    if (const auto* s = dynamic_cast<const TStxCalcule*>(&source))
        NbDecimal = s->NbDecimal;
    return true;
}
