#include "questionnaire/cellulestexte.h"

#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"

namespace {
int Slots(int nbrRep)
{
    return qBound(0, nbrRep, 10);
}

int Largeur(int champ)
{
    return qBound(0, champ, 255);
}

QString Decode(const QByteArray& bytes, qint32 version)
{
    if (version < 19)
        for (char c : bytes)
            if (quint8(c) >= 128 && quint8(c) <= 160)
                return FromOem(bytes);
    return FromAnsi(bytes);
}

// A length byte of 255 reads back as "not concerned" (slot 1) or as an empty
// slot, so a stored text never holds more than 254 characters.
QByteArray Octets(const QString& text, int champ)
{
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
        const bool statut =
            i == 0 && (typeRep == StatutRep::SansReponse || (typeRep == StatutRep::NonConcerne && nc));
        if (statut) {
            pga.SetByte(p, typeRep);
            continue;
        }
        const QByteArray octets = Octets(rep[size_t(i)], w);
        if (i == 0) {
            rep[0] = FromAnsi(octets);
            typeRep = quint8(octets.size());
        }
        QByteArray zone(w, '\0');
        zone.replace(0, octets.size(), octets);
        pga.SetByte(p, quint8(octets.size()));
        pga.Write(p + 1, zone.constData(), w);
    }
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
            vide = d == 0 || (d > 254 && w != 255);
        } else {
            vide = d == 0 || d == 255;
        }
        rep[size_t(i)] = vide ? QString() : Decode(pga.Mid(p + 1, qMin<int>(d, w)), version).left(w);
    }
    pos += qint64(n) * (w + 1);
}

void SaveCelluleTexte(TStream& flx, quint8 typeRep, const TSlotsTexte& rep, int nbrRep, int champ)
{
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
        rep[size_t(i)] = s.left(255);
    }
}
