#pragma once
#include <QByteArray>
#include <QString>

class TStringList;

// The files the program keeps beside a data file or a document, under
// names it derives from theirs: marks, intents, journals, notes, resume
// points, backups, side files. A study folder comes from a shared drive, an
// archive or a careless copy, and such a name may be anything there: a
// symbolic link to another study's data file, a second name of a file
// (hard link), a named pipe, a folder. Written through, a link would cut
// or overwrite the file it leads to; opened, a pipe waits for a writer that
// never comes.
//
// So every read and write of such a file goes through here: the name is
// taken as it is (no link followed), it must be absent or a regular file
// with that one name, and nothing waits on opening it. Anything else is
// neither read nor written, nor is what it leads to touched: the caller
// gets what the name is and tells the operator, naming the file and why.
//
// The data file and the document themselves follow their links to their
// end when saved (TSauvegardeAtomique): the operator chose them.

enum class TNatureCompagnon {
    Absent,         // nothing under the name: it may be created
    Ordinaire,      // a regular file with this one name
    Lien,           // a symbolic link (dangling or not)
    LiensPhysiques, // a regular file under more than one name
    Dossier,
    Tube,        // a named pipe
    Special,     // a device or a socket
    Inaccessible // the system refuses to say (`Erreur`)
};

struct TEtatCompagnon
{
    TNatureCompagnon Nature = TNatureCompagnon::Absent;
    // The system's error number when `Inaccessible`, or when an opening
    // or a read failed.
    int Erreur = 0;
    // What a link holds (its text), for the message.
    QString Vers;
    // Names the file has (hard links).
    qint64 Noms = 0;
    qint64 Taille = 0;

    // Absent or a regular file of one name: what may be read or written.
    bool Accepte() const
    {
        return Nature == TNatureCompagnon::Absent || Nature == TNatureCompagnon::Ordinaire;
    }
    bool Refuse() const { return !Accepte(); }
    // Why it is refused, in French ("c'est un lien symbolique vers
    // MEMBRES.S01"); the system's error text for `Inaccessible`.
    QString Raison() const;
};

// What the name `chemin` is, without following it or opening it.
TEtatCompagnon ExamineCompagnon(const QString& chemin);

// The message telling that `chemin` is neither read nor written, and why:
// "FOYERS.S01.cles n'est ni lu ni écrit : c'est un lien symbolique vers
// MEMBRES.S01 (ce vers quoi il mène n'est pas touché)."
QString TexteRefusCompagnon(const QString& chemin, const TEtatCompagnon& Etat);

// Whether an opening by name follows a symbolic link to its end.
enum class TLien {
    // Taken as it is: a link is refused with what it is. Files that come
    // with a study folder, which may come from anywhere.
    NonSuivi,
    // Followed: the operator's own files and settings, which may live
    // elsewhere on purpose (a table or a template shared by studies).
    Suivi
};

// THE opening of a file by its name, for whoever reads (or updates in
// place) a file it did not just make: a name that is a pipe would hold the
// program for good, a folder or a device would be "read". `chemin` is
// looked at first (a device or a pipe is not even opened: opening some acts
// on them), then opened with `drapeaux` (O_RDONLY, O_RDWR..., O_CREAT to
// make it when absent) without waiting, and kept only when what was opened
// is a regular file. A descriptor (O_CLOEXEC, blocking reads and writes),
// or -1 with `etat` saying what stood there: `Absent` (a dangling link
// included), `Lien` (`NonSuivi`), `Dossier`, `Tube`, `Special`, or
// `Inaccessible` with the system's error. A regular file under several
// names is kept (`Noms` says how many); when a followed link led to what
// is refused, `Vers` holds the link's text.
int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, TLien lien, TEtatCompagnon* etat = nullptr);

// Reads the whole of `chemin` (at most `maximum` bytes) through that
// opening. False when it is absent (`octets` empty), refused or unreadable;
// `etat` says which.
bool LitFichierOrdinaire(const QString& chemin, QByteArray& octets, TLien lien,
                         TEtatCompagnon* etat = nullptr, qint64 maximum = 256 * 1024 * 1024);

// A file the program may go without (a template, a style sheet), read whole
// through that opening, a link followed: false when nothing is there (a
// dangling link included); EFOpenError naming the file and what stood there
// when anything else stands under the name or the read fails. `chemin` is
// the name as the operator wrote it, resolved here.
bool LitFichierFacultatif(const QString& chemin, QByteArray& octets);

// What the operator is told of a file that was not read: "Impossible de
// lire le fichier MODELE.htm : c'est un tube nommé, pas un fichier"; and
// the reason alone, for a caller with words of its own.
QString TexteRefusLecture(const QString& chemin, const TEtatCompagnon& etat);
QString RaisonRefusLecture(const TEtatCompagnon& etat);

// Opens `chemin` with `drapeaux` (O_RDONLY or O_RDWR, with O_CREAT to make
// it when absent) as `OuvreFichierOrdinaire` does without following a link,
// and keeps only a regular file of that one name; -1 otherwise with `etat`
// saying what the name is (`Absent` when it is not there and O_CREAT was
// not asked; the system's error otherwise).
int OuvreCompagnon(const QString& chemin, int drapeaux, TEtatCompagnon* etat = nullptr);

// Reads at most `maximum` bytes of `chemin` into `octets`. False when it
// is absent (`octets` empty), refused or unreadable; `etat` says which.
// `etat->Taille` is the file's size, which may exceed what was read.
bool LitCompagnon(const QString& chemin, QByteArray& octets, qint64 maximum = 64 * 1024 * 1024,
                  TEtatCompagnon* etat = nullptr);

// Replaces `chemin` by `octets` through a temporary file renamed over the
// name (synced, the folder synced), never through a link: a name that is
// not absent or a regular file of one name is refused and left as it is.
// False with the reason (naming the file) otherwise; the previous file is
// then as it was.
bool RemplaceCompagnon(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);

// Adds `octets` at the end of `chemin` (made when absent), the name taken
// as it is: a link, a second name, a pipe or a folder there is refused and
// left as it is, and nothing waits. All the bytes or none: a write cut
// short (a full disk) takes the file back to its length before. False with
// the reason (naming the file) otherwise. For logs and traces, which are
// added to and never replaced.
bool AjouteCompagnon(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);

// The same for a caller that reports by exception: raises EWriteError with
// the reason when `chemin` is not replaced.
void EcritCompagnon(const QString& chemin, const QByteArray& octets);

// A list of lines kept beside a data file or a document, read and written
// the same way: a name that is not absent or a regular file of one name is
// neither followed nor waited on. The reading raises EFOpenError naming the
// file and why (an absent file reads as no lines); the writing raises
// EWriteError, the previous file then as it was. The list keeps the text
// encoding it was read in.
void LitLignesCompagnon(const QString& chemin, TStringList& lignes);
void EcritLignesCompagnon(const QString& chemin, const TStringList& lignes);
