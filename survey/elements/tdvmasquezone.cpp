/*
 * Encloses part of a questionnaire in a zone that is shown or hidden by conditions, using a start
 * and an end marker. On the page the start writes a hidden TESTQ field holding the condition and
 * opens a DIV, and the end marker closes it. In a table the start hides a row instead. Actualise
 * ties the two together: the start registers itself in the shared structure information, and the
 * end finds it there and then clears it, so the markers have to be updated in document order.
 */
#include "survey/elements/tdvmasquezone.h"

#include "base/format.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "platform/tstringlist.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/popuphint.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

const QString SMasqueZone = QStringLiteral("Masquage de zone");
const QString SFinMasqueZone = QStringLiteral("Fin de masquage de zone");
// Documents before this minor version name the conditions' questions by
// number only: the load finds them again that way.
constexpr quint32 MineurMasqueZoneParIndex = 115;

TDVPageHTML* PageMasqueZone(TLDVPageHTML* PHtm, int IdxPHtm)
{
    return PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
}

} // namespace

TDVMasqueZone::TDVMasqueZone(TObject* AOwner)
    : TObjetDV(AOwner), FLstAffCond(std::make_unique<TLAffCondItem>())
{
}

// Defined here, where TLAffCondItem is a complete type, as the unique_ptr needs to delete it.
TDVMasqueZone::~TDVMasqueZone() = default;

void TDVMasqueZone::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    FLstAffCond->Clear();
    FIsContainer = true;
}

QString TDVMasqueZone::GetTypeObjet() const
{
    return SMasqueZone;
}

void TDVMasqueZone::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    FLstAffCond->SaveToStream(Flx);
}

void TDVMasqueZone::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // A stream that ends after the base class's part holds no condition list, and the current one
    // is left alone.
    if (Flx.AtEnd())
        return;
    FLstAffCond->LoadFromStream(Flx);
    FLstAffCond->SetUseAbsoluteIndexDest(true);
}

void TDVMasqueZone::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Done before the early return below, so that the end marker finds its zone in older documents
    // too.
    IODV.ObjInfoStructureDV().SetMasquagedeZone(this);
    const TTMajQuestionnaire genre = IODV.TypeModifOriginal();
    if (genre == TTMajQuestionnaire::ttmLoad && GetVersionMineur() < MineurMasqueZoneParIndex) {
        FLstAffCond->MajObjetsFromObjLDV(DocumentDV());
        return;
    }
    // Runs from the end because conditions may be deleted on the way. Deleting item 1 of three
    // moves item 2 down to 1, a place already passed; counting upwards would skip it.
    for (int i = FLstAffCond->Count() - 1; i >= 0; --i) {
        TAffCondItem* condition = FLstAffCond->Items(i);
        condition->SetObjIndexDest(this);
        switch (genre) {
        case TTMajQuestionnaire::ttmLoad:
            // After a load a condition knows its question only by the index read from the stream,
            // which is turned into an object here. The delete and change cases start from the
            // object already held.
            condition->SetObjIndexSrce(
                ResoudIndexApresChargement(condition->ObjIndexSrceAbsoluteIndexLu(), IODV));
            break;
        case TTMajQuestionnaire::ttmDelete:
            condition->SetObjIndexSrce(EffaceReferenceObjet(condition->ObjIndexSrce(), IODV));
            break;
        case TTMajQuestionnaire::ttmChangeType:
            condition->SetObjIndexSrce(RemplaceReferenceObjet(condition->ObjIndexSrce(), IODV));
            break;
        default:
            break;
        }
        // A condition whose question is gone can't be evaluated any more and is dropped; a
        // question replaced by a change of type keeps its condition.
        if (!condition->ObjIndexSrce())
            FLstAffCond->Delete(i);
    }
}

void TDVMasqueZone::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The contents are assigned, not the pointer: each zone owns its list.
    if (const auto* s = dynamic_cast<const TDVMasqueZone*>(&Source))
        FLstAffCond->Assign(*s->FLstAffCond);
}

