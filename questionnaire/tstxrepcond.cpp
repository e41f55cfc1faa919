#include "questionnaire/tstxrepcond.h"

#include "questionnaire/stxligne.h"

namespace {

const QString MarqueFormule = QStringLiteral("Formule : ");

// The text after the line's first ":" and the blank that follows it.
QString Valeur(const QString& ligne)
{
    return ligne.mid(ligne.indexOf(u':') + 2);
}

} // namespace

void TStxRepCond::Charger(TStringList& lignes)
{
    while (lignes.Count() > 0 && lignes.Strings(0).contains(MarqueFormule)) {
        FormRep.Add(Valeur(StxLigne::Prendre(lignes)));
        if (lignes.Count() == 0)
            break;
        FormRep.Add(Valeur(StxLigne::Prendre(lignes)));
    }
}

bool TStxRepCond::Assign(const TStx& source)
{
    NumReponse = source.NumReponse;
    return true;
}
