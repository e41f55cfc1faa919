/*
 * Keeps, for the day, month and year of a date question, both a fixed value and a reference to
 * another question. A reference has two forms: a question pointer while editing and an index in
 * the stored block. LoadStream fills only the indexes, Actualiser then handles pointer and index
 * together during the document walk, and SaveStream writes what the index getters answer.
 */
#include "survey/document/tdateparamavance.h"

#include "base/streamio.h"
#include "survey/document/referencesdocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

void TDateParamAvance::Init()
{
    TObjectWithStream::Init();
    UseDefaultStr = false;
    UseParamEtendu = false;
    HideEditZone = false;
    DefaultStr.clear();
    UseMoisFixe = true;
    UseAnneeFixe = true;
    UseJourFixe = true;
    FMoisQuestIdx = -1;
    FJourQuestIdx = -1;
    FAnneeQuestIdx = -1;
    JourFixe = 0;
    MoisFixe = 0;
    AnneeFixe = 0;
    HideCalendar = false;
}

// Questions travel as pointers only, and both objects then refer to the same ones. A source that
// was just loaded must go through Actualiser first, or its questions do not come along.
void TDateParamAvance::Assign(const TDateParamAvance& source)
{
    UseDefaultStr = source.UseDefaultStr;
    UseParamEtendu = source.UseParamEtendu;
    HideEditZone = source.HideEditZone;
    JourQuestObj = source.JourQuestObj;
    AnneeQuestObj = source.AnneeQuestObj;
    MoisQuestObj = source.MoisQuestObj;
    DefaultStr = source.DefaultStr;
    UseMoisFixe = source.UseMoisFixe;
    UseAnneeFixe = source.UseAnneeFixe;
    UseJourFixe = source.UseJourFixe;
    JourFixe = source.JourFixe;
    MoisFixe = source.MoisFixe;
    AnneeFixe = source.AnneeFixe;
    HideCalendar = source.HideCalendar;
}

qint32 TDateParamAvance::JourQuestIdx()
{
    // With a stored index of 4 and a question that now sits at 7, the answer is 7; while no
    // question is set it is still 4.
    return IndexReferenceActuel(JourQuestObj, FJourQuestIdx);
}

qint32 TDateParamAvance::MoisQuestIdx()
{
    return IndexReferenceActuel(MoisQuestObj, FMoisQuestIdx);
}

qint32 TDateParamAvance::AnneeQuestIdx()
{
    return IndexReferenceActuel(AnneeQuestObj, FAnneeQuestIdx);
}

// Each notice is offered to the three references separately, since several parts of the date may
// come from the same question.
void TDateParamAvance::Actualiser(const TInfoObjetDV& IODV)
{
    // The owner question's document, which is the notice's in every walk.
    const IDocumentDV* document = FOwner ? dynamic_cast<TLDVNode*>(FOwner->DocumentDV()) : nullptr;
    ActualiseReferenceElement(JourQuestObj, FJourQuestIdx, IODV, document);
    ActualiseReferenceElement(MoisQuestObj, FMoisQuestIdx, IODV, document);
    ActualiseReferenceElement(AnneeQuestObj, FAnneeQuestIdx, IODV, document);
}

// Reads in the exact order of SaveStream. A block that ends early leaves the remaining members as
// they were, so Init must run first if they are to hold defaults.
void TDateParamAvance::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        UseJourFixe = StreamReadBool(block);
    if (!block.AtEnd())
        JourFixe = StreamReadByte(block);
    if (!block.AtEnd())
        FJourQuestIdx = StreamReadInt32(block);
    if (!block.AtEnd())
        UseMoisFixe = StreamReadBool(block);
    if (!block.AtEnd())
        MoisFixe = StreamReadByte(block);
    if (!block.AtEnd())
        FMoisQuestIdx = StreamReadInt32(block);
    if (!block.AtEnd())
        UseAnneeFixe = StreamReadBool(block);
    // The year needs the wider type: 2024 does not fit in the single byte used for day and month.
    if (!block.AtEnd())
        AnneeFixe = StreamReadInt32(block);
    if (!block.AtEnd())
        FAnneeQuestIdx = StreamReadInt32(block);
    if (!block.AtEnd()) {
        StreamReadUnicodeStr(block, DefaultStr);
        DefaultStr = TrimCtl(DefaultStr);
    }
    if (!block.AtEnd())
        UseParamEtendu = StreamReadBool(block);
    if (!block.AtEnd())
        UseDefaultStr = StreamReadBool(block);
    if (!block.AtEnd())
        HideEditZone = StreamReadBool(block);
    if (!block.AtEnd())
        HideCalendar = StreamReadBool(block);
}

// Fixed value and question index are both written whatever the flag says, so switching between
// them loses neither. New members belong at the end, where LoadStream finds older blocks finished.
void TDateParamAvance::SaveStream(TStream& block)
{
    StreamWriteBool(block, UseJourFixe);
    StreamWriteByte(block, JourFixe);
    StreamWriteInt32(block, JourQuestIdx());
    StreamWriteBool(block, UseMoisFixe);
    StreamWriteByte(block, MoisFixe);
    StreamWriteInt32(block, MoisQuestIdx());
    StreamWriteBool(block, UseAnneeFixe);
    StreamWriteInt32(block, AnneeFixe);
    StreamWriteInt32(block, AnneeQuestIdx());
    StreamWriteUnicodeStr(block, TrimCtl(DefaultStr));
    StreamWriteBool(block, UseParamEtendu);
    StreamWriteBool(block, UseDefaultStr);
    StreamWriteBool(block, HideEditZone);
    StreamWriteBool(block, HideCalendar);
}
