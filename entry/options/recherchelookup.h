#pragma once
#include <functional>
#include <QString>
#include <QtGlobal>

class TVultarQuestion;
class TvultarParam;
class TvultarSaisie;

// Look-up questions: a question whose `LookUpTable` names another study's
// data file or a database table takes its answer from the record whose key
// equals the answer of question `lookUpFrom`.

// Question `a` (1-based, display order) of `questionnaire` takes the answer
// to question `LookUpTo` of the first respondent of its look-up data file
// (taken in the questionnaire's folder when the name has no drive) whose
// answer to question 1 equals the answer of question `lookUpFrom`; texts and
// closed answers compare trimmed, without case and accents. False, question
// `a` unchanged, when the file cannot be opened or no respondent matches.
bool RechercheValeurLookUp(TvultarParam& questionnaire, qint32 a);

// The look-up file `table` as both directions open it: a name with a drive or
// a rooted path as it stands, any other in the questionnaire's folder.
QString FichierLookUp(const TvultarParam& questionnaire, const QString& table);

// The search both directions share: opens the look-up data file `fichier`
// (writable when `ecriture`) and hands `trouve` its questionnaire, its
// answers and the first respondent (made current) whose answer to question 1
// matches the answer of question `lookUpFrom` of `questionnaire`, compared as
// above. False when the file cannot be opened or no respondent matches.
bool TrouveIndividuLookUp(
    const QString& fichier, bool ecriture, TvultarParam& questionnaire, qint32 lookUpFrom,
    const std::function<void(TvultarParam& param, TvultarSaisie& saisie, qint32 individu)>& trouve);

// The look-up of `question` into question `a` of `questionnaire`: from a data
// file (IsExtensionEtude) as above; else from the database table of that
// name through TableSource, the record whose first field equals the answer
// of question `lookUpFrom` giving field `LookUpTo` (1-based). Table errors
// are ignored. True when question `a` received a value.
bool ResoutLookUp(const TVultarQuestion& question, TvultarParam& questionnaire, qint32 a);
