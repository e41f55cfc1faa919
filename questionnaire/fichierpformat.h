#pragma once
#include "platform/exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class TStream;

// A questionnaire file (or its enrichment file) that cannot be read or
// written as asked.
SAISIE_DECLARE_EXCEPTION(EFichierVultar, Exception)

// The byte layouts around the question records of a questionnaire file: the
// old random-access layout (text header, a fixed directory, records) and the
// head of the "VULP" stream layout. Also used by the old enrichment file,
// which shares the directory.
namespace FichierP {

inline constexpr qint16 kCapacite = 2000;
inline constexpr qint64 kTailleEntete = 255;
inline constexpr qint64 kTailleBloc = 20;       // the block at 255
inline constexpr qint64 kDebutRepertoire = 275; // first directory entry
inline constexpr qint64 kTailleEntree = 8;
// Where records start with the usual capacity: capacity x 8 + 267.
inline constexpr qint64 kDebutEnregistrements = qint64(kCapacite) * 8 + 267;
// The record area begins right after slot 1999: one slot less than the
// capacity is usable.
inline constexpr int kMaxQuestionsAncien = kCapacite - 1;
inline constexpr quint32 kMaxOffsetAncien = 0xFFFFFF; // 3-byte offsets
inline constexpr quint16 kMaxLongueurAncien = 0xFFFF; // 2-byte lengths
// Version written by this program, and the first stream-layout version.
inline constexpr quint8 kVersionCourante = 23;
inline constexpr quint8 kVersionFlux = 22;

QByteArray MagicFlux(); // "VULP"

// Texts of load results.
inline const QString SFormatInconnu = QStringLiteral("Format de fichier .P inconnu");
inline const QString SErreurChargement = QStringLiteral("Erreur lors du chargement du fichier .P");

// The study password and what it protects.
struct TMotPasse
{
    QString MotPasse; // clear text; empty: no password
    bool PasseT = false;
    bool PasseS = false;
    bool PasseP = false;
    bool PasseU = false;
    bool operator==(const TMotPasse&) const = default;
};

// The 255-byte text header of the old layout: the 39-byte program text,
// then, with a password, "PXL", the password, "/", the letters of the
// protected rights and CR LF; zero bytes after. Raises EFichierVultar when
// the password does not fit.
QByteArray ConstruireEnteteAncien(const TMotPasse& passe);
// Password and rights from a header (at most its first 255 bytes are looked
// at).
TMotPasse LireEnteteAncien(const QByteArray& entete);

// One directory entry: the record starts at offset + capacity x 8 + 267.
struct TEntreeRepertoire
{
    quint32 Offset = 0; // 3 bytes in the file
    quint16 Longueur = 0;
};

// The block at 255 and the directory after it.
struct TRepertoireAncien
{
    qint16 Capacite = kCapacite;
    qint32 NoVersionMax = 0;
    std::vector<TEntreeRepertoire> Entrees;

    qint64 DebutEnregistrements() const { return qint64(Capacite) * 8 + 267; }
    qint64 Position(size_t i) const { return qint64(Entrees[i].Offset) + DebutEnregistrements(); }
};

// The 20 bytes at 255: capacity, highest version, count.
QByteArray ConstruireBlocAncien(qint16 capacite, qint32 noVersionMax, qint16 nombre);
QByteArray ConstruireEntree(const TEntreeRepertoire& entree);
// Reads the block at 255 and the count's directory entries. The count and
// capacity must be coherent with each other and with the stream's size;
// raises EFichierVultar otherwise (a damaged file, not a huge allocation).
TRepertoireAncien LireRepertoireAncien(TStream& flux);

// The password as stored in the stream layout: enciphered under the codec's
// default key, as base64 text. Empty stays empty.
QString ChiffrerMotPasse(const QString& clair);
QString DechiffrerMotPasse(const QString& chiffre);

// A list of lines of a question (its answer labels) as a file of layout
// `version` gives it back once written: the old layout keeps a count byte
// and 255 bytes of each line in the ANSI code page (OEM below version 19);
// the stream layout keeps each line without the blanks at its ends.
QStringList LignesRelues(const QStringList& lignes, quint8 version);

} // namespace FichierP
