#pragma once
#include <memory>
#include <QString>

class TStringList;
class TStx;
class TStxOwner;

// Reading a questionnaire's syntax text into its items.
namespace StxLecteur {

// An empty item of the class a question line starting with `lettre` holds
// ("B" picture, "N" numeric settings...); null for a letter of no item.
std::unique_ptr<TStx> CreerStxParLettre(QChar lettre);
// An empty item of the class named `nom` (as `ClassName` gives it), for
// copying an item into a new one; null for an unknown name.
std::unique_ptr<TStx> CreerStxParNom(const QString& nom);

// Consumes `lignes` from the first line: each line becomes an item attached
// to its question, a rotation group, a dynamic quota or the background
// picture; lines of no known form, and lines too damaged to read, are
// dropped without stopping the reading.
void AnalyserLignes(TStringList& lignes, TStxOwner& owner);

} // namespace StxLecteur
