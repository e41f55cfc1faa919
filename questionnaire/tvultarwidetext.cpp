/*
 * Keeps an open text answer and carries it between entry, the record held in a TGrosArray, a
 * stream and the definition formats. The entry side fills RepExt[0] and sets TypeRep, which
 * decides whether the text counts as an answer when it is read back. Met and Recup mirror each
 * other byte for byte, as do SaveRecordStream and LoadRecordStream, so a change to one side must
 * be made to the other. Repondu is stored nowhere: both loading methods rebuild it from TypeRep.
 */
#include "questionnaire/tvultarwidetext.h"

#include "base/streamio.h"
#include "questionnaire/tgrosarray.h"

#include <QtEndian>

TVultarWideText::TVultarWideText()
{
    TypeQuestion = TypeQ::WideText;
}

quint32 TVultarWideText::GetTailleQuestion()
{
    // A stored width wins over the computed one, and Met and Recup move on by it whatever room the
    // cells take.
    if (fTailleQuestion != 0)
        return fTailleQuestion;
    // With one slot and Champ at 10 this gives 1 x 24 + 3 = 27: three state bytes, a four-byte
    // length, then 20 bytes of text.
    return quint32(NbSlotsCellule()) * quint32(2 * Largeur() + 4) + 3;
}

// ---- answer -----------------------------------------------------------------

bool TVultarWideText::MetReponse(QString& S)
{
    RepExt[0] = S.left(Largeur());
    SetTypeRep(S.isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine);
    return true;
}

void TVultarWideText::SetString(const QString& Value)
{
    QString v = Value;
    if (Code()) {
        v = Chiffre(Value);
        // Champ takes the size of the encoded text, so that the cut below keeps all of it.
        Champ = qint32(v.size());
    }
    RepExt[0] = v.left(Largeur());
    SetTypeRep(RepExt[0].isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine);
}

void TVultarWideText::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    TypeRep = Value.isEmpty() ? StatutRep::SansReponse : StatutRep::Indetermine;
    FNSP = Value.isEmpty();
    // TypeRep has just received one of the two other states, so this clears Fnc.
    Fnc = TypeRep == StatutRep::NonConcerne;
    Repondu = !Value.isEmpty() && TypeRep != StatutRep::NonConcerne;
    RepExt[0] = Value.left(Largeur());
}

QString TVultarWideText::GetAsString()
{
    // The state outranks the text: whatever RepExt[0] still holds is not shown for these two.
    if (TypeRep == StatutRep::SansReponse || TypeRep == StatutRep::NonConcerne)
        return QString();
    return Code() ? Dechiffre(RepExt[0]) : RepExt[0];
}

bool TVultarWideText::TexteVide()
{
    if (TypeRep == StatutRep::SansReponse || TypeRep == StatutRep::NonConcerne)
        return true;
    return Code() ? TVultarQuestion::TexteVide() : RepExt[0].isEmpty();
}

QString TVultarWideText::GetEditText()
{
    if (Nc() || NSP())
        return QString();
    return GetAsString();
}

double TVultarWideText::GetAsreal()
{
    const QString t = GetAsString();
    return ReelDuTexte(t, TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne);
}

// ---- cells ------------------------------------------------------------------

void TVultarWideText::SaveRecordStream(TStream& Flx)
{
    StreamWriteByte(Flx, TypeRep);
    StreamWriteBool(Flx, Fnc);
    StreamWriteBool(Flx, FNSP);
    for (int i = 0; i < NbSlotsCellule(); ++i)
        StreamWriteUnicodeField(Flx, RepExt[size_t(i)], quint32(Largeur()));
}

void TVultarWideText::LoadRecordStream(TStream& Flx)
{
    TypeRep = StreamReadByte(Flx);
    Fnc = StreamReadBool(Flx);
    FNSP = StreamReadBool(Flx);
    for (int i = 0; i < NbSlotsCellule(); ++i)
        StreamReadUnicodeField(Flx, quint32(Largeur()), RepExt[size_t(i)]);
    Repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
}

