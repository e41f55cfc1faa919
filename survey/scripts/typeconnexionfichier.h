#pragma once
// The kind of data source a file name designates, as tables and questions
// that fill themselves from a file store it.
#include <QString>
#include <QtGlobal>

// The kind of a data source, as the file routines of page scripts tell it;
// the ordinals are those GetTypeConnexionFichier answers.
enum class TTypeConnexion : quint8 { tcNone, tcInconnu, tcCSV, tcVultar, tcBaseExt, tcDB, tcDBF };

// 0 for an empty name; 4 for a name without a drive (the path layer's
// absolute test: a drive letter, a UNC share or an absolute local path);
// otherwise by extension, without case: ".CSV" 2, ".DB" 5, ".DBF" 6, ".S" or
// ".G" followed by an integer 3 (a respondent data file of the suite), any
// other 1.
int GetTypeConnexionFichier(const QString& NomFichier);