// In edition the field holds "1" and the zone opens as it is, so its questions stay within reach.
// Otherwise the zone starts hidden and a start-up call gives the page script the field and the
// zone to work with: for index 12, TESTQ12 and the zone's identifier.
void TDVMasqueZone::GetHTML(TObject*, TStringList& TSL, bool)
{
    const int index = AbsoluteIndex();
    const bool edition = IsModEditionHTML();
    // The condition is script text with its own quotes: made safe for the
    // attribute that carries it.
    const QString valeur =
        edition ? QStringLiteral("1") : EchappeAttributPopupHint(FLstAffCond->ConditionDVS(index));
    TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"), {index, valeur}));
    QString zone;
    GetStyleAffichageInitial(zone);
    if (edition) {
        TSL.Add(zone);
        return;
    }
    // The zone's opening tag is parsed again so that its style can be set as an attribute, keeping
    // the other attributes it came with.
    TTag tag;
    tag.SetTag(zone);
    tag.SetValeur(QStringLiteral("style"), QStringLiteral("display:none"));
    TSL.Add(tag.Text());
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // Without a page the markup is still written, but the start-up call has nowhere to go and is
    // left out.
    if (TDVPageHTML* page = PageMasqueZone(pages, idx)) {
        page->UseListeInit_Perso = true;
        page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                         {Format(QStringLiteral("TESTQ%d"), {index}), GetZoneIdx()}));
    }
}

int TDVMasqueZone::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                            QList<TObject*>* LDV, bool InTableau, int& Index)
{
    // Recorded first, because GetHTML gets its page back from here to register the start-up call.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageMasqueZone(PHtm, IdxPHtm);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!page || !document)
        return Index;
    // The generation takes the end marker's class name to know where the zone stops. The index it
    // returns replaces the caller's, which thus moves on with the elements the zone has handled.
    Index = GenereCorpsZone(*this, *document, *page, QStringLiteral("TDVFinMasqueZone"), PHtm, IdxPHtm,
                            TLQParTheme, LDV, InTableau, Index);
    return Index;
}

// Inside a table the zone has no DIV of its own: it hides the row it stands
// on, which the next question fills. The row's script needs the field to
// exist before the table is read, hence the field in the table's header.
void TDVMasqueZone::GetCelluleTableau(TObject*, TObjTableauHTML& ObjTableau, int&, int& ARow)
{
    // In edition, or with no condition at all, the row is left as an ordinary visible one.
    if (IsModEditionHTML() || FLstAffCond->Count() == 0)
        return;
    const int index = AbsoluteIndex();
    ObjTableau.AddToEnteteHTML(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                                      {index, EchappeAttributPopupHint(FLstAffCond->ConditionDVS(index))}));
    // A condition not aimed at this zone would write "if () ", a script error.
    const QString test = FLstAffCond->ConditionHTML(index);
    if (test.isEmpty())
        return;
    // The condition is placed on the whole row, so it covers the cells that the next question puts
    // there.
    TLCellule* ligne = ObjTableau.MakeLigne(ARow);
    ligne->Cacher = true;
    ligne->ConditionCacher = Format(QStringLiteral("if (%s) "), {test});
}

// ---- end marker ----------------------------------------------------------------------------------

void TDVFinMasqueZone::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinMasqueZone::GetTypeObjet() const
{
    return SFinMasqueZone;
}

TObjetDV* TDVFinMasqueZone::GetContainer() const
{
    // The link goes through the structure information; before that exists, the marker has no
    // container.
    return FObjInfoStructure ? FObjInfoStructure->MasquagedeZone() : nullptr;
}

void TDVFinMasqueZone::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Names this marker as the zone's real end and clears the mark of a virtual one. An end marker
    // met with no zone open changes nothing here.
    if (TObjetDV* zone = IODV.ObjInfoStructureDV().MasquagedeZone()) {
        zone->GetObjInfoStructure()->SetFinContainer(this);
        zone->GetObjInfoStructure()->SetFinContainerVirtuel(false);
    }
    // Closes the zone for what follows; otherwise a later end marker would attach itself to this
    // same zone.
    IODV.ObjInfoStructureDV().SetMasquagedeZone(nullptr);
}

void TDVFinMasqueZone::GetHTML(TObject*, TStringList& TSL, bool)
{
    TSL.Add(QStringLiteral("</DIV>"));
}

int TDVFinMasqueZone::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool, int& Index)
{
    // Without a page no closing tag is written, just as the start marker opens nothing in that
    // case.
    if (TDVPageHTML* page = PageMasqueZone(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, false);
    return Index;
}
