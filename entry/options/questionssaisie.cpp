#include "entry/options/questionssaisie.h"

#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"

#include <cmath>

namespace {

// Digits of the integer part of |value|; "f" with no decimals never switches
// to an exponent, whatever the magnitude.
qsizetype ChiffresPartieEntiere(double value)
{
    if (!std::isfinite(value))
        return 1;
    return QString::number(std::trunc(std::fabs(value)), 'f', 0).size();
}

} // namespace

QString GetMasqueSaisieQuanti(const TvultarQuanti& question)
{
    QString masque;
    if (question.Min < 0)
        masque += question.max > 0 ? QLatin1Char('#') : QLatin1Char('-');
    masque += QString(qMax(ChiffresPartieEntiere(question.Min), ChiffresPartieEntiere(question.max)),
                      QLatin1Char('9'));
    if (question.Decimal > 0)
        masque += QLatin1Char('.') + QString(question.Decimal, QLatin1Char('9'));
    return masque + QStringLiteral(";1; ");
}

bool EstEcranTransition(const TVultarQuestion* question)
{
    const auto* quali = dynamic_cast<const TvultarQuali*>(question);
    return quali != nullptr && quali->EstEcranTransition();
}
