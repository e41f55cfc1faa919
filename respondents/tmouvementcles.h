#pragma once
#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TvultarParam;
class TvultarSaisie;

// The record of a move's intent: records of several data files that change
// together because one number ties them (a household's number, carried by
// the key cells of its members, and by their children's when a level takes
// its key cell as its key). Each record is written whole or not at all
// through its own file's journal, but a move is several stores: a cut
// between them would leave the household under one number and its members
// under another, nobody holding the number they carry.
//
// So before the first record moves, the intent is written beside the
// enclosing data file, whole or not at all (a temporary file synced,
// renamed, the folder synced) and checked by its checksums: the enclosing
// record (the pivot: its data file, place and key question) and every
// record that moves, with the numbers its key cell may hold during the
// move. Each move has an intent of its own, named after the enclosing data
// file, the pivot's place and random digits that no other move takes
// ("FOYERS.S01.1.3f09c2a4b18e77d5.mvt"): two stations moving two
// households of one file, or one household twice, never write, replace or
// remove each other's. The writer locks it before it bears its name and
// holds the lock until it is removed: an intent nobody holds was left by a
// store that never ended (a lock test tells a live writer from a dead one).
//
// The intent is removed once every record it lists carries the number the
// enclosing record holds (the store went through, or its failure was
// undone), or was found changed since. Otherwise it stays, unlocked: the
// next opening for entry of a data file of its folder finishes it on what
// the enclosing record holds then: every record it lists whose key cell
// still holds one of the move's numbers takes the number the enclosing
// record holds, so that the household and every member it had carry one
// number, whether its store reached the disk or not. A record holding
// anything else (changed since) is left as it is. What was put right and
// what was left is said; an intent that cannot be finished now (a data
// file held by another station, read-only, a full disk, an enclosing
// record that holds no number) stays, and every opening says so until it
// is finished. An intent whose bytes do not prove this program wrote it
// whole is left where it is and said. Intents of the previous version,
// named after the enclosing data file alone ("FOYERS.S01.mvt"), are of the
// same format and are finished the same way.
//
// Until then, a reader (an opening that may not write) sees the records an
// intent nobody holds lists as its finishing would make them, and writes
// nothing (`VueLecteur`).
//
// A move may have no enclosing record yet (`pivotPlace` 0): the records a
// respondent being entered wrote into its levels below follow the number
// typed for it before it is stored, or are detached when it is given up.
// Nothing then holds the number they follow: each record takes the number
// the intent names for it (`cible`; -1: detached, its key cell not
// concerned), and an intent left behind is finished that way. The previous
// version finds no number in such an intent and keeps it, saying so, until
// this version finishes it.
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
    // extension and 1-based place; 0 for a record not stored yet (the
    // intent is still named after its data file).
    QString pivotQuestionnaire;
    QString pivotExtension;
    qint32 pivotPlace = 0;
    std::vector<Groupe> groupes;

    QString DonneesPivot() const;
    // The intent's file once written (empty before).
    QString Chemin() const { return FChemin; }

    // Writes (or writes again, under the same name) the intent, synced, and
    // keeps it locked. Raises the engine's exception naming this move's own
    // file when the disk refuses: nothing moved.
    void Ecrit();
    // Every listed record whose key cell holds its origin or current number
    // takes its target; raises when a data file cannot be written, the
    // records written so far known as such.
    void Avance();
    // Every listed record whose key cell holds its current or target number
    // takes its origin back; the lines of what could not be, for the
    // operator.
    QStringList Recule();
    // The records of group `groupe` that the last step found changed since
    // (their key cell holds none of the move's numbers, or names another
    // data file), left as they were.
    QList<qint32> Laissees(size_t groupe) const;
    // The move is over. When the last step wrote every record it lists (or
    // found them changed since), the intent is removed (the removal synced);
    // otherwise it stays, unlocked, for the next opening to finish: false
    // then. Nothing is raised: an intent left behind proves only what the
    // files already hold.
    bool Termine();

    // At the opening for entry of `donnees`: every intent nobody holds in
    // its folder, finished as said above, and removed when it is. The lines
    // of what was put right, found and left, for the operator. Nothing
    // inside a move or a finishing of this thread: the openings of the files
    // they write must not finish another move halfway through theirs.
    static QStringList Reprend(const QString& donnees);

    // A record of the data file `donnees` as its reader is to see it: at
    // byte `position`, while the file holds `trouvee` there, `vue` (the
    // same record, its key cell holding the enclosing record's number).
    struct FicheVue
    {
        qint64 position = 0;
        QByteArray trouvee;
        QByteArray vue;
    };
    // For an opening of `donnees` that writes nothing: the records of it
    // that the intents nobody holds in its folder list, as finishing them
    // would make them now. Empty inside a move or a finishing of this
    // thread, and for a folder without intents (its listing kept while the
    // folder does not change: readers open files again and again, beside
    // thousands of others in some folders).
    // `Refus` receives what is said of the intents left aside: a name that
    // is not a regular file, an intent that does not fit the study.
    static QList<FicheVue> VueLecteur(const QString& donnees, QStringList* Refus = nullptr);

    // The intent's bytes as its file holds them, and back: false, the
    // intent's fields undefined, for bytes this program did not write
    // whole.
    QByteArray Octets() const;
    bool Lit(const QByteArray& octets);

private:
    // Why the intent does not fit the study as it stands, empty when it
    // does: a questionnaire or a data file it names is not there, or a key
    // question it follows is not the numeric question that ties the
    // enclosing questionnaire's sub-questionnaires. Such an intent is kept
    // as it is and nothing is written.
    QString Contredit() const;
    // What one pass over the records did: the lines of the records put
    // right (`remises`, when asked) and of those left (changed since, or a
    // file that could not be written); `acheve` false when a file could
    // not be written.
    struct Bilan
    {
        QStringList remises;
        QStringList restees;
        bool acheve = true;
    };
    // Every listed record whose key cell `concerne` takes `vers(p)`.
    Bilan Applique(const std::function<bool(const Place&, qint32 cle)>& concerne,
                   const std::function<qint32(const Place&)>& vers, bool leve);
    // Whether the records of `g` that a step would take already hold where
    // it takes them (or were changed since), read from a file that cannot
    // be written.
    static bool RienAEcrire(const Groupe& g, const std::function<bool(const Place&, qint32 cle)>& concerne,
                            const std::function<qint32(const Place&)>& vers);
    // The number each group's key question holds in the enclosing record,
    // read through `saisie`, open on the enclosing data file; 0 for a
    // record the file does not hold.
    std::vector<qint32> ClesPivot(TvultarParam& param, TvultarSaisie& saisie) const;
    // The intent's files are those of its folder (see Reprend): true when
    // every file it names is there, which it then names; false, the intent
    // as it was, when one is not. `Noms` gets the files it names, each one
    // missing from the folder marked.
    bool Relocalise(const QString& dossier, QStringList* Noms = nullptr);

    // The intent file while this move or this opening holds it.
    QString FChemin;
    int FFd = -1;
    // The last step left records it lists unwritten.
    bool FInacheve = false;
    // Per group, the records the last step found changed since.
    std::vector<QList<qint32>> FLaissees;
};
