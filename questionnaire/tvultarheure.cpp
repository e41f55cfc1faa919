/*
 * Converts times between text, a count of seconds in `rep` and the parts H, M and S from which the
 * display texts are built. The text setters store `rep` and then split it with DecomposeRep, while
 * SetTime fills the parts first and computes `rep` from them. MetReponse refuses a time outside
 * Min and Max, whereas SetEditText and SetString store it and leave Erreur to report it. Format
 * affects both reading and display, so it has to be set before texts or range labels are
 * converted.
 */
#include "questionnaire/tvultarheure.h"

#include "base/datetimefunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/regionalsettings.h"
#include "platform/strtoint.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxheure.h"

#include <algorithm>
#include <QTime>

namespace {

// Accepts ASCII digits alone, where QChar::isDigit would also let through the digits of other
// scripts.
bool EstChiffre(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool ChiffreOuDeuxPoints(QChar c)
{
    return EstChiffre(c) || c == QLatin1Char(':');
}

QString Deux(qint32 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// A typed zero ("0", "00:00:00", "0h00"): midnight or an empty duration,
// which the conversion cannot tell from a text without a time.
bool EstZeroEcrit(const QString& text)
{
    const QString t = SupprimeBlancs(text);
    // Without this test a lone separator such as ":" or "h" would pass the loop below and count as
    // a written zero.
    if (!t.contains(QLatin1Char('0')))
        return false;
    for (QChar c : t)
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('`') &&
            c.toUpper() != QLatin1Char('H'))
            return false;
    return true;
}

// The system's time reading: hours, then optional minutes and seconds joined
// by the time separator.
bool LitHeureDuJour(const QString& text, QTime& t)
{
    const QStringList parts = text.trimmed().split(RegionalSettings::Current().TimeSeparator);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    // Parts left out stay 0, so with ":" as separator "14:30" gives 14, 30 and 0.
    qint32 v[3] = {0, 0, 0};
    for (int k = 0; k < parts.size(); ++k) {
        const QString p = parts[k].trimmed();
        // The digit test comes before the conversion so that a sign is refused; an empty part, as
        // in "12::30", is refused too.
        if (p.isEmpty() || !std::all_of(p.begin(), p.end(), EstChiffre) || !TryStrToInt(p, v[k]))
            return false;
    }
    // QTime is invalid from 24 hours up, so "25:00" is refused here although it can be a valid
    // duration elsewhere in the class.
    t = QTime(v[0], v[1], v[2]);
    return t.isValid();
}

} // namespace

TvultarHeure::TvultarHeure()
{
    TypeQuestion = TypeQ::Heure;
}

// 5025 seconds give 1 h, 23 min and 45 s. H is a byte, so `rep` must stay below 256 hours or the
// hours wrap round; LitCellule checks this for stored cells.
void TvultarHeure::DecomposeRep()
{
    H = quint8(rep / 3600);
    M = quint8((rep % 3600) / 60);
    S = quint8(rep % 60);
}

QString TvultarHeure::Information()
{
    return QStringLiteral("Question heure entre %1 et %2")
        .arg(SecondesVersTexteHeure(Min, Format), SecondesVersTexteHeure(Max, Format));
}

QString TvultarHeure::Information2()
{
    QString s = QStringLiteral("Entrer une heure entre %1 et %2")
                    .arg(SecondesVersTexteHeure(Min, Format), SecondesVersTexteHeure(Max, Format));
    if (const TStxHeure* h = VoirHeure(); h && h->Obligatoire)
        s += QStringLiteral(" - Réponse obligatoire");
    return s;
}

QString TvultarHeure::TexteBorne(bool minimum) const
{
    return minimum ? QStringLiteral("Heure inférieure à l'heure minimum (%1)")
                         .arg(SecondesVersTexteHeure(Min, Format))
                   : QStringLiteral("Heure supérieure à l'heure maximum (%1)")
                         .arg(SecondesVersTexteHeure(Max, Format));
}

// Returns true when the text is accepted, a blank one clearing the answer. On refusal it returns
// false, replaces `Texte` with the message to show and leaves `rep` as it was.
bool TvultarHeure::MetReponse(QString& Texte)
{
    if (SupprimeBlancs(Texte).isEmpty()) {
        SetTypeRep(0);
        return true;
    }
    qint32 t = TexteVersSecondes(Texte, Format);
    if (t == 0) {
        const qsizetype k = Texte.indexOf(QLatin1String("``"));
        if (k >= 0) {
            QString marque = Texte;
            marque.insert(k, QLatin1Char('1'));
            t = TexteVersSecondes(marque, Format);
        } else if (TexteVersSecondes(Texte + QLatin1Char('1'), Format) == 0 && !EstZeroEcrit(Texte)) {
            // A zero that remains even with a digit appended is taken as unreadable text, once
            // EstZeroEcrit has ruled out a typed zero such as "0h00".
            t = -1; // not a time
        }
    }
    bool ok = false;
    if (t == -1)
        Texte = QStringLiteral("Valeur incorrecte");
    else if (t < Min)
        Texte = TexteBorne(true);
    else if (t > Max)
        Texte = TexteBorne(false);
    else {
        TypeRep = 1;
        rep = t;
        DecomposeRep();
        ok = true;
    }
    // After a refusal TypeRep still holds the previous status, so this applies it again rather
    // than a new one.
    SetTypeRep(TypeRep);
    return ok;
}

// Both bounds are allowed values, and an unanswered question is not an error.
bool TvultarHeure::Erreur()
{
    return Repondu && (rep < Min || rep > Max);
}

void TvultarHeure::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    // An empty text calls Setnc(true) here, whereas MetReponse gives a blank text status 0.
    if (Value.isEmpty()) {
        Setnc(true);
        return;
    }
    // GetEditText shows "?" for an answer out of bounds; if that text is sent back, the stored
    // time is replaced by the undetermined value.
    if (Value.contains(QLatin1Char('?'))) {
        SetTypeRep(StatutRep::Indetermine);
        rep = RepIndetermine;
        return;
    }
    rep = TexteVersSecondes(Value, Format);
    SetTypeRep(1);
    DecomposeRep();
}

