// Owned objects of a question: syntax items, metadata and tags.
#include "questionnaire/tvultarquestion.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarquali.h"

// Creates the list on first use, so calling it just to look allocates one; IsTagsExists tests
// without creating. The question keeps ownership, and the pointer dies when SetTags receives null
// or LireMetaEtTags runs.
TRD_DV_LTag* TVultarQuestion::Tags()
{
    if (!FLTags)
        FLTags = New<TRD_DV_LTag>();
    return FLTags.get();
}

// Null removes the tags. Otherwise the content goes through Assign into the question's own list,
// and the caller keeps its object.
void TVultarQuestion::SetTags(const TRD_DV_LTag* value)
{
    if (!value) {
        FLTags.reset();
        return;
    }
    Tags()->Assign(value);
}

// An empty list counts as no tags, so one that Tags() merely created is not written to the stream.
bool TVultarQuestion::IsTagsExists() const
{
    return FLTags && FLTags->Count() > 0;
}

void TVultarQuestion::AssignTags(const TVultarQuestion* source)
{
    // A source without tags passes null, which removes the tags of this question instead of
    // leaving the old ones.
    SetTags(source->IsTagsExists() ? source->FLTags.get() : nullptr);
}

// Created on demand like Tags(); use IsMetaDataQuestionExists to test without allocating.
TVultarMetaDataObject* TVultarQuestion::QuestionData()
{
    if (!FQuestionData)
        FQuestionData = New<TVultarMetaDataObject>();
    return FQuestionData.get();
}

void TVultarQuestion::SetQuestionData(const TVultarMetaDataObject* value)
{
    if (!value) {
        FQuestionData.reset();
        return;
    }
    QuestionData()->AssignDefinition(*value);
}

TVultarMetaDataObjectList* TVultarQuestion::ReponsesData()
{
    if (!FReponsesData)
        FReponsesData = New<TVultarMetaDataObjectList>();
    return FReponsesData.get();
}

void TVultarQuestion::SetReponsesData(const TVultarMetaDataObjectList* value)
{
    if (!value) {
        FReponsesData.reset();
        return;
    }
    ReponsesData()->Assign(*value);
}

// Either a definition or a value is enough: a definition with no values yet must still be saved.
bool TVultarQuestion::IsMetaDataQuestionExists() const
{
    return FQuestionData && (FQuestionData->Definition().DataCount() > 0 || FQuestionData->DataCount() > 0);
}

bool TVultarQuestion::IsMetaDataReponseExists() const
{
    return FReponsesData && FReponsesData->Count() > 0;
}

// Writes question metadata, answer metadata and tags in that order, each behind a flag.
// LireMetaEtTags relies on the same order.
void TVultarQuestion::EcrireMetaEtTags(TStream& b)
{
    const bool question = IsMetaDataQuestionExists();
    StreamWriteBool(b, question);
    if (question)
        FQuestionData->SaveToStream(b);
    const bool reponses = IsMetaDataReponseExists();
    StreamWriteBool(b, reponses);
    if (reponses)
        FReponsesData->SaveToStream(b);
    const bool tags = IsTagsExists();
    StreamWriteBool(b, tags);
    if (tags)
        FLTags->SaveToStream(b);
}

// All three objects are dropped before their flag is read, so an absent one does not survive from
// an earlier load. The position test comes first in each condition: at the end of the block no
// flag may be read, as the byte there belongs to what follows.
void TVultarQuestion::LireMetaEtTags(TStream& Flx, qint64 fin)
{
    FQuestionData.reset();
    FReponsesData.reset();
    if (Flx.Position() < fin && StreamReadBool(Flx))
        QuestionData()->LoadFromStream(Flx);
    if (Flx.Position() < fin && StreamReadBool(Flx))
        ReponsesData()->LoadFromStream(Flx);
    FLTags.reset();
    if (Flx.Position() < fin && StreamReadBool(Flx))
        Tags()->LoadFromStream(Flx);
}

void TvultarQuali::SauveMetaReponses()
{
    // Runs for every closed question of every record written: the side
    // store is asked for only when the answers have metadata to store.
    if (!IsMetaDataReponseExists())
        return;
    // A null owner gives a null store, so the return below also protects the FOwner calls after
    // it.
    IQuestionMetaDataStore* store = FOwner ? FOwner->ObjMetaDatas() : nullptr;
    if (!store || !store->AutoSave())
        return;
    const TGUID individu = FOwner->IdentificationIndividu();
    const TGUID question = GetIdQuestion();
    for (int i = 0; i < FReponsesData->Count(); ++i) {
        TVultarMetaDataObjectReponse* objet = FReponsesData->Items(i);
        if (objet->DataCount() > 0)
            store->SetAsDatas(individu, question, objet->NumReponse(), objet->DataList());
    }
}

// Unlike saving, loading does not depend on AutoSave; it needs an answered question and a store.
void TvultarQuali::ChargeMetaReponses()
{
    // Runs for every closed question of every record read: the side store
    // is asked for only when the answer has metadata to fill.
    if (!IsMetaDataReponseExists() || !Repondu)
        return;
    IQuestionMetaDataStore* store = FOwner ? FOwner->ObjMetaDatas() : nullptr;
    if (!store)
        return;
    const TGUID individu = FOwner->IdentificationIndividu();
    const TGUID question = GetIdQuestion();
    for (int i = 0; i < FReponsesData->Count(); ++i) {
        TVultarMetaDataObjectReponse* objet = FReponsesData->Items(i);
        // The definition is tested here, not the values as in SauveMetaReponses, because the
        // values are what this call is to fill in.
        if (objet->Definition().DataCount() > 0)
            store->GetAsDatas(individu, question, objet->NumReponse(), objet->DataList());
    }
}
