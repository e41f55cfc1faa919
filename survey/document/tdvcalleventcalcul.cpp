/*
 * Keeps pairs of source and destination elements and turns them into script lines for the pages of
 * a generation. An event holds element pointers while editing and absolute indexes in the stream;
 * after a load, Actualise must receive the ttmLoad notice to turn the indexes back into pointers.
 * Generation groups the complete events by the page of their source, then by source, so that a
 * source gets one line naming its destinations, and adds the lines to the matching page.
 */
#include "survey/document/tdvcalleventcalcul.h"

#include "base/streamio.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

namespace {

// Brings one reference in line with the notice. A load starts from the stored index, a deletion
// hands over both pointer and index, and a change of type works on the pointer alone, so the index
// keeps its old value until the next save recomputes it.
void MajReference(TObjetDV*& element, qint32& index, const TInfoObjetDV& IODV)
{
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        element = ResoudIndexApresChargement(index, IODV);
        break;
    case TTMajQuestionnaire::ttmDelete:
        element = EffaceReferenceEtIndex(index, element, IODV);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        element = RemplaceReferenceObjet(element, IODV);
        break;
    default:
        break;
    }
}

} // namespace

// ---- TDVCallEventCalculItem ----------------------------------------------------

void TDVCallEventCalculItem::Init()
{
    TObjectWithStream::Init();
    ObjetDVSource = nullptr;
    ObjetDVDest = nullptr;
    FIdxObjetDVSource = -1;
    FIdxObjetDVDest = -1;
}

// Copies the pointers only; the indexes need no copy because SaveStream recomputes them from the
// pointers.
void TDVCallEventCalculItem::Assign(const TDVCallEventCalculItem* Source)
{
    if (!Source)
        return;
    ObjetDVSource = Source->ObjetDVSource;
    ObjetDVDest = Source->ObjetDVDest;
}

qint32 TDVCallEventCalculItem::IdxObjetDVSource()
{
    FIdxObjetDVSource = ObjetDVSource ? ObjetDVSource->AbsoluteIndex() : -1;
    return FIdxObjetDVSource;
}

qint32 TDVCallEventCalculItem::IdxObjetDVDest()
{
    FIdxObjetDVDest = ObjetDVDest ? ObjetDVDest->AbsoluteIndex() : -1;
    return FIdxObjetDVDest;
}

void TDVCallEventCalculItem::Actualise(TInfoObjetDV& IODV)
{
    using enum TTMajQuestionnaire;
    const TTMajQuestionnaire type = IODV.TypeModifOriginal();
    if ((type != ttmDelete && type != ttmChangeType && type != ttmLoad) || !IODV.LNodeGen())
        return;
    MajReference(ObjetDVSource, FIdxObjetDVSource, IODV);
    MajReference(ObjetDVDest, FIdxObjetDVDest, IODV);
}

// Fills the indexes only; both pointers stay as they were until the ttmLoad notice. A block that
// ends early gives -1 for an index it lacks.
void TDVCallEventCalculItem::LoadStream(TStream& block)
{
    FIdxObjetDVSource = !block.AtEnd() ? StreamReadInt32(block) : -1;
    FIdxObjetDVDest = !block.AtEnd() ? StreamReadInt32(block) : -1;
}

void TDVCallEventCalculItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, IdxObjetDVSource());
    StreamWriteInt32(block, IdxObjetDVDest());
}

// ---- TDVCallEventCalcul ------------------------------------------------------------

TDVCallEventCalcul::TDVCallEventCalcul() = default;

TDVCallEventCalcul::~TDVCallEventCalcul() = default;

TDVCallEventCalculItem* TDVCallEventCalcul::Add()
{
    auto evenement = New<TDVCallEventCalculItem>();
    auto* p = evenement.get();
    Add(std::move(evenement));
    return p;
}

void TDVCallEventCalcul::LoadItem(TStream& flx)
{
    if (!flx.AtEnd())
        Add()->LoadFromStream(flx);
}

void TDVCallEventCalcul::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVCallEventCalcul::Assign(const TDVCallEventCalcul& Source)
{
    if (&Source == this)
        return;
    Clear();
    // FRecherche points at the events just cleared, so its entries must go too.
    if (FRecherche)
        FRecherche->clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(Source.Items(i));
}

void TDVCallEventCalcul::DeleteAllDest(const TObjetDV* ODVDest)
{
    if (!ODVDest)
        return;
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ObjetDVDest == ODVDest) {
            // Must come before Delete(i), while Items(i) still gives the pointer to take out of
            // the last search result.
            if (FRecherche)
                FRecherche->removeAll(Items(i));
            Delete(i);
        }
}

