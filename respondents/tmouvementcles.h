#pragma once
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The record of a move's intent: records of several data files that change
// together because one number ties them (a household's number, carried by
// the key cells of its members, and by their children's when a level takes
// its key cell as its key). Each record is written whole or not at all
// through its own file's journal, but a move is several stores: a cut
// between them would leave the household under one number and its members
// under another, nobody holding the number they carry.
//
// So before the first record moves, the intent is written beside the
// enclosing data file ("<data file>.mvt"), whole or not at all (a temporary
// file synced, renamed, the folder synced) and checked by its checksums:
// the enclosing record (the pivot: its data file, place and key question)
// and every record that moves, with the numbers its key cell may hold
// during the move. It is removed once the enclosing record is stored. The
// writer holds a lock on it meanwhile; an intent nobody holds was left by a
// store that never ended, and the next opening for entry of a data file of
// its folder finishes or undoes it on what the enclosing record holds then:
// every record it lists whose key cell still holds one of the move's
// numbers takes the number the enclosing record holds, so that the
// household and every member it had carry one number, whether its store
// reached the disk or not. A record holding anything else (changed since)
// is left as it is, and so is everything when the enclosing record holds
// no number; what was left is said. An intent whose bytes do not prove
// this program wrote it whole is left where it is and said.
class TMouvementCles
{
public:
    // A record that moves (1-based place) and the key numbers its cell may
    // hold: before the move began, before this step of it, after it.
    struct Place
    {
        qint32 place = 0;
        qint32 origine = 0;
        qint32 courante = 0;
        qint32 cible = 0;
    };
    // The records of one data file tied by one key: the enclosing record's
    // key question they follow (0-based, file order), the file's
    // questionnaire (without extension) and data extension, the enclosing
    // data file's short name as their key cells hold it (a level below the
    // first follows the key cell of the level above: the same number).
    struct Groupe
    {
        qint32 question = 0;
        QString questionnaire;
        QString extension;
        QString nomCourt;
        QList<Place> places;
    };

    TMouvementCles() = default;
    ~TMouvementCles();
    TMouvementCles(const TMouvementCles&) = delete;
    TMouvementCles& operator=(const TMouvementCles&) = delete;

    // The enclosing record: its questionnaire (without extension), data
    // extension and 1-based place.
    QString pivotQuestionnaire;
    QString pivotExtension;
    qint32 pivotPlace = 0;
    std::vector<Groupe> groupes;

    static QString NomIntention(const QString& donneesPivot);
    QString DonneesPivot() const;

    // Writes (or writes again) the intent, synced, and keeps it locked.
    // Raises the engine's exception when the disk refuses: nothing moved.
    void Ecrit();
    // Every listed record whose key cell holds its origin or current number
    // takes its target; raises when a data file cannot be written, the
    // records written so far known as such.
    void Avance();
    // Every listed record whose key cell holds its current or target number
    // takes its origin back; the lines of what could not be, for the
    // operator.
    QStringList Recule();
    // The move is over: the intent removed (the removal synced) and its
    // lock given up. Nothing is raised: an intent left behind proves only
    // what the files already hold.
    void Termine();

    // At the opening for entry of `donnees`: every intent nobody holds in
    // its folder, finished or undone as said above, then removed. The lines
    // of what was found and left, for the operator.
    static QStringList Reprend(const QString& donnees);

private:
    QByteArray Octets() const;
    bool Lit(const QByteArray& octets);
    // Every listed record whose key cell holds one of `de` takes `vers(p)`.
    QStringList Applique(const std::function<bool(const Place&, qint32 cle)>& concerne,
                         const std::function<qint32(const Place&)>& vers, bool leve);

    // The intent file while this move or this opening holds it.
    QString FChemin;
    int FFd = -1;
};
