#pragma once
#include <QString>

class TvultarParam;
class TvultarSaisie;

// Opens `questionnaire` (without extension) and its data file of extension
// `extension` for writing into `param` and `saisie`, as the roads that
// rewrite records of another data file than the one being entered need it
// (a level's key cells, a move of keys). Raises the engine's exception
// naming the questionnaire or the data file, and why the file was refused
// when the engine says so: nothing is written then.
void OuvreDonneesEnEcriture(TvultarParam& param, TvultarSaisie& saisie, const QString& questionnaire,
                            const QString& extension);
// The same for reading only: false, nothing read, when the questionnaire
// or the data file cannot be opened (a road that does without them).
bool OuvreDonneesEnLecture(TvultarParam& param, TvultarSaisie& saisie, const QString& questionnaire,
                           const QString& extension);
