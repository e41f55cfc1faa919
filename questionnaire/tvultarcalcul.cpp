/*
 * Computes a question's answer from its formula or the clock, then gives it as text, number, range
 * or stored cell. Calcul works at entry and PrepareEcriture before both record writers; both get
 * formula values through Evalue and put the previous state back when the formula is refused. The
 * state they share is the value rep and the status TypeRep, where 1 means computed and the text
 * and number getters read 0 and 255 as no value. The range bounds are derived from the answer
 * labels, so VarRemplitFin must run before LaTranche, GetAsQuali or GetScore is used.
 */
#include "questionnaire/tvultarcalcul.h"

#include "base/datetimefunctions.h"
#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/mediaplayer.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"
#include "platform/winpath.h"
#include "questionnaire/criteretexte.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/real48.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"

#include <cmath>
#include <QRegularExpression>

namespace {

constexpr int kTailleAncienne = 7; // status + six-byte real
constexpr int kTailleNouvelle = 9; // status + double
constexpr int kLeformatMax = 20;   // the format is a short string of 20

qint32 Tronque(double v)
{
    // NaN passes through no bound meaningfully, so it is settled first. The others are clamped
    // before the cast because converting an out-of-range double to an integer is undefined: 3e9
    // gives 2147483647, and -2.7 gives -2.
    if (std::isnan(v))
        return 0;
    return qint32(std::trunc(qBound(-2147483648.0, v, 2147483647.0)));
}

bool EstFormuleHorloge(const QString& n)
{
    return n == QLatin1String("@HEURE") || n == QLatin1String("@HOUR") || n == QLatin1String("@DATE");
}

} // namespace

QString RefusFormuleCalculee(const QString& Formule, const TQuestionExiste& existe)
{
    // Sound and clock formulas are accepted here, before the expression tree sees them, since
    // Calcul handles them without calling Evalue.
    const QString normalisee = SupprimeBlancs(MajusculeSansAccent(Formule));
    if (normalisee.contains(QLatin1String("@SON(")) || EstFormuleHorloge(normalisee))
        return QString();
    return RefusLecture(FormuleEvaluee(Formule), false, existe);
}

QString MessageRefusCalcul(const QString& Formule, qint32 Question, const QString& Refus)
{
    return QStringLiteral("La formule \"%1\" de la question %2 n'est pas calculée : %3")
        .arg(Formule, QString::number(Question), Refus);
}

qint32 RegroupeParDefaut(const TVultarQuestion* question)
{
    if (dynamic_cast<const TvultarQuali*>(question) || dynamic_cast<const TvultarDate*>(question))
        return 5;
    if (dynamic_cast<const TvultarHeure*>(question))
        return 9;
    return 0;
}

TvultarCalcul::TvultarCalcul()
{
    TypeQuestion = TypeQ::Calcul;
    SetNbDecimal(2);
}

void TvultarCalcul::SetNbDecimal(qint32 v)
{
    FNbDecimal = v;
    // For v = 2 this builds "%8.2f", the pattern FormateValeur later parses. The cut keeps the
    // text within the short string's 20 characters.
    Leformat = QString(QStringLiteral("%8.") + QString::number(v) + QLatin1Char('f')).left(kLeformatMax);
}

quint32 TvultarCalcul::GetTailleQuestion()
{
    // The size must match what Met and SaveRecordStream write: one status byte plus a six-byte
    // real or a double, or nothing for a dynamic question.
    fTailleQuestion = Dynamique ? 0 : NouvelleStructure() ? kTailleNouvelle : kTailleAncienne;
    return fTailleQuestion;
}

QString TvultarCalcul::FormuleNormalisee() const
{
    return SupprimeBlancs(MajusculeSansAccent(FFormule));
}

void TvultarCalcul::Evalue()
{
    // The handler receives the current value and may leave it (computations
    // switched off in the questionnaire).
    if (FOnFormule)
        FOnFormule(FFormule, rep);
    else
        rep = ValeurManquante();
}

