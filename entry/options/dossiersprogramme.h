#pragma once
#include <QString>

// Where the data-entry program finds its own files: its folder, its ini
// files, the layout models. Folders come in this platform's form ("/"
// separators) and end with "/".

// The folder of the executable, ".." segments resolved (NormaliseChemin).
QString GetRepertoireExe();
// The same folder under the names of its uses: callers build from it the word
// lists folder, the spelling dictionaries folder and the initial folder of
// the open-study dialog.
QString GetDossierProgramme();
QString GetDossierCorrecteur();
QString GetDossierEtudes();
QString GetDossierModelesBase();

// The executable's file name with its extension replaced by `extension`
// (".ini", ".Histo"), in GetRepertoireExe.
QString GetFichierIniAppli(const QString& extension);
// The program ini file beside the program (section "DEFAULT").
QString GetFichierIniProgramme();
// GetFichierIniAppli(extension) when that file exists; else the same file
// name in the program's folder under the user's application data, whose
// folder is created when `creerDossier` is set. Falls back to the file
// beside the program when the system has no application-data folder.
QString GetFichierAppliOuAppData(const QString& extension, bool creerDossier);
// The program ini: GetFichierAppliOuAppData(".ini", true).
QString GetFichierIniAppliCree();
// This program's number in the product table (registry key and
// application-data folder).
qint32 GetNumeroProduit();

// The path cut at every separator, then each ".." segment, from the third
// segment on, removes itself and the segment before it; the examination
// then resumes one segment earlier, never before the third. So two ".." in a
// row climb two folders, while a ".." in second position stays. The
// segments are joined with "/" when the path holds one, else with "\".
QString NormaliseChemin(const QString& path);

// True when the folder holds a file matching "*.PCG" (any case).
bool ContientModelesPCG(const QString& folder);
// The first folder holding a layout model, among: the program folder + the
// language folder; the program folder; then, from the program folder not
// normalised, "../Models/" + language folder, "Models/" + language folder,
// "../Models/", "Models/" and the folder itself. Empty when none has one.
QString GetRepertoireModelesPCG();

// Where the working layout model (the last one applied, or edits kept
// without a name) lives: beside the program under its name with the
// extension "._PCG" when that folder takes files, else the same name in the
// user's configuration folder of the program. The layout editors write it,
// the main window reads it: both ask here, so they meet.
QString FichierCopieModele();
