#pragma once
// The table both benches print: each line's samples and its floor's, taken
// in pairs in the same run, then medians, the 99th percentile, the ratio to
// the floor, the goal and OK or OVER, under the machine's load average.
#include <chrono>
#include <functional>
#include <QString>
#include <vector>

namespace Banc {

using Horloge = std::chrono::steady_clock;

double Secondes(const std::function<void()>& f);
double Mediane(std::vector<double> v);
double P99(std::vector<double> v);

struct Ligne
{
    QString nom;
    std::vector<double> moteur; // seconds (or bytes) per unit
    std::vector<double> plancher;
    QString unite;
    double borne;       // bound on the median ratio; 0: none
    double plafond = 0; // bound on the path's median itself (seconds or bytes); 0: none
};

// The lines printed by Imprime, in their order.
extern std::vector<Ligne> Tableau;

// `chemin` heads the path's columns ("engine", "path"); `unites` names what
// the times are given per.
void Imprime(const char* chemin, const char* unites);

} // namespace Banc
