/*
 * Holds a numeric answer: takes it from typed text or a record, checks it against Min and max, and
 * gives it as text, number, range code or score. The value is in rep and its state in TypeRep and
 * Repondu, which the getters test before they use rep. VarRemplitFin turns the labels into the
 * bounds TrMin and TrMax, and LaTranche searches these for GetAsQuali and GetScore, so the ranges
 * must be filled before either is called. A cell is a status byte followed by a Real48 in the old
 * layout or a double in the new one.
 */
#include "questionnaire/tvultarquanti.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/regionalsettings.h"
#include "platform/tmemorystream.h"
#include "questionnaire/criteretexte.h"
#include "questionnaire/formatreel.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/real48.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxquanti.h"

#include <cmath>
#include <cstring>
#include <QtEndian>

namespace {
constexpr double kBorne = TvultarQuanti::Borne;

// A bound as the refusal names it: the regional decimal separator, no
// trailing zeros, no exponent.
QString BorneLisible(double v)
{
    // The test is also true for -0.0, so a negative zero is passed on as plain 0.
    QString t = QString::number(v == 0.0 ? 0.0 : v, 'f', 6);
    // The search for a point protects whole numbers: 100.000000 loses its decimals, then its
    // point, and stops at 100.
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), RegionalSettings::Current().DecimalSeparator);
}

bool EstRepondu(quint8 statut)
{
    return statut != StatutRep::SansReponse && statut != StatutRep::NonConcerne;
}
} // namespace

TvultarQuanti::TvultarQuanti()
{
    TypeQuestion = TypeQ::Quanti;
}

bool TvultarQuanti::HorsLimites() const
{
    const TStxQuanti* s = VoirQuanti();
    return s && s->HorsLim;
}

void TvultarQuanti::MajFormat()
{
    // Built piece by piece: arg() would read the "%1" inside "%%1" as its
    // own placeholder and give "%0.0f".
    Leformat = QLatin1Char('%') + QString::number(NbrCar) + QLatin1Char('.') + QString::number(Decimal) +
               QLatin1Char('f');
}

quint32 TvultarQuanti::GetTailleQuestion()
{
    // The width is worked out on first use and kept; a later change of layout is not seen until
    // fTailleQuestion is set again.
    if (fTailleQuestion == 0)
        fTailleQuestion = NouvelleStructure() ? TailleNouvelle : TailleAncienne;
    return fTailleQuestion;
}

// ---- answer -----------------------------------------------------------------

bool TvultarQuanti::Erreur()
{
    // Out-of-bound values are no error here when HorsLimites allows them, though MetReponse still
    // returns false for them.
    if (!Repondu || HorsLimites())
        return false;
    return rep < Min || rep > max;
}

bool TvultarQuanti::ReponduRep(qint32 i)
{
    // A number cleared or not concerned keeps its former value in `rep`.
    return Repondu && rep == i;
}

QString TvultarQuanti::TexteBorne(bool minimum) const
{
    return minimum ? QStringLiteral("Inférieur au nombre minimum (%1)").arg(BorneLisible(Min))
                   : QStringLiteral("Supérieur au nombre maximum (%1)").arg(BorneLisible(max));
}

// S is changed in place: a refused text is replaced by the message, any other keeps its digits
// with a point for each comma. A false result does not mean the value was dropped: when
// HorsLimites allows it, the number is stored and S holds no message.
bool TvultarQuanti::MetReponse(QString& S)
{
    if (SupprimeBlancs(S).isEmpty()) {
        SetTypeRep(StatutRep::SansReponse);
        return true;
    }
    S.replace(QLatin1Char(','), QLatin1Char('.'));
    double v = 0.0;
    bool result = true;
    if (!LitReel(SupprimeBlancs(S), v)) {
        S = QStringLiteral("Valeur incorrecte");
        result = false;
    } else if (v < Min || v > max) {
        // Allowed out-of-bound values are kept, and still reported as such.
        if (HorsLimites()) {
            rep = v;
            TypeRep = 1;
        } else {
            // The bound passed is named: the operator knows what to type.
            S = TexteBorne(v < Min);
        }
        result = false;
    } else {
        rep = v;
        TypeRep = 1;
    }
    // After a refusal rep and TypeRep still hold the former answer, so SetTypeRep is given the
    // former status again.
    SetTypeRep(TypeRep);
    return result;
}

