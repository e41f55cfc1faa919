#include "questionnaire/tvultardate.h"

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
#include "questionnaire/tstxdate.h"

#include <algorithm>
#include <QDate>
#include <QRegularExpression>

namespace {

bool EstChiffre(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

QString Deux(qint32 v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// The calendar date of a year, month and day; invalid outside the years 1 to
// 9999, which also keeps YYYYMMDD within an int32.
QDate DateExistante(qint32 annee, qint32 mois, qint32 jour)
{
    if (annee < 1 || annee > 9999)
        return QDate();
    return QDate(annee, mois, jour);
}

QDateTime Minuit(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Leading run of digits of `s` from `pos`, as an int32; `pos` moves past it.
// `defaut` when the run is empty or does not fit.
qint32 LitNombre(const QString& s, qsizetype& pos, qint32 defaut)
{
    const qsizetype debut = pos;
    while (pos < s.size() && EstChiffre(s[pos]))
        ++pos;
    qint32 v = 0;
    if (pos == debut || !TryStrToInt(s.mid(debut, pos - debut), v))
        return defaut;
    return v;
}

bool ChiffreOuSlash(QChar c)
{
    return EstChiffre(c) || c == QLatin1Char('/');
}

} // namespace

TvultarDate::TvultarDate()
{
    TypeQuestion = TypeQ::Date;
}

qint32 TvultarDate::Presentation() const
{
    const TStxDate* d = VoirDate();
    return d ? d->Presentation : 0;
}

qint32 TvultarDate::Elargir(qint32 annee) const
{
    // Only two-digit years: the "?" answer's negative parts must survive a
    // record trip unchanged.
    if (annee < 0 || annee >= 100)
        return annee;
    return Y2K() && annee <= 20 ? 2000 + annee : 1900 + annee;
}

void TvultarDate::DecomposeRep()
{
    A = rep / 10000;
    M = (rep % 10000) / 100;
    J = rep % 100;
}

bool TvultarDate::DateReponse(QDate& d) const
{
    d = DateExistante(Elargir(A), M, J);
    return d.isValid();
}

qint32 TvultarDate::GetMin() const
{
    if (!VoirDate())
        return fMin;
    switch (Presentation()) {
    case 2:
        return fMin / 100 * 100 + 1;
    case 3:
        return 20010000 + fMin % 10000;
    default:
        return fMin;
    }
}

qint32 TvultarDate::GetMax() const
{
    if (!VoirDate())
        return fMax;
    switch (Presentation()) {
    case 2:
        return fMax / 100 * 100 + 1;
    case 3:
        return 20010000 + fMax % 10000;
    default:
        return fMax;
    }
}

QString TvultarDate::FormeSaisie(qint32 Presentation)
{
    const QString sep(RegionalSettings::Current().DateSeparator);
    switch (Presentation) {
    case 2:
        return QStringLiteral("MM") + sep + QStringLiteral("AAAA");
    case 3:
        return QStringLiteral("JJ") + sep + QStringLiteral("MM");
    case 4:
        return QStringLiteral("MM") + sep + QStringLiteral("JJ") + sep + QStringLiteral("AAAA");
    default:
        return QStringLiteral("JJ") + sep + QStringLiteral("MM") + sep + QStringLiteral("AAAA");
    }
}

QString TvultarDate::SepareChiffres(const QString& Texte, qint32 Presentation)
{
    const QString chiffres = Texte.trimmed();
    const QString forme = FormeSaisie(Presentation);
    const QChar sep = RegionalSettings::Current().DateSeparator;
    if (chiffres.size() != forme.size() - forme.count(sep) ||
        !std::all_of(chiffres.begin(), chiffres.end(), EstChiffre))
        return Texte;
    // The digits take the places of the form's letters, in order.
    QString date;
    qsizetype k = 0;
    for (const QChar c : forme)
        date += c == sep ? c : chiffres[k++];
    return date;
}

QString TvultarDate::TexteDateIncorrecte() const
{
    // The same day in every form: the 15th of March 1990.
    const qint32 p = Presentation();
    const QString exemple = SepareChiffres(p == 2   ? QStringLiteral("031990")
                                           : p == 3 ? QStringLiteral("1503")
                                           : p == 4 ? QStringLiteral("03151990")
                                                    : QStringLiteral("15031990"),
                                           p);
    const QString forme = FormeSaisie(p);
    const QChar sep = RegionalSettings::Current().DateSeparator;
    return SDateIncorrecte +
           QStringLiteral(" : tapez-la sous la forme %1 ou %2, par exemple %3 ou %4.")
               .arg(forme, QString(forme).remove(sep), exemple, QString(exemple).remove(sep));
}

QString TvultarDate::Information()
{
    const qint32 p = Presentation();
    return QStringLiteral("Question date entre le %1 et le %2")
        .arg(DateEntierVersTexte(GetMin(), p), DateEntierVersTexte(GetMax(), p));
}

QString TvultarDate::Information2()
{
    QString s = Information();
    if (const TStxDate* d = VoirDate(); d && d->Obligatoire)
        s += QStringLiteral(" - Réponse obligatoire");
    return s;
}

QString TvultarDate::TexteBorne(bool minimum) const
{
    const qint32 p = Presentation();
    return minimum ? QStringLiteral("Date inférieure à la date minimum (%1)").arg(DateEntierVersTexte(GetMin(), p))
                   : QStringLiteral("Date supérieure à la date maximum (%1)").arg(DateEntierVersTexte(GetMax(), p));
}

bool TvultarDate::Erreur()
{
    if (GetMin() > GetMax() && GetMax() < 19210000)
        fMax = GetMax() + 1000000;
    if (!Repondu)
        return false;
    if (Presentation() == 3)
        return GetMJ(rep) < GetMJ(GetMin()) || GetMJ(rep) > GetMJ(GetMax());
    return rep < GetMin() || rep > GetMax();
}

bool TvultarDate::MetReponse(QString& S)
{
    bool ok = true;
    if (SupprimeBlancs(S).isEmpty()) {
        TypeRep = 0;
    } else {
        // A full date typed as its digits alone; a date of another
        // presentation arrives here completed by the screen.
        const qint32 presentation = Presentation();
        const QString texte = presentation != 2 && presentation != 3 ? SepareChiffres(S, presentation) : S;
        qsizetype pos = 0;
        qint32 j = LitNombre(texte, pos, -1);
        ++pos;
        qint32 m = LitNombre(texte, pos, -1);
        ++pos;
        qint32 a = LitNombre(texte, pos, -1);
        // A missing or unreadable part is refused rather than taken as 1:
        // "abc" or "15/03" would otherwise store a date nobody typed; so is
        // anything but blanks after the year ("15/03/2024xyz").
        const bool lu = j >= 0 && m >= 0 && a >= 0 && texte.mid(pos).trimmed().isEmpty();
        if (Presentation() == 4)
            std::swap(j, m);
        a = Elargir(a);
        // Checked before composing: a valid date cannot overflow the integer.
        const bool existe = lu && DateExistante(a, m, j).isValid();
        const qint32 d = existe ? EncodeDateEntier(j, m, a) : 0;
        if (!existe) {
            // Typed in the right form with a real month, the day does not
            // exist in it ("29/02/1991"): telling the form again would not
            // say what to change.
            static const QRegularExpression enForme(
                QStringLiteral("^\\d{1,2}\\D\\d{1,2}\\D(\\d{2}|\\d{4})$"));
            const bool commeLaForme = lu && presentation != 2 && presentation != 3 && m >= 1 && m <= 12 &&
                                      j >= 1 && enForme.match(texte.trimmed()).hasMatch();
            S = commeLaForme ? SDateIncorrecte + QStringLiteral(" : le %1 n'existe pas.").arg(texte.trimmed())
                             : TexteDateIncorrecte();
            ok = false;
        } else if (d < GetMin()) {
            S = TexteBorne(true);
            ok = false;
        } else if (d > GetMax()) {
            S = TexteBorne(false);
            ok = false;
        } else {
            TypeRep = 1;
            rep = d;
        }
    }
    DecomposeRep();
    SetTypeRep(TypeRep);
    return ok;
}

void TvultarDate::SetEditText(const QString& Value)
{
    if (!CanModified)
        return;
    if (Value.contains(QLatin1Char('?'))) {
        TypeRep = StatutRep::Indetermine;
        rep = RepIndetermine;
    } else {
        // Groups of digits, each followed by one separator character.
        QStringList g;
        qsizetype pos = 0;
        while (pos < Value.size()) {
            const qsizetype debut = pos;
            while (pos < Value.size() && EstChiffre(Value[pos]))
                ++pos;
            g << Value.mid(debut, pos - debut);
            ++pos;
        }
        while (g.size() < 3)
            g << QString();
        for (int k = 0; k < 2; ++k)
            if (g[k].size() == 1)
                g[k].prepend(QLatin1Char('0'));
        QString texte;
        switch (Presentation()) {
        case 1:
            texte = g[0] + QLatin1Char('/') + g[1] + QLatin1Char('/') + g[2];
            break;
        case 2:
            texte = QStringLiteral("01") + g[0] + g[1];
            break;
        case 3:
            texte = g[0] + g[1] + QStringLiteral("1901");
            break;
        case 4:
            texte = g[1] + g[0] + g[2];
            break;
        default:
            texte = Value;
        }
        rep = TexteVersDateEntier(texte);
        TypeRep = rep > 0 ? 1 : 0;
    }
    DecomposeRep();
}

QString TvultarDate::GetEditText()
{
    if (Erreur())
        return QStringLiteral("?");
    if (SansReponse())
        return QString();
    const qint32 a = Elargir(A);
    const QString sep(RegionalSettings::Current().DateSeparator);
    const QString j = QString::number(J), m = QString::number(M), y = QString::number(a);
    switch (Presentation()) {
    case 1:
        return j + sep + m + sep + y;
    case 2:
        return m + sep + y;
    case 3:
        return j + sep + m;
    case 4:
        return m + sep + j + sep + y;
    default: {
        const QDate d = DateExistante(a, M, J);
        return d.isValid() ? RegionalSettings::Current().DateToStr(d) : QString();
    }
    }
}

void TvultarDate::VarRemplitFin()
{
    RemplitTranches(ChiffreOuSlash, [](const QString& jeton) { return TexteVersDateEntier(jeton); });
}

double TvultarDate::GetScore()
{
    if (FReponses.Count() == 0)
        return 0.0;
    const qint32 t = LaTranche();
    if (t > 0 && t <= LeNbDeRep && !IsScoreVierge(t))
        return Score(t);
    return 0.0;
}

bool TvultarDate::VerifierRep(const QString& s1, qint32 i, const QString& s)
{
    if (Nc() || NSP())
        return false;
    double d = -1;
    QDate date;
    if (!s1.isEmpty() && RegionalSettings::Current().TryStrToDate(s1, date))
        d = DateToDouble(date);
    return CompareReponse(d, i, s);
}

qint32 TvultarDate::GetAsInteger()
{
    if (SansReponse())
        return 0;
    if (regroupe == 1)
        return EncodeDateEntier(J, M, Elargir(A));
    QDate d;
    return DateReponse(d) ? qint32(DateToDouble(d)) : 0;
}

double TvultarDate::GetAsreal()
{
    QDate d;
    if (SansReponse() || M <= 0 || J <= 0 || !DateReponse(d))
        return 0.0;
    return DateToDouble(d);
}

void TvultarDate::SetDate(double Dt)
{
    if (Dt <= 0) {
        TypeRep = 0;
        return;
    }
    const QDate d = DoubleToDate(Dt);
    if (!d.isValid() || d.year() > 9999) {
        TypeRep = 0;
        return;
    }
    A = d.year();
    M = d.month();
    J = d.day();
    rep = EncodeDateEntier(J, M, A);
    TypeRep = rep >= 1 && rep <= 21000101 ? 1 : 0;
    Repondu = true;
    Fnc = false;
    FNSP = false;
}

void TvultarDate::SetString(const QString& Value)
{
    if (Value.isEmpty()) {
        SetTypeRep(0);
        return;
    }
    QString v = SupprimeBlancs(Value);
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));

    RegionalSettings jma = RegionalSettings::Current();
    jma.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    jma.DateSeparator = QLatin1Char('/');
    QDate d;
    bool lu = jma.TryStrToDate(v, d) || RegionalSettings::Current().TryStrToDate(v, d);
    if (!lu) {
        // A day number, as a spreadsheet or a formula gives it.
        qint32 n = 0;
        if (TryStrToInt(v, n) && n >= 30001) {
            d = DoubleToDate(n);
            lu = d.isValid() && d.year() <= 9999;
        }
    }
    if (lu) {
        rep = EncodeDateEntier(d.day(), d.month(), d.year());
        DecomposeRep();
    } else {
        rep = -1;
    }
    SetTypeRep(rep > 0 && rep <= 21000101 ? 1 : 0);
}

QString TvultarDate::GetAsString()
{
    return Texte(regroupe);
}

QString TvultarDate::Affichage()
{
    switch (regroupe) {
    case 4:
        return Texte(0);
    case 6:
        return Texte(3);
    case 8:
        return Texte(7);
    case 9:
        return Texte(1);
    case 11:
        return Texte(10);
    case 13:
        return Texte(12);
    case 15:
        return Texte(14);
    default:
        return GetAsString();
    }
}

QString TvultarDate::Texte(qint32 code)
{
    if (SansReponse())
        return QString();
    const qint32 a = Elargir(A);
    if ((a == 1900 || a == 2000) && M <= 0 && J <= 0)
        return QString();
    const QDate d = DateExistante(a, M, J);
    if (a < 0 || M < 0 || J < 0 || (!d.isValid() && code != 5)) {
        rep = A = M = J = -1;
        return QStringLiteral("?");
    }
    const RegionalSettings& rs = RegionalSettings::Current();
    auto format = [&](const QString& f) { return rs.FormatDateTime(f, Minuit(d)); };
    int anneeSemaine = 0;
    const int semaine = d.weekNumber(&anneeSemaine);
    const qint32 quinzaine = 2 * M - 1 + (J > 15 ? 1 : 0);
    const QString annee = QString::number(a);
    const QString bimestre = QString::number((M - 1) / 2 + 1);
    const QString trimestre = QString::number((M - 1) / 3 + 1);
    const QString semestre = QString::number((M - 1) / 6 + 1);
    switch (code) {
    case 0:
        return format(rs.LongDateFormat);
    case 1:
        return format(QStringLiteral("mmmm yyyy"));
    case 2:
        return format(QStringLiteral("yyyy"));
    case 3:
        return QStringLiteral("Semaine %1/%2").arg(semaine).arg(anneeSemaine);
    case 4:
    case 18:
        return format(QStringLiteral("YYYY/MM/DD"));
    case 5: {
        if (VoirDate())
            return DateEntierVersTexte(EncodeDateEntier(J, M, a), Presentation());
        // Only a year held with two digits is widened, and `a` is already:
        // a year typed with four digits (1900 to 1919 among them) stays as
        // typed whatever the minimum.
        if (J > 31 || M > 12)
            return QString();
        if (!d.isValid()) {
            rep = A = M = J = -1;
            return QStringLiteral("?");
        }
        return rs.DateToStr(d);
    }
    case 6:
        return annee + QStringLiteral(" - S") + Deux(semaine);
    case 7:
        return QStringLiteral("%1° quinzaine de %2").arg(quinzaine).arg(annee);
    case 8:
        return annee + QLatin1Char('-') + Deux(quinzaine);
    case 9:
        return format(QStringLiteral("YYYY/MM"));
    case 10:
        return bimestre + QStringLiteral(" bimestre ") + annee;
    case 11:
        return annee + QLatin1Char('/') + bimestre;
    case 12:
        return trimestre + QStringLiteral(" trimestre ") + annee;
    case 13:
        return annee + QLatin1Char('/') + trimestre;
    case 14:
        return semestre + QStringLiteral(" semestre ") + annee;
    case 15:
        return annee + QLatin1Char('/') + semestre;
    case 16:
        return rs.DateToStr(d);
    case 17: {
        QString f = rs.ShortDateFormat.toUpper();
        if (!f.contains(QLatin1String("YYYY")))
            f.replace(QLatin1String("YY"), QLatin1String("YYYY"));
        return format(f);
    }
    case 19:
        return format(QStringLiteral("DD/MM/YYYY"));
    case 20:
        return format(QStringLiteral("MM/DD/YYYY"));
    default:
        return QString();
    }
}

// ---- copies -----------------------------------------------------------------

void TvultarDate::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    if (const auto* q = dynamic_cast<const TvultarDate*>(source)) {
        fMin = q->GetMin();
        fMax = q->GetMax();
    }
}

