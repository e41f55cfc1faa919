/*
 * Seeds the position from the parent's count: 3 actions give 4.
 */
#include "survey/elements/tdv_cstmaction.h"

#include "survey/elements/tldv_action.h"

TDV_CstmAction::TDV_CstmAction(TLDV_Action* aParent)
    : FParent(aParent), FAbsoluteIndex(aParent ? aParent->Count() + 1 : -1)
{
}
