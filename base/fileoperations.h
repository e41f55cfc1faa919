#pragma once
#include "platform/exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A write to a text file that failed (the run-time library's input/output
// error).
SAISIE_DECLARE_EXCEPTION(EInOutError, Exception)

// A final separator added to a non-empty path that has none: "\" for a
// path written with backslashes only, "/" otherwise.
QString AjouteAntiSlash(const QString& path);

// Copies a file; `overwrite` 1 replaces an existing destination, any other
// value makes the copy fail when the destination exists. True on success;
// otherwise the reason in `raison` when given.
//
// Every copy of the program goes through here: the destination is replaced
// whole through the atomic save or left as it was (a full disk, a kill, an
// I/O error never leave it cut or missing), and a source and destination
// that are one file under two spellings (a link, "..", "//", case) copy
// nothing and succeed when overwriting is asked for. The source is read
// through its links, only when it is a regular file; the destination's
// name is taken as it is: a link, a second name of another file, a pipe or
// a folder there is refused, whatever it leads to untouched.
bool CopieFichier(const QString& source, const QString& destination, quint8 overwrite,
                  QString* raison = nullptr);
// True when both names designate one existing file: the same canonical path,
// or the same device and inode (hard links, a folder mounted twice).
bool MemeFichier(const QString& a, const QString& b);

// File names may be stored Windows paths; they are found without regard to
// case through the path layer.

// The system's folder for temporary files, with its final separator.
QString GetRepTemp();

// Creates a new empty file with a unique name in `folder` (the temporary
// folder when blank), starting with `prefix` and ending with `extension`
// ("." added when missing; ".tmp" when blank), and returns its name. The
// file is created at once, so no other process can take the name between
// this call and the caller's first write. Throws EFCreateError when the
// folder cannot hold it.
QString GetFichierTemp(const QString& folder, const QString& prefix, const QString& extension);

// Appends `line` and CR LF to a text file in the ANSI code page, creating the
// file when missing. Throws EInOutError when the file cannot be written.
void AjouteLigneFichier(const QString& line, const QString& fileName);

// The data files of a questionnaire: the files of its folder named like it
// with an extension "S" or "G" followed by a number, and ".SE"; the ".G*"
// files first, each as folder + name.
QStringList ListeFichiersDonnees(const QString& questionnaireFile);
// The same, followed by the questionnaire file (".p") when there is a data
// file and the questionnaire exists.
QStringList ListeFichiersQuestionnaire(const QString& questionnaireFile);
// The names of the files of `dossier` (hidden ones too, not folders) that
// end with the ASCII `fin` in any case, sorted as a listing by name ignoring
// case sorts them. Only the names that end so are decoded and asked what
// they are: a study's folder may hold thousands of other files.
QStringList FichiersFinissantPar(const QString& dossier, const QByteArray& fin);
// The same for several endings in one listing: the names that end with any.
QStringList FichiersFinissantPar(const QString& dossier, const QList<QByteArray>& fins);
// True for a data file extension: "S" or "G" followed by "E" or a number.
bool EstFichierDonnees(const QString& fileName);

// Opens a web address in the user's browser; an address that is blank opens
// the maker's home page. False when no browser could be started.
bool OuvreURL(const QString& address);

// The page `OuvreURL` opens when given no address.
inline const QString SAdresseEditeur = QStringLiteral("https://www.marlow-field.com/");
