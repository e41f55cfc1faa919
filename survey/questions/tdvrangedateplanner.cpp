/*
 * Keeps a date-range block tied to a weekly planner and to four schedule objects, each reference
 * held as a live pointer plus a stored index. Loading reads only the indexes; Actualise later
 * turns them into pointers, and saving turns live pointers back into indexes. On a document load
 * it also hands its settings over once to the linked planner's own range, after which the block
 * writes no page markup itself.
 */
#include "survey/questions/tdvrangedateplanner.h"
#include "survey/model/copiesressources.h"

#include "base/streamio.h"
#include "platform/tstringlist.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvweeklyplanner.h"
#include "survey/questions/textesquestions.h"

void TDVRangeDatePlanner::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FModeleHTML.clear();
    // Pointer and index are reset together: with a null pointer, IdxWeeklyPlanner() falls back on
    // the index and would return the old one.
    FWeeklyPlanner = nullptr;
    FIdxWeeklyPlanner = -1;
    Vide();
    FConvertedToRangeDatePlannerEx = false;
}

// The live object wins because its position may have changed since loading. Without one the stored
// index is returned, so with Stocke at 7 and Ref null, 7 is written back.
qint32 TDVRangeDatePlanner::IndexReference(TObjetDV* Ref, qint32 Stocke) const
{
    return Ref ? Ref->AbsoluteIndex() : Stocke;
}

qint32 TDVRangeDatePlanner::IdxWeeklyPlanner() const
{
    return FWeeklyPlanner ? FWeeklyPlanner->AbsoluteIndex() : FIdxWeeklyPlanner;
}

void TDVRangeDatePlanner::SetWeeklyPlanner(TDVWeeklyPlanner* Value)
{
    FWeeklyPlanner = Value;
    FIdxWeeklyPlanner = Value ? Value->AbsoluteIndex() : -1;
}

void TDVRangeDatePlanner::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteUnicodeStr(Flx, FModeleHTML.trimmed());
    StreamWriteInt32(Flx, IdxWeeklyPlanner());
    StreamWriteInt32(Flx, IndexReference(HoraireDebDateObj, HoraireDebDateIdx));
    StreamWriteInt32(Flx, IndexReference(HoraireFinDateObj, HoraireFinDateIdx));
    StreamWriteInt32(Flx, IndexReference(HoraireDebHeureObj, HoraireDebHeureIdx));
    StreamWriteInt32(Flx, IndexReference(HoraireFinHeureObj, HoraireFinHeureIdx));
    StreamWriteBool(Flx, FConvertedToRangeDatePlannerEx);
}

void TDVRangeDatePlanner::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    l.Unicode(FModeleHTML);
    l.Int32(FIdxWeeklyPlanner);
    // The stream has no field names, so Paires() must yield the indexes in the order SaveStream
    // writes them: start date, end date, start hour, end hour.
    for (const auto& paire : Paires())
        l.Int32(*paire.second);
    l.Bool(FConvertedToRangeDatePlannerEx);
}

QString TDVRangeDatePlanner::GetTypeObjet() const
{
    return STypeRangeDatePlanner;
}

QString TDVRangeDatePlanner::ModeleHTML() const
{
    return GetCheminFichierDocument(DocumentDV(), FModeleHTML);
}

void TDVRangeDatePlanner::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    const TTMajQuestionnaire modif = IODV.TypeModifOriginal();
    if (modif == TTMajQuestionnaire::ttmLoad && !DocumentDV())
        return;
    TReferencesPanne::Actualise(IODV);
    // The update works on a plain TObjetDV pointer, hence the local copy and the cast back. An
    // object of another type leaves the pointer null and the index at -1, so the link is dropped
    // at the next save.
    TObjetDV* planner = FWeeklyPlanner;
    if (MajReferenceObjet(planner, FIdxWeeklyPlanner, IODV)) {
        FWeeklyPlanner = dynamic_cast<TDVWeeklyPlanner*>(planner);
        if (!FWeeklyPlanner)
            FIdxWeeklyPlanner = -1;
    }
    if (modif != TTMajQuestionnaire::ttmLoad || FConvertedToRangeDatePlannerEx || !FWeeklyPlanner)
        return;
    // Set before the test below, so the block falls silent even when the planner already has a
    // start date object. That existing range is kept, not overwritten.
    FConvertedToRangeDatePlannerEx = true;
    TDVRangeDatePlannerEx& intervalle = FWeeklyPlanner->RangeDatePlanner();
    if (intervalle.HoraireDebDateObj)
        return;
    intervalle.AssignDe(ModeleHTML(), *this);
    FWeeklyPlanner->SetUseRangeDatePlanner(true);
}

void TDVRangeDatePlanner::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVRangeDatePlanner::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                  QList<TObject*>*, bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, InTableau);
    return Index;
}

void TDVRangeDatePlanner::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // Both GetHTML and GetHTML2 end up here, so this one test silences a converted block on either
    // path.
    if (FConvertedToRangeDatePlannerEx)
        return;
    EcritIntervallePanne(ModeleHTML(), *this, FWeeklyPlanner, DocumentDV(), PageQuestionEnCours(*this),
                         nullptr, &TSL);
}

void TDVRangeDatePlanner::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    AjouteFichiersModeleQuestion(ModeleHTML(), DocumentDV(), AllFiles(), IsRecupFichierInterne(), TSL);
}

void TDVRangeDatePlanner::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    TStringList liste;
    GetFichierAttached(liste);
    CopieFichiersIntervallePanne(ModeleHTML(), liste, Path, Copies);
}

int TDVRangeDatePlanner::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    return TCstmObjetDV::GenereVultar(LQuests, Index);
}

int TDVRangeDatePlanner::MajDesElements(TInfoObjetDV& IODV)
{
    return TCstmObjetDV::MajDesElements(IODV);
}

int TDVRangeDatePlanner::GetNbQuestions() const
{
    return TCstmObjetDV::GetNbQuestions();
}

void TDVRangeDatePlanner::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVRangeDatePlanner*>(&Source);
    if (!s)
        return;
    // Takes the path as resolved through the source's document, not the text the source stores.
    FModeleHTML = s->ModeleHTML();
    FWeeklyPlanner = s->FWeeklyPlanner;
    CopieReferences(*s);
}
