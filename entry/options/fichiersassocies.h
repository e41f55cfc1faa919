#pragma once
#include <QString>

// Files named in a questionnaire (pictures, sounds, graphic frames), found
// beside a reference file or in the program's folders. Names may be stored
// Windows paths; they are found through the path layer, without regard to
// case, and come back as they are named on disk.

// The file itself when its name stands there; else its file name in the
// reference file's folder; else in the program folder. Empty when nothing
// stands under any of them or the name is empty. What stands there may be no
// file (a pipe, a folder): its reader says so.
QString ChercheFichierAssocie(const QString& nom, const QString& reference);

// The first of dossier1 + nom, dossier2 + nom, dossier3 + nom that exists;
// empty when none does. Folders end with a separator.
QString ChercheFichierDossiers(const QString& nom, const QString& dossier1, const QString& dossier2,
                               const QString& dossier3);

// Finds the picture of a graphic frame: an existing absolute path; the file
// name in `dossierBase`; the file name in the program folder, the frames
// folder ("../GraphRes/Frames/" under `dossierBase`, or without a base
// "../Models/GraphRes/Frames/" under the program folder) or the current
// folder; the path itself when it exists; the file name in "GraphRes/Frames/"
// under `dossierBase`. True when found, `chemin` then naming the file found
// as it is on disk; false with `chemin` emptied.
bool ChercheCadreGraphique(QString& chemin, const QString& dossierBase);
