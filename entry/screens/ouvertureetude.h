#pragma once
#include <QString>

class TvultarParam;
class TvultarSaisie;

// Binds Param and Saisie to the study data file Nom: its questionnaire beside
// it with its syntax file, the answers writable, since the quick and keyed
// entry screens append every respondent they end (a read-only file would
// lose them). Neither is opened here.
void LieEtudeEnEcriture(TvultarParam& Param, TvultarSaisie& Saisie, const QString& Nom);
