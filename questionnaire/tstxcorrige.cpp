/*
 * Keeps the name of a correction file, found by its key and not by its field position.
 */
#include "questionnaire/tstxcorrige.h"

#include "questionnaire/stxligne.h"

namespace {
const QString CleFichier = QStringLiteral("Fichier:");
}

void TStxCorrige::Charger(TStringList& lignes)
{
    if (lignes.Count() == 0)
        return;
    const QString ligne = StxLigne::Prendre(lignes);
    // The file name runs to the end of the line: it may hold ";".
    const qsizetype p = ligne.indexOf(CleFichier);
    // From "C4;Fichier:a;b.txt" the name is "a;b.txt"; a line without the key empties the name.
    Fichier = p < 0 ? QString() : ligne.mid(p + CleFichier.size());
}

void TStxCorrige::Sauver(TStringList& lignes, int question) const
{
    // The name goes last because reading takes everything after the key.
    lignes.Add(u'C' + QString::number(question) + u';' + CleFichier + Fichier);
}

bool TStxCorrige::Assign(const TStx& source)
{
    const auto* s = dynamic_cast<const TStxCorrige*>(&source);
    if (!s)
        return false;
    NumReponse = s->NumReponse;
    Fichier = s->Fichier;
    return true;
}
