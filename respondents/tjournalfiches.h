#pragma once
#include <functional>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The side journal of a data file ("<data file>.jnl"), which makes every
// record write survive a power cut whole or not at all.
//
// A disk writes a file in blocks (4 KiB, or 512-byte sectors) and a power
// cut may keep some blocks of a write not yet synced and lose the others, or
// a write may stop part-way: a record could come back half old, half new,
// or, at the end of the file, cut short or with zeros where its lost blocks
// were. So a record first goes to the journal as an entry naming the write
// (its place, the bytes it replaces, the new ones, checksums), synced; the
// record is then written into the data file and the data file synced, and
// only then is the store reported done. The data file alone thus holds
// every respondent reported stored: it is what other programs, copies and
// backups read. A store costs two flushes.
//
// The opening changes the data file only on what the entries still pending
// (those written since the data file's last sync: the store that was in
// flight) prove, on the bytes: the file is no shorter than before that
// write and no longer than the write makes it, and every 512-byte sector of
// its place holds bytes of the old record and of the new one, each sector
// new up to some byte and old after it (what lost blocks and a write stopped
// part-way leave). A record found whole, old or new, stays as it is; a torn
// one is put back as it was: the write never reported done, and a store
// reported failed must not come back. Anything else was not left by that
// write: the file is kept as it is (a backup put back, a file copied, a
// record another station appended), and the places that do not match are
// reported. Either way the entries are then set aside; they are never
// applied later. The file's name, device or inode prove nothing: a study
// copied or moved with its journal opens whole, and without it as its data
// file holds it.
//
// Journals of the earlier format, whose stores were reported done once their
// entry alone was synced, still have their pending entries written forward
// on the same proof, so that what they acknowledged is not lost. A station
// still on that version reads only entries of its format and numbers its
// own on from them: this version leaves the ring empty whenever it sets its
// entries aside (at the opening, at a clean closing), so that such a station
// finds nothing of ours in it, and entries of the earlier format found
// beside ours are the newer ones. A journal of a format this version does
// not know (a whole header of its, checksum and all, where a slot starts)
// is never written over: the opening for entry refuses it. Bytes that only
// look like a header, inside a record that a block boundary cuts, are a
// respondent's answers and change nothing.
//
// A reader never changes either file: it sees in memory what the opening
// for entry will make of the file, and judges nothing while a writer holds
// the file (a writer's entry in flight is no crash).
//
// The data file's format does not change; other readers see plain records.
class TJournalFiches
{
public:
    // Entries larger than this are not journaled (no questionnaire comes near).
    static constexpr qint64 TailleFicheMax = 64 * 1024 * 1024;

    // What the entries of a journal prove about its data file, and what
    // looks damaged without proof.
    struct Constat
    {
        // The data file must be mended: the records written, in order, each
        // at its byte position, then the file set to `tailleFinale` bytes.
        bool rejoue = false;
        QList<QPair<qint64, QByteArray>> fiches;
        qint64 tailleFinale = 0;
        // The data file's size the findings were made on, and the bytes then
        // found at each place the entries name (a reader shows what it
        // judged only while the file still holds them).
        qint64 tailleFichier = 0;
        QList<QPair<qint64, QByteArray>> trouves;
        // Pending entries were read (to be set aside once acted on).
        bool entrees = false;
        // The journal's last entry number.
        qint64 derniere = 0;
        // Respondents (1-based) an entry names but whose bytes it does not
        // explain.
        QList<qint32> douteux;
        // A writer held the file: nothing was judged.
        bool occupe = false;
        // The journal holds entries of a format this version does not know
        // (looked for by the opening for entry only).
        bool inconnu = false;
        // Its name is not a regular file of that one name (a link, a
        // pipe...): nothing was read, and this says so for the operator.
        QString refus;
    };

    // The reason `Reprend` gives for a journal of a format this version does
    // not know (written by a newer one): it is left as it is.
    static constexpr int ErreurFormatInconnu = -1;
    // The reason for a journal whose name is not a regular file of that
    // one name (a link, a pipe...): neither read nor written, `Refus` says
    // what it is.
    static constexpr int ErreurCompagnon = -2;
    const QString& Refus() const { return FRefus; }

