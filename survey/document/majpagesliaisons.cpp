#include "survey/document/majpagesliaisons.h"

#include "survey/document/tlistpageliaison.h"
#include "survey/model/tobjetdv.h"

void MajPagesLiaisons(TListPageLiaison& Liaisons)
{
    Liaisons.MajLiaisonFromObjets();
    // Links follow their source element's page; a link now on another page
    // than its group's (a whole group that moved onto a page that already
    // has one) sends every link to the group of its page.
    for (const auto& page : Liaisons)
        for (const auto& lien : *page) {
            const TObjetDV* source = lien->ObjDVSource();
            if (source && source->NoPage() > 0 && source->NoPage() != page->Nopage) {
                Liaisons.RegroupeParPage();
                return;
            }
        }
    for (int i = 0; i < Liaisons.Count(); ++i)
        if (Liaisons.IndexOfPage(Liaisons.Items(i)->Nopage) != i) {
            Liaisons.RegroupeParPage();
            return;
        }
}
