/*
 * Turns a line such as "P3;2;A=1;B" into an answer number and a formula, and writes it back.
 */
#include "questionnaire/tstxaffcond.h"

#include "questionnaire/stxligne.h"

void TStxAffCond::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString reste = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    NumReponse = StxLigne::EntierOuDefaut(StxLigne::AvantPremier(reste, u';'), 0);
    // Cut only after the second ";" of the line, so a formula such as "A=1;B" keeps its own.
    Formule = StxLigne::ApresPremier(reste, u';');
}

void TStxAffCond::Sauver(TStringList& lignes, int question) const
{
    lignes.Add(u'P' + QString::number(question) + u';' + QString::number(NumReponse) + u';' + Formule);
}

bool TStxAffCond::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxAffCond*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Formule = s->Formule;
    return true;
}
