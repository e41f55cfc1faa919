#pragma once
// Every writer of a whole file, checked against what may stand under the
// name it writes: a symbolic link to another study's data file, a second
// name of that file, a named pipe, a folder, a read-only disk and a full
// one (small file systems of their own). The writer runs in a copy of the
// process given a deadline, so that a pipe opened the blocking way fails
// the test instead of hanging it.
#include "support/compagnons.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <vector>

class FormesHostiles
{
public:
    // `nom`: the file name the writer writes (its folder is given to the
    // writer for each case).
    explicit FormesHostiles(const QString& nom) : FNom(nom), FLectureSeule(64, true)
    {
        QDir().mkpath(Etude());
        QDir().mkpath(FDossier.filePath(QStringLiteral("autre")));
        Ecrit(Donnees(), kDonnees);
        Ecrit(Autre(), kAutre);
        if (FPlein.Pret()) {
            Ecrit(FPlein.Chemin(FNom), kAncien);
            FPlein.Remplit();
        }
    }

    // The study's folder, where the writer's companions lie.
    QString Etude() const { return FDossier.filePath(QStringLiteral("etude")); }
    // The study's data file, and another study's.
    QString Donnees() const { return Etude() + QStringLiteral("/ETUDE.S001"); }
    QString Autre() const { return FDossier.filePath(QStringLiteral("autre/AUTRE.S001")); }

    // `ecrit` writes the file `chemin` and returns what the operator is told
    // when it could not ("" when it says it wrote it). Checks that each
    // hostile shape is refused and told naming the file and why, and that
    // nothing changed: the name, the file it leads to, both data files, no
    // temporary left.
    void Verifie(const std::function<QString(const QString& chemin)>& ecrit) const
    {
        struct Cas
        {
            const char* nom;
            QString chemin;
            std::function<bool(const QString&)> fait;
            const char* raison;
        };
        const QString ici = Etude() + QLatin1Char('/');
        const std::vector<Cas> cas = {
            {"a link to another study's data file", ici + QStringLiteral("lien-") + FNom,
             [&](const QString& c) { return FaitLienSymbolique(QStringLiteral("../autre/AUTRE.S001"), c); },
             "lien symbolique vers ../autre/AUTRE.S001"},
            {"a link to the study's own data file", ici + QStringLiteral("propre-") + FNom,
             [&](const QString& c) { return FaitLienSymbolique(QStringLiteral("ETUDE.S001"), c); },
             "lien symbolique vers ETUDE.S001"},
            {"a second name of another study's data file", ici + QStringLiteral("second-") + FNom,
             [&](const QString& c) { return FaitLienPhysique(Autre(), c); }, "lien physique"},
            {"a named pipe", ici + QStringLiteral("tube-") + FNom,
             [&](const QString& c) { return FaitTube(c); }, "tube nommé"},
            {"a folder", ici + QStringLiteral("dossier-") + FNom,
             [&](const QString& c) { return QDir().mkpath(c); }, "dossier"},
            {"a read-only disk", FLectureSeule.Chemin(FNom),
             [&](const QString&) { return FLectureSeule.Pret(); }, "lecture seulement"},
            {"a full disk", FPlein.Chemin(FNom), [&](const QString&) { return FPlein.Pret(); },
             "Aucun espace disponible"},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            if (!c.fait(c.chemin)) {
                // Only a disk of its own may be missing (no right to mount).
                ASSERT_FALSE(FPlein.Pret() && FLectureSeule.Pret()) << "cannot make the case";
                continue;
            }
            const QString avant = NatureNom(c.chemin);
            const QByteArray contenuAvant = Contenu(c.chemin);
            const std::optional<QByteArray> issue = DansUnProcessus([&] { return ecrit(c.chemin).toUtf8(); });
            ASSERT_TRUE(issue.has_value()) << "the writer waited past its bound";
            const QString dit = QString::fromUtf8(*issue);
            EXPECT_TRUE(dit.contains(QFileInfo(c.chemin).fileName())) << "not named: " << qPrintable(dit);
            EXPECT_TRUE(dit.contains(QString::fromUtf8(c.raison))) << "why not said: " << qPrintable(dit);
            EXPECT_EQ(NatureNom(c.chemin), avant);
            EXPECT_EQ(Contenu(c.chemin), contenuAvant);
            EXPECT_EQ(Contenu(Donnees()), kDonnees);
            EXPECT_EQ(Contenu(Autre()), kAutre);
            const QDir dossier = QFileInfo(c.chemin).absoluteDir();
            EXPECT_EQ(
                dossier.entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden | QDir::System),
                QStringList());
        }
        if (!FPlein.Pret())
            GTEST_SKIP() << qPrintable(FPlein.Raison());
    }

    // The bytes of a regular file (read without waiting), empty otherwise.
    static QByteArray Contenu(const QString& chemin)
    {
        if (!NatureNom(chemin).startsWith(QStringLiteral("fichier")))
            return {};
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static void Ecrit(const QString& chemin, const QByteArray& octets)
    {
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly))
            f.write(octets);
    }

    static inline const QByteArray kDonnees = QByteArrayLiteral("les individus de cette étude\r\n");
    static inline const QByteArray kAutre = QByteArrayLiteral("les individus d'une autre étude\r\n");
    static inline const QByteArray kAncien = QByteArrayLiteral("l'ancien fichier, entier\r\n");

    QString FNom;
    QTemporaryDir FDossier;
    PetitDisque FPlein;
    PetitDisque FLectureSeule;
};