void TvultarQuanti::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    // Tested before the number: a text with a question mark anywhere, such as 12?, is taken as
    // undetermined.
    if (Value.contains(QLatin1Char('?'))) {
        TypeRep = StatutRep::Indetermine;
        rep = Indetermine;
    } else if (!SupprimeBlancs(Value).isEmpty()) {
        double v = 0.0;
        // A text that is no number leaves the former answer in place. Bounds are not checked, so
        // it is Erreur that reports a number outside them.
        if (LitReel(Value, v)) {
            rep = v;
            TypeRep = 1;
        }
    } else {
        TypeRep = StatutRep::SansReponse;
        rep = 0.0;
    }
    // The grid leaves the no-answer and not-concerned flags to its caller.
    Repondu = EstRepondu(TypeRep);
}

// A number out of bounds is shown as ?, the sign SetEditText reads as undetermined, so this text
// cannot be used to carry the value back.
QString TvultarQuanti::GetEditText()
{
    if (Erreur())
        return QStringLiteral("?");
    return Repondu ? GetAsString() : QString();
}

// Unlike SetEditText, a text that cannot be read clears the answer; rep then keeps its old number
// and only the status tells. Bounds are not checked.
void TvultarQuanti::SetString(const QString& Value)
{
    double v = 0.0;
    if (!Value.isEmpty() && LitReel(SupprimeBlancs(Value), v)) {
        rep = v;
        TypeRep = 1;
    } else {
        TypeRep = StatutRep::SansReponse;
    }
    SetTypeRep(TypeRep);
}

QString TvultarQuanti::GetAsString()
{
    if (!Repondu)
        return QString();
    return FormatReelSansBlancs(Leformat, rep);
}

