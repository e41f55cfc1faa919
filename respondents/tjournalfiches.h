#pragma once
#include <functional>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The side journal of a data file ("<data file>.jnl"), which makes every
// record write survive a power cut, and acknowledges it.
//
// A disk writes a file in blocks (4 KiB, or 512-byte sectors) and a power
// cut may keep some blocks of a write not yet synced and lose the others, or
// a write may stop part-way: a record could come back half old, half new,
// or, at the end of the file, cut short or with zeros where its lost blocks
// were. So a record first goes to the journal as an entry naming the write
// (its place, the bytes it replaces, the new ones, checksums), synced: that
// sync is what makes the store durable. The record is then written into the
// data file without a sync of its own; the data file is synced once the
// journal's ring of entries is full, when a write fails and is undone, and
// when the file is closed (before its lock is given up). A store thus costs
// one flush, plus one in so many stores.
//
// The opening changes the data file only on what the entries still pending
// (those written since the data file's last sync, in order) prove, on the
// bytes: the file is no shorter than at that sync and no longer than the
// entries make it, and every 512-byte sector of every place they name holds
// bytes of the versions they wrote there, each sector a later version up to
// some byte and earlier ones after it (what lost blocks and a write stopped
// part-way leave). Then the entries are written again, in order. Anything
// else was not left by those writes: the file is kept as it is (a backup put
// back, a file copied, a record another station appended), and the places
// that do not match are reported. Either way the entries are then set
// aside; they are never applied later. The file's name, device or inode
// prove nothing: a study copied or moved with its journal opens whole, and
// without it as its data file holds it.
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
        // The pending entries must be written again: the records, in
        // order, each at its byte position, and the size the file then has.
        bool rejoue = false;
        QList<QPair<qint64, QByteArray>> fiches;
        qint64 tailleFinale = 0;
        // The data file's size the findings were made on.
        qint64 tailleFichier = 0;
        // Pending entries were read (to be set aside once acted on).
        bool entrees = false;
        // The journal's last entry number.
        qint64 derniere = 0;
        // Respondents (1-based) an entry names but whose bytes it does not
        // explain.
        QList<qint32> douteux;
    };

    // `donnees`: the data file, a local path; `fdDonnees`: its descriptor,
    // open for reading and writing under the writers' lock.
    TJournalFiches(const QString& donnees, int fdDonnees);
    ~TJournalFiches();
    TJournalFiches(const TJournalFiches&) = delete;
    TJournalFiches& operator=(const TJournalFiches&) = delete;

    static QString NomJournal(const QString& donnees);

    // Repairs the data file after a crash (see above) for records of `taille`
    // bytes, syncs it and sets the entries aside. `cree` makes the journal
    // when missing. False with the system's reason when the disk refuses.
    // `constat` receives what was found.
    bool Reprend(qint64 taille, bool cree, int& erreur, Constat* constat = nullptr);

    // Before the record `octets` is written at byte `position` of a file of
    // `tailleFichier` bytes: the entry, synced (the data file first synced
    // when the ring is full). False with the reason: the data file must then
    // not be touched.
    bool Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier, int& erreur);
    // True when the write prepared has its entry, synced: the record's
    // write into the data file then needs no sync of its own.
    bool Journalisee() const { return FEntree; }
    // Once the record is written into the data file. Always true.
    bool Confirme(int& erreur);
    // After a failed write, once the file holds its old bytes again and is
    // synced: the entries are set aside (the failed one would otherwise be
    // written again).
    void Abandonne();
    // Before the data file is closed and its lock given up: the data file
    // synced, the entries set aside. False with the reason (the entries then
    // stay, and the next opening writes them again).
    bool Ferme(int& erreur);
    // How the data file is synced (by default fsync of its descriptor).
    void SetSynchroDonnees(std::function<bool(int&)> synchro) { FSynchroDonnees = std::move(synchro); }

    // Removes the journal of `donnees` (before that file is made afresh),
    // the removal on the disk before the function returns.
    static bool Supprime(const QString& donnees, int& erreur);

    // For an opening that does not write: repairs the file when its journal
    // proves a torn write and the writers' lock is free and the file may be
    // written; otherwise returns what the reader must apply in memory.
    static Constat ReprendSiPossible(const QString& donnees, qint64 taille);

    // What the journal of `donnees` proves about that file as it is now
    // (`fdDonnees` open for reading), without changing anything.
    static Constat Constate(const QString& donnees, int fdDonnees, qint64 taille);

private:
    bool OuvreJournal(bool cree, int& erreur);
    bool EcritEntree(qint32 genre, qint64 position, qint32 numero, qint64 tailleFichier,
                     const QByteArray& ancien, const QByteArray& octets, int& erreur);
    bool SynchroniseDonnees(int& erreur);
    // The data file just synced: its size is the sure one, and no entry so
    // far is pending.
    bool NoteSynchro(int& erreur);
    // The data file synced: a point entry sets every entry before it aside.
    bool Point(int& erreur);

    QString FDonnees;
    int FFdDonnees;
    int FFd = -1;
    qint64 FTaille = 0;
    // The next entry's number; the first one whose record may not be on the
    // disk yet; the data file's size at its last sync.
    qint64 FSequence = 1;
    qint64 FBase = 1;
    qint64 FTailleSure = 0;
    // The write in progress has its entry.
    bool FEntree = false;
    std::function<bool(int&)> FSynchroDonnees;
};
