// A station of the resume points' test: over and over, it interrupts a
// respondent of its own data file (the point left as the main window
// leaves it, after an opening that found none), opens the file again and
// checks that the point read is its own, stores that respondent (the point
// cleared where it was read), and opens once more, where it must read
// none. Other stations do the same at once on their own data files of the
// same study, so that every write of the study's ".pre" file meets the
// others' readings. It says on its output how many openings it made and
// each one that read a point not its own.
//
//   saisie_postereprise <data file> <rounds> <seed>
#include "entry/options/pointreprise.h"
#include "platform/messagebox.h"

#include <cstdio>
#include <QCoreApplication>
#include <QString>

namespace {

// What an opening read, for the output.
QString Lu(const TPointReprise& p)
{
    return QStringLiteral("%1;%2%3")
        .arg(p.Individu())
        .arg(p.Question())
        .arg(p.Individu() > 0 && !p.NommeFichier() ? QStringLiteral(" sans fichier") : QString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    const QString donnees = QString::fromLocal8Bit(argv[1]);
    const int tours = QByteArray(argv[2]).toInt();
    const quint32 graine = QByteArray(argv[3]).toUInt();
    int ouvertures = 0;
    int fausses = 0;
    const auto juge = [&](const TPointReprise& p, qint32 individu, qint32 question, int tour) {
        ++ouvertures;
        const bool juste = individu > 0
                               ? p.Individu() == individu && p.Question() == question && p.NommeFichier()
                               : p.Individu() <= 0;
        if (juste)
            return;
        if (++fausses <= 5)
            std::printf("tour %d : lu %s au lieu de %d;%d\n", tour, qPrintable(Lu(p)), individu, question);
    };
    for (int tour = 1; tour <= tours; ++tour) {
        const qint32 individu = 1 + qint32((graine + quint32(tour) * 7u) % 40u);
        const qint32 question = 1 + qint32((graine + quint32(tour)) % 9u);
        {
            // Entry interrupted in a new opening.
            TPointReprise p;
            p.Lit(nullptr, QString(), donnees);
            juge(p, -1, -1, tour);
            if (!p.Ecrit(question, individu))
                return 1;
        }
        {
            // The next opening takes it up; the respondent stored, it is
            // cleared.
            TPointReprise p;
            p.Lit(nullptr, QString(), donnees);
            juge(p, individu, question, tour);
            if (p.Individu() == individu && p.Efface() != TPointReprise::TEffacement::Efface)
                return 1;
        }
    }
    std::printf("ouvertures %d fausses %d\n", ouvertures, fausses);
    return fausses == 0 ? 0 : 3;
}