void TvultarCalcul::Calcul(TMediaPlayer* MP)
{
    // A value marked as the stored record's own is final here; even its status flags are left
    // alone.
    if (FValeurFiche)
        return;
    const QString N = FormuleNormalisee();
    if (N.contains(QLatin1String("@SON("))) {
        if (!MP)
            return;
        // The name is taken from the formula itself rather than from N, because N has lost the
        // blanks a file name may contain. "@Son(ding.wav)" becomes "@SON(DING.WAV)", then
        // "DING.WAV)", then "DING.WAV".
        QString fichier = MajusculeSansAccent(FFormule);
        fichier = fichier.mid(fichier.indexOf(QLatin1Char('(')) + 1);
        const qsizetype fin = fichier.indexOf(QLatin1Char(')'));
        if (fin >= 0)
            fichier.truncate(fin);
        // Formulas store the name upper-cased: it is found without regard to
        // case.
        const QString chemin = ResolveExistingPath(fichier.trimmed());
        if (!chemin.isEmpty() && FileExists(chemin)) {
            MP->SetFileName(chemin);
            MP->Open();
            MP->SetWait(true);
            MP->Play();
        }
        return;
    }
    // This test comes after the sound branch, so a dynamic sound question still plays. A dynamic
    // question's value is not computed here, it is only marked as present.
    if (Dynamique) {
        TypeRep = 1;
        return;
    }
    // What the question holds before this computation: a refused formula
    // leaves it so.
    const Tenue avant = FTenueRetenue ? FTenue : Tient();
    // A retained state serves one computation only; later calls fall back on the state found at
    // that moment unless RetientValeur is called again.
    FTenueRetenue = false;
    try {
        if (TypeRep != 1) {
            // The refusal is reset only when a computation really starts, so a question already at
            // status 1 keeps its reason and its ValeurGardee flag.
            FRefus.clear();
            FValeurGardee = false;
            // Set before the evaluation so that a handler which leaves rep alone still ends with
            // status 1. The clock branches below store seconds since midnight (10:30:00 gives
            // 37800) or a day number with its time fraction.
            TypeRep = 1;
            if (N == QLatin1String("@HEURE") || N == QLatin1String("@HOUR"))
                rep = CurrentDateTime().time().msecsSinceStartOfDay() / 1000;
            else if (N == QLatin1String("@DATE"))
                rep = Now();
            else
                Evalue();
            SetNSP(EstValeurManquante(rep));
        }
    } catch (const ERefusFormule& e) {
        // A formula data entry refuses to read (the page refuses it too)
        // computes nothing: the question keeps what it held, a stored
        // respondent's value as well as a new respondent's lack of one. The
        // reason stays for whoever shows the question.
        FRefus = e.Message();
        FValeurGardee = true;
        // Returning right after this keeps the restored Repondu and Fnc from being derived anew
        // from the status below.
        Reprend(avant);
        return;
    } catch (...) {
        // A formula that fails otherwise leaves the status reached so far.
    }
    // Status 0 and 255 are the two values that count as unanswered, and not concerned is set as
    // the exact opposite.
    Repondu = TypeRep >= 1 && TypeRep <= 254;
    Setnc(!Repondu);
}

TvultarCalcul::Tenue TvultarCalcul::Tient() const
{
    return {TypeRep, rep, Fnc, FNSP, Repondu};
}

void TvultarCalcul::Reprend(const Tenue& t)
{
    // The fields are set directly rather than through SetTypeRep or SetNSP, so the snapshot comes
    // back exactly as Tient took it.
    TypeRep = t.statut;
    rep = t.valeur;
    Fnc = t.nc;
    FNSP = t.nsp;
    Repondu = t.repondu;
}

