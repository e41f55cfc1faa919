/*
 * Moves the slot texts and status byte of a text question between memory and two record layouts.
 * In the old one, each slot in a TGrosArray is a length byte and a zero-padded zone, and the first
 * length byte doubles as the status. In the new one, the status byte stands apart and is followed
 * by fields of 4 + `champ` bytes, read from a stream or straight from memory. Neither `nbrRep` nor
 * `champ` is stored in the cell, so a reader must be given the values used at writing, or it loses
 * its place in the record.
 */
#include "questionnaire/cellulestexte.h"

#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "platform/tstream.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"

#include <cstring>
#include <QVarLengthArray>

namespace {
// Keeps every index within the ten slots TSlotsTexte holds.
int Slots(int nbrRep)
{
    return qBound(0, nbrRep, 10);
}

// An old-layout length is one byte, so a zone is never wider than 255.
int Largeur(int champ)
{
    return qBound(0, champ, 255);
}

// One byte in 128..160 makes the whole text OEM; without one, even an old record is read as ANSI.
bool EstOem(const char* octets, qsizetype n, qint32 version)
{
    if (version < 19)
        for (qsizetype i = 0; i < n; ++i)
            if (quint8(octets[i]) >= 128 && quint8(octets[i]) <= 160)
                return true;
    return false;
}

QString Decode(const QByteArray& bytes, qint32 version)
{
    return EstOem(bytes.constData(), bytes.size(), version) ? FromOem(bytes) : FromAnsi(bytes);
}

// A length byte of 255 reads back as "not concerned" (slot 1) or as an empty
// slot, so a stored text never holds more than 254 characters.
QByteArray Octets(const QString& text, int champ)
{
    // Cut by characters, then by bytes: a field of 20 keeps 20 bytes, one of 255 keeps 254.
    return ToAnsi(text.left(champ)).left(qMin(champ, 254));
}
} // namespace

void MetCelluleTexte(qint64& pos, TGrosArray& pga, quint8& typeRep, bool nc, TSlotsTexte& rep, int nbrRep,
                     int champ)
{
    const int n = Slots(nbrRep);
    const int w = Largeur(champ);
    qint64 p = pos;
    for (int i = 0; i < n; ++i, p += w + 1) {
        // Only slot 1 can carry a status. Its text zone then keeps whatever `pga` held, and the
        // later slots are still written.
        const bool statut =
            i == 0 && (typeRep == StatutRep::SansReponse || (typeRep == StatutRep::NonConcerne && nc));
        if (statut) {
            pga.SetByte(p, typeRep);
            continue;
        }
        const QByteArray octets = Octets(rep[size_t(i)], w);
        // The answer is read back from its cut bytes so that memory equals the record: 30 letters
        // in a field of 20 leave 20 in `rep[0]` and 20 in `typeRep`.
        if (i == 0) {
            rep[0] = FromAnsi(octets);
            typeRep = quint8(octets.size());
        }
        // The zone is written at full width, so no tail of a longer earlier text survives.
        QByteArray zone(w, '\0');
        zone.replace(0, octets.size(), octets);
        pga.SetByte(p, quint8(octets.size()));
        pga.Write(p + 1, zone.constData(), w);
    }
    // Two slots of 20 advance `pos` by 42.
    pos += qint64(n) * (w + 1);
}

