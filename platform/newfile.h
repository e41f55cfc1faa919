#pragma once
#include <QByteArray>
#include <QString>

// Making a file that must never be seen half written (a data file and its
// header): the bytes go to a temporary file in the same folder, are pushed to
// the disk, and only then does the file appear under its name, whole; the
// folder is synced so that the name survives a crash too. A crash at any
// moment leaves either no file or the whole file (and at worst a stray
// temporary file beside it, whose name starts with "." and ends with
// ".~new").
enum class TCreationFichier {
    Cree,     // the file now exists with exactly the bytes given
    Existait, // a file of that name appeared meanwhile; it was left alone
    Echec     // nothing was made; `erreur` holds the system's error number
};

// Makes `chemin` holding `octets`, never replacing a file of that name.
// A folder that refuses to sync fails it (the name is removed again).
TCreationFichier CreerFichierNeuf(const QString& chemin, const QByteArray& octets, int& erreur);

// The same, replacing whatever file has that name (callers that start a
// file afresh on purpose). Never `Existait`. A folder that refuses to sync
// fails it, although the new bytes are then already under the name.
TCreationFichier RemplacerFichier(const QString& chemin, const QByteArray& octets, int& erreur);

// Pushes the folder's entries to the disk (a created or renamed name).
// False with the system's reason in `erreur` when the disk refuses; a file
// system that cannot sync a folder at all (EINVAL), or a folder that may not
// be opened, counts as synced.
bool SynchroniseDossier(const QString& dossier, int* erreur = nullptr);
// The same on an encoded path: 0, or the system's reason.
int ErreurSynchroDossier(const QByteArray& dossier);