void TvultarCalcul::RetientValeur()
{
    // Call this before clearing the status: Calcul would otherwise snapshot the cleared status and
    // a refusal would restore that.
    FTenue = Tient();
    FTenueRetenue = true;
}

QString TvultarCalcul::RefusNouveau()
{
    // With refusals A, A, B, A in turn, the caller gets A, nothing, B, then A again, since only
    // the last reason told is remembered.
    if (FRefus.isEmpty() || FRefus == FRefusDit)
        return QString();
    FRefusDit = FRefus;
    return FRefus;
}

quint8 TvultarCalcul::LaTranche() const
{
    if (!Repondu)
        return 0;
    // Ranges are tried from the last to the first, so a shared bound belongs to the higher one:
    // with "10 20" and "20 30", the value 20 gives range 2.
    for (int i = qMin(FReponses.Count(), MaxTranches); i >= 1; --i)
        if (TrMin[size_t(i)] <= rep && rep <= TrMax[size_t(i)])
            return quint8(i);
    return 0;
}

void TvultarCalcul::VarRemplitFin()
{
    // Ranges beyond MaxTranches are ignored because LaTranche returns its number in a byte.
    const int n = qMin(FReponses.Count(), MaxTranches);
    for (int i = 1; i <= n; ++i) {
        const QString label = FReponses.Strings(i - 1);
        int p = 1;
        double v = 0;
        // A label without a number gets a lower bound above its upper one, so no value can match
        // it. The range keeps its number, which keeps the following labels aligned with their
        // answers.
        if (!ExtraitNombre(label, p, v)) {
            TrMin[size_t(i)] = Infini; // holds nothing
            TrMax[size_t(i)] = -Infini;
            continue;
        }
        TrMin[size_t(i)] = v;
        double w = 0;
        // The second search goes on from the position p left by the first. "10 20" gives 10 to 20,
        // while a lone "10" gives 10 to 10, which the end ranges treat as a mark to open.
        TrMax[size_t(i)] = ExtraitNombre(label, p, w) ? w : v;
    }
    // Single numbers on the first and last labels open the scale: "10", "10 20", "20" give up to
    // 10, 10 to 20, and 20 upwards. With one label "10" only the lower side opens, because its
    // bounds differ by the time the last range is tested.
    if (n >= 1) {
        if (TrMin[1] == TrMax[1])
            TrMin[1] = -Infini;
        if (TrMin[size_t(n)] == TrMax[size_t(n)])
            TrMax[size_t(n)] = Infini;
    }
}

double TvultarCalcul::GetScore()
{
    const qint32 t = LaTranche();
    // Range 0 means no range holds the value, and a range beyond the declared answers has no score
    // to look up; both give 0.
    return t > 0 && t <= LeNbDeRep ? Score(t) : 0.0;
}

TRepQuali TvultarCalcul::GetAsQuali()
{
    TRepQuali q;
    // Without labels there are no ranges, so the closed answer stays empty; a value outside every
    // range leaves it empty too.
    if (Erreur() || FReponses.Count() == 0)
        return q;
    if (const quint8 t = LaTranche()) {
        q.nb = 1;
        q.Rep[1] = t;
    }
    return q;
}

// ---- texts and numbers ------------------------------------------------------

