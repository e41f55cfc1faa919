#pragma once
// The folder under which documents find their style, script, model and CGI
// folders: the one the application sets, else the running program's folder.
// It ends with a separator.
#include <QString>

QString DossierBaseDocument();
// An empty text goes back to the program's folder.
void SetDossierBaseDocument(const QString& Dossier);
