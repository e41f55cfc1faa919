/*
 * Holds what question drawings share: an edited title is copied to the survey element, a height
 * change is absorbed by the answer part, and InitQuestion wraps the building of children. The code
 * expects the title as first child and the answers as second.
 */
#include "paper/drawings/tomr_gquestdebase.h"

#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tcustompage.h"
#include "survey/model/tcstmobjetdv.h"

void TOMR_GQuestDeBase::TexteFilsEdite(TOMR_GCustom* Texte)
{
    auto* titre = dynamic_cast<TOMR_GTexte*>(Texte);
    if (titre == nullptr || FFils.isEmpty() || FFils.first() != titre)
        return;
    const QString texte = titre->Texte();
    titre->SetTexte(texte);
    if (auto* e = dynamic_cast<TCstmObjetDV*>(ObjSaisie()))
        e->SetLibelle(texte);
}

TOMR_GTexte* TOMR_GQuestDeBase::TitreEnTete() const
{
    return FFils.isEmpty() ? nullptr : dynamic_cast<TOMR_GTexte*>(FFils.at(0));
}

bool TOMR_GQuestDeBase::ModHeightMEP(qint32 NewHeight)
{
    if (FFils.size() < 2)
        return false;
    TCustomOMR* reponses = FFils.at(1);
    QList<TCustomOMR*> annexes;
    GetListFilsSupplementaire(&annexes);
    // Shrinking must leave the answers 500 plus a margin, and room for the annexes. Growing has no
    // limit here.
    if (NewHeight <= Height()) {
        qint32 mini = reponses->Haut() - Haut() + FMargeInterieur + 500;
        for (const TCustomOMR* a : std::as_const(annexes))
            mini += a->Height() + FMargeInterieur;
        if (NewHeight < mini)
            return false;
    }
    const qint32 d = NewHeight - Height();
    reponses->SetHeight(reponses->Height() + d);
    for (TCustomOMR* a : std::as_const(annexes))
        a->SetHaut(a->Haut() + d);
    SetHeight(NewHeight);
    return true;
}

void TOMR_GQuestDeBase::InitQuestion(TCustomPage* Page, const QStringList& Chaines,
                                     const std::function<void()>& LitEtConstruit)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    // The qualified call avoids virtual dispatch, which would re-enter a derived Init that itself
    // calls InitQuestion.
    TOMR_GQuestDeBase::Init(Page, Chaines);
    LitEtConstruit();
    RestorePosFlottantsInit();
    CalculRect();
    FInitFinie = true;
    // The extra row is added after CalculRect has set the rectangle.
    if (Page != nullptr && Page->FAugDessinDeBase)
        SetHeight(Height() + IncYPage(Page));
}
