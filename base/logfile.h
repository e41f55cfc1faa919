#pragma once
#include <QString>

// The program's dated log: one file per program and day, named after the
// running program with "_yyyymmdd" and ".log", in the "log" folder of the
// maker's documents folder (of the program's folder when there is none).

// The log folder, with its final separator; computed on first use, created
// (with its parents) at every call.
QString GetDossierLog();
// Appends "dd/mm/yyyy hh:nn:ss:zzz message" (ANSI, CR LF) to the log, or to
// `fichierLog` when it is not blank. False when the line could not be
// written; never throws.
bool WriteLogLine(const QString& message, const QString& fichierLog = QString());
// Forgets the log folder computed so far (tests that move the folders).
void ResetDossierLog();
