#pragma once
#include "platform/tfilestream.h"

#include <memory>
#include <QString>

// Files several stations use at once (the enrichment file, data files).
// Where the original opened a file with writes denied to others, the opener
// here takes an exclusive advisory lock (flock) on it: two such openers
// exclude each other, across processes and within one, while plain readers
// (sharing allowed) never wait. An opener that only reads and must see no
// write meanwhile (a backup) takes a shared one: it keeps writers out as
// the exclusive one does, but says what it is, and lets other readers in.
// The lock lasts as long as the stream. A file system that keeps no locks
// (some network and FUSE file systems) gives nothing to hold: the file is
// opened all the same, and the opener is told.
enum class TFilePartage {
    Autorise,      // sharing allowed: no lock
    RefusEcriture, // writes denied to others: exclusive advisory lock
    // Read only, writes denied to others: a shared advisory lock. Writers
    // (RefusEcriture) are kept out and told that the file is read
    // elsewhere; readers of either kind go on.
    LectureRefusEcriture
};

// How long an opener keeps trying before it gives up, in milliseconds.
inline constexpr int kAttenteFichierPartageMs = 1000;

// How an opening went, for the opener to tell the operator.
struct TIssuePartage
{
    // The system's reason when it refused the file itself; 0 otherwise.
    int erreur = 0;
    // The lock stayed held by another opening: one that keeps the file for
    // writing, or only openings that read it (a reader's check of the
    // file's journal holds a shared lock).
    bool ecritAilleurs = false;
    bool luAilleurs = false;
    // The one that keeps it for writing is this program itself.
    bool parCeProgramme = false;
    // What the other station that keeps it for writing said it does, when
    // it said (TTenueAnnoncee): "en correction en mode tableur sur le poste
    // « PC-12 » depuis 14:05".
    QString tenue;
    // Opened, but the file system keeps no locks: nothing is held.
    bool sansVerrous = false;

    // Why the file was not opened, in words for the operator ("le fichier
    // est en cours d'écriture sur un autre poste"...); empty when it was.
    QString Raison() const;
};

// The name a station goes by for the operators of the others.
QString NomPoste();

// True when the exclusive flock on the file open as `fd` that stands in the
// way is held by this very process. The openings of this file that keep
// writes out say so at once; any other is asked of the system, which lists
// the holders of its locks on this machine (another station's do not
// show).
bool TenuParCeProgramme(int fd);
// How many times the system's list of locks was read: each read waits on
// every processor of the machine, so the looks that happen at every typed
// key must not cause one.
qint64 LecturesListeVerrous();

// A file kept for writing for long (the data sheet holds its data file for
// as long as it is open, an hour maybe): while this lives, a note beside the
// file says what the station does with it, its name and since when, so
// that another station refused the file can tell its operator whom to ask.
// The note holds a lock of its own for as long as it lives: one a crash
// left behind holds none and is never read as anyone's.
class TTenueAnnoncee
{
public:
    // `quoi` says what keeps the file: "en correction en mode tableur".
    TTenueAnnoncee(const QString& fileName, const QString& quoi);
    ~TTenueAnnoncee();
    TTenueAnnoncee(const TTenueAnnoncee&) = delete;
    TTenueAnnoncee& operator=(const TTenueAnnoncee&) = delete;

    // The note's name beside `fileName`.
    static QString Chemin(const QString& fileName);
    // What the live note beside `fileName` says, for a refusal ("en
    // correction en mode tableur sur le poste « PC-12 » depuis 14:05");
    // empty when there is none.
    static QString Lit(const QString& fileName);

private:
    QByteArray FChemin;
    int FFd = -1;
};

// Opens `fileName` in `mode` with the given sharing, retrying while the file
// cannot be opened or its lock is held elsewhere, for at most `attenteMs`
// (the wait shown to the operator once it lasts). Null when it did not
// succeed in that time, `issue` (when given) saying why. The name is used as
// given (resolve stored Windows paths before).
std::unique_ptr<TFileStream> OuvrirFichierPartage(const QString& fileName, TFileStream::Mode mode,
                                                  TFilePartage partage,
                                                  int attenteMs = kAttenteFichierPartageMs,
                                                  TIssuePartage* issue = nullptr);
