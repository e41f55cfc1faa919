#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Replacing a whole file so that it is never seen cut, empty or missing:
// the new bytes go to a temporary file in the target's folder, every write
// is checked, the temporary file is pushed to the disk (fsync, checked),
// the file being replaced is kept under its backup name when one is asked
// for (a hard link, or a copy where the file system has none; checked),
// the temporary file is renamed over the target and the folder is synced.
// Any failure removes the temporary file and leaves the target (and its
// backup) as they were; the caller is told, with the system's reason. The
// one exception is a folder that refuses the final sync: the new bytes are
// then under the name but may not survive a power cut, and the save fails.
//
// Shaped like QSaveFile, whose buffered writes must not be trusted: a write
// held in its buffer is only tried at commit(), where a full disk may go
// unnoticed and a cut file be renamed over the good one.
//
//     TSauvegardeAtomique f(chemin);
//     f.SetSauvegarde(NomDeLaCopie);   // optional
//     if (!f.open())
//         ... f.errorString() ...
//     for (each chunk)
//         f.write(chunk);              // a failure sticks: later writes and
//                                      // commit() fail with the first reason
//     if (!f.commit())
//         ... f.errorString() ...      // the target is untouched
//
// Leaving the object without commit() (an exception, an early return)
// abandons the save: the temporary file is removed, the target untouched.
//
// Temporary files are named "." + file name + "." + hex digits + ".~new" in
// the folder of the file they will replace. A save holds an advisory lock
// on its temporary file while it lives, so that the clean-up of stale ones
// (left by a killed process) never takes a live one.
class TSauvegardeAtomique
{
public:
    // `cible`: a local path (callers resolve stored names first). A chain of
    // symbolic links is followed to its end: that file is replaced, with its
    // temporary file and its backup beside it, and the links stay links. A
    // loop fails the open (ELOOP).
    explicit TSauvegardeAtomique(const QString& cible);
    ~TSauvegardeAtomique();
    TSauvegardeAtomique(const TSauvegardeAtomique&) = delete;
    TSauvegardeAtomique& operator=(const TSauvegardeAtomique&) = delete;

    // Keeps the file being replaced under `nomSauvegarde` (replacing an older
    // copy of that name) when the target exists at commit(). Set before
    // commit(); a failure to keep it fails the save. A backup named in the
    // folder of a link goes beside the file the link leads to.
    void SetSauvegarde(const QString& nomSauvegarde);

    // For a file kept beside a data file or a document (see
    // fichiercompagnon.h): the name given is the one replaced, no link
    // followed, and open() refuses it, with what it is, unless it is absent
    // or a regular file of that one name. Set before open().
    void SetCompagnon(bool Value) { FCompagnon = Value; }

    // The name is taken at commit() only if nothing is under it then: a
    // file that appeared meanwhile is not replaced (EEXIST), for a name
    // nobody agreed to replace.
    void SetSansRemplacer(bool Value) { FSansRemplacer = Value; }

    // Removes stale temporary files of the target, then makes this save's
    // own. False with the reason when it cannot be created.
    bool open();
    bool isOpen() const { return FFd >= 0; }

    // Writes all of it or fails (and the save with it); true when written.
    bool write(const char* donnees, qint64 taille);
    bool write(const QByteArray& octets) { return write(octets.constData(), octets.size()); }

    // Ends the save: sync, backup, rename, sync of the folder. True when the
    // target now holds exactly the bytes written. The object is closed after
    // it either way.
    bool commit();
    // Abandons the save (the temporary file is removed).
    void cancelWriting();

    // The system's error number of the first failure (0 when none) and its
    // text in French, naming the file.
    int error() const { return FErreur; }
    QString errorString() const;

    QString fileName() const { return FCible; }
    // The temporary file while open (empty otherwise), and its descriptor,
    // for a stream that writes through a descriptor of its own.
    QString NomTemporaire() const { return FTemporaire; }
    int handle() const { return FFd; }

private:
    bool Echec(int erreur, const QString& etape);
    void Abandonne();

    QString FCible;
    QString FSauvegarde;
    // The folder of the name given, and whether links led from it to FCible.
    QString FDossierDonne;
    bool FParLien = false;
    bool FCompagnon = false;
    bool FSansRemplacer = false;
    // Why a companion was refused, in place of the system's error text.
    QString FRaison;
    QString FTemporaire;
    int FFd = -1;
    int FErreur = 0;
    QString FEtape;
};

