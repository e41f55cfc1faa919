#pragma once
// Every writer of a whole file, checked against what may stand under the
// name it writes: a symbolic link to another study's data file, a second
// name of that file, a named pipe, a folder, a read-only disk and a full
// one (small file systems of their own). The writer runs in a copy of the
// process given a deadline, so that a pipe opened the blocking way fails
// the test instead of hanging it.
#include "platform/exception.h"
#include "support/compagnons.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// What a writer that reports by exception tells: the exception's text, or
// "" when it returned as if it had written.
inline QString CeQuiEstDit(const std::function<void()>& ecrit)
{
    try {
        ecrit();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

class FormesHostiles
{
public:
    // `nom`: the file name the writer writes (its folder is given to the
    // writer for each case). `prepare`, when given, puts beside each
    // case's name what the writer reads there (the page a writer cuts,
    // say), before a disk is filled or made read-only. `unDossierParCas`
    // puts each case of the study's folder in a folder of its own under the
    // very name `nom`, for a writer that derives its file's name itself.
    explicit FormesHostiles(const QString& nom, std::function<void(const QString& chemin)> prepare = {},
                            bool unDossierParCas = false)
        : FNom(nom), FPrepare(std::move(prepare)), FParDossier(unDossierParCas), FLectureSeule(64, false)
    {
        QDir().mkpath(Etude());
        QDir().mkpath(FDossier.filePath(QStringLiteral("autre")));
        Ecrit(Donnees(), kDonnees);
        Ecrit(Autre(), kAutre);
        if (FPlein.Pret()) {
            Ecrit(FPlein.Chemin(FNom), kAncien);
            Prepare(FPlein.Chemin(FNom));
            FPlein.Remplit();
        }
        if (FLectureSeule.Pret())
            Prepare(FLectureSeule.Chemin(FNom));
        FLectureSeuleFaite = FLectureSeule.PasseEnLectureSeule();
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
            QString raison;
        };
        const QString ici = Etude() + QLatin1Char('/');
        const auto nomCas = [&](const char* prefixe) -> QString {
            const QString p = QString::fromUtf8(prefixe);
            return ici + p + (FParDossier ? QStringLiteral("/") : QStringLiteral("-")) + FNom;
        };
        const QString etude = FParDossier ? QStringLiteral("../") : QString();
        const QString autre = etude + QStringLiteral("../autre/AUTRE.S001");
        const QString propre = etude + QStringLiteral("ETUDE.S001");
        const std::vector<Cas> cas = {
            {"a link to another study's data file", nomCas("lien"),
             [&](const QString& c) { return FaitLienSymbolique(autre, c); },
             QStringLiteral("lien symbolique vers ") + autre},
            {"a link to the study's own data file", nomCas("propre"),
             [&](const QString& c) { return FaitLienSymbolique(propre, c); },
             QStringLiteral("lien symbolique vers ") + propre},
            {"a second name of another study's data file", nomCas("second"),
             [&](const QString& c) { return FaitLienPhysique(Autre(), c); }, QStringLiteral("lien physique")},
            {"a named pipe", nomCas("tube"), [&](const QString& c) { return FaitTube(c); },
             QStringLiteral("tube nommé")},
            {"a folder", nomCas("dossier"), [&](const QString& c) { return QDir().mkpath(c); },
             QStringLiteral("dossier")},
            {"a read-only disk", FLectureSeule.Chemin(FNom),
             [&](const QString&) { return FLectureSeuleFaite; }, QStringLiteral("lecture seulement")},
            {"a full disk", FPlein.Chemin(FNom), [&](const QString&) { return FPlein.Pret(); },
             QStringLiteral("Aucun espace disponible")},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            if (c.chemin.startsWith(ici)) {
                QDir().mkpath(QFileInfo(c.chemin).absolutePath());
                Prepare(c.chemin);
            }
            if (!c.fait(c.chemin)) {
                // Only a disk of its own may be missing (no right to mount).
                ASSERT_FALSE(FPlein.Pret() && FLectureSeuleFaite) << "cannot make the case";
                continue;
            }
            const QString avant = NatureNom(c.chemin);
            const QByteArray contenuAvant = Contenu(c.chemin);
            const std::optional<QByteArray> issue = DansUnProcessus([&] { return ecrit(c.chemin).toUtf8(); });
            ASSERT_TRUE(issue.has_value()) << "the writer waited past its bound";
            const QString dit = QString::fromUtf8(*issue);
            EXPECT_TRUE(dit.contains(QFileInfo(c.chemin).fileName())) << "not named: " << qPrintable(dit);
            EXPECT_TRUE(dit.contains(c.raison)) << "why not said: " << qPrintable(dit);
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
    void Prepare(const QString& chemin) const
    {
        if (FPrepare)
            FPrepare(chemin);
    }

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
    std::function<void(const QString&)> FPrepare;
    bool FParDossier = false;
    QTemporaryDir FDossier;
    PetitDisque FPlein;
    PetitDisque FLectureSeule;
    bool FLectureSeuleFaite = false;
};
