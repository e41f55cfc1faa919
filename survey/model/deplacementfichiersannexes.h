#pragma once
// The side files of a question are named after the document and the
// question's classic number: the document "D.dvs" gives "D0007.P000",
// "D0007.P001"... for question 7, one per answer code of the question its
// list depends on (000 for the list that depends on none). When questions are
// renumbered their files follow them.
#include "survey/model/tinfoobjetdv.h"

#include <QString>
#include <QStringList>
#include <vector>

// "D0007.P001": the base, the number on four digits (larger ones as they
// are), then ".P" and the code on three digits.
QString NomFichierAnnexe(const QString& Base, qint32 NoQuestion, int Rang);

// Moves the files of every question of the list from its old number to its
// new one. All the files first take temporary names, so a question may take
// the number another one leaves whatever the order; a file whose new name is
// still held by a file that does not move (the files of a deleted question)
// keeps its old name; nothing is ever overwritten. The files of a question
// that left (new number 0) are set aside under their name followed by
// ".~supprime", which no reader takes for a list. Failures leave the file
// where it is and are returned, each naming the file, why, and what the
// designer does about it. With `Copie`, each file is copied to its new name (a study
// written under another name) and the old ones stay; a copy not made (a
// name taken there, a file that could not be read or written) is returned,
// naming the file and why.
QStringList DeplaceFichiersAnnexes(const std::vector<TDeplacementFichiersQuestion>& Deplacements,
                                   bool Copie = false);

// The move above, the files left behind told to the designer in one
// message box.
void DeplaceFichiersAnnexesEtDit(const std::vector<TDeplacementFichiersQuestion>& Deplacements);
