#pragma once
#include "questionnaire/tdekdiv.h"

#include <memory>
#include <QString>
#include <vector>

class TIniFile;
class TvultarSaisie;

// The operator's notes on a respondent's questions: a finding, an
// observation and a priority level per question. The notes of the current
// respondent are held in memory, one item per question; they reach the
// notes file beside the data file (ini text, one section per respondent
// number, keys "cons", "obs" and "niv" followed by the question number)
// only when the current respondent changes or when asked.
class TvultarDekRapport
{
public:
    TvultarDekRapport();
    ~TvultarDekRapport();
    TvultarDekRapport(const TvultarDekRapport&) = delete;
    TvultarDekRapport& operator=(const TvultarDekRapport&) = delete;

    // The notes file of a data file: its extension "Sxx" becomes "SDxx",
    // any other "Gxx"-like one "GDxx" (ETUDE.S01 -> ETUDE.SD01, ETUDE.SE ->
    // ETUDE.SDE, ETUDE.G01 -> ETUDE.GD01).
    static QString NomFichierNotes(const QString& FichierDonnees);

    TvultarSaisie* Saisie() const { return FSaisie; }
    // Binds the store to a data file (not owned): one empty item per
    // question of its questionnaire, the data file's current respondent
    // loaded. Binding the bound file again keeps the items.
    void SetSaisie(TvultarSaisie* d);
    // Record number (1-based) of the respondent the items belong to; 0 or
    // less for a respondent not stored yet.
    qint32 Individu() const { return FIndividu; }
    // Writes the current respondent's notes, then loads those of `n`.
    void SetIndividu(qint32 n);
    // Makes `n` current and loads its notes, dropping the notes held
    // without writing them: for notes that belong to no stored respondent
    // (writing them would put them over the last stored one).
    void ChargeIndividu(qint32 n);
    // Writes the current respondent's notes, under the last stored
    // respondent when there is no current one; nothing without any stored
    // respondent. With `n` of 1 or more, under respondent `n`, which becomes
    // current: another screen stored these answers, and maybe others after
    // them. Raises EIniFileException when the file cannot be written.
    void EnregistrerIndividu(qint32 n = 0);
    qint32 Count() const { return qint32(LesDek.size()); }
    // Every item empty at level 1; nothing is written.
    void RAZ();
    // The item of question i (1-based); null outside 1..Count. The item may
    // be changed through the pointer until the current respondent changes.
    TDekdiv* Dek(qint32 i);
    // Items looked at by writes, loads and resets since binding: what a
    // respondent's end costs beyond the file itself.
    qint64 ItemsParcourus() const { return FParcourus; }

private:
    void Charger();
    // Empties the items that may hold notes.
    void Vider();
    void Marque(qint32 index);

    std::vector<TDekdiv> LesDek;
    std::unique_ptr<TIniFile> ini;
    qint32 FIndividu = 0;
    TvultarSaisie* FSaisie = nullptr;
    qint64 FParcourus = 0;
    // Items handed out or loaded with notes since they were last emptied,
    // in no order: the others are known empty, so that a respondent without
    // notes costs nothing per question.
    std::vector<qint32> FAnnotables;
    std::vector<bool> FAnnotable;
};
