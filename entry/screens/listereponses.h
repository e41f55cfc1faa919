#pragma once
#include <QString>
#include <QStringList>

// The lists of ready-made answers kept beside a questionnaire: a text
// question's (".P000", ".P<n>", to which the operator's own answers may be
// added) and a table's ("<questionnaire>T<n>.txt"). A study folder comes
// from anywhere, and such a name may be a link to another study's data
// file, a second name of it, a pipe or a folder: read, the list would show
// that file's bytes or freeze the window; written, it would replace that
// file. So they are read and written as every file kept beside a study,
// and the operator is told whatever is not read or not kept.

// The lines of the list `fichier`, none when it is absent. One that is not
// a regular file of one name, or cannot be read, gives none and the
// operator is told which and why.
QStringList LitListeReponses(const QString& fichier);

// Whether anything (of any kind) is under the name `fichier`, without
// following it or opening it.
bool ListeReponsesPresente(const QString& fichier);

// Replaces the list `fichier` by `lignes`, which hold the operator's new
// answer `ajout`. False when it could not be kept there: the operator is
// told that the answer serves this entry only, and why; the file is then as
// it was.
bool EcritListeReponses(const QString& fichier, const QStringList& lignes, const QString& ajout);
