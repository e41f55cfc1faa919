/*
 * Holds a document's target items, stores them one by one and passes document notices and the end
 * of loading on to them. An item made here gets this list as owner, whether read from a stream or
 * copied.
 */
#include "survey/document/tdvcibles.h"

#include "platform/exception.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"

void TDVCibles::Init()
{
    TObjectListStreamSignature::Init();
    SetSignature(QByteArrayLiteral("DVC"));
}

void TDVCibles::LoadItem(TStream& flx)
{
    if (flx.AtEnd())
        throw EReadError(SReadError);
    // An empty class name gives null and is skipped, so the list can end up shorter than the
    // stored count.
    if (auto item = TDVCibleItem::CreateFromStream(this, flx))
        Add(std::move(item));
}

void TDVCibles::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVCibles::Assign(const TDVCibles* Source)
{
    // Without this, Clear() would empty the source as well.
    if (Source == this)
        return;
    Clear();
    if (!Source)
        return;
    for (int i = 0; i < Source->Count(); ++i)
        if (auto item = TDVCibleItem::CreateFromCible(this, Source->Items(i)))
            Add(std::move(item));
}

void TDVCibles::Actualise(const TInfoObjetDV& IODV)
{
    using enum TTMajQuestionnaire;
    switch (IODV.TypeModifOriginal()) {
    case ttmAjout:
    case ttmInsert:
    case ttmDelete:
    case ttmChangeType:
        break;
    default:
        return;
    }
    const TObjetDV* expediteur = IODV.SenderObjDV();
    if (!IsObjetQuestion(expediteur) && !dynamic_cast<const TDVReponse*>(expediteur))
        return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}

void TDVCibles::UpdateAfterLoad()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->UpdateAfterLoad();
}
