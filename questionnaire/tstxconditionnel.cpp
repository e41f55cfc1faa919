/*
 * Stores a jump as a formula and a target, taking the line apart from its end.
 */
#include "questionnaire/tstxconditionnel.h"

#include "questionnaire/stxligne.h"

void TStxConditionnel::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    QString texte = StxLigne::ApresPremier(StxLigne::Prendre(lignes), u';');
    texte.chop(1); // the closing ";"
    // From "A=1;B;7" the last ";" leaves the formula "A=1;B" and the target 7; from "7" alone p is
    // -1, so mid(0) gives the target and the formula is empty.
    const qsizetype p = texte.lastIndexOf(u';');
    const QString suite = texte.mid(p + 1);
    texte.truncate(p < 0 ? 0 : p);
    Formule = texte;
    Suite = StxLigne::EntierOuDefaut(suite, 0);
}

void TStxConditionnel::Sauver(TStringList& lignes, int question) const
{
    // Without a formula, a target of 0 or less writes no line.
    if (Formule.isEmpty() && Suite <= 0)
        return;
    QString ligne = u'R' + QString::number(question) + u';';
    if (!Formule.isEmpty())
        ligne += Formule + u';';
    if (Suite >= 0)
        ligne += QString::number(Suite) + u';';
    lignes.Add(ligne);
}

bool TStxConditionnel::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxConditionnel*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Formule = s->Formule;
    Suite = s->Suite;
    return true;
}
