#pragma once
// The translated form of a stored file name: the name at the same place in
// the target language's list as the name (or the name found in one of the
// folders) holds in the reference language's list.
#include <QString>

class TStringList;

// `Dossiers` is a ";"-separated folder list. Answers `Nom` when neither the
// name nor its resolved form is listed in the reference set.
QString TraduitNomFichier(const QString& Dossiers, const TStringList& SetReference,
                          const TStringList& SetCible, const QString& Nom);
