#pragma once
#include "respondents/tclesfichier.h"

#include <functional>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class TBailCle;
class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;
class TvultarSsQuest;

// The sub-questionnaire's questionnaire file named by `Q`, without its
// extension; its data file takes the enclosing data file's code.
QString FichierSsQuestionnaire(const TvultarSsQuest& Q);
// Whether the sub-questionnaire record `Membres` holds is tied to the
// respondent of the data file of short name `NomCourt` whose key value is
// `Cle`: every road that lists, opens or moves a respondent's records asks
// this, so that the row listed is the record opened.
bool EstMembreDe(TvultarParam& Membres, const QString& NomCourt, qint32 Cle);

// The record of the data file of code `Extension` of questionnaire
// `Param`, other than `Individu` (1-based; 0 for a respondent not stored
// yet), that holds `Cle` at question `QuestionCle` (display position), read
// from the file's key cells as it holds them now: `Place` 0 when none, when
// `Cle` ties nothing (0 or less), and when that question is the key cell of
// a level below the first (the records of one enclosing record share it by
// design). `Libre` names the lowest number above `Cle` no record holds.
// An entry still running holds a number it stored records under before its
// own record (see TBailCle): that entry is the holder (`EnCours`), unless it
// is `Entree`, the entry asking. `AvecLibre` false: `Libre` only when the
// number is held (a number typed that nothing holds needs none).
TDetenteurCle AutreDetenteurCle(TvultarParam& Param, const QString& Extension, qint32 QuestionCle, qint32 Cle,
                                qint32 Individu, const QByteArray& Entree = {}, bool AvecLibre = true);
// The number `Cle` of question `QuestionCle` (display position) of a record
// not stored yet, for entry `Entree`, which will store records of a level
// below under it first: under the data file's writers' lock, when no record
// holds it and no other running entry does, `Bail` takes its lease (giving
// back the one it held). Otherwise the holder (the number free named),
// nothing taken. Raises when the lock or the lease cannot be had.
TDetenteurCle PrendNumero(TvultarParam& Param, const QString& Extension, qint32 QuestionCle, qint32 Cle,
                          const QByteArray& Entree, TBailCle& Bail);
// Whether question `Question` (display position) of `Param` ties the
// records of one of its sub-questionnaires: a number no two records of its
// data file may hold.
bool EstCleSsQuest(TvultarParam& Param, qint32 Question);
// How many records of the sub-questionnaires of `Param` whose key is
// question `QuestionCle` (display position) the key cells tie to the record
// of the data file of short name `NomCourt` holding `Cle`.
qint32 NombreRattaches(TvultarParam& Param, const QString& Extension, const QString& NomCourt,
                       qint32 QuestionCle, qint32 Cle);
// Every number (1 or more) that ties records at question `QuestionCle`
// (display position) of `Param` for its data file of code `Extension`: held
// by a record of that file, or carried by records of the levels below that
// wait for their record (an entry cut before it was stored). A number
// outside it is free; one inside it is never offered as such. `Attente`,
// when given, gets the waiting ones alone. Records that cannot be read
// tie nothing.
QSet<qint32> NumerosQuiLient(TvultarParam& Param, const QString& Extension, qint32 QuestionCle,
                             QSet<qint32>* Attente = nullptr);
// At the opening of a study: the numbers every key question of `Param` ties
// are read once (its data file's and its levels' below), so that the first
// number typed costs no more than the next ones. Records that cannot be
// read are left for the number typed to say so.
void PrepareNumeros(TvultarParam& Param, const QString& Extension);
// The records of the levels below question `QuestionCle` (display
// position) of `Param` whose key cells hold `Cle` for its data file of code
// `Extension`: those a record stored with that number takes as its own
// (the sub-questionnaires that question keys, and under each the levels
// that follow its key cell). `Siens` leaves out those the entry at hand
// wrote itself (by their questionnaire and place). One line per data file
// naming them by place and first text answer, for the operator; none for
// `Cle` 0 or less.
QStringList
EnregistrementsEnAttente(TvultarParam& Param, const QString& Extension, qint32 QuestionCle, qint32 Cle,
                         const std::function<bool(const QString& Questionnaire, qint32 Place)>& Siens = {});
// What the operator is told of such records before the store: the number
// no record of `Fichier` holds, the records that wait under it and follow
// the record stored with it, and the number that ties nothing (`Libre`, 0
// when unknown).
QString TexteEnAttente(qint32 QuestionCle, qint32 Cle, const QString& Fichier, const QStringList& Attente,
                       qint32 Libre);
// Before a new record of `Saisie` (whose answers `Param` holds) is
// appended by a road that does not check its numbers as they are typed:
// when records of a level below wait under one of its numbers, the
// operator is asked whether it takes them. No raises ECleDejaPrise naming
// that question and the number that is free: nothing is written.
void ConfirmeEnAttente(TvultarParam& Param, TvultarSaisie& Saisie);
// Whether the refusal `Detenteur` concerns the data file `Saisie` (the
// road's own, whose field the operator can be put back on).
bool RefusDuFichier(const TDetenteurCle& Detenteur, const TvultarSaisie& Saisie);

// The records a stored respondent has in the data files of its
// sub-questionnaires (a household's members) are tied to it by the key cell
// of their first question alone: the enclosing data file's short name and
// the value of the respondent's key question; a level below whose key is
// that key cell (no settings item) is tied by the same number. A road that
// writes a stored respondent again (correction, a respondent taken up
// again, the data sheet) and changes that value writes its members again
// with it, and theirs, at every level, so that they carry the number the
// respondent is finally stored with, whatever the operator chose about
// another station's change. A value that ties nothing (0 or less) is
// refused while members carry the old one, and so is a value that another
// record of the file holds, or that records of the level below already
// carry: the respondent would take them. The move is one change across the
// files (`TMouvementCles`): a cut anywhere in it is finished or undone at
// the next opening for entry.
class TMembresIndividu
{
public:
    // Right after a stored respondent was read whole into `Param`: the key
    // values its records are tied by, as read.
    void Retient(TvultarParam& Param);
    void Oublie() { FCles.clear(); }
    // The value key question `QuestionCle` (display position) held when the
    // respondent was read; 0 when nothing was retained for it.
    qint32 CleLue(TvultarParam& Param, qint32 QuestionCle) const;

    // Called by a store right before each attempt at its write, with the
    // record that write replaces when it succeeds (empty: what the file
    // holds at that place now): the records tied by the number it holds
    // are given the number the answers hold. Raises, nothing more moved,
    // when that number is refused (see above) or a data file cannot be
    // written.
    using TSuit = std::function<void(const QByteArray& Remplacee)>;

    // Writes respondent `Individu` (1-based) of `Saisie`, whose answers
    // `Param` holds, through `Ecrit`, its members following its number. A
    // store may try its write several times and change the answers in
    // between (another station's change merged): `Ecrit` calls the `TSuit`
    // it is given before each attempt. When `Ecrit` raises, every record
    // moved gets its old number back.
    void StockeSuivi(TvultarParam& Param, TvultarSaisie& Saisie, qint32 Individu,
                     const std::function<void(const TSuit&)>& Ecrit);

private:
    // Key question -> its value when the respondent was read.
    QHash<const TVultarQuestion*, qint32> FCles;
};