bool TvultarQuanti::TexteVide()
{
    if (!Repondu)
        return true;
    // A conversion gives digits, and every other character but a blank is
    // copied: only a format of blanks alone gives nothing.
    for (QChar c : Leformat)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

qint32 TvultarQuanti::GetAsInteger()
{
    if (!Repondu)
        return 0;
    // Bounded before the cast, which is undefined outside the qint32 range; the fraction is cut
    // towards zero, so -3.7 gives -3.
    return qint32(std::trunc(qBound(-2147483648.0, rep, 2147483647.0)));
}

double TvultarQuanti::GetAsreal()
{
    return Repondu ? rep : 0.0;
}

// ---- ranges -------------------------------------------------------------------

int TvultarQuanti::NbTranches() const
{
    // Range slots are numbered on a byte plus one: labels past the 256th
    // have no range.
    return qMin<int>(FReponses.Count(), NbTranchesMax);
}

// Label i fills slot i with a range whose ends are included: two numbers give both ends, one
// number gives a single value. Ranges of 10 to 10, 20 to 30 and 40 to 40 end as -kBorne to 10, 20
// to 30 and 40 to kBorne.
void TvultarQuanti::VarRemplitFin()
{
    const int n = NbTranches();
    if (n == 0)
        return;
    for (int i = 1; i <= n; ++i) {
        const QString label = FReponses[i - 1].left(255);
        int p = 1; // 1-based scan position
        double a = 0.0;
        if (ExtraitNombre(label, p, a)) {
            double b = 0.0;
            TrMin[size_t(i)] = a;
            TrMax[size_t(i)] = ExtraitNombre(label, p, b) ? b : a;
        } else {
            TrMin[size_t(i)] = kBorne; // holds no value
            TrMax[size_t(i)] = -kBorne;
        }
    }
    // A single value at either end stands for everything beyond it.
    if (TrMin[1] == TrMax[1])
        TrMin[1] = -kBorne;
    // With a single label the test above has already moved TrMin, so a lone 5 covers everything up
    // to 5 and nothing beyond. A label without a number keeps its reversed ends, since they
    // differ.
    if (TrMin[size_t(n)] == TrMax[size_t(n)])
        TrMax[size_t(n)] = kBorne;
}

// Searches from the last range down, so a value shared by two ranges goes to the higher one: with
// 0 to 10 and 10 to 20, the value 10 gives 2. A value that falls between ranges gives 0.
quint8 TvultarQuanti::LaTranche() const
{
    if (!Repondu)
        return 0;
    for (int k = NbTranches(); k >= 1; --k)
        if (TrMin[size_t(k)] <= rep && rep <= TrMax[size_t(k)])
            return quint8(qMin(k, 255));
    return 0;
}

TRepQuali TvultarQuanti::GetAsQuali()
{
    TRepQuali q;
    if (Erreur() || FReponses.Count() == 0)
        return q;
    const quint8 t = LaTranche();
    // 255 gives no code: LaTranche returns it for slot 255 and for any slot above, so it does not
    // name one range.
    if (t >= 1 && t <= 254) {
        q.nb = 1;
        q.Rep[1] = t;
    }
    return q;
}

// Erreur is not asked, unlike in GetAsQuali: a number outside Min and max still takes the score of
// the range that holds it.
double TvultarQuanti::GetScore()
{
    if (FReponses.Count() == 0)
        return 0.0;
    const qint32 t = LaTranche();
    if (t > 0 && t <= LeNbDeRep && !IsScoreVierge(t))
        return Score(t);
    return 0.0;
}

// ---- texts --------------------------------------------------------------------

QString TvultarQuanti::Information()
{
    return QStringLiteral("Question numérique de %1 à %2")
        .arg(SupprimeBlancs(ReelVersChaine(20, Decimal, Min)),
             SupprimeBlancs(ReelVersChaine(20, Decimal, max)));
}

QString TvultarQuanti::Information2()
{
    // A formatting error costs the operator the hint, not the entry: the text comes back empty and
    // the exception stops here.
    try {
        QString s = QStringLiteral("Entrer une valeur entre %1 et %2")
                        .arg(SupprimeBlancs(ReelVersChaine(20, Decimal, Min)),
                             SupprimeBlancs(ReelVersChaine(20, Decimal, max)));
        const TStxQuanti* stx = VoirQuanti();
        if (stx && stx->Obligatoire)
            s += QStringLiteral(" - Réponse obligatoire");
        return s;
    } catch (const std::exception&) {
        return QString();
    }
}

QString TvultarQuanti::Letitre()
{
    QString modele = QStringLiteral("Question numérique de %s à %s");
    // The number format replaces both %s before the values are filled in: with NbrCar 8 and
    // Decimal 2, each becomes %8.2f, then takes Min and max in that order.
    modele.replace(QStringLiteral("%s"), Leformat);
    return FormatReels(modele, {Min, max}).left(255);
}

// ---- cells --------------------------------------------------------------------

void TvultarQuanti::Met(qint64& pos, TGrosArray& Pga)
{
    quint8 octets[6];
    // Real48 has a shorter mantissa than a double, so rep can lose its last digits in this layout;
    // SaveRecordStream keeps every bit.
    DoubleToReal48(rep, octets);
    Pga.SetByte(pos, TypeRep);
    Pga.Write(pos + 1, octets, 6);
    pos += TailleAncienne;
}

void TvultarQuanti::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    // One bounds check for the whole cell: this runs for every respondent
    // of a column read of an old-layout file.
    quint8 cellule[TailleAncienne];
    Pga.Read(pos, cellule, TailleAncienne);
    pos += TailleAncienne;
    LitCelluleAncienne(cellule);
}

