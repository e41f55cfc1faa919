#pragma once
#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QString>

class TFileStream;

// A number that ties the records of a level below, held by an entry still
// running: the window stores a household's members before the household
// itself, under the number typed for it, and until the household is stored
// no record of the file holds that number. Another station must neither
// take the number nor adopt those members as if an entry cut short had left
// them.
//
// So the entry takes a lease on the number, beside the data file
// ("FOYERS.S01.1.12.bail": the data file, the key question's file position,
// the number), under the data file's writers' lock, where every store checks
// its numbers. The lease names the entry (a random identity), the station
// and when it began, and is written whole or not at all: a temporary file,
// made exclusively and never through a link, locked, then renamed. The
// entry holds the lock of the lease's file for as long as it runs; the
// system gives that lock up when the program ends, however it ends. A lease
// whose lock nobody holds was left by an entry that is no longer running:
// it holds nothing, and the records waiting under its number are offered
// for adoption as those of any entry cut short.
//
// A lease is given back when its record is stored (a record then holds the
// number), when the entry gives the number up (another typed, the
// respondent abandoned), or by the end of the program.

// What a lease says to another station.
struct TEtatBail
{
    bool existe = false; // a lease bears the number's name
    bool vivant = false; // its entry is still running
    QByteArray entree;   // the entry that took it; empty when unreadable
    QString poste;       // the station, as its system names itself
    QDateTime depuis;    // when the entry took it (local time)
};

class TBailCle
{
public:
    TBailCle() = default;
    ~TBailCle();
    TBailCle(const TBailCle&) = delete;
    TBailCle& operator=(const TBailCle&) = delete;

    // A new identity for an entry: the leases it takes name it.
    static QByteArray NouvelleEntree();
    // The lease's file for number `Cle` of the key question of file
    // position `Question` of the data file `Donnees`.
    static QString Chemin(const QString& Donnees, qint32 Question, qint32 Cle);
    // What that lease says now; nothing for a number of 0 or less.
    static TEtatBail Lit(const QString& Donnees, qint32 Question, qint32 Cle);
    // Removes the lease of that number when its entry is no longer running
    // (or it is `Entree`'s own): a record holds the number now. To be
    // called under the data file's writers' lock.
    static void RetireSiLaisse(const QString& Donnees, qint32 Question, qint32 Cle, const QByteArray& Entree);

    // Takes the lease of that number for entry `Entree`, over a lease left
    // by an entry no longer running: under the data file's writers' lock,
    // once the caller has seen that no record holds the number and no
    // running entry's lease names it. Gives back the one this object held.
    // Raises the engine's exception when the folder refuses the file.
    void Prend(const QString& Donnees, qint32 Question, qint32 Cle, const QByteArray& Entree);
    // Gives the number back: the lease is removed, unless another entry's
    // has taken its name since.
    void Rend();
    bool Tenu() const { return FFd >= 0; }
    const QString& Donnees() const { return FDonnees; }
    qint32 Question() const { return FQuestion; }
    qint32 Cle() const { return FCle; }

private:
    int FFd = -1;
    QString FChemin;
    QString FDonnees;
    qint32 FQuestion = 0;
    qint32 FCle = 0;
};

// While it lives, the writers' lock of a data file: what every opening for
// entry takes before it writes, here taken alone, nothing written, so that
// checking a number and taking its lease is one step for every other
// station's store. No lock for a file that does not exist yet (nothing
// holds a number there); `Refus` says why the lock could not be had.
class TVerrouEcrivains
{
public:
    explicit TVerrouEcrivains(const QString& Donnees);
    ~TVerrouEcrivains();
    TVerrouEcrivains(const TVerrouEcrivains&) = delete;
    TVerrouEcrivains& operator=(const TVerrouEcrivains&) = delete;
    // Empty when held (or nothing to hold); else the reason, for the operator.
    const QString& Refus() const { return FRefus; }

private:
    std::unique_ptr<TFileStream> FFichier;
    QString FRefus;
};

// While it lives, the questionnaire file's lock that orders the openings of
// a study's data files against a rewrite of its questions. The designer's
// save holds it alone (`Ecrivain`) from its look at the data files to the
// questionnaire written; every opening of a data file for entry holds it
// shared until it holds the data file's writers' lock. A data file made or
// opened after the save's look is thus written after the save, and its
// store finds the new questions, even where no data file stood for the
// save to lock. Nothing to hold for a questionnaire that is no file.
class TVerrouQuestionnaire
{
public:
    TVerrouQuestionnaire(const QString& Questionnaire, bool Ecrivain);
    ~TVerrouQuestionnaire();
    TVerrouQuestionnaire(const TVerrouQuestionnaire&) = delete;
    TVerrouQuestionnaire& operator=(const TVerrouQuestionnaire&) = delete;
    // Empty when held (or nothing to hold); else "ENQ.P : " and why, for
    // the operator.
    const QString& Refus() const { return FRefus; }

private:
    std::unique_ptr<TFileStream> FFichier;
    QString FRefus;
};
