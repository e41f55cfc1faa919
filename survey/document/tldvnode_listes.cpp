// The document's target list and follow-up log, both made on first request.
#include "survey/document/tdvcibles.h"
#include "survey/document/tldvnode.h"
#include "survey/document/trd_tracinglist.h"

TDVCibles* TLDVNode::Cibles()
{
    if (!FCibles)
        FCibles = New<TDVCibles>(this);
    return FCibles.get();
}

void TLDVNode::SetCibles(const TDVCibles* Value)
{
    Cibles()->Assign(Value);
}

TRD_TracingList* TLDVNode::TracingObj()
{
    if (!FTracingObj)
        FTracingObj = New<TRD_TracingList>();
    return FTracingObj.get();
}