QString TvultarCalcul::FormateValeur() const
{
    // Formats are "%<width>.<decimals>f", possibly within a text.
    static const QRegularExpression motif(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?[fFnN]"));
    // Only the first number pattern is replaced, and text around it is kept. With "%8.2f" the
    // value 3.14159 becomes "3,14", padded on the left to eight characters.
    const QRegularExpressionMatch m = motif.match(Leformat);
    if (!m.hasMatch())
        return ReelVersChaine(8, 2, rep);
    const int largeur = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    // A pattern without decimals, such as "%8f", gets two.
    const int decimales = m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
    QString nombre = ReelVersChaine(0, decimales, rep);
    nombre = m.captured(1).isEmpty() ? nombre.rightJustified(largeur, QLatin1Char(' '))
                                     : nombre.leftJustified(largeur, QLatin1Char(' '));
    return Leformat.left(m.capturedStart()) + nombre + Leformat.mid(m.capturedEnd());
}

QString TvultarCalcul::GetAsString()
{
    if (TypeRep == 0 || TypeRep == 255)
        return QString();
    // The formula as typed, only upper-cased: blanks around a clock formula
    // make it a plain number here.
    const QString U = FFormule.toUpper();
    // The H( and D( wrappers choose only how the number is shown: the first reads it as seconds,
    // the second as a count of days.
    if (U.startsWith(QLatin1String("H(")) || U == QLatin1String("@HEURE"))
        return SecondesVersHHMMSS(Tronque(rep));
    // The range test below is written as a negation so that NaN, which fails every comparison,
    // also gives an empty text.
    if (U == QLatin1String("@DATE")) {
        // Day numbers of the years 1 to 9999 only.
        if (!(rep >= -693593.0 && rep < 2958466.0))
            return QString();
        const QDate d = DoubleToDate(rep);
        return d.isValid() ? RegionalSettings::Current().DateToStr(d) : QString();
    }
    if (U.startsWith(QLatin1String("D("))) {
        const qint32 n = Tronque(rep);
        if (n == 0)
            return QStringLiteral("Aucun jour");
        if (n == 1)
            return QStringLiteral("1 jour");
        return QString::number(n) + QStringLiteral(" jours");
    }
    return FormateValeur();
}

bool TvultarCalcul::TexteVide()
{
    return TypeRep == 0 || TypeRep == 255 || TVultarQuestion::TexteVide();
}

void TvultarCalcul::SetString(const QString& Value)
{
    QString t = SupprimeBlancs(Value);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) {
        rep = v;
        SetTypeRep(1);
    } else {
        SetTypeRep(0);
    }
}

qint32 TvultarCalcul::GetAsInteger()
{
    if (TypeRep == 0 || TypeRep == 255)
        return 0;
    return Tronque(rep);
}

double TvultarCalcul::GetAsreal()
{
    // Magnitudes under 1e-6 are returned as exactly 0, so rounding residue such as 1e-9 does not
    // reach callers that compare with zero.
    if (TypeRep == 0 || TypeRep == 255 || std::fabs(rep) < 1e-6)
        return 0.0;
    return rep;
}

// ---- copies -----------------------------------------------------------------

void TvultarCalcul::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    if (const auto* q = dynamic_cast<const TvultarCalcul*>(source))
        Dynamique = q->Dynamique;
}

void TvultarCalcul::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarCalcul*>(source)) {
        TypeQuestion = q->TypeQuestion;
        FFormule = q->FFormule;
        Dynamique = q->Dynamique;
        rep = q->rep;
        TrMin = q->TrMin;
        TrMax = q->TrMax;
    }
}

void TvultarCalcul::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TvultarCalcul*>(source)) {
        // The value is in place before the status is set, the same order as in SetString and
        // LitCellule.
        rep = q->rep;
        SetTypeRep(q->TypeRep);
    }
}

// ---- definitions ------------------------------------------------------------

void TvultarCalcul::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // The class's own fields go into a separate block after the base class's part; LireDefinition
    // must read them in this same order.
    TMemoryStream b;
    StreamWriteUnicodeStr(b, FFormule);
    StreamWriteBool(b, Dynamique);
    WriteSubBlock(Flx, b);
}

void TvultarCalcul::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    LireBlocClasse(Flx, [&] {
        StreamReadUnicodeStr(Flx, FFormule);
        Dynamique = StreamReadBool(Flx);
        // Ranges are not stored. They are rebuilt from the labels, which must therefore be loaded
        // by now.
        VarRemplitFin();
        GetTailleQuestion();
    });
}