void RecupCelluleTexte(qint64& pos, const TGrosArray& pga, qint32 version, quint8& typeRep, TSlotsTexte& rep,
                       int nbrRep, int champ)
{
    const int n = Slots(nbrRep);
    const int w = Largeur(champ);
    qint64 p = pos;
    for (int i = 0; i < n; ++i, p += w + 1) {
        const quint8 d = pga.Byte(p);
        bool vide;
        if (i == 0) {
            typeRep = d;
            // In slot 1, 255 counts as a length only when the field is 255 wide; in narrower
            // fields it is a status and the text is empty.
            vide = d == 0 || (d > 254 && w != 255);
        } else {
            vide = d == 0 || d == 255;
        }
        // A stored length beyond the field must not reach into the next slot: 30 in a field of 20
        // reads 20 bytes, while `typeRep` keeps 30.
        const int longueur = qMin<int>(d, w);
        if (vide || longueur == 0) {
            rep[size_t(i)] = vide ? QString() : Decode(pga.Mid(p + 1, longueur), version).left(w);
            continue;
        }
        pga.Byte(p + longueur); // the bounds a copy of the bytes would check
        const char* octets = reinterpret_cast<const char*>(pga.Data()) + p; // 1-based p + 1
        if (EstOem(octets, longueur, version))
            rep[size_t(i)] = FromOem(QByteArray(octets, longueur));
        else
            FromAnsiDans(octets, longueur, rep[size_t(i)]);
    }
    pos += qint64(n) * (w + 1);
}

void SaveCelluleTexte(TStream& flx, quint8 typeRep, const TSlotsTexte& rep, int nbrRep, int champ)
{
    // At the stream's end, where every record is composed, the fields' room
    // would grow as zeros: the cell is made whole, zeros and all, and goes
    // out in one write.
    if (flx.Position() == flx.Size()) {
        const qsizetype w = qMax(champ, 0);
        // Widths are not capped at 255 here; two slots of 20 take 1 + 2 * 24 = 49 bytes.
        const qsizetype taille = 1 + Slots(nbrRep) * (4 + w);
        QVarLengthArray<char, 1024> cellule(taille);
        std::memset(cellule.data(), 0, size_t(taille));
        cellule[0] = char(typeRep);
        for (int i = 0; i < Slots(nbrRep); ++i)
            AnsiFieldBytes(rep[size_t(i)], quint32(w), cellule.data() + 1 + i * (4 + w));
        flx.WriteBuffer(cellule.data(), taille);
        return;
    }
    StreamWriteByte(flx, typeRep);
    for (int i = 0; i < Slots(nbrRep); ++i)
        StreamWriteAnsiField(flx, rep[size_t(i)], quint32(qMax(champ, 0)));
}

void LoadCelluleTexte(TStream& flx, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ)
{
    typeRep = StreamReadByte(flx);
    for (int i = 0; i < Slots(nbrRep); ++i) {
        QString s;
        StreamReadAnsiField(flx, quint32(qMax(champ, 0)), s);
        // Memory holds at most 255 characters per slot, even when the field is wider.
        rep[size_t(i)] = s.left(255);
    }
}

void LoadCelluleTexte(LecteurFiche& lecteur, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ)
{
    // The slot texts are decoded in place, over the strings they replace.
    typeRep = lecteur.Octet();
    const qint64 w = qMax(champ, 0);
    for (int i = 0; i < Slots(nbrRep); ++i) {
        const qint64 debut = lecteur.pos;
        const qint32 n = lecteur.Int32();
        QString& cible = rep[size_t(i)];
        if (n <= 0) {
            cible = QString();
        } else {
            const qint64 m = lecteur.Disponibles(n);
            const char* octets = lecteur.fiche + lecteur.pos;
            lecteur.pos += m;
            // Bytes up to 32 are the characters up to 32 in this code page:
            // the trim can be done on the bytes.
            qint64 b = 0;
            qint64 e = m;
            while (b < e && uchar(octets[b]) <= 32)
                ++b;
            while (e > b && uchar(octets[e - 1]) <= 32)
                --e;
            // The cut comes after the trim, so leading blanks do not use up the field's width.
            const qint64 longueur = qMin(e - b, qMin<qint64>(w, 255));
            if (longueur > 0) {
                FromAnsiDans(octets + b, longueur, cible);
            } else {
                QString texte = TrimCtl(FromAnsi(octets, m));
                if (texte.size() > w)
                    texte.truncate(w);
                cible = texte.left(255);
            }
        }
        // Counted from the field's start, not from the bytes read: with `champ` 20 the next slot
        // is at `debut` + 24, whatever length was stored.
        lecteur.Positionne(debut + 4 + w);
    }
}
