/*
 * Prepares closed and numeric questions for data entry. It derives edit masks from a numeric
 * question's bounds and decimals, and carries the next question of transition screens from the
 * document into the questionnaire. AppliqueSuitesTransitions drives the second part: it walks the
 * displayed questions, keeps those EstEcranTransition accepts, resolves each target through the
 * document and lets DonneSuiteTransition store it.
 */
#include "entry/options/questionssaisie.h"

#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvtransition.h"

#include <cmath>

namespace {

// Digits of the integer part of |value|; "f" with no decimals never switches
// to an exponent, whatever the magnitude.
qsizetype ChiffresPartieEntiere(double value)
{
    // An infinite or undefined bound has no digits to count, so it takes a single position in the
    // mask.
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

void DonneSuiteTransition(TvultarQuali& Ecran, qint32 QNext)
{
    TStxTransition* reglages = Ecran.VoirTransition();
    if (!reglages) {
        // Zero creates no settings item, but it does overwrite the QNext of an item already there.
        if (QNext == 0)
            return;
        auto nouveau = std::make_unique<TStxTransition>();
        reglages = nouveau.get();
        Ecran.AjouteStx(0, std::move(nouveau));
    }
    reglages->QNext = QNext;
}

void AppliqueSuitesTransitions(TvultarParam& Param, TLDVNode& Document)
{
    const qint32 n = Param.NbQuestionsAffichage();
    for (qint32 q = 1; q <= n; ++q) {
        // q counts from 1, as the document's calls take it, while QuestionAffichage is given a
        // 0-based position, hence q - 1.
        auto* ecran = dynamic_cast<TvultarQuali*>(Param.QuestionAffichage(q - 1));
        if (!ecran || !ecran->EstEcranTransition())
            continue;
        const int index = Document.IndexOfNoVulQuestion(Document.NoElementDeQuestion(Param, q), nullptr);
        // An index outside the document leaves element null, and the screen then keeps the QNext
        // it already has.
        TObjetDV* element = index >= 0 && index < Document.Count() ? Document.GetObjetDV(index) : nullptr;
        if (const auto* montre =
                element ? dynamic_cast<const TDVTransition*>(Document.ElementMontre(element)) : nullptr)
            DonneSuiteTransition(*ecran, Document.EcranDeReference(Param, montre->QNext(), montre));
    }
}
