#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class TDlgPatientez;
class TvultarSaisie;

// Told the number of a respondent whose route loops.
using TOnBoucleIndividu = std::function<void(qint32 individu)>;

// Walks every stored respondent along its route, as the end of a
// respondent walks it: computed questions are computed again, the answers
// off the route set aside, those on it that were not concerned become not
// answered, and each respondent is written back over its own record, every
// cell whose answer did not change keeping its bytes. Answers records
// already held off their own route are named in one question first, and
// cleared only when the operator says so. A respondent whose route loops is
// reported and written back with only its computed questions renewed. The
// data file is left open read-only; errors of the file reach the caller.
//
// A computed question whose formula data entry refuses keeps the value the
// respondent holds: the answer is the number of respondents written back
// with such a value kept.
//
// It is the one store that renews every computed cell, scores included,
// whatever answer changed: `Bilan`, when given, counts the stored cells it
// changed as it goes (an error keeps what was counted until then).
struct TBilanRecalcul
{
    qint64 Cellules = 0;  // stored cells written otherwise than they were
    qint32 Individus = 0; // respondents holding such a cell
    // Display positions of the questions of those cells, ascending.
    std::vector<qint32> Questions;
};
qint32 RecalculerIndividus(TvultarSaisie& Saisie, TDlgPatientez* Patientez, const TOnBoucleIndividu& OnBoucle,
                           TBilanRecalcul* Bilan = nullptr);
// What the operator is told of it; `Interrompu` when an error stopped it.
QString TexteBilanRecalcul(const TBilanRecalcul& Bilan, bool Interrompu);