void TvultarDate::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TvultarDate*>(source)) {
        TypeQuestion = q->TypeQuestion;
        fMin = q->GetMin();
        fMax = q->GetMax();
        rep = q->rep;
        A = q->A;
        M = q->M;
        J = q->J;
        trmin = q->trmin;
        trmax = q->trmax;
    }
}

void TvultarDate::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TvultarDate*>(source)) {
        rep = q->rep;
        A = q->A;
        M = q->M;
        J = q->J;
        SetTypeRep(q->TypeRep);
    }
}

// ---- definitions ------------------------------------------------------------

void TvultarDate::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    TMemoryStream b;
    StreamWriteInt32(b, fMin);
    StreamWriteInt32(b, fMax);
    WriteSubBlock(Flx, b);
}

void TvultarDate::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    LireBlocClasse(Flx, [&] {
        fMin = StreamReadInt32(Flx);
        fMax = StreamReadInt32(Flx);
        fTailleQuestion = Taille;
        VarRemplitFin();
    });
}

void TvultarDate::VarRemplit(TGrosLecteur& r, quint8)
{
    auto elargie = [this](qint32 borne) {
        const qint32 annee = borne / 10000;
        if (annee >= 100)
            return borne;
        return Elargir(annee) * 10000 + borne % 10000;
    };
    fMin = elargie(r.ReadInt32());
    fMax = elargie(r.ReadInt32());
    fTailleQuestion = Taille;
}

void TvultarDate::VarRecup(TGrosEcrivain& w, quint8)
{
    w.WriteInt32(fMin);
    w.WriteInt32(fMax);
}

// ---- cells ------------------------------------------------------------------

void TvultarDate::LitCellule(quint8 statut, qint32 valeur)
{
    rep = valeur;
    if (statut >= 1 && statut <= 254) {
        DecomposeRep();
        A = Elargir(A);
        rep = EncodeDateEntier(J, M, A);
    }
    SetTypeRep(statut);
}