    // `donnees`: the data file, a local path; `fdDonnees`: its descriptor,
    // open for reading and writing under the writers' lock.
    TJournalFiches(const QString& donnees, int fdDonnees);
    ~TJournalFiches();
    TJournalFiches(const TJournalFiches&) = delete;
    TJournalFiches& operator=(const TJournalFiches&) = delete;

    static QString NomJournal(const QString& donnees);

    // Repairs the data file after a crash (see above) for records of `taille`
    // bytes, syncs it and sets the entries aside, leaving the ring empty.
    // `cree` makes the journal when missing. False with the reason: the
    // system's when the disk refuses, EWOULDBLOCK when another opening reads
    // the records to mend past the wait, `ErreurFormatInconnu` for a journal
    // a newer version wrote (left as it is). `constat` receives what was
    // found.
    bool Reprend(qint64 taille, bool cree, int& erreur, Constat* constat = nullptr);

    // Before the record `octets` is written at byte `position` of a file of
    // `tailleFichier` bytes: the entry, synced. False with the reason: the
    // data file must then not be touched.
    bool Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier, int& erreur);
    // Once the record is written into the data file and the data file
    // synced: the store is done, its entry served.
    void Confirme();
    // After a failed write, once the file holds its old bytes again and is
    // synced: the entry is set aside. Should the journal refuse that too,
    // it is tried again at closing; the entry left proves only what the
    // file already holds.
    void Abandonne();
    // Before the data file is closed and its lock given up: the data file
    // synced, the entries set aside and the ring left empty, unless a failed
    // write could not be put back (its entry then stays, and the next
    // opening puts the record back as it was). False with the reason.
    bool Ferme(int& erreur);
    // How the data file is synced (by default fsync of its descriptor).
    void SetSynchroDonnees(std::function<bool(int&)> synchro) { FSynchroDonnees = std::move(synchro); }

    // Removes the journal of `donnees` (before that file is made afresh),
    // the removal on the disk before the function returns.
    static bool Supprime(const QString& donnees, int& erreur);

    // For an opening that does not write: what the journal proves about the
    // file as it is now, for the reader to apply in memory. Changes nothing;
    // judges nothing (`occupe`) while a writer holds the file.
    static Constat ConstateLecteur(const QString& donnees, qint64 taille);

    // What the journal of `donnees` proves about that file as it is now
    // (`fdDonnees` open for reading), without changing anything. The caller
    // keeps writers out meanwhile.
    static Constat Constate(const QString& donnees, int fdDonnees, qint64 taille);

    // The record size the journal of `donnees` was written for (from its
    // first whole entry), 0 when none can be read.
    static qint64 TailleFiches(const QString& donnees);

private:
    bool OuvreJournal(bool cree, int& erreur);
    // Writes the entry of the record `neuf` (`taille` bytes; none for a
    // point) whose old bytes FEcrite holds after the header's room, and
    // syncs it.
    bool EcritEntree(qint32 genre, qint64 position, qint32 numero, qint64 tailleFichier, const char* neuf,
                     qint64 taille, int& erreur);
    bool SynchroniseDonnees(int& erreur);
    // The data file just synced: its size is the sure one, and no entry so
    // far is pending.
    bool NoteSynchro(int& erreur);
    // The data file synced: a point entry sets every entry before it aside.
    bool Point(int& erreur);
    // The data file synced: every entry is set aside, and the ring left
    // with no entry of either known format.
    bool Vide(int& erreur);

    QString FDonnees;
    QString FRefus;
    int FFdDonnees;
    int FFd = -1;
    qint64 FTaille = 0;
    // The next entry's number; the first one whose record may not be on the
    // disk yet; the data file's size at its last sync.
    qint64 FSequence = 1;
    qint64 FBase = 1;
    qint64 FTailleSure = 0;
    // A write prepared and neither confirmed nor put back: its entry must
    // stay pending, for the next opening to put its record back.
    bool FEntree = false;
    // The journal holds a record entry not yet set aside by a point.
    bool FEnSuspens = false;
    std::function<bool(int&)> FSynchroDonnees;
    // The entry being written (header, old bytes): its room serves every
    // store of the opening. The first FZerosAncien old bytes are zeros.
    QByteArray FEcrite;
    qint64 FZerosAncien = 0;
};
