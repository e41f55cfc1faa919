/*
 * Loads, saves and copies a "V" line made of the question and answer reference, the path and the
 * play moment, separated by semicolons.
 */
#include "questionnaire/tstxvideo.h"

#include "base/textfunctions.h"
#include "questionnaire/stxligne.h"

void TStxVideo::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    NumReponse = StxLigne::NumeroReponse(ligne);
    Chemin = StxLigne::Champ(ligne, 1);
    bool present = false;
    // A missing third field gives 1. The same default is handed to EntierOuDefaut for a field that
    // is present, so "V…;film;3" gives 3.
    const QString quand = SupprimeBlancs(StxLigne::Champ(ligne, 2, &present));
    Quand = present ? StxLigne::EntierOuDefaut(quand, 1) : 1;
}

void TStxVideo::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'V' + StxLigne::QuestionReponse(question, NumReponse) + u';' + Chemin + u';' +
               QString::number(Quand));
}

bool TStxVideo::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxVideo*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Chemin = s->Chemin;
    Quand = s->Quand;
    return true;
}
