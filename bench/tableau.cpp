/*
 * Times pieces of work, gathers their samples in one shared table and prints each line beside its
 * floor. A bench pushes lines into the table, with times in seconds, then calls the printing once
 * at the end. The median and the 99th percentile work on copies, so the samples keep the order
 * that pairs them.
 */
#include "bench/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Banc {

std::vector<Ligne> Tableau;

double Secondes(const std::function<void()>& f)
{
    const auto debut = Horloge::now();
    f();
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

double Mediane(std::vector<double> v)
{
    // For an even count this takes the upper middle: of 20 samples, the 11th smallest.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double P99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Rounds the rank up: 20 samples give ceil(18.81) = 19, the largest. The empty test comes
    // first because size() - 1 would wrap.
    return v.empty() ? 0.0 : v[size_t(std::ceil(double(v.size() - 1) * 0.99))];
}

void Imprime(const char* chemin, const char* unites)
{
    double charge[3] = {};
    // An unavailable load shows as -1, not as an idle machine.
    if (::getloadavg(charge, 3) < 0)
        charge[0] = charge[1] = charge[2] = -1;
    std::printf("\nload average: %.2f %.2f %.2f (%ld cores)\n", charge[0], charge[1], charge[2],
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-70s %11s %11s %11s %8s %8s %4s %9s\n", "path vs floor (samples paired, same run)",
                qPrintable(QStringLiteral("%1 p50").arg(QLatin1String(chemin))),
                qPrintable(QStringLiteral("%1 p99").arg(QLatin1String(chemin))), "floor p50", "ratio50",
                "ratio99", "n", "goal");
    for (const Ligne& l : Tableau) {
        std::vector<double> ratios;
        // Sample i is divided by floor sample i, so load that slows both cancels out. A zero floor
        // gives no ratio.
        for (size_t i = 0; i < l.moteur.size() && i < l.plancher.size(); ++i)
            if (l.plancher[i] > 0)
                ratios.push_back(l.moteur[i] / l.plancher[i]);
        // The median of the paired ratios, which can differ from the ratio of the two medians
        // printed.
        const double ratio = Mediane(ratios);
        const bool octets = l.unite == QStringLiteral("byte");
        auto format = [&](double v) -> QString {
            if (octets)
                return QString::number(v / 1048576.0, 'f', 1) + QStringLiteral(" MiB");
            if (v >= 0.1)
                return QString::number(v * 1e3, 'f', 1) + QStringLiteral(" ms");
            if (v >= 1e-4)
                return QString::number(v * 1e3, 'f', 2) + QStringLiteral(" ms");
            return QString::number(v * 1e6, 'f', 3) + QStringLiteral(" us");
        };
        QString borne;
        bool depasse = false;
        // A bound of 0 means no goal; a line with neither bound prints "info".
        if (l.borne > 0) {
            borne = QStringLiteral("<=") + QString::number(l.borne) + QLatin1Char('x');
            depasse = ratio > l.borne;
        }
        if (l.plafond > 0) {
            if (!borne.isEmpty())
                borne += QLatin1Char(',');
            borne += QStringLiteral("<=") +
                     (octets ? QString::number(l.plafond / 1048576.0) + QStringLiteral("MiB")
                             : QString::number(l.plafond * 1e3) + QStringLiteral("ms"));
            // The ceiling applies to the median itself, in the line's own unit; exceeding either
            // limit gives OVER.
            depasse = depasse || Mediane(l.moteur) > l.plafond;
        }
        std::printf("%-70s %11s %11s %11s %8.2f %8.2f %4zu %9s  %s\n", qPrintable(l.nom),
                    qPrintable(format(Mediane(l.moteur))), qPrintable(format(P99(l.moteur))),
                    qPrintable(format(Mediane(l.plancher))), ratio, P99(ratios), l.moteur.size(),
                    qPrintable(borne),
                    borne.isEmpty() ? "info"
                    : depasse       ? "OVER"
                                    : "OK");
    }
    std::printf("(times per %s)\n", unites);
}

} // namespace Banc
