/*
 * Reads and writes the line of a text file attached to a question or answer. The display setting
 * may be read as a number or as a word, but it is written as a number.
 */
#include "platform/strtoint.h"
#include "questionnaire/tstxtexte.h"

#include "base/numberfunctions.h"
#include "platform/strtoint.h"
#include "questionnaire/stxligne.h"

void TStxTexte::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    Chemin = StxLigne::Champ(ligne, 1);
    bool present = false;
    const QString quand = StxLigne::Champ(ligne, 2, &present);
    if (!present) {
        Quand = 1;
        return;
    }
    // A number is kept whatever its value. If this fails, each branch below sets `Quand`.
    if (TryStrToInt(quand, Quand))
        return;
    // A setting given as a word is known by its first letter.
    const QChar c = quand.isEmpty() ? QChar() : quand.at(0);
    // Case matters: "D" gives 2 but "d" gives 4, as does an empty field, whose null character
    // matches no letter.
    if (c == u'A')
        Quand = 1;
    else if (c == u'D')
        Quand = 2;
    else if (c == u'P')
        Quand = 3;
    else
        Quand = 4;
}

void TStxTexte::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin + u';' +
               QString::number(Quand));
}

bool TStxTexte::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxTexte*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    Quand = s->Quand;
    return true;
}
