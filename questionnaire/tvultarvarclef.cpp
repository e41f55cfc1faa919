/*
 * Holds a key of one short name and four int32 values, and moves it to and from a fixed-size cell.
 * Cellule and LitCellule define the byte layout, which the stream methods and the TGrosArray
 * methods share. A key counts as present when rep.Individu is above 0, and reading a cell derives
 * the status again from that number.
 */
#include "questionnaire/tvultarvarclef.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"
#include "questionnaire/tgrosarray.h"

#include <QtEndian>

TvultarVarClef::TvultarVarClef()
{
    TypeQuestion = TypeQ::VarClef;
}

quint32 TvultarVarClef::GetTailleQuestion()
{
    fTailleQuestion = Taille;
    return Taille;
}

void TvultarVarClef::Setnc(bool Value)
{
    TVultarQuestion::Setnc(Value);
    if (Value)
        rep.Individu = -1;
}

void TvultarVarClef::SetNSP(bool Value)
{
    TVultarQuestion::SetNSP(Value);
    if (Value)
        rep.Individu = -1;
}

QString TvultarVarClef::GetAsString()
{
    // The number alone is not enough: with status 0 or 255 the text stays empty even if Individu
    // is positive.
    if (rep.Individu > 0 && TypeRep >= 1 && TypeRep <= 254)
        return QString::number(rep.Individu);
    return QString();
}

bool TvultarVarClef::TexteVide()
{
    return !(rep.Individu > 0 && TypeRep >= 1 && TypeRep <= 254);
}

void TvultarVarClef::SetString(const QString& Value)
{
    qint32 k = 0;
    if (!TryStrToInt(Value, k))
        k = -1;
    // Must come before the last assignment, because SetNSP(true) forces Individu to -1. The text
    // "12" ends with Individu 12, "abc" with -1, and "0" with 0, since k is stored last.
    SetNSP(k < 1);
    TypeRep = GetNSP() ? 0 : 1;
    rep.Individu = k;
}

void TvultarVarClef::SetEditText(const QString& Value)
{
    // Empty text stores 0, while text that is not an integer keeps the previous number. TypeRep is
    // left untouched in both cases.
    if (Value.isEmpty()) {
        rep.Individu = 0;
        return;
    }
    qint32 k = 0;
    if (TryStrToInt(Value, k))
        rep.Individu = k;
}

QByteArray TvultarVarClef::Cellule() const
{
    // Layout: status at 0, name length at 1, name in 2 to 16 padded with zeros, then four
    // little-endian int32 from 17 to 32.
    QByteArray c(int(Taille), '\0');
    c[0] = char(TypeRep);
    // Cut after the ANSI conversion, so the limit of 15 counts stored bytes.
    const QByteArray nom = ToAnsi(rep.Nom).left(15);
    c[1] = char(nom.size());
    std::copy(nom.begin(), nom.end(), c.begin() + 2);
    auto* d = reinterpret_cast<uchar*>(c.data());
    qToLittleEndian(rep.Individu, d + 17);
    qToLittleEndian(rep.Question, d + 21);
    qToLittleEndian(rep.Ordre, d + 25);
    qToLittleEndian(rep.AnciennePlace, d + 29);
    return c;
}

void TvultarVarClef::LitCellule(const QByteArray& c)
{
    // The cell must hold all 33 bytes, as the last read ends at offset 32.
    const auto* d = reinterpret_cast<const uchar*>(c.constData());
    // A length byte of 200 is taken as 15, which keeps the name from running into the integers at
    // 17.
    const int n = qMin<int>(quint8(c[1]), 15);
    rep.Nom = FromAnsi(c.mid(2, n));
    rep.Individu = qFromLittleEndian<qint32>(d + 17);
    rep.Question = qFromLittleEndian<qint32>(d + 21);
    rep.Ordre = qFromLittleEndian<qint32>(d + 25);
    rep.AnciennePlace = qFromLittleEndian<qint32>(d + 29);
    // The key decides the status, whatever status byte was stored.
    SetTypeRep(rep.Individu > 0 ? 1 : 0);
}

void TvultarVarClef::SaveRecordStream(TStream& Flx)
{
    const QByteArray c = Cellule();
    Flx.WriteBuffer(c.constData(), c.size());
}

void TvultarVarClef::LoadRecordStream(TStream& Flx)
{
    QByteArray c(int(Taille), '\0');
    Flx.ReadBuffer(c.data(), c.size());
    LitCellule(c);
}

void TvultarVarClef::Met(qint64& pos, TGrosArray& Pga)
{
    const QByteArray c = Cellule();
    Pga.Write(pos, c.constData(), c.size());
    pos += Taille;
}

void TvultarVarClef::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    LitCellule(Pga.Mid(pos, Taille));
    pos += Taille;
}

void TvultarVarClef::VarRemplit(TGrosLecteur&, quint8)
{
    fTailleQuestion = Taille;
}

void TvultarVarClef::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // The class adds no definition field of its own, but LireDefinition skips one block after the
    // base part, so one must be written.
    EcrireBlocVide(Flx);
}

void TvultarVarClef::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    fTailleQuestion = Taille;
    SauterBloc(Flx);
}

void TvultarVarClef::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarVarClef*>(source)) {
        TypeQuestion = q->TypeQuestion;
        rep = q->rep;
    }
}

void TvultarVarClef::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TvultarVarClef*>(source)) {
        rep = q->rep;
        // The status comes from the source here and is not worked out from the key as in
        // LitCellule.
        SetTypeRep(q->TypeRep);
    }
}
