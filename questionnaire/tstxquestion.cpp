/*
 * Reads and writes the "Q" line that links a question, or one of its answers, to a questionnaire
 * file.
 */
#include "questionnaire/tstxquestion.h"

#include "questionnaire/stxligne.h"

void TStxQuestion::Charger(TStringList& lignes)
{
    // With no line left, the answer number and path stay unchanged.
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    Chemin = StxLigne::Champ(ligne, 1);
}

void TStxQuestion::Sauver(TStringList& lignes, int question) const
{
    // The question number comes from the caller, as the item holds only its answer number.
    lignes.Add(u'Q' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin);
}

bool TStxQuestion::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxQuestion*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    return true;
}
