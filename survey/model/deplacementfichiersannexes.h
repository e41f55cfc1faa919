#pragma once
// The side files of a question are named after the document and the
// question's classic number: the document "D.dvs" gives "D0007.P001",
// "D0007.P002"... for question 7, numbered on and on while such files exist.
// When questions are renumbered their files follow them.
#include "survey/model/tinfoobjetdv.h"

#include <QString>
#include <vector>

// "D0007.P001": the base, the number on four digits (larger ones as they
// are), then ".P" and the 1-based file rank on three digits.
QString NomFichierAnnexe(const QString& Base, qint32 NoQuestion, int Rang);

// Moves the files of every question of the list from its old number to its
// new one. All the files first take temporary names, so a question may take
// the number another one leaves whatever the order; a file whose new name is
// still held by a file that does not move (the files of a deleted question)
// keeps its old name; nothing is ever overwritten. Failures leave the file
// where it is.
void DeplaceFichiersAnnexes(const std::vector<TDeplacementFichiersQuestion>& Deplacements);
