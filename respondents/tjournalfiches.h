#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The side journal of a data file ("<data file>.jnl"), which makes every
// record write survive a power cut as the old record or the new one.
//
// A disk writes a file in blocks (4 KiB, or 512-byte sectors) and a power
// cut may keep some blocks of one write and lose the others, or a write may
// stop part-way: a record could come back half old, half new, or, at the end
// of the file, cut short or with zeros where its lost blocks were. So before
// a record reaches the data file, the journal gets an entry naming the
// write, synced: for a record written over bytes the file holds, its place,
// the old bytes and the new ones; for a record appended, its place and its
// bytes.
//
// The opening changes the data file only on what such an entry proves, on
// the bytes: a rewrite is completed when the record at its place holds, in
// every 512-byte sector of the file, the new bytes, the old ones, or the new
// ones up to some byte and the old ones after it (what a write stopped there
// leaves); a last record is dropped when it is the entry's append and holds,
// sector by sector, the new bytes up to some byte and zeros after it, or
// ends early. Anything else was not written by that entry's write: the file
// is kept as it is (a backup put back, a file copied, a record another
// station appended), and a record that the entry names but that does not
// match is reported. Either way the opening sets the entries aside; they
// are never applied later. The file's name, device or inode prove nothing:
// a study copied or moved with its journal opens whole, and without it as
// its data file holds it.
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
        // A torn rewrite: the record to write at `position`.
        bool rejoue = false;
        qint64 position = 0;
        QByteArray fiche;
        // A torn append: the size the file must have, and the bytes it held
        // from `position` on.
        bool coupe = false;
        qint64 tailleCoupee = 0;
        qint64 debutQueue = 0;
        QByteArray queue;
        // The data file's size the findings were made on.
        qint64 tailleFichier = 0;
        // Whole entries were read (to be set aside once acted on).
        bool entrees = false;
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
    // bytes, and sets the entries aside. `cree` makes the journal when
    // missing. False with the system's reason when the disk refuses.
    // `constat` receives what was found.
    bool Reprend(qint64 taille, bool cree, int& erreur, Constat* constat = nullptr);

    // Before the record `octets` is written at byte `position` of a file of
    // `tailleFichier` bytes: the entry, synced. False with the reason: the
    // data file must then not be touched.
    bool Prepare(qint64 position, qint32 numero, const QByteArray& octets, qint64 tailleFichier, int& erreur);
    // Once the record is written and synced: the entry has served and is
    // marked so (not synced: should the mark be lost, the entry matches the
    // file and changes nothing). Always true.
    bool Confirme(int& erreur);
    // After a failed write, once the file holds its old bytes again: the
    // entry is marked the same way (the file then holds none of its bytes,
    // which it would not act on either).
    void Abandonne();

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
    bool EcritEntree(qint64 emplacement, qint32 genre, qint64 position, qint32 numero, qint64 tailleFichier,
                     const QByteArray& ancien, const QByteArray& octets, int& erreur);
    void Marque(qint64 emplacement);

    QString FDonnees;
    int FFdDonnees;
    int FFd = -1;
    qint64 FTaille = 0;
    // The entry of the write in progress, -1 when none.
    qint64 FEntree = -1;
};
