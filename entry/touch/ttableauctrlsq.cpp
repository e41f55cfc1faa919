#include "entry/touch/ttableauctrlsq.h"

#include "entry/touch/habillagetactile.h"
#include "entry/touch/tcoche.h"

#include <QLabel>

std::unique_ptr<TTableauCtrlsQ> TTableauCtrlsQ::Cree(const TContexteCtrls& contexte, qint32 ecartLignes)
{
    std::unique_ptr<TTableauCtrlsQ> t(new TTableauCtrlsQ);
    TContexteCtrls sansClavier = contexte;
    sansClavier.Clavier = nullptr; // a table takes no characters
    t->Create(sansClavier);
    t->disQuestDansTab = ecartLignes;
    return t;
}

TTableauCtrlsQ::~TTableauCtrlsQ() = default;

qint32 TTableauCtrlsQ::GetMaxLongQuest() const
{
    qint32 m = 0;
    for (TCtrlsQuestion* q : LiQuestion)
        m = qMax(m, q->Titre->width());
    return m;
}

qint32 TTableauCtrlsQ::GetMaxLongRep() const
{
    qint32 m = 0;
    if (CQLreponses)
        for (QWidget* w : CQLreponses->LiRep)
            m = qMax(m, w->width());
    return m;
}

void TTableauCtrlsQ::SetMaxLongQuest(qint32 v)
{
    for (TCtrlsQuestion* q : LiQuestion) {
        q->CalculRect();
        if (q->Titre->width() >= v) {
            AjusteLargeurLabel(q->Titre, v);
            q->CalculRect();
        }
    }
    for (qsizetype i = 1; i < LiQuestion.size(); ++i)
        LiQuestion[i]->Place(LiQuestion[i]->Left, LiQuestion[i - 1]->Bottom + disQuestDansTab);
}

void TTableauCtrlsQ::SetMaxLongRep(qint32 v)
{
    for (TCtrlsQuestion* q : LiQuestion) {
        q->CalculRect();
        if (q->Titre->width() >= v) {
            q->Titre->setWordWrap(true);
            q->Titre->resize(v, q->Titre->height());
            q->CalculRect();
        }
    }
    for (qsizetype i = 1; i < LiQuestion.size(); ++i)
        LiQuestion[i]->Place(LiQuestion[i]->Left, LiQuestion[i - 1]->Bottom + disQuestDansTab);
}

void TTableauCtrlsQ::CentreCocheVerti(qint32 alignement)
{
    for (TCtrlsQuestion* q : LiQuestion) {
        const QRect t = q->Titre->geometry();
        for (TCoche* c : q->LiCoche) {
            qint32 top = t.top() + HabillageTactile::Moitie(t.height() - c->height());
            if (alignement == 1)
                top = t.top();
            else if (alignement == 2)
                top = t.top() + t.height() - c->height();
            c->move(c->x(), top);
        }
    }
}

void TTableauCtrlsQ::OptimisePlacement(qint32 lMax, qint32)
{
    if (lMax > 0 && !LiQuestion.isEmpty()) {
        TCtrlsQuestion* premiere = LiQuestion.first();
        const qint32 plusLongue = GetMaxLongQuest();
        QRect r = premiere->GetRectCoches();
        if (CQLreponses) {
            const QRect labels = CQLreponses->GetRectLabels();
            r = labels.isNull() ? r : r.isNull() ? labels : r.united(labels);
        }
        if (r.left() < plusLongue + premiere->Left)
            SetMaxLongQuest(r.left() - premiere->Titre->x());
    }
    CentreCocheVerti(0);
}
