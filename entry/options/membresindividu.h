#pragma once
#include <functional>
#include <QHash>
#include <QString>

class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;
class TvultarSsQuest;

// The sub-questionnaire's questionnaire file named by `Q`, without its
// extension; its data file takes the enclosing data file's code.
QString FichierSsQuestionnaire(const TvultarSsQuest& Q);
// The enclosing questionnaire's question (display position) whose integer
// value ties the sub-questionnaire's records to their respondent: the
// settings item's `QuestionIndex`, the first question without one.
qint32 QuestionCleSsQuest(const TvultarSsQuest& Q);
// Whether the sub-questionnaire record `Membres` holds is tied to the
// respondent of the data file of short name `NomCourt` whose key value is
// `Cle`: every road that lists, opens or moves a respondent's records asks
// this, so that the row listed is the record opened.
bool EstMembreDe(TvultarParam& Membres, const QString& NomCourt, qint32 Cle);

// The records a stored respondent has in the data files of its
// sub-questionnaires (a household's members) are tied to it by the key cell
// of their first question alone: the enclosing data file's short name and
// the value of the respondent's key question. A road that writes a stored
// respondent again (correction, a respondent taken up again, the data
// sheet) and changes that value writes its members again with it; a value
// that ties nothing (0 or less) is refused while members carry the old one,
// so that the respondent is never stored under a key its members do not
// carry.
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

    // Writes respondent `Individu` (1-based) of `Saisie`, whose answers
    // `Param` holds, through `Ecrit`. When a key value differs from the one
    // retained (from the one its record holds on file when nothing was
    // retained), the records tied to the respondent by the value its record
    // holds on file are first given the new one; they get their old one
    // back when `Ecrit` fails. Raises the engine's exception with the
    // operator's text, nothing written, when the new value ties nothing
    // while members carry the old one, or when a member's data file cannot
    // be written.
    void Stocke(TvultarParam& Param, TvultarSaisie& Saisie, qint32 Individu,
                const std::function<void()>& Ecrit);

private:
    // Key question -> its value when the respondent was read.
    QHash<const TVultarQuestion*, qint32> FCles;
};
