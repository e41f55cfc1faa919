/*
 * Keeps one formula with its answer number, read from and written to a two-field line.
 */
#include "questionnaire/tstxformule.h"

#include "questionnaire/stxligne.h"

void TStxFormule::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    // Field 0 holds the letter and the numbers, field 1 the formula.
    Formule = StxLigne::Champ(ligne, 1);
}

void TStxFormule::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'S' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Formule);
}

bool TStxFormule::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxFormule*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Formule = s->Formule;
    return true;
}
