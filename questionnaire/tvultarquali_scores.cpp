// Scores of a closed question: one answer takes its answer's score, several
// answers combine theirs by the question's rule (`TypeCalcul`, `ToutOuRien`).
#include "questionnaire/tvultarquali.h"

#include "questionnaire/tarbre.h"

#include <algorithm>
#include <vector>

double TvultarQuali::GetScore()
{
    if (!EstRepondu() || LeNbRep == 0)
        return 0.0;
    if (LeNbRep == 1) {
        // One answer without a score has no score under any rule: the data
        // files hold it so, and a reading that made it 0 would store one
        // answer two ways in one file.
        if (IsScoreVierge(rep[0]))
            return ScoreVierge;
        if (TypeCalcul == 0 && !ToutOuRien)
            return Score(rep[0]);
        return ScoreSelonRegle({Score(rep[0])}, TypeCalcul, ToutOuRien, ToutOuRien ? GetScoreMax() : 0.0);
    }

    auto valide = [&](quint8 c) { return c >= 1 && c <= LeNbDeRep; };
    bool ok = CalcSiManquante || LeNbRep <= NbrRep;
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
    return ScoreSelonRegle(scores, TypeCalcul, ToutOuRien, ToutOuRien ? GetScoreMax() : 0.0);
}

double ScoreSelonRegle(const std::vector<double>& Scores, qint32 TypeCalcul, bool ToutOuRien, double ScoreMax)
{
    if (Scores.empty())
        return 0.0;
    // Added from the first score on, in the order given, as the page adds
    // them: the same sum to the last bit.
    double r = Scores.front();
    if (!ToutOuRien && (TypeCalcul == 1 || TypeCalcul == 2)) {
        for (size_t k = 1; k < Scores.size(); ++k)
            if (TypeCalcul == 1 ? Scores[k] > r : Scores[k] < r)
                r = Scores[k];
        return r;
    }
    for (size_t k = 1; k < Scores.size(); ++k)
        r += Scores[k];
    if (ToutOuRien)
        return CompareValeursFormule(r, ScoreMax) == 0 ? r : 0.0;
    if (TypeCalcul == 0)
        return r;
    return r / double(Scores.size());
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

double ScoreMaxSelonRegle(const std::vector<double>& Scores, qint32 NbReponses, qint32 TypeCalcul,
                          bool ToutOuRien)
{
    if (ToutOuRien || TypeCalcul == 0)
        return ScoreMaxReponses(Scores, NbReponses);
    if (NbReponses < 1)
        return 0.0;
    double meilleur = 0.0;
    for (double s : Scores)
        if (s != TVultarQuestion::ScoreVierge)
            meilleur = std::max(meilleur, s);
    return meilleur;
}

double TvultarQuali::GetScoreMax()
{
    std::vector<double> scores;
    for (double s : FLesScores)
        scores.push_back(s);
    return ScoreMaxSelonRegle(scores, NbrRep, TypeCalcul, ToutOuRien);
}

void TvultarQuali::CopieRegleScore(const TvultarQuali& Source)
{
    TypeCalcul = Source.TypeCalcul;
    ToutOuRien = Source.ToutOuRien;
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
