#pragma once
// One file under many spellings of its name, for the tests of the routines
// that copy or replace files: a copy from one spelling onto another is a copy
// of the file onto itself, and must leave it as it was.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/winpath.h"

struct OrthographesFichier
{
    QString Racine;
    QString Nom;
    QString Dossier;      // the file's real folder: <racine>/etude/img
    QString Fichier;      // the real path: <racine>/etude/img/<nom>
    QByteArray Octets;    // what the file holds
    QStringList Noms;     // nine spellings of Fichier
    QStringList Dossiers; // seven spellings of Dossier (with a final separator)

    // Makes the file (and its links) under `racine`; drive C: is mapped to
    // `racine` until the object goes.
    OrthographesFichier(const QString& racine, const QString& nom)
        : Racine(racine), Nom(nom), Dossier(racine + QStringLiteral("/etude/img")),
          Fichier(Dossier + QLatin1Char('/') + nom)
    {
        QDir().mkpath(Dossier);
        Octets = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, 'p') + nom.toUtf8();
        QFile f(Fichier);
        if (f.open(QIODevice::WriteOnly))
            f.write(Octets);
        f.close();
        QFile::link(Dossier, racine + QStringLiteral("/lien"));
        QFile::link(nom, Dossier + QStringLiteral("/lien_") + nom);
        const QByteArray dur = QFile::encodeName(Dossier + QStringLiteral("/dur_") + nom);
        ::link(QFile::encodeName(Fichier).constData(), dur.constData());
        SetDriveRoot(QLatin1Char('C'), racine);

        const QString e = racine + QStringLiteral("/etude");
        Dossiers = {Dossier + QLatin1Char('/'),         racine + QStringLiteral("/lien/"),
                    e + QStringLiteral("/img/../img/"), e + QStringLiteral("//img/"),
                    e + QStringLiteral("/./img/"),      e + QStringLiteral("/IMG/"),
                    QStringLiteral("C:\\etude\\img\\")};
        for (const QString& d : std::as_const(Dossiers))
            Noms << d + nom;
        Noms[5] = e + QStringLiteral("/IMG/") + nom.toUpper();
        Noms << Dossier + QStringLiteral("/lien_") + nom << Dossier + QStringLiteral("/dur_") + nom;
    }
    ~OrthographesFichier() { ClearDriveRoots(); }
    OrthographesFichier(const OrthographesFichier&) = delete;
    OrthographesFichier& operator=(const OrthographesFichier&) = delete;

    // A spelling of the folder, with a final separator, drawn from `aleas`:
    // a route (the folder itself, the link to it, drive C: with either
    // separator), each part in any case, with "." and empty parts and a
    // detour through ".." put before it at random.
    QString DossierAuHasard(std::mt19937& aleas) const
    {
        QString chemin = Racine;
        QStringList parties = {QStringLiteral("etude"), QStringLiteral("img")};
        QChar separateur = QLatin1Char('/');
        switch (aleas() % 3) {
        case 1:
            parties = {QStringLiteral("lien")};
            break;
        case 2:
            chemin = QStringLiteral("C:");
            if (aleas() % 2)
                separateur = QLatin1Char('\\');
            break;
        default:
            break;
        }
        for (const QString& partie : std::as_const(parties)) {
            for (int k = int(aleas() % 3); k > 0; --k) {
                switch (aleas() % 3) {
                case 0:
                    chemin += separateur + QStringLiteral(".");
                    break;
                case 1:
                    chemin += separateur; // an empty part: "//"
                    break;
                default:
                    chemin += separateur + Casse(partie, aleas) + separateur + QStringLiteral("..");
                    break;
                }
            }
            chemin += separateur + Casse(partie, aleas);
        }
        return chemin + separateur;
    }
    // A spelling of the file: a spelling of its folder, then its name in any
    // case, its symbolic link or its hard link.
    QString NomAuHasard(std::mt19937& aleas) const
    {
        const QString dossier = DossierAuHasard(aleas);
        switch (aleas() % 4) {
        case 2:
            return dossier + Casse(QStringLiteral("lien_") + Nom, aleas);
        case 3:
            return dossier + Casse(QStringLiteral("dur_") + Nom, aleas);
        default:
            return dossier + Casse(Nom, aleas);
        }
    }
    static QString Casse(const QString& texte, std::mt19937& aleas)
    {
        switch (aleas() % 3) {
        case 0:
            return texte;
        case 1:
            return texte.toUpper();
        default: {
            QString melange = texte;
            for (QChar& c : melange)
                if (aleas() % 2)
                    c = c.toUpper();
            return melange;
        }
        }
    }

    // The file holds its bytes, and its links are still links to it.
    ::testing::AssertionResult Intact() const
    {
        QFile f(Fichier);
        if (!f.open(QIODevice::ReadOnly))
            return ::testing::AssertionFailure() << "the file is gone";
        if (f.readAll() != Octets)
            return ::testing::AssertionFailure() << "the file's bytes changed";
        const QFileInfo lien(Noms.at(7));
        if (!lien.isSymLink() || lien.canonicalFilePath() != QFileInfo(Fichier).canonicalFilePath())
            return ::testing::AssertionFailure() << "the symbolic link to the file is no longer one";
        struct stat vrai
        {
        }, dur{};
        if (::stat(QFile::encodeName(Fichier).constData(), &vrai) != 0 ||
            ::stat(QFile::encodeName(Noms.at(8)).constData(), &dur) != 0 || vrai.st_ino != dur.st_ino)
            return ::testing::AssertionFailure() << "the hard link is no longer one";
        if (QDir(Dossier).entryList(QDir::Files | QDir::Hidden | QDir::System).size() != 3)
            return ::testing::AssertionFailure() << "the folder holds "
                                                 << QDir(Dossier)
                                                        .entryList(QDir::Files | QDir::Hidden | QDir::System)
                                                        .join(QLatin1Char(' '))
                                                        .toStdString();
        return ::testing::AssertionSuccess();
    }
};
