// The first visibility of an element's zone that the show and hide links of
// its page decide.
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tobjetdv.h"

// Returns the style attribute an element's zone starts with, hidden or empty. It takes the links
// of the element's page that hide or show this question, or this non-question element, and lets
// the first one decide. A missing element, script output, option document, page or link gives an
// empty string, so the zone stays visible.
QString TLDVNode::StyleInitialLiaison(const TObjetDV* element, bool destinationQuestion) const
{
    if (!element || !FJavaScript || !FOptionDoc)
        return {};
    TLLiaisonQuest* page = FOptionDoc->ListPageLiaison().GetItemPage(element->NoPage());
    if (!page)
        return {};
    const QList<TLiaisonQuestItem*>& liens = page->GetItemsCriteria(
        0, TVariant(), {}, element->NoVulQuestion(),
        destinationQuestion ? TTypeDestinaire::tdQuestion : TTypeDestinaire::tdNoQuestion,
        {TTypeLiaison::tlCacher, TTypeLiaison::tlMontrer});
    if (liens.isEmpty())
        return {};
    const TLiaisonQuestItem* lien = liens.first();
    const QString cache = QStringLiteral("style=\"display:none\"");
    const bool montrer = lien->Liaison() == TTypeLiaison::tlMontrer;
    QString s = montrer ? cache : QString();
    const QString siVrai = montrer ? QString() : cache;
    const QString siFaux = montrer ? cache : QString();
    const TLCtrlQuestRep* criteres = page->Critere();
    if (criteres && criteres->Count() > 0) {
        const TObjetDV* source = lien->ObjDVSource();
        const bool quali = source && (dynamic_cast<const IQuestionQuali*>(source) ||
                                      source->ClassName() == QLatin1String("TDVQuali"));
        const QString reponse = quali ? QString::number(lien->SrceRepInt) : lien->SrceRepTxt;
        // Only the first criterion is looked at, and it replaces the default set above. With a
        // tlMontrer link whose SrceRepInt is 3, a SrceReponses holding "3" leaves the zone visible
        // and one without it hides the zone; a tlCacher link gives the reverse.
        s = criteres->GetItem(0)->SrceReponses.IndexOf(reponse) >= 0 ? siVrai : siFaux;
    }
    return s;
}
