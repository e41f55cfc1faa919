#pragma once
#include "entry/touch/tctrlsquestion.h"

// A table of closed questions on a touch page: a header of answer labels
// (CQLreponses) and rows whose boxes line up under it. The rows belong to
// the page's list; the table only points at them.
class TTableauCtrlsQ : public TCtrlsQuestion
{
public:
    static std::unique_ptr<TTableauCtrlsQ> Cree(const TContexteCtrls& contexte, qint32 ecartLignes);
    ~TTableauCtrlsQ() override;

    void OptimisePlacement(qint32 lMax, qint32 hMax) override;
    qint32 GetMaxLongQuest() const;
    void SetMaxLongQuest(qint32 v);
    qint32 GetMaxLongRep() const;
    void SetMaxLongRep(qint32 v);
    // 1 boxes at the top of their row's title, 2 at its bottom, else centred.
    void CentreCocheVerti(qint32 alignement);

    TCtrlsQuestion* CQLreponses = nullptr;
    QList<TCtrlsQuestion*> LiQuestion;
    qint32 disQuestDansTab = 0; // pixels between rows

protected:
    TTableauCtrlsQ() = default;
};
