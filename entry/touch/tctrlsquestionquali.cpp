/*
 * Places the boxes and answers of a closed question and applies touches to them. Positionne has
 * two layouts: a table row centres its boxes on the columns of ColonnesTableau, the same call the
 * table's header uses, while a question alone fills a grid with each label beside its box.
 * OnClickCoche keeps the number of checked boxes within the question's limit and sets QuestOk when
 * the page may advance by itself.
 */
#include "entry/touch/tctrlsquestionquali.h"

#include "entry/touch/habillagetactile.h"
#include "entry/touch/reglestactiles.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tobjpcg.h"
#include "questionnaire/tvultarquali.h"
#include "survey/questions/tdvquali.h"

#include <cmath>
#include <QLabel>

void TCtrlsQuestionQuali::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    LiCoche.back()->OnClick = OnClickCocheParent;
}

void TCtrlsQuestionQuali::Positionne()
{
    using HabillageTactile::Moitie;
    const qint32 n = qint32(LiCoche.size());
    if (isTableau) {
        Origine.ry() += 20;
        const ReglesTactiles::TColonnesTableau t = ReglesTactiles::ColonnesTableau(
            Parent->width(), LePCG->TaPourCentTab, LePCG->TaPosHoriTab, margeHG.x(), margeBD.x(), n);
        for (qint32 i = 0; i < n; ++i) {
            TCoche* c = LiCoche[i];
            c->adjustSize();
            c->move(t.Premiere + t.Largeur * i - qint32(std::lround(c->width() / 2.0)), Origine.y());
            c->show();
        }
        return;
    }
    const auto* quali = dynamic_cast<const TDVQuali*>(ODV);
    // Without a TDVQuali the grid falls back to the number of boxes and one column. The zone is
    // divided by this result, so it must not be zero.
    const qint32 a =
        ReglesTactiles::NbColonnes(quali && quali->Horizontal(), quali ? quali->NbReponsesReelles() : n,
                                   quali ? quali->NbrColonne() : 1);
    const qint32 b = LargeurZone() / a;
    const qint32 haut = Titre->height() + Origine.y() + LePCG->TaApresTitreQuali;
    for (qint32 i = 0; i < n; ++i) {
        TCoche* c = LiCoche[i];
        // LiRep may be shorter than LiCoche; a box without an answer widget is still placed and
        // shown.
        QWidget* rep = i < LiRep.size() ? LiRep[i] : nullptr;
        auto* label = qobject_cast<QLabel*>(rep);
        const bool texte = label && label->pixmap().isNull();
        const ReglesTactiles::TCase place =
            ReglesTactiles::PlaceReponse(DispositionReponses, SensColGaucheDroite, i, n, a);
        c->adjustSize();
        const qint32 top = haut + (LePCG->TaInterRepYQuali + hCoche) * place.Ligne;
        if (DispositionReponses == 1) {
            c->move(b * place.Colonne + Origine.x() - lCoche, top);
            if (rep) {
                if (texte) {
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    label->setText(label->text().trimmed());
                    // The label gets what the column leaves after the box and two gaps: 300 - 30 -
                    // 2 * 5 = 265 would be wrong by one gap, 260 is right.
                    label->resize(b - c->width() - 2 * EcartCocheLabel, label->height());
                }
                rep->move(c->x() - EcartCocheLabel - rep->width(),
                          c->y() + Moitie(c->height() - rep->height()));
                rep->show();
            }
            c->show();
        } else if (DispositionReponses == 2) {
            c->move(b * place.Colonne + Origine.x(), top);
            if (rep) {
                if (texte) {
                    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    label->resize(b - c->width() - 2 * EcartCocheLabel, label->height());
                } else if (rep->height() > c->height()) {
                    // Centring a taller picture on its box would lift it above the row, so the box
                    // is lowered first.
                    c->move(c->x(), c->y() + Moitie(rep->height() - c->height()));
                }
                rep->move(c->x() + c->width() + EcartCocheLabel,
                          c->y() + Moitie(c->height() - rep->height()));
                rep->show();
            }
            c->show();
        }
    }
}

void TCtrlsQuestionQuali::OnClickCoche(TCoche* c)
{
    // Cleared before anything else, so withdrawing an answer cannot leave the question marked
    // complete.
    QuestOk = false;
    // A touch screen has no Delete key: touching the checked box again
    // withdraws the answer, one-answer questions included. The page goes on
    // with what it holds by its next button.
    if (c->Checked()) {
        c->SetChecked(false);
        return;
    }
    auto* q = dynamic_cast<TvultarQuali*>(Tvq);
    const qint32 n = q ? q->NbrRep : 1;
    qint32 compte = 0;
    if (n <= 1) {
        for (TCoche* autre : LiCoche)
            if (autre != c && autre->Checked())
                autre->SetChecked(false);
        c->SetChecked(true);
        compte = 1;
    } else {
        for (TCoche* autre : LiCoche)
            compte += autre->Checked() ? 1 : 0;
        // At the limit a further touch checks nothing: with n = 3 and three boxes checked, the
        // fourth stays empty.
        if (compte < n) {
            c->SetChecked(true);
            ++compte;
        }
    }
    // qMax makes a limit of 0 count as one answer, matching the n <= 1 branch above.
    if (LePCG && LePCG->TaAvancerAuto && compte == qMax(n, 1))
        QuestOk = true;
}
