#pragma once
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The records that the entry of one respondent wrote into the data files of
// its sub-questionnaires (a household's members). A record is tied to its
// respondent only by the key cell of its first question: the enclosing data
// file's short name and the value of the respondent's key question, read
// when the record was stored. The records are therefore followed by their
// number: when the respondent's key changes they are given the new value,
// and when the respondent is abandoned they are detached, so that no other
// respondent typed with the old value takes them as its own.
//
// A record is rewritten only while its key cell still holds what this entry
// wrote there; one changed meanwhile (by another station, another entry) is
// left as it is and no longer followed. The records of a group are
// rewritten as one change (a move's intent without an enclosing record,
// `TMouvementCles`), with the records of the levels that follow their key
// cell (a member's pets keyed by the household's number): a cut between two
// of them is finished at the next opening for entry of a data file of the
// study's folder, and said.
class TLignesSsQuestionnaire
{
public:
    // Records of one sub-questionnaire tied to one enclosing record.
    struct TGroupe
    {
        QString Questionnaire;  // the sub-questionnaire's file name, without extension
        QString Extension;      // the code of its data file ("S01")
        QString NomCourt;       // the enclosing data file's short name, as the key cells hold it
        QString Enveloppe;      // the enclosing questionnaire, without extension (names the intent)
        qint32 Niveau = 0;      // level of the enclosing questionnaire: 0 for the study's own
        qint32 QuestionCle = 1; // the enclosing questionnaire's key question (1-based)
        struct TLigne
        {
            qint32 Place = 0; // 1-based record number
            qint32 Cle = 0;   // the key value its cell holds
        };
        QList<TLigne> Lignes;
    };

    // Notes record `Place` of the group's data file, stored with key `Cle`:
    // appended by this entry (`Ajout`), or written over a record that this
    // entry is already following. Another record rewritten (one a stored
    // respondent had before) stays its respondent's and is not noted: false.
    bool Note(const TGroupe& Groupe, qint32 Place, qint32 Cle, bool Ajout);
    const std::vector<TGroupe>& Groupes() const { return FGroupes; }
    bool Vide() const { return FGroupes.empty(); }

    // Gives each record of the groups of level `Niveau` the key that
    // `cle(QuestionCle)` reads now, when it is above 0 and differs from the
    // record's. Raises the engine's exception when a data file cannot be
    // written; the records already rewritten are put back (or, when that
    // fails too, the change stays noted for the next opening to finish).
    void Suit(qint32 Niveau, const std::function<qint32(qint32 QuestionCle)>& cle);

    // Detaches every record noted (its key marked not concerned, the
    // engine's "no parent"), then forgets them: the respondent will not be
    // stored. One line per group detached, for the operator; a data file
    // that cannot be written is named in its line.
    QStringList Detache();
    // What `Detache` would detach, one line per group, for the operator to
    // read before deciding to give the respondent up; empty when nothing
    // is noted.
    QStringList ADetacher() const;

    // The records noted under another key than `cle(QuestionCle)` reads now
    // for the groups of level `Niveau`, one line per group, for the operator.
    QStringList Decales(qint32 Niveau, const std::function<qint32(qint32 QuestionCle)>& cle) const;

    // Forgets the groups of level `Niveau` and deeper: their enclosing
    // record is stored. `Suivi`: that record is itself followed (noted in a
    // group of the level above); the groups of the levels that follow its
    // key cell (their key is its first question, which carries the number
    // of the record above it) are then kept, and move with it.
    void Oublie(qint32 Niveau, bool Suivi = false);

private:
    std::vector<TGroupe> FGroupes;
};
