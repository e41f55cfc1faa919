/*
 * Stores a gauge's bounds, value, size and opaque picture, and leaves the drawing to a [GAUGE(n)]
 * mark put in the page body. Each of the three figures has a constant, a flag and a link to
 * another element. That link lives twice, as a pointer while the document is in memory and as an
 * index in the stream: LoadStream fills the indexes, Actualise turns them into pointers on the
 * load pass, and SaveStream refreshes them from the pointers.
 */
#include "survey/elements/tdvgraphcompteur.h"

#include "base/format.h"
#include "base/streamio.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"

namespace {

// The pointer wins over the stored index and refreshes it on the way: with 7 stored and the
// element now at 12, both the result and the stored index become 12. With no pointer the stored 7
// comes back unchanged, so a document saved before its references are resolved keeps them.
qint32 IndexReference(const TObjetDV* Reference, qint32& Stocke)
{
    if (Reference)
        Stocke = Reference->AbsoluteIndex();
    return Stocke;
}

// Runs once per reference on each Actualise. A load resolves the index to a pointer, a change of
// type swaps the pointer for the element's replacement, and kinds of update not listed here leave
// both alone.
void MajReferenceCompteur(TObjetDV*& Reference, qint32& Index, const TInfoObjetDV& IODV)
{
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        Reference = ResoudIndexApresChargement(Index, IODV);
        break;
    case TTMajQuestionnaire::ttmDelete:
        // The index goes with the reference: kept, it would bring the gauge
        // back onto whatever element takes that place at the next load.
        Reference = EffaceReferenceEtIndex(Index, Reference, IODV);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        Reference = RemplaceReferenceObjet(Reference, IODV);
        break;
    default:
        break;
    }
}

} // namespace

void TDVGraphCompteur::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Hauteur = 300;
    Largeur = 300;
    MinValueQuestObj = ValueQuestObj = MaxValueQuestObj = nullptr;
    UseMinValueQuest = UseValueQuest = UseMaxValueQuest = false;
    MinValue = 0.0;
    Value = 0.0;
    MaxValue = 100.0;
    FValueQuest_Idx = FMaxValueQuest_Idx = FMinValueQuest_Idx = -1;
    FluxCompteurGraphique.Clear();
}

QString TDVGraphCompteur::GetTypeObjet() const
{
    return SCompteurGraphique;
}

qint32 TDVGraphCompteur::ValueQuest_Idx()
{
    return IndexReference(ValueQuestObj, FValueQuest_Idx);
}

qint32 TDVGraphCompteur::MaxValueQuest_Idx()
{
    return IndexReference(MaxValueQuestObj, FMaxValueQuest_Idx);
}

qint32 TDVGraphCompteur::MinValueQuest_Idx()
{
    return IndexReference(MinValueQuestObj, FMinValueQuest_Idx);
}

void TDVGraphCompteur::SaveStream(TStream& Flx)
{
    // The fields carry no names, so this order, maximum before minimum before value, has to match
    // LoadStream exactly.
    TObjetDV::SaveStream(Flx);
    StreamWriteDouble(Flx, MaxValue);
    StreamWriteDouble(Flx, MinValue);
    StreamWriteDouble(Flx, Value);
    StreamWriteBool(Flx, UseMaxValueQuest);
    StreamWriteBool(Flx, UseMinValueQuest);
    StreamWriteBool(Flx, UseValueQuest);
    StreamWriteInt32(Flx, MaxValueQuest_Idx());
    StreamWriteInt32(Flx, MinValueQuest_Idx());
    StreamWriteInt32(Flx, ValueQuest_Idx());
    StreamWriteInt32(Flx, Largeur);
    StreamWriteInt32(Flx, Hauteur);
    StreamWriteInt32(Flx, static_cast<qint32>(FluxCompteurGraphique.Size()));
    Flx.Write(FluxCompteurGraphique.Memory(), FluxCompteurGraphique.Size());
}

void TDVGraphCompteur::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Double(MaxValue);
    l.Double(MinValue);
    l.Double(Value);
    l.Bool(UseMaxValueQuest);
    l.Bool(UseMinValueQuest);
    l.Bool(UseValueQuest);
    l.Int(FMaxValueQuest_Idx);
    l.Int(FMinValueQuest_Idx);
    l.Int(FValueQuest_Idx);
    l.Int(Largeur);
    l.Int(Hauteur);
    FluxCompteurGraphique.Clear();
    qint32 n = 0;
    if (!l.Int(n) || n <= 0 || Flx.AtEnd())
        return;
    // Checked before SetSize so that a damaged length, say 5000 with 200 bytes left, raises a read
    // error and reserves no memory.
    if (n > Flx.Remaining())
        throw EReadError(SReadError);
    FluxCompteurGraphique.SetSize(n);
    Flx.ReadBuffer(const_cast<char*>(FluxCompteurGraphique.Memory()), n);
    FluxCompteurGraphique.SetPosition(0);
}

void TDVGraphCompteur::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    MajReferenceCompteur(ValueQuestObj, FValueQuest_Idx, IODV);
    MajReferenceCompteur(MaxValueQuestObj, FMaxValueQuest_Idx, IODV);
    MajReferenceCompteur(MinValueQuestObj, FMinValueQuest_Idx, IODV);
}

void TDVGraphCompteur::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    TSL.Add(Format(QStringLiteral("[GAUGE(%d)]"), {AbsoluteIndex()}));
}

void TDVGraphCompteur::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVGraphCompteur::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    GetHTML(Sender, page->CorpsHTML, InTableau);
    if (!InTableau && !AffichageConditionnel())
        AjouteSautsDeLigne(page->CorpsHTML);
    return Index;
}

void TDVGraphCompteur::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // Without this exit a self-copy would clear the picture before reading it.
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVGraphCompteur*>(&Source);
    if (!s)
        return;
    UseMaxValueQuest = s->UseMaxValueQuest;
    UseMinValueQuest = s->UseMinValueQuest;
    UseValueQuest = s->UseValueQuest;
    // The indexes are dropped because the copied pointers, where set, supply them again: the next
    // call to ValueQuest_Idx or its siblings stores the current position.
    FValueQuest_Idx = FMaxValueQuest_Idx = FMinValueQuest_Idx = -1;
    ValueQuestObj = s->ValueQuestObj;
    MaxValueQuestObj = s->MaxValueQuestObj;
    MinValueQuestObj = s->MinValueQuestObj;
    MaxValue = s->MaxValue;
    MinValue = s->MinValue;
    Value = s->Value;
    Hauteur = s->Hauteur;
    Largeur = s->Largeur;
    FluxCompteurGraphique.Clear();
    FluxCompteurGraphique.Write(s->FluxCompteurGraphique.Memory(), s->FluxCompteurGraphique.Size());
    FluxCompteurGraphique.SetPosition(0);
}
