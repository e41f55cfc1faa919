/*
 * Handles questions whose numeric answer is sorted into ranges described by the answer labels.
 * RemplitTranches parses the labels into trmin, trmax and NbTr, and must run before LaTranche can
 * place the value `rep`. GetAsQuali then presents the result as a closed answer. The remaining
 * methods compare the value and move it, with its status byte, to and from record cells and
 * streams.
 */
#include "questionnaire/tvultarquestionatranches.h"

#include "base/streamio.h"
#include "platform/tstream.h"
#include "questionnaire/tgrosarray.h"

#include <algorithm>
#include <QString>
#include <QtEndian>

namespace {

constexpr qint32 kAvantTout = -2147483640;
constexpr qint32 kApresTout = 2147483640;

bool EstChiffreTranche(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The next token of a range label: the longest run of characters accepted
// by `garde` after dropping what precedes the first digit; the token and the
// character after it leave `reste`.
QString JetonSuivant(QString& reste, bool (*garde)(QChar))
{
    qsizetype i = 0;
    while (i < reste.size() && !EstChiffreTranche(reste[i]))
        ++i;
    qsizetype f = i;
    while (f < reste.size() && garde(reste[f]))
        ++f;
    const QString jeton = reste.mid(i, f - i);
    // The separator goes with the token. If `garde` accepts digits and '/', "de 01/02/2000 a
    // 05/03/2001" yields "01/02/2000" and leaves "a 05/03/2001" for the next call.
    reste = reste.mid(f + 1);
    return jeton;
}

bool CompareValeurs(double a, double b, const QString& op)
{
    if (op.isEmpty() || op == QLatin1String("="))
        return a == b;
    if (op == QLatin1String("<>"))
        return a != b;
    if (op == QLatin1String(">"))
        return a > b;
    if (op == QLatin1String("<"))
        return a < b;
    if (op == QLatin1String("<="))
        return a <= b;
    if (op == QLatin1String(">="))
        return a >= b;
    // An unknown operator counts as satisfied.
    return true;
}

} // namespace

quint32 TVultarQuestionATranches::GetTailleQuestion()
{
    fTailleQuestion = Taille;
    return Taille;
}

void TVultarQuestionATranches::RemplitTranches(bool (*garde)(QChar),
                                               const std::function<qint32(const QString&)>& valeur)
{
    qint32 r = 1;
    for (int i = 0; i < FReponses.Count() && r <= MaxTranches; ++i) {
        QString reste = FReponses.Strings(i);
        if (std::none_of(reste.begin(), reste.end(), EstChiffreTranche))
            continue;
        const QString premier = JetonSuivant(reste, garde);
        // Tokens of three characters or fewer are not taken as values, and such a label uses up no
        // range number.
        if (premier.size() <= 3)
            continue;
        const qint32 a = valeur(premier);
        bool second = false;
        qint32 b = kApresTout;
        const QString jeton = JetonSuivant(reste, garde);
        if (jeton.size() > 3) {
            b = valeur(jeton);
            second = true;
        }
        // A lone value in the first range is its upper bound, open below; in a later range it is
        // the lower bound, open above.
        if (r == 1 && !second) {
            trmin[1] = kAvantTout;
            trmax[1] = a;
        } else {
            trmin[size_t(r)] = a;
            trmax[size_t(r)] = b;
        }
        ++r;
    }
    NbTr = r - 1;
}

// The lower bound is included and the upper excluded, so with ranges 10-20 and 20-30 the value 20
// falls in the second. Scanning downwards lets the highest number win on overlap; 0 means no
// range.
quint8 TVultarQuestionATranches::LaTranche() const
{
    if (FReponses.Count() == 0)
        return 0;
    for (qint32 i = qMin(NbTr, MaxTranches); i >= 1; --i)
        if (trmin[size_t(i)] <= rep && rep < trmax[size_t(i)])
            return quint8(i);
    return 0;
}

TRepQuali TVultarQuestionATranches::GetAsQuali()
{
    TRepQuali q;
    if (Erreur())
        return q;
    // When Rep2 is set it decides alone: a text it does not hold gives an empty answer, without
    // trying the ranges.
    if (Rep2) {
        const int k = Rep2->IndexOf(GetAsString());
        if (k >= 0) {
            q.nb = 1;
            q.Rep[1] = k + 1;
        }
        return q;
    }
    if (const quint8 t = LaTranche()) {
        q.nb = 1;
        q.Rep[1] = t;
    }
    return q;
}

bool TVultarQuestionATranches::CompareReponse(double lu, qint32 i, const QString& op)
{
    // A `lu` of -1 or less means that `i` is the value to compare with.
    return CompareValeurs(GetAsInteger(), lu > -1 ? lu : double(i), op);
}

// ---- cells ------------------------------------------------------------------

void TVultarQuestionATranches::Met(qint64& pos, TGrosArray& Pga)
{
    Pga.SetByte(pos, TypeRep);
    quint8 b[4];
    // The byte order is fixed, so cells read the same on any machine.
    qToLittleEndian(rep, b);
    Pga.Write(pos + 1, b, 4);
    pos += Taille;
}

void TVultarQuestionATranches::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    const quint8 statut = Pga.Byte(pos);
    quint8 b[4];
    Pga.Read(pos + 1, b, 4);
    pos += Taille;
    LitCellule(statut, qFromLittleEndian<qint32>(b));
}

void TVultarQuestionATranches::SaveRecordStream(TStream& Flx)
{
    StreamWriteByte(Flx, TypeRep);
    StreamWriteInt32(Flx, rep);
}

void TVultarQuestionATranches::LoadRecordStream(TStream& Flx)
{
    // The status is read in its own statement because C++ does not fix the order in which
    // arguments are evaluated.
    const quint8 statut = StreamReadByte(Flx);
    LitCellule(statut, StreamReadInt32(Flx));
}