void TvultarCalcul::VarRemplit(TGrosLecteur& r, quint8 Version)
{
    FFormule = r.ReadShortStr();
    // The version is tested first so that no byte is consumed from older definitions, which have
    // no dynamic flag. VarRecup writes the flag under the same condition.
    Dynamique = Version >= 9 && r.ReadByte() != 0;
    fTailleQuestion = Dynamique ? 0 : kTailleAncienne;
}

void TvultarCalcul::VarRecup(TGrosEcrivain& w, quint8 Version)
{
    // A short string holds its length in one byte, hence the cut at 255 characters.
    w.WriteShortStr(FFormule.left(255));
    if (Version >= 9)
        w.WriteByte(Dynamique ? 1 : 0);
}

// ---- cells ------------------------------------------------------------------

bool TvultarCalcul::MomentPris() const
{
    return TypeRep == 1 && EstFormuleHorloge(FormuleNormalisee());
}

bool TvultarCalcul::PrepareEcriture()
{
    // Returning false makes both writers skip the cell. Both readers skip it for dynamic questions
    // too, which keeps the following cells aligned.
    if (Dynamique) {
        TypeRep = 1;
        return false;
    }
    if (FValeurFiche)
        return true;
    // A question not concerned is still written, with status 0, so that its cell keeps its place
    // in the record.
    if (Fnc) {
        TypeRep = 0;
        return true;
    }
    // The moment taken at entry stays.
    if (MomentPris())
        return true;
    const Tenue avant = Tient();
    // Unlike Calcul, this evaluates again even at status 1, so the stored value follows answers
    // changed since entry.
    TypeRep = 1;
    FRefus.clear();
    FValeurGardee = false;
    try {
        Evalue();
    } catch (const ERefusFormule& e) {
        // Nothing computed: what the question holds is written as it is,
        // so that storing a respondent again never empties it. The reason
        // is kept for whoever shows the question, as at entry.
        FRefus = e.Message();
        FValeurGardee = true;
        Reprend(avant);
        return true;
    } catch (const Exception&) {
        // A failing formula must not stop the respondent from being stored.
        rep = ValeurManquante();
    }
    // Without a usable result the cell is written with status 0, whatever number rep holds.
    if (EstValeurManquante(rep) || rep < ValeurManquante() || std::isnan(rep))
        TypeRep = 0;
    return true;
}

void TvultarCalcul::LitCellule(quint8 statut, double valeur)
{
    // Reading a cell ends the hold set by SetValeurFiche, so the next Calcul or store may compute
    // again.
    FValeurFiche = false;
    rep = valeur;
    SetTypeRep(statut);
}

void TvultarCalcul::Met(qint64& pos, TGrosArray& Pga)
{
    if (!PrepareEcriture())
        return;
    quint8 cellule[kTailleAncienne];
    DoubleToReal48(rep, cellule + 1); // raises EOverflow before any byte is written
    cellule[0] = TypeRep;
    Pga.Write(pos, cellule, kTailleAncienne);
    pos += kTailleAncienne;
}

void TvultarCalcul::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    if (Dynamique) {
        SetTypeRep(1);
        return;
    }
    quint8 cellule[kTailleAncienne];
    Pga.Read(pos, cellule, kTailleAncienne);
    // The position moves by the full seven bytes, one for the status and six for the real, exactly
    // as Met advanced it.
    pos += kTailleAncienne;
    LitCellule(cellule[0], Real48ToDouble(cellule + 1));
}

void TvultarCalcul::SaveRecordStream(TStream& Flx)
{
    if (!PrepareEcriture())
        return;
    StreamWriteByte(Flx, TypeRep);
    StreamWriteDouble(Flx, rep);
}

void TvultarCalcul::LoadRecordStream(TStream& Flx)
{
    if (Dynamique) {
        SetTypeRep(1);
        return;
    }
    const quint8 statut = StreamReadByte(Flx);
    LitCellule(statut, StreamReadDouble(Flx));
}
