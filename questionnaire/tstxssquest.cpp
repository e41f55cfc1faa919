/*
 * Reads and writes the "X" line of a sub-questionnaire question, whose single value is an index.
 */
#include "questionnaire/tstxssquest.h"

#include "base/textfunctions.h"
#include "questionnaire/stxligne.h"

void TStxSSQuest::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString valeur = SupprimeBlancs(StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';'));
    // In "X4;7" the index is 7; a value that is not an integer gives -1.
    QuestionIndex = StxLigne::EntierOuDefaut(valeur, -1);
}

void TStxSSQuest::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'X' + QString::number(question) + u';' + QString::number(QuestionIndex));
}

bool TStxSSQuest::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxSSQuest*>(&source);
    if (!s)
        return false;
    // Only the index is copied; `NumReponse` stays as it was.
    QuestionIndex = s->QuestionIndex;
    return true;
}
