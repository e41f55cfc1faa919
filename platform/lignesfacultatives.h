#pragma once
// The lines of a file the program may go without (a list of values, a page
// of the author's, the operator's own and perhaps shared through a link).
#include <QString>

class TStringList;

// Reads `chemin` into `lignes` as LitFichierFacultatif reads (a link followed,
// a regular file only, never waiting), decoded as a list of lines loaded
// from a file is, the encoding found kept: false and no lines when nothing
// is there; EFOpenError naming the file and what stands there otherwise.
bool LitLignesFacultatives(const QString& chemin, TStringList& lignes);
