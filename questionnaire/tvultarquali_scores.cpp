// Scores of a closed question: one answer takes its answer's score, several
// answers combine theirs by the question's rule (`TypeCalcul`).
#include "questionnaire/tvultarquali.h"

#include <algorithm>
#include <vector>

double TvultarQuali::GetScore()
{
    if (!EstRepondu() || LeNbRep == 0)
        return 0.0;
    if (LeNbRep == 1)
        return IsScoreVierge(rep[0]) ? ScoreVierge : Score(rep[0]);

    auto valide = [&](quint8 c) { return c >= 1 && c <= LeNbDeRep; };
    bool ok = true;
    if (!CalcSiManquante && LeNbRep > NbrRep)
        ok = false;
    // The codes that carry a score, in the order given.
    std::vector<double> scores;
    for (int k = 0; k < LeNbRep; ++k) {
        const quint8 c = rep[size_t(k)];
        if (!valide(c) || IsScoreVierge(c))
            continue;
        if (!CalcSiFaux && Score(c) <= 0)
            ok = false;
        scores.push_back(Score(c));
    }
    if (!ok)
        return 0.0;

    switch (TypeCalcul) {
    case 0: {
        double somme = 0.0;
        for (double s : scores)
            somme += s;
        return somme;
    }
    case 1:
    case 2: {
        if (!valide(rep[0]) || scores.empty())
            return 0.0;
        // The running total starts at the first code that carries a score
        // (rep[0] when it does) and takes each later score that is above it
        // (rule 1) or below it (rule 2).
        double total = scores.front();
        for (size_t k = 1; k < scores.size(); ++k) {
            const bool prend = TypeCalcul == 1 ? scores[k] > total : scores[k] < total;
            if (prend)
                total += scores[k];
        }
        return total;
    }
    default: {
        if (scores.empty())
            return 0.0;
        double somme = 0.0;
        for (double s : scores)
            somme += s;
        return somme / double(scores.size());
    }
    }
}

namespace {
std::vector<double> ScoresRemplis(const TListReel& liste)
{
    std::vector<double> v;
    for (double s : liste)
        if (s != TVultarQuestion::ScoreVierge)
            v.push_back(s);
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

double ScoreMaxReponses(const std::vector<double>& Scores, qint32 NbReponses)
{
    std::vector<double> v;
    for (double s : Scores)
        if (s != TVultarQuestion::ScoreVierge)
            v.push_back(s);
    std::sort(v.begin(), v.end());
    const size_t n = size_t(qMax(0, NbReponses));
    double somme = 0.0;
    for (size_t k = v.size() > n ? v.size() - n : 0; k < v.size(); ++k)
        if (v[k] > 0)
            somme += v[k];
    return somme;
}

double TvultarQuali::GetScoreMax()
{
    std::vector<double> scores;
    for (double s : FLesScores)
        scores.push_back(s);
    return ScoreMaxReponses(scores, NbrRep);
}

double TvultarQuali::GetScoreMin()
{
    if (NbrRep == 1)
        return TVultarQuestion::GetScoreMin();
    const std::vector<double> v = ScoresRemplis(FLesScores);
    double somme = 0.0;
    for (size_t k = 0; k < v.size() && k < NbrRep; ++k)
        if (v[k] < 0)
            somme += v[k];
    return somme;
}