QString TvultarHeure::GetEditText()
{
    if (Nc() || NSP())
        return QString();
    if (Erreur())
        return QStringLiteral("?");
    if (!Repondu)
        return QString();
    // Durations of a day or more keep their hours: the grid shows 25:30:00.
    const QChar sep = RegionalSettings::Current().TimeSeparator;
    const QString t = Deux(H) + sep + Deux(M) + sep + Deux(S);
    // Cutting from the end keeps hours of three digits whole: "100:05:09" becomes "100:05".
    if (Format == 2)
        return t.left(t.size() - 3);
    if (Format == 3)
        return t.mid(3);
    return t;
}

QString TvultarHeure::GetAsString()
{
    if (!Repondu)
        return QString();
    const QString h = Deux(H), m = Deux(M), s = Deux(S);
    const QChar hl = QLatin1Char('h');
    const QChar q = QLatin1Char('`');
    const QString qq = QStringLiteral("``");
    // TexteVide repeats this condition, so a change to one must be made in the other.
    if (regroupe >= 2 && regroupe <= 10 && H >= 24)
        return QString(); // the time-of-day texts stop before 24 hours
    switch (regroupe) {
    case 2:
        return h + hl + m;
    case 3:
        return m + q + s + qq;
    case 4:
        return h;
    // Integer division rounds down to the start of the slot: 47 minutes become 40 here, 45 in the
    // quarter-hour case and 30 in the half-hour case.
    case 5:
        return h + hl + Deux(M / 10 * 10);
    case 6:
        return h + hl + Deux(M / 15 * 15);
    case 7:
        return h + hl + Deux(M / 30 * 30);
    case 8:
        // Six-hour slots named by their first hour: 17 gives "12h".
        return Deux(H / 6 * 6) + hl;
    case 9: {
        const QChar sep = RegionalSettings::Current().TimeSeparator;
        return h + sep + m + sep + s;
    }
    case 10:
        return h + hl;
    // Without a grouping from 2 to 10 the entry format decides, and long durations are shown too:
    // 90000 seconds in format 4 read "25:00".
    default:
        switch (Format) {
        case 2:
            return h + hl + m + q;
        case 3:
            return m + q + s + qq;
        case 4:
            return h + QLatin1Char(':') + m;
        case 5:
            return h + QLatin1Char(':') + m + QLatin1Char(':') + s;
        default:
            return h + hl + m + q + s + qq;
        }
    }
}

// True in the same two cases where GetAsString returns an empty text, found without building that
// text.
bool TvultarHeure::TexteVide()
{
    return !Repondu || (regroupe >= 2 && regroupe <= 10 && H >= 24);
}

void TvultarHeure::SetString(const QString& Value)
{
    if (!Value.trimmed().isEmpty()) {
        rep = TexteVersSecondes(Value, Format);
        TypeRep = 1;
    } else {
        TypeRep = 0;
        // DecomposeRep is skipped for an unanswered question, so the old parts must be cleared
        // here; AsDateTime reads them whatever the status.
        H = M = S = 0;
    }
    SetTypeRep(TypeRep);
    if (Repondu)
        DecomposeRep();
}

