// Formula variables as the expression tree asks for them: "V<n>" the value
// and "S<n>" the score of screen n, "T<title>" the question whose short title
// is that text, the time and date keywords, and plain numbers.
#include "questionnaire/tvultarparam.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/strtoint.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/ressourcesformule.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tvultarquestion.h"

#include <QTime>

namespace {

// The value formulas take for a constant or keyword that is not a number.
constexpr double NonNombre = -1e20;

// Date questions give their values in presentation 5 to formulas, whatever
// presentation the screen uses (their texts: TexteFormule).
class PresentationFormule
{
public:
    explicit PresentationFormule(TVultarQuestion* q) : FQ(q->TypeQuestion == TypeQ::Date ? q : nullptr)
    {
        if (FQ) {
            FAncienne = FQ->regroupe;
            FQ->regroupe = 5;
        }
    }
    ~PresentationFormule()
    {
        if (FQ)
            FQ->regroupe = FAncienne;
    }
    PresentationFormule(const PresentationFormule&) = delete;
    PresentationFormule& operator=(const PresentationFormule&) = delete;

private:
    TVultarQuestion* FQ;
    qint32 FAncienne = 0;
};

double ValeurFormule(TVultarQuestion* q)
{
    PresentationFormule presentation(q);
    return q->GetAsreal();
}

// The number after the letter of a "V" or "S" name: blanks and CR LF pairs
// removed; anything but an integer is an error of the formula.
qint32 NumeroVariable(const QString& s)
{
    const QString reste = SupprimeBlancsEtRetours(s.mid(1));
    qint32 n = 0;
    if (!TryStrToInt(reste, n))
        throw EConvertError(QStringLiteral("'%1' n'est pas un nombre entier valide").arg(reste));
    return n;
}

// A constant of a formula: "," and "." both read as the decimal point.
double ConstanteFormule(const QString& s)
{
    QString texte = SupprimeBlancsEtRetours(s);
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valeur = texte.toDouble(&ok);
    return ok ? valeur : NonNombre;
}

QChar Initiale(const QString& s)
{
    return s.isEmpty() ? QChar() : s.front().toUpper();
}

double HeureDuJour()
{
    const QTime t = CurrentDateTime().time();
    return t.msecsSinceStartOfDay() / (24.0 * 60 * 60 * 1000);
}

} // namespace

TVultarQuestion* TvultarParam::QuestionParTitreCourt(const QString& titre)
{
    const QString cle = MajusculeSansAccent(titre);
    for (TVultarQuestion* q : FLesQuestions2) {
        if (q->ftitc.Count() == 0)
            throw EListError(QStringLiteral("La question %1 n'a pas de titre court").arg(q->NumeroL2 + 1));
        if (MajusculeSansAccent(q->ftitc[0]) == cle) {
            q->LecturePropriete();
            return q;
        }
    }
    return nullptr;
}

double TvultarParam::TraducR(const QString& s)
{
    const QString cle = MajusculeSansAccent(s);
    if (cle == QStringLiteral("SECONDS") || cle == QStringLiteral("SECONDES"))
        return HeureDuJour();
    const QChar initiale = Initiale(s);
    if (initiale == QLatin1Char('V')) {
        const qint32 n = NumeroVariable(s);
        if (n < 1 || n > FNbChamps)
            return 0.0;
        TVultarQuestion* q = GetQuestionLien(n);
        return q ? ValeurFormule(q) : 0.0;
    }
    if (initiale == QLatin1Char('S')) {
        const qint32 n = NumeroVariable(s);
        if (n < 1 || n > FNbChamps)
            return 0.0;
        TVultarQuestion* q = GetQuestionLien(n);
        return q ? q->GetScore() : 0.0;
    }
    if (initiale == QLatin1Char('T')) {
        if (TVultarQuestion* q = QuestionParTitreCourt(s.mid(1)))
            return ValeurFormule(q);
        return ConstanteFormule(s.mid(1));
    }
    const QString mot = s.trimmed().toUpper();
    if (mot == QStringLiteral("@HOUR") || mot == QStringLiteral("@HEURE"))
        return HeureDuJour() * 24 * 60 * 60;
    const QDate aujourdhui = Today();
    if (mot == RessourcesFormule::Date())
        return double(QDate(1900, 1, 1).daysTo(aujourdhui) + 1);
    if (mot == RessourcesFormule::Jour())
        return aujourdhui.day();
    if (mot == RessourcesFormule::Mois())
        return aujourdhui.month();
    if (mot == RessourcesFormule::Annee())
        return aujourdhui.year();
    if (s.trimmed() == RessourcesFormule::NonRepondu())
        return NonNombre;
    return ConstanteFormule(s);
}

QString TvultarParam::TraducS(const QString& s)
{
    const QChar initiale = Initiale(s);
    if (initiale == QLatin1Char('V') || initiale == QLatin1Char('S')) {
        const qint32 n = NumeroVariable(s);
        TVultarQuestion* q = n >= 1 && n <= FNbChamps ? GetQuestionLien(n) : nullptr;
        if (!q)
            throw EListError(QStringLiteral("La variable %1 ne désigne aucune question").arg(s));
        if (initiale == QLatin1Char('V') || q->TypeQuestion == TypeQ::Date)
            return TexteFormule(*q);
        return ReelVersTexteVariant(q->GetScore());
    }
    if (initiale == QLatin1Char('T')) {
        if (TVultarQuestion* q = QuestionParTitreCourt(s.mid(1)))
            return TexteFormule(*q);
        return s.mid(1);
    }
    return s;
}

bool TvultarParam::Repondu(const QString& s)
{
    const QChar initiale = Initiale(s);
    if (initiale == QLatin1Char('V') || initiale == QLatin1Char('S')) {
        const QString reste = SupprimeBlancsFin(s.mid(1));
        qint32 n = 0;
        if (!TryStrToInt(reste, n))
            throw EConvertError(QStringLiteral("'%1' n'est pas un nombre entier valide").arg(reste));
        if (n < 1 || n > FNbChamps)
            return false;
        TVultarQuestion* q = GetQuestionLien(n);
        return q && q->Repondu;
    }
    if (initiale == QLatin1Char('T')) {
        TVultarQuestion* q = QuestionParTitreCourt(s.mid(1));
        return q ? q->Repondu : true;
    }
    return true;
}