// Whole-buffer form: true when `cible` now holds `octets`; otherwise false,
// the target untouched and the reason in `raison` when given.
bool SauveFichierAtomique(const QString& cible, const QByteArray& octets, QString* raison = nullptr,
                          const QString& nomSauvegarde = QString());

// Removes the temporary files of our naming beside `fichier` that no live
// save holds (left by a killed process). Costs one listing of the folder.
void NettoieTemporairesObsoletes(const QString& fichier);
// The same at the first call for `fichier` in this process only: temporary
// files are left by a process that was killed, so the first look of the
// session finds them, and each open or save of a study's files would
// otherwise read its folder again, thousands of entries in some.
void NettoieTemporairesUneFois(const QString& fichier);

// What every temporary file of ours ends with (see TSauvegardeAtomique).
inline constexpr char kSuffixeTemporaire[] = ".~new";

// The one recipe every file of ours written under a name follows, whoever
// chose the name: an exclusive temporary file beside the name, locked,
// written whole, pushed to the disk, checked to be still the file of its
// name, and only then given the name. Nothing is ever written through the
// name itself: a link there is replaced, never followed; a second name of
// another file keeps that file's bytes; nothing waits on a pipe.

// Creates a new temporary file of `chemin` (".<name>.<hex>.~new" beside
// it), exclusively (never an existing name, never through a link) and
// locked (flock, exclusive) before anybody may take it for a stale one;
// with the permissions `mode` (less the umask). Its descriptor (O_RDWR,
// O_CLOEXEC) and `nom`, or -1 with the system's reason in `erreur`. The
// lock lives with the descriptor: keep it open until the file is renamed
// or removed.
int CreeTemporaireVerrouille(const QByteArray& chemin, unsigned mode, QByteArray& nom, int& erreur);

// Writes all `taille` bytes to `fd`: 0, or the system's reason (a write
// that takes nothing means no room left).
int EcritToutDescripteur(int fd, const char* donnees, qint64 taille);

// How a temporary file takes its name.
enum class TPriseNom {
    Remplace,     // over whatever is under the name (a link is replaced, not followed)
    SansRemplacer // only when nothing is: EEXIST otherwise, the name untouched
};

// The step a write through a temporary file failed at.
enum class TEtapeNom { Creation, Ecriture, Synchronisation, Verification, Nomination, SynchroDossier };

// Gives the temporary file `temporaire` of CreeTemporaireVerrouille, open
// as `fd` and written whole, the name `cible`: pushed to the disk first
// when `durable`; refused (ESTALE) when `temporaire` no longer names the
// file open as `fd` (removed, or another file or a link put in its place:
// what would take the name is not what was written); named as `prise`
// says; the folder synced when `durable`. 0, or the system's reason with
// the step in `etape`: the temporary file is then removed and `cible` as it
// was, except when only the folder's sync failed (the new bytes are under
// the name, not sure to stay there). `fd` stays open either way: its lock
// goes when the caller closes it.
int DonneNomTemporaire(int fd, const QByteArray& temporaire, const QByteArray& cible, TPriseNom prise,
                       bool durable, TEtapeNom* etape = nullptr);

// The whole recipe for bytes in memory: a temporary file of `chemin` with
// the permissions `mode`, holding `octets`, named as `prise` says. The
// descriptor of the file now named `chemin`, still locked (for the files
// whose lock says they are alive: a lease, an intent in flight); the caller
// closes it. -1 with the system's reason in `erreur` otherwise (EEXIST: a
// file was there, `SansRemplacer`) and the step in `etape`, with what
// DonneNomTemporaire leaves.
int EcritParTemporaire(const QByteArray& chemin, const QByteArray& octets, unsigned mode, TPriseNom prise,
                       bool durable, int& erreur, TEtapeNom* etape = nullptr);

// The file open as `fd` is the regular file named `nom` (the name taken as
// it is, no link followed): nobody removed it, renamed another file over
// it or put a link in its place since it was opened.
bool DescripteurEstLeFichier(int fd, const QByteArray& nom);

// The file a name of our temporary naming (".<file>.<hex>.~new") belongs
// to ("<file>"); empty for any other name.
QByteArrayView FichierDuTemporaire(QByteArrayView nom);

// Removes `complet`, a temporary file of ours, unless a live writer holds
// it (its lock); a pipe or a link under such a name is neither waited on
// nor removed.
void SupprimeTemporaireAbandonne(const QByteArray& complet);

// The system's text of an error number, in French for the errors a save
// meets (full disk, file too large, I/O error, access denied...).
QString TexteErreurSysteme(int erreur);
