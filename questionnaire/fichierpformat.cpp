/*
 * Builds and parses the fixed-size pieces around the question records of the old layout, and
 * converts the password and answer lines as either layout stores them. Binary numbers go through
 * one little-endian pair, EcrireLE and LireLE, so the block and entry builders and
 * LireRepertoireAncien must keep the same byte positions. Each old-layout builder returns a buffer
 * of constant size, with zeros wherever nothing is written. Reading the directory moves the
 * stream's position and checks the counts before allocating the entries.
 */
#include "questionnaire/fichierpformat.h"

#include "base/streamio.h"
#include "base/tcodecmps.h"
#include "platform/ansicodec.h"
#include "platform/tstream.h"
#include "questionnaire/tgrosarray.h"

namespace FichierP {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kSUB = '\x1A';

QByteArray TexteProgramme()
{
    // 39 bytes; "è" is 0xE8 in the ANSI code page.
    QByteArray t("VULTAR Version 4.0");
    // LF comes before CR here, the reverse of the CR LF that closes the password line.
    t += kLF;
    t += kCR;
    t += "Module Param";
    t += char(0xE8);
    t += "trage";
    t += kSUB;
    return t;
}

// Least significant byte first: 0x012345 with width 3 gives 45 23 01. Bits above the width are
// dropped, and `b` must already hold pos + width bytes.
void EcrireLE(QByteArray& b, qint64 pos, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        b[pos + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 LireLE(const QByteArray& b, qint64 pos, int width)
{
    quint32 v = 0;
    // Each byte goes through quint8 first: where char is signed, 0x80 or more would otherwise
    // spread its sign over the higher bytes.
    for (int i = 0; i < width; ++i)
        v |= quint32(quint8(b[pos + i])) << (8 * i);
    return v;
}
} // namespace

QByteArray MagicFlux()
{
    return QByteArrayLiteral("VULP");
}

QByteArray ConstruireEnteteAncien(const TMotPasse& passe)
{
    QByteArray texte = TexteProgramme();
    if (!passe.MotPasse.isEmpty()) {
        texte += "PXL";
        texte += ToAnsi(passe.MotPasse);
        texte += '/';
        if (passe.PasseT)
            texte += 'T';
        if (passe.PasseS)
            texte += 'S';
        if (passe.PasseP)
            texte += 'P';
        if (passe.PasseU)
            texte += 'U';
        texte += kCR;
        texte += kLF;
    }
    // Counted in ANSI bytes: 255 less the 39 of the program text, "PXL", "/" and CR LF leaves 210
    // for the password and its letters, so 206 with all four rights.
    if (texte.size() > kTailleEntete)
        throw EFichierVultar(QStringLiteral("Le mot de passe est trop long pour le fichier .P"));
    texte.append(QByteArray(kTailleEntete - texte.size(), '\0'));
    return texte;
}

TMotPasse LireEnteteAncien(const QByteArray& entete)
{
    TMotPasse passe;
    const QByteArray t = entete.left(kTailleEntete);
    const qsizetype pxl = t.indexOf("PXL");
    if (pxl < 0)
        return passe;
    qsizetype i = pxl + 3;
    QByteArray mot;
    while (i < t.size() && t[i] != '/' && t[i] != kCR && t[i] != kSUB)
        mot += t[i++];
    // A password needs its "/": ending on CR, SUB or the header's end means
    // none at all.
    if (i >= t.size() || t[i] != '/')
        return passe;
    passe.MotPasse = FromAnsi(mot);
    // Letters are accepted in any order and unknown ones are skipped.
    for (++i; i < t.size() && t[i] != kCR && t[i] != kSUB; ++i) {
        switch (t[i]) {
        case 'T':
            passe.PasseT = true;
            break;
        case 'P':
            passe.PasseP = true;
            break;
        case 'S':
            passe.PasseS = true;
            break;
        case 'U':
            passe.PasseU = true;
            break;
        default:
            break;
        }
    }
    return passe;
}

// Bytes 6 to 9 and 12 to 19 stay zero.
QByteArray ConstruireBlocAncien(qint16 capacite, qint32 noVersionMax, qint16 nombre)
{
    QByteArray b(kTailleBloc, '\0');
    EcrireLE(b, 0, quint16(capacite), 2);
    EcrireLE(b, 2, quint32(noVersionMax), 4);
    EcrireLE(b, 10, quint16(nombre), 2);
    return b;
}

QByteArray ConstruireEntree(const TEntreeRepertoire& entree)
{
    QByteArray b(kTailleEntree, '\0');
    EcrireLE(b, 0, entree.Offset & kMaxOffsetAncien, 3);
    EcrireLE(b, 3, entree.Longueur, 2);
    return b;
}

TRepertoireAncien LireRepertoireAncien(TStream& flux)
{
    const qint64 taille = flux.Size();
    // 275 is 255 + 20, so past this test the whole block can be read.
    if (taille < kDebutRepertoire)
        throw EFichierVultar(SErreurChargement);
    flux.SetPosition(kTailleEntete);
    QByteArray bloc(kTailleBloc, '\0');
    flux.ReadBuffer(bloc.data(), kTailleBloc);
    TRepertoireAncien rep;
    rep.Capacite = qint16(LireLE(bloc, 0, 2));
    rep.NoVersionMax = qint32(LireLE(bloc, 2, 4));
    // A count stored as 0xFFFF becomes -1 and is refused below. With capacity 2000, at most 1999
    // entries pass: they end at 275 + 1999 x 8 = 16267, exactly where records start (2000 x 8 +
    // 267).
    const qint16 nombre = qint16(LireLE(bloc, 10, 2));
    // The directory must end before the record area and inside the file.
    if (rep.Capacite <= 0 || nombre < 0 || nombre >= rep.Capacite ||
        kDebutRepertoire + qint64(nombre) * kTailleEntree > taille)
        throw EFichierVultar(SErreurChargement);
    QByteArray entrees(qint64(nombre) * kTailleEntree, '\0');
    flux.SetPosition(kDebutRepertoire);
    flux.ReadBuffer(entrees.data(), entrees.size());
    rep.Entrees.resize(size_t(nombre));
    for (int i = 0; i < nombre; ++i) {
        rep.Entrees[size_t(i)].Offset = LireLE(entrees, qint64(i) * kTailleEntree, 3);
        rep.Entrees[size_t(i)].Longueur = quint16(LireLE(entrees, qint64(i) * kTailleEntree + 3, 2));
    }
    return rep;
}

QString ChiffrerMotPasse(const QString& clair)
{
    if (clair.isEmpty())
        return QString();
    return QString::fromLatin1(EncryptString(ToAnsi(clair)));
}

QString DechiffrerMotPasse(const QString& chiffre)
{
    if (chiffre.trimmed().isEmpty())
        return QString();
    return FromAnsi(DecryptString(chiffre.toLatin1()));
}

QStringList LignesRelues(const QStringList& lignes, quint8 version)
{
    if (version >= kVersionFlux) {
        QStringList relues;
        relues.reserve(lignes.size());
        for (const QString& l : lignes)
            relues << TrimCtl(l);
        return relues;
    }
    // Written and read by the very routines of the old records.
    const bool oem = version < 19;
    // Sized by the low byte of the line count, at 256 bytes a line: 300 lines give 44, so 2 + 44 x
    // 256 = 11266 bytes. Writer and reader must share the start index and `oem`.
    TGrosArray tampon(2 + qint64(lignes.size() & 0xFF) * 256);
    TGrosEcrivain(tampon, 1).WriteTextList(lignes, oem);
    return TGrosLecteur(tampon, 1).ReadTextList(oem);
}

} // namespace FichierP
