/*
 * Reads and writes the "W" line of a sound: question and answer numbers, path, and the moment it
 * is played.
 */
#include "questionnaire/tstxson.h"

#include "questionnaire/stxligne.h"

void TStxSon::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    Chemin = StxLigne::Champ(ligne, 1);
    bool present = false;
    const QString quand = StxLigne::Champ(ligne, 2, &present);
    // Both a missing and an unreadable moment give 1.
    Quand = present ? StxLigne::EntierOuDefaut(quand, 1) : 1;
}

void TStxSon::Sauver(TStringList& lignes, int question) const
{
    QString ligne = u'W' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin;
    // A moment of 0 is left out of the line, so the item reads back with 1.
    if (Quand > 0)
        ligne += u';' + QString::number(Quand);
    lignes.Add(ligne);
}

bool TStxSon::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxSon*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    Quand = s->Quand;
    return true;
}
