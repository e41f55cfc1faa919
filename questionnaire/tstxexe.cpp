/*
 * Keeps the path of a program and the answer it belongs to, as the two fields of one line.
 */
#include "questionnaire/tstxexe.h"

#include "questionnaire/stxligne.h"

void TStxExe::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    // The path is a single field, so it must not hold ";".
    Chemin = StxLigne::Champ(ligne, 1);
}

void TStxExe::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'A' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin);
}

bool TStxExe::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxExe*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    return true;
}