void TVultarWideText::Met(qint64& pos, TGrosArray& Pga)
{
    const qint64 debut = pos;
    Pga.SetByte(pos, TypeRep);
    Pga.SetByte(pos + 1, Fnc ? 1 : 0);
    Pga.SetByte(pos + 2, FNSP ? 1 : 0);
    qint64 p = pos + 3;
    const qint64 zone = 4 + 2 * qint64(Largeur());
    // Areas have a fixed step, so a short text does not move the next slot: with Champ at 10, slot
    // 2 starts 27 bytes after the record's start.
    for (int i = 0; i < NbSlotsCellule(); ++i, p += zone) {
        const QString t = RepExt[size_t(i)].left(Largeur());
        // The length is counted in bytes, not characters: "abc" stores 6.
        const quint32 octets = quint32(t.size()) * 2;
        uchar compte[4];
        qToLittleEndian(octets, compte);
        Pga.Write(p, compte, 4);
        for (qsizetype k = 0; k < t.size(); ++k) // the rest of the area is left as it is
            Pga.SetWord(p + 4 + 2 * k, t[k].unicode());
    }
    pos = debut + GetTailleQuestion();
}

void TVultarWideText::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    const qint64 debut = pos;
    TypeRep = Pga.Byte(pos);
    Fnc = Pga.Byte(pos + 1) != 0;
    FNSP = Pga.Byte(pos + 2) != 0;
    qint64 p = pos + 3;
    const qint64 zone = 4 + 2 * qint64(Largeur());
    for (int i = 0; i < NbSlotsCellule(); ++i, p += zone) {
        uchar compte[4];
        Pga.Read(p, compte, 4);
        // The length comes from the file, so it is held within the area: with Champ at 10, 50
        // becomes 20 and -1 becomes 0. The loop below then ignores an odd last byte, 5 giving two
        // characters.
        const qint64 n = qBound(qint64(0), qint64(qFromLittleEndian<qint32>(compte)), 2 * qint64(Largeur()));
        QString t;
        for (qint64 k = 0; k + 1 < n; k += 2)
            t += QChar(Pga.Word(p + 4 + k));
        RepExt[size_t(i)] = t;
    }
    Repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
    pos = debut + GetTailleQuestion();
}

// ---- definition -------------------------------------------------------------

void TVultarWideText::EcrireDefinition(TStream& Flx)
{
    TvultarTexte::EcrireDefinition(Flx);
    // LireDefinition skips this block after the base part; both must keep it or what follows in
    // the stream is read out of place.
    EcrireBlocVide(Flx);
}

void TVultarWideText::LireDefinition(TStream& Flx)
{
    TvultarTexte::LireDefinition(Flx);
    SauterBloc(Flx);
}

void TVultarWideText::VarRemplit(TGrosLecteur& r, quint8 Version)
{
    // The layout grows with the version: 36 bytes below 3, 37 from 3 with Unique, 38 from 10 with
    // the slot count in front.
    NbrRep = Version >= 10 ? NbrRepLu(r.ReadByte()) : 1;
    Champ = ChampLu(r.ReadInt32(), 65535);
    Unique = Version >= 3 ? r.ReadByte() != 0 : false;
    r.Skip(32);
    // Zero makes GetTailleQuestion compute the width from the NbrRep and Champ just read.
    fTailleQuestion = 0;
}

void TVultarWideText::VarRecup(TGrosEcrivain& w, quint8 Version)
{
    // This changes the question itself, not just what is written: later sizes and cells count one
    // slot.
    NbrRep = 1;
    if (Version >= 10)
        w.WriteByte(1);
    w.WriteInt32(Champ);
    if (Version >= 3)
        w.WriteByte(Unique ? 1 : 0);
    w.Skip(32);
}

// ---- copies -----------------------------------------------------------------

void TVultarWideText::AssignType(const TVultarQuestion* source)
{
    TvultarTexte::AssignType(source);
    if (const auto* q = dynamic_cast<const TVultarWideText*>(source)) {
        Fnc = q->Fnc;
        FNSP = q->FNSP;
    }
}

void TVultarWideText::Assign(const TVultarQuestion* source)
{
    TvultarTexte::Assign(source);
    if (const auto* q = dynamic_cast<const TVultarWideText*>(source))
        RepExt = q->RepExt;
}

void TVultarWideText::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TvultarTexte::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TVultarWideText*>(source))
        RepExt = q->RepExt;
    else if (const auto* t = dynamic_cast<const TvultarTexte*>(source))
        RepExt[0] = t->rep[0];
}
