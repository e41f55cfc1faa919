/*
 * Runs each key through the numeric rule with the question's decimals and bounds; without a
 * TvultarQuanti, it allows 0 decimals and the range -1e300 to 1e300.
 */
#include "entry/touch/tctrlsquestionquanti.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tobjpcg.h"
#include "questionnaire/tvultarquanti.h"

void TCtrlsQuestionQuanti::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    const auto* q = dynamic_cast<const TvultarQuanti*>(Tvq);
    AppliqueRegle([&](ReglesTactiles::TEtatEdit& e) {
        ReglesTactiles::SaisieNumerique(e, ch, genre, q ? q->Decimal : 0, q ? q->Min : -1e300,
                                        q ? q->max : 1e300);
    });
}

void TCtrlsQuestionQuanti::Positionne()
{
    PositionneEdit(LePCG->TaApresTitreQuanti);
}
