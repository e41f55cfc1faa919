#include "support/compagnons.h"
#include "survey/model/deplacementfichiersannexes.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

QByteArray LitDeplacement(const QString& chemin)
{
    if (!NatureNom(chemin).startsWith(QStringLiteral("fichier")))
        return {};
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcritDeplacement(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// A question renumbered from 7 to 8 takes its answer list along by a
// rename. Whatever stands under the new name (a link to another study's
// data file, a second name of it, a pipe, a folder) is never replaced nor
// written through, nothing waits, and the list keeps its old name rather
// than being lost, the designer told; on a free name it moves.
TEST(DeplacementFichiersAnnexes, AListMovesOnlyOntoAFreeNameAndIsNeverLost)
{
    QTemporaryDir dossier;
    const QString autre = dossier.filePath(QStringLiteral("AUTRE.S001"));
    const QByteArray donnees = QByteArrayLiteral("les individus d'une autre étude\r\n");
    EcritDeplacement(autre, donnees);
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
    };
    const std::vector<Cas> cas = {
        {"libre", [](const QString&) { return true; }},
        {"lien", [](const QString& c) { return FaitLienSymbolique(QStringLiteral("../AUTRE.S001"), c); }},
        {"second nom", [&](const QString& c) { return FaitLienPhysique(autre, c); }},
        {"tube", [](const QString& c) { return FaitTube(c); }},
        {"dossier", [](const QString& c) { return QDir().mkpath(c); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString ici = dossier.filePath(QString::fromUtf8(c.nom));
        ASSERT_TRUE(QDir().mkpath(ici));
        const QString base = ici + QStringLiteral("/D");
        const QString ancien = NomFichierAnnexe(base, 7, 0);
        const QString nouveau = NomFichierAnnexe(base, 8, 0);
        EcritDeplacement(ancien, "Paris\r\nLyon\r\n");
        ASSERT_TRUE(c.fait(nouveau));
        const QString avant = NatureNom(nouveau);
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            return DeplaceFichiersAnnexes({{base, 7, 8, QString()}}).join(u'\n').toUtf8();
        });
        ASSERT_TRUE(issue.has_value()) << "the move waited past its bound";
        const QString dit = QString::fromUtf8(*issue);
        if (QByteArray(c.nom) == "libre") {
            EXPECT_EQ(LitDeplacement(nouveau), QByteArray("Paris\r\nLyon\r\n"));
            EXPECT_FALSE(QFile::exists(ancien));
            EXPECT_EQ(dit, QString());
        } else {
            EXPECT_EQ(NatureNom(nouveau), avant);
            EXPECT_EQ(LitDeplacement(ancien), QByteArray("Paris\r\nLyon\r\n"));
            // Left behind, the list would be read by the question now
            // numbered 7: the designer is told both names and what to do.
            EXPECT_TRUE(dit.contains(QStringLiteral("D0007.P000 n'a pas suivi sa question")))
                << qPrintable(dit);
            EXPECT_TRUE(dit.contains(QStringLiteral("libérez le nom D0008.P000, puis renommez D0007.P000 en "
                                                    "D0008.P000")))
                << qPrintable(dit);
        }
        EXPECT_EQ(LitDeplacement(autre), donnees);
        EXPECT_EQ(QDir(ici).entryList({QStringLiteral("*.~deplacement")}, QDir::AllEntries), QStringList());
    }
}

} // namespace
