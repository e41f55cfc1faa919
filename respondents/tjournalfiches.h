#pragma once
#include <QByteArray>
#include <QString>

// The side journal of a data file ("<data file>.jnl"), which makes every
// record write survive a power cut as the old record or the new one.
//
// A disk writes a file in blocks (4 KiB, or 512-byte sectors) and a power
// cut may keep some blocks of one write and lose the others: a record that
// crosses a block boundary would come back half old, half new. So:
//
// - A record written over bytes the file already holds (a correction, a
//   recalculation...) is first copied into the journal with its place and a
//   checksum, and the journal is synced; then the record is written in place
//   and synced; then the journal's entry is cleared. Opening the data file
//   writes a whole entry again (a torn one was never followed by the write
//   in place, so it is ignored).
//
// - A record appended at the end needs no copy: the blocks a power cut loses
//   there come back as zeros, so a torn last record shows a sector (in file
//   offsets, 512 bytes) whose part of the record is all zero. Opening the
//   data file drops such a last record, which was never reported stored. A
//   record that legitimately has such a zero part is copied into one of two
//   "last record" slots of the journal, synced together with the append, so
//   that the check can tell it from a torn one (two slots, used in turn, so
//   that rewriting one never loses the copy of the record before).
//
// The check of the last record is made only for a data file that has a
// journal of its own (the journal names the data file's device and inode),
// which its first opening for writing makes: a file written before the
// journal existed, or put in place by other means (a backup copied back),
// keeps its last record, and the entries of the journal are dropped.
//
// The data file's format does not change; other readers see plain records.
class TJournalFiches
{
public:
    // Entries larger than this are not journaled (no questionnaire comes near).
    static constexpr qint64 TailleFicheMax = 64 * 1024 * 1024;

    // `donnees`: the data file, a local path; `fdDonnees`: its descriptor,
    // open for reading and writing under the writers' lock.
    TJournalFiches(const QString& donnees, int fdDonnees);
    ~TJournalFiches();
    TJournalFiches(const TJournalFiches&) = delete;
    TJournalFiches& operator=(const TJournalFiches&) = delete;

    static QString NomJournal(const QString& donnees);

    // Repairs the data file after a crash (see above) for records of `taille`
    // bytes. `cree` makes the journal when missing. False with the system's
    // reason when the disk refuses.
    bool Reprend(qint64 taille, bool cree, int& erreur);

    // Before the record `octets` is written at byte `position` of a file of
    // `tailleFichier` bytes: what the journal needs first (synced when the
    // record lands on existing bytes). False with the reason: the data file
    // must then not be touched.
    bool Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier, int& erreur);
    // Once the record is written and synced: the copy of a last record is
    // synced, an entry for a write in place is cleared. False with the
    // reason when the copy cannot be synced (the record must not be
    // reported stored).
    bool Confirme(int& erreur);
    // After a failed write, once the file holds its old bytes again: the
    // entries of this write are dropped, so that the next opening keeps what
    // the file holds. (When the old bytes could not be put back, the entry
    // is better kept: the next opening then writes the new record whole.)
    void Abandonne();

    // Removes the journal of `donnees` (before that file is made afresh),
    // the removal on the disk before the function returns.
    static bool Supprime(const QString& donnees, int& erreur);

    // For an opening that does not write: repairs the file when its journal
    // says so and the writers' lock is free.
    static void ReprendSiPossible(const QString& donnees, qint64 taille);

    // Makes the journal of `donnees` name that file as it is now, for records
    // of `taille` bytes: for a copy of a data file and its journal that is
    // known to be the same file (the crash-state test rebuilds every disk
    // state as new files). False when there is no journal.
    static bool Rattache(const QString& donnees, qint64 taille);

    // True when some 512-byte sector of the file holds only zeros in its part
    // of the record written at `position`: what a lost block leaves.
    static bool SecteurNul(const char* octets, qint64 taille, qint64 position);

private:
    bool OuvreJournal(bool cree, int& erreur);
    bool EcritEntree(qint64 emplacement, qint64 seq, qint64 position, qint32 numero, const QByteArray& octets,
                     int& erreur);

    QString FDonnees;
    int FFdDonnees;
    int FFd = -1;
    qint64 FSeq = 0;
    qint64 FTailleEmplacement = 0;
    bool FEntreeEnPlace = false;
    bool FCopieASynchroniser = false;
    qint64 FCopie = -1; // where this write's copy of a last record went
};