void TvultarHeure::SetTime(double Dt)
{
    if (Dt <= 0) {
        SetNSP(true);
        return;
    }
    // The whole days are dropped: 1.5 is noon and gives 43200 seconds. Fractions of a second are
    // lost as well, since `rep` is rebuilt from the three parts.
    const QTime t = DoubleToDateTime(Dt).time();
    H = quint8(t.hour());
    M = quint8(t.minute());
    S = quint8(t.second());
    rep = H * 3600 + M * 60 + S;
    SetTypeRep(1);
}

bool TvultarHeure::VerifierRep(const QString& s1, qint32 i, const QString& s)
{
    if (Nc() || NSP())
        return false;
    // An empty or unreadable `s1` is compared as -1, a value no time of day can have, while
    // "14:30" read with a ":" separator is compared as 52200.
    double v = -1;
    QTime t;
    if (!s1.isEmpty() && LitHeureDuJour(s1, t))
        v = t.msecsSinceStartOfDay() / 1000;
    return CompareReponse(v, i, s);
}

// ---- ranges -----------------------------------------------------------------

void TvultarHeure::VarRemplitFin()
{
    // Tokens made of digits and colons are converted with the question's Format, which must
    // therefore be known first; LireDefinition calls this after reading it, and VarRemplit does
    // not call it itself.
    RemplitTranches(ChiffreOuDeuxPoints,
                    [this](const QString& jeton) { return TexteVersSecondes(jeton, Format); });
}

double TvultarHeure::GetScore()
{
    if (FReponses.Count() == 0)
        return 0.0;
    const qint32 t = LaTranche();
    // A range number outside 1 to LeNbDeRep scores 0, as does a question without answer labels.
    return t > 0 && t <= LeNbDeRep ? Score(t) : 0.0;
}

// ---- copies -----------------------------------------------------------------

void TvultarHeure::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    // A source of another class leaves the format and bounds of this question untouched.
    if (const auto* q = dynamic_cast<const TvultarHeure*>(source)) {
        Format = q->Format;
        Min = q->Min;
        Max = q->Max;
    }
}

void TvultarHeure::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarHeure*>(source)) {
        TypeQuestion = q->TypeQuestion;
        Format = q->Format;
        Min = q->Min;
        Max = q->Max;
        rep = q->rep;
        H = q->H;
        M = q->M;
        S = q->S;
        trmin = q->trmin;
        trmax = q->trmax;
    }
}

// The bounds are not copied, so an answer that was valid in the source can be out of bounds here,
// and Erreur then reports it.
void TvultarHeure::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TvultarHeure*>(source)) {
        rep = q->rep;
        H = q->H;
        M = q->M;
        S = q->S;
        SetTypeRep(q->TypeRep);
    }
}

// ---- definitions ------------------------------------------------------------

void TvultarHeure::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // One byte for the format and four for each bound; LireDefinition reads them in the same
    // order, so both must change together.
    TMemoryStream b;
    StreamWriteByte(b, Format);
    StreamWriteInt32(b, Min);
    StreamWriteInt32(b, Max);
    WriteSubBlock(Flx, b);
}

void TvultarHeure::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    LireBlocClasse(Flx, [&] {
        Format = StreamReadByte(Flx);
        Min = StreamReadInt32(Flx);
        Max = StreamReadInt32(Flx);
        VarRemplitFin();
        fTailleQuestion = Taille;
    });
}

void TvultarHeure::VarRemplit(TGrosLecteur& r, quint8)
{
    Format = r.ReadByte();
    Min = r.ReadInt32();
    Max = r.ReadInt32();
    fTailleQuestion = Taille;
}

// Writes the fields in the order in which VarRemplit reads them.
void TvultarHeure::VarRecup(TGrosEcrivain& w, quint8)
{
    w.WriteByte(Format);
    w.WriteInt32(Min);
    w.WriteInt32(Max);
}

// ---- cells ------------------------------------------------------------------

void TvultarHeure::LitCellule(quint8 statut, qint32 valeur)
{
    rep = valeur;
    // Statuses 0 and 255 keep the raw value without splitting it, so H, M and S stay as they were.
    if (statut >= 1 && statut <= 254) {
        // 921599 is the last value that fits, 255:59:59; one second more would make the hour byte
        // wrap to 0.
        if (rep < RepLimite)
            DecomposeRep();
        else
            statut = 0;
    }
    SetTypeRep(statut);
}
