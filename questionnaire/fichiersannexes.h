#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TVultarQuestion;

// Names and plain-text side files of a questionnaire (`nom` is the
// questionnaire path without extension). Side files are found without regard
// to case: "<nom>.Stx" is read whatever the case on disk, ".STX" written.
namespace FichiersAnnexes {

// The existing file `nom` + `extension` in any case; empty when none.
QString Trouver(const QString& nom, const QString& extension);
// Where to write `nom` + `extension`: an existing file of another case is
// replaced rather than doubled.
QString PourEcriture(const QString& nom, const QString& extension);

// Language file i (0-based): ".l00", ".l01" ... ".l09", ".l10", ".l11" ...
QString ExtensionLangue(int i);
// Number of consecutive language files from ".l00" (0 when it is missing).
int CompterFichiersLangue(const QString& nom);

// ".QME": for each question (display order) with rich title lines, "¤¤" and
// its 1-based number, then those lines.
QStringList LignesQME(const std::vector<TVultarQuestion*>& questions);
// Replaces the ".QME" whole when there are lines (a failed write raises and
// keeps the previous file); deletes an existing one when there are none.
void EcrireQME(const QString& nom, const std::vector<TVultarQuestion*>& questions);

} // namespace FichiersAnnexes
