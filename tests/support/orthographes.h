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
#include <sys/stat.h>
#include <unistd.h>

#include "platform/winpath.h"

struct OrthographesFichier
{
    QString Racine;
    QString Dossier;      // the file's real folder: <racine>/etude/img
    QString Fichier;      // the real path: <racine>/etude/img/<nom>
    QByteArray Octets;    // what the file holds
    QStringList Noms;     // nine spellings of Fichier
    QStringList Dossiers; // seven spellings of Dossier (with a final separator)

    // Makes the file (and its links) under `racine`; drive C: is mapped to
    // `racine` until the object goes.
    OrthographesFichier(const QString& racine, const QString& nom)
        : Racine(racine), Dossier(racine + QStringLiteral("/etude/img")),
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