const QList<TDVCallEventCalculItem*>* TDVCallEventCalcul::GetListWithDest(const TObjetDV* ODVDest)
{
    if (!ODVDest)
        return nullptr;
    if (!FRecherche)
        FRecherche = std::make_unique<QList<TDVCallEventCalculItem*>>();
    FRecherche->clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjetDVDest == ODVDest)
            FRecherche->append(Items(i));
    return FRecherche.get();
}

// The emptiness test follows every notice, including those the items ignore, so freshly loaded
// events must get their ttmLoad notice first: until then their pointers are null and another
// notice would drop them.
void TDVCallEventCalcul::Actualise(TInfoObjetDV& IODV)
{
    QList<int> vides;
    for (int i = 0; i < Count(); ++i) {
        Items(i)->Actualise(IODV);
        if (Items(i)->IsEmpty())
            vides.append(i);
    }
    if (FRecherche && !vides.isEmpty())
        FRecherche->clear();
    // The positions are in ascending order, so deleting from the last keeps the others valid: with
    // 1 and 3 noted, removing 3 first leaves 1 in place.
    for (qsizetype k = vides.size() - 1; k >= 0; --k)
        Delete(vides[k]);
}

void TDVCallEventCalcul::GenereJavascriptTo(TLDVPageHTML& Pages) const
{
    TDVCallEventPages parPage;
    for (int i = 0; i < Count(); ++i) {
        TDVCallEventCalculItem* evenement = Items(i);
        // Between an edit and the next walk an event may lack an element:
        // it writes nothing.
        if (evenement->IsEmpty())
            continue;
        parPage.Add(evenement->ObjetDVSource->NoPage())->Add(evenement);
    }
    for (const auto& page : parPage) {
        const TStringList& lignes = page->JvsCallRecalculTS();
        // Page numbers count from 1 and the page list from 0: page 3 is GetItem(2), and with 3
        // pages a source on page 4 is left out. A page without lines does not get UseCallRecalcul
        // set here.
        if (page->NoPage < 1 || page->NoPage > Pages.Count() || lignes.Count() == 0)
            continue;
        TDVPageHTML* cible = Pages.GetItem(page->NoPage - 1);
        cible->UseCallRecalcul = true;
        cible->ListeInit_CallRecalcul.AddStrings(lignes);
    }
}

// ---- working classes ---------------------------------------------------------------

void TDVCallEventObjDVSourceList::GetJvsCallRecalcul(QString& S) const
{
    QStringList destinations;
    for (const TDVCallEventCalculItem* evenement : *this)
        if (evenement->ObjetDVDest)
            destinations.append(evenement->ObjetDVDest->NameHTML());
    const QString d = destinations.join(QLatin1Char(';'));
    if (d.isEmpty() || !ObjDVSource) {
        S.clear();
        return;
    }
    const QString source = ObjDVSource->NameHTML();
    // With source Q1 and destinations Q2 and Q3 the handler calls CallRecalcul(LaForm.Q1,
    // "Q2;Q3"). The two-argument arg() replaces both markers in one pass, so a %2 inside a name is
    // not taken for a marker.
    S = QStringLiteral("AddEventTo(LaForm.%1,\"onchange\", function(){ CallRecalcul(LaForm.%1, \"%2\")})")
            .arg(source, d);
}

int TDVCallEventPagesItem::Add(TDVCallEventCalculItem* Item)
{
    int index = IndexOfObjDVSource(Item->ObjetDVSource);
    if (index < 0) {
        auto sources = std::make_unique<TDVCallEventObjDVSourceList>();
        sources->ObjDVSource = Item->ObjetDVSource;
        index = TObjectList::Add(std::move(sources));
    }
    Items(index)->append(Item);
    return index;
}

int TDVCallEventPagesItem::IndexOfObjDVSource(const TObjetDV* ODVSource) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjDVSource == ODVSource)
            return i;
    return -1;
}

// The reference is to a member that the next call clears, so use the lines before asking again.
const TStringList& TDVCallEventPagesItem::JvsCallRecalculTS()
{
    FJvsCallRecalculTS.Clear();
    for (const auto& sources : *this) {
        QString s;
        sources->GetJvsCallRecalcul(s);
        if (!s.trimmed().isEmpty())
            FJvsCallRecalculTS.Add(s);
    }
    return FJvsCallRecalculTS;
}

TDVCallEventPagesItem* TDVCallEventPages::Add(qint32 NoPage)
{
    const int index = IndexOfPage(NoPage);
    if (index >= 0)
        return Items(index);
    auto page = std::make_unique<TDVCallEventPagesItem>();
    page->NoPage = NoPage;
    return Items(TObjectList::Add(std::move(page)));
}

int TDVCallEventPages::IndexOfPage(qint32 NoPage) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NoPage == NoPage)
            return i;
    return -1;
}