void TvultarQuanti::SaveRecordStream(TStream& Flx)
{
    // The status then the IEEE double, little-endian, in one write: every
    // number of every record comes through here.
    uchar cellule[9];
    cellule[0] = TypeRep;
    quint64 bits;
    // memcpy takes the bits of the double without breaking the aliasing rules, and the target may
    // be unaligned, as it is after the status byte.
    std::memcpy(&bits, &rep, 8);
    qToLittleEndian<quint64>(bits, cellule + 1);
    Flx.WriteBuffer(cellule, sizeof cellule);
}

void TvultarQuanti::LoadRecordStream(TStream& Flx)
{
    // The status is read in a statement of its own: as two arguments of one call, the reads could
    // run in either order and mix up the fields.
    const quint8 statut = StreamReadByte(Flx);
    ApresLecture(statut, StreamReadDouble(Flx));
}

// ---- definition ---------------------------------------------------------------

void TvultarQuanti::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // The fields go through a buffer so that their length can precede them. LireDefinition reads
    // them in this order, so a new field belongs at the end.
    TMemoryStream b;
    StreamWriteDouble(b, Min);
    StreamWriteDouble(b, max);
    StreamWriteByte(b, Decimal);
    StreamWriteByte(b, NbrCar);
    WriteSubBlock(Flx, b);
}

void TvultarQuanti::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    const qint32 l = StreamReadInt32(Flx);
    // An empty block leaves the bounds and the format as they were.
    if (l > 0) {
        // Counted from after the length, so that the block's end is known even when it holds more
        // than the four fields read here.
        const qint64 fin = Flx.Position() + l;
        Min = StreamReadDouble(Flx);
        max = StreamReadDouble(Flx);
        Decimal = StreamReadByte(Flx);
        NbrCar = StreamReadByte(Flx);
        PositionneFinBloc(Flx, fin);
    }
    fTailleQuestion = NouvelleStructure() ? TailleNouvelle : TailleAncienne;
    // These come last: the format needs the NbrCar and Decimal just read, and the ranges are not
    // in the block but rebuilt from the labels.
    MajFormat();
    VarRemplitFin();
}

// Reads the fields in the order VarRecup writes them. The ranges are not filled here:
// VarRemplitFin must run once the labels are in place.
void TvultarQuanti::VarRemplit(TGrosLecteur& r, quint8)
{
    Min = r.ReadReal48();
    max = r.ReadReal48();
    Decimal = r.ReadByte();
    NbrCar = r.ReadByte();
    fTailleQuestion = TailleAncienne;
    MajFormat();
}

void TvultarQuanti::VarRecup(TGrosEcrivain& w, quint8)
{
    w.WriteReal48(Min);
    w.WriteReal48(max);
    w.WriteByte(Decimal);
    w.WriteByte(NbrCar);
}

// ---- copies -------------------------------------------------------------------

void TvultarQuanti::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    // Only the bounds and Decimal are taken here; NbrCar and the ranges are copied by Assign.
    if (const auto* q = dynamic_cast<const TvultarQuanti*>(source)) {
        Min = q->Min;
        max = q->max;
        Decimal = q->Decimal;
    }
}

void TvultarQuanti::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarQuanti*>(source)) {
        TypeQuestion = q->TypeQuestion;
        // A copy of the definition keeps its bounds too, or its checks and
        // its texts would differ from the source's.
        Min = q->Min;
        max = q->max;
        Decimal = q->Decimal;
        NbrCar = q->NbrCar;
        rep = q->rep;
        TrMin = q->TrMin;
        TrMax = q->TrMax;
    }
}

void TvultarQuanti::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    // A source of another type goes no further than the base copy: its answer is not converted
    // into rep.
    if (const auto* q = dynamic_cast<const TvultarQuanti*>(source)) {
        rep = q->rep;
        SetTypeRep(q->TypeRep);
    }
}
