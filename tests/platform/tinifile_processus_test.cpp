#include "platform/tinifile.h"

#include "support/enfants.h"
#include "support/tirage.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QStringList>
#include <QTemporaryDir>

// Two stations saving one options file at the same moment, each its own
// keys: one whole update (several keys, one write) on even rounds, a single
// key written alone on odd rounds. Both read the file, change it and put it
// back; without a lock held from the read to the replacement, the second
// replacement drops what the first one wrote.
TEST(TIniFileEntreProcessus, TwoProcessesSavingOneFileLoseNothing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString fichier = tmp.filePath(QStringLiteral("ETUDE.PRE"));
    const int tours = tirage::Tours(200);
    std::printf("SAISIE_TOURS=%d\n", tours);

    enfants::Enfant a(QStringLiteral("TIniFileEntreProcessus.Enfant"), fichier + QStringLiteral("|A"));
    enfants::Enfant b(QStringLiteral("TIniFileEntreProcessus.Enfant"), fichier + QStringLiteral("|B"));
    ASSERT_TRUE(a.Demarre());
    ASSERT_TRUE(b.Demarre());
    QList<int> faitsA, faitsB;
    QStringList echecs;
    for (int tour = 0; tour < tours; ++tour) {
        a.Lance(tour);
        b.Lance(tour);
        const QString issueA = a.Issue(tour);
        const QString issueB = b.Issue(tour);
        if (issueA.isEmpty())
            faitsA << tour;
        else
            echecs << QStringLiteral("A%1: %2").arg(tour).arg(issueA);
        if (issueB.isEmpty())
            faitsB << tour;
        else
            echecs << QStringLiteral("B%1: %2").arg(tour).arg(issueB);
    }
    EXPECT_TRUE(a.Termine());
    EXPECT_TRUE(b.Termine());
    EXPECT_TRUE(echecs.isEmpty()) << echecs.join(QLatin1Char('\n')).toStdString();

    // Every save reported done is in the file.
    const TIniFile ini(fichier);
    QStringList perdus;
    for (const auto& [poste, faits] :
         {std::pair{QStringLiteral("A"), faitsA}, std::pair{QStringLiteral("B"), faitsB}})
        for (const int tour : faits) {
            const QString attendu = poste + QString::number(tour);
            const QString cle = QStringLiteral("k%1").arg(tour);
            if (ini.ReadString(QStringLiteral("Poste") + poste, cle, QString()) != attendu ||
                (tour % 2 == 0 && ini.ReadString(QStringLiteral("Poste") + poste, cle + QStringLiteral("bis"),
                                                 QString()) != attendu))
                perdus << attendu;
        }
    EXPECT_TRUE(perdus.isEmpty()) << perdus.size() << " of " << faitsA.size() + faitsB.size()
                                  << " saves lost: " << perdus.join(QLatin1Char(' ')).toStdString();
}

// The child: one station's saves, round by round.
TEST(TIniFileEntreProcessus, Enfant)
{
    const QString consigne = enfants::Consigne();
    if (consigne.isEmpty())
        GTEST_SKIP() << "started by TwoProcessesSavingOneFileLoseNothing only";
    const QString fichier = consigne.section(QLatin1Char('|'), 0, 0);
    const QString poste = consigne.section(QLatin1Char('|'), 1, 1);
    TIniFile ini(fichier);
    enfants::Boucle([&](int tour) {
        const QString section = QStringLiteral("Poste") + poste;
        const QString cle = QStringLiteral("k%1").arg(tour);
        const QString valeur = poste + QString::number(tour);
        if (tour % 2 == 0) {
            ini.BeginUpdate();
            ini.WriteString(section, cle, valeur);
            ini.WriteString(section, cle + QStringLiteral("bis"), valeur);
            ini.WriteString(QStringLiteral("Commun"), QStringLiteral("Dernier"), poste);
            ini.EndUpdate();
        } else {
            ini.WriteString(section, cle, valeur);
        }
        return QString();
    });
}
