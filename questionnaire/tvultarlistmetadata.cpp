/*
 * Keeps a list of metadata values outside the record. The cell holds the status, two flags and a
 * zero length, while the values go through the owner's store, keyed by respondent and question
 * identifiers. Saving hands them over if the store's AutoSave is on; loading fetches them if the
 * cell says the question is answered. Met and Recup run the same stream methods on a record
 * buffer, so they reach the store as well.
 */
#include "questionnaire/tvultarlistmetadata.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarmetadataobject.h"

TVultarListMetaData::TVultarListMetaData()
{
    TypeQuestion = TypeQ::ListMetaData;
    QuestionData();
}

quint32 TVultarListMetaData::GetTailleQuestion()
{
    // A size of 0, which LireDefinition sets, means that the default Taille applies.
    return fTailleQuestion != 0 ? fTailleQuestion : Taille;
}

QString TVultarListMetaData::GetAsString()
{
    return GetIdQuestion().ToString();
}

TVultarMetaDataDefine& TVultarListMetaData::DatasDefinition()
{
    return QuestionData()->Definition();
}

void TVultarListMetaData::SetDatasDefinition(const TVultarMetaDataDefine& value)
{
    QuestionData()->SetDefinition(value);
}

int TVultarListMetaData::DataCount()
{
    return QuestionData()->DataCount();
}

quint32 TVultarListMetaData::MaxSize()
{
    return DatasDefinition().MaxDataSize();
}

TVultarMetaDataItem* TVultarListMetaData::AddData(quint8 aTypeData, quint32 TailleData)
{
    TVultarMetaDataItem* item = QuestionData()->AddData(aTypeData, TailleData);
    // Indetermine counts as answered in LoadRecordStream, so the values will be fetched again with
    // the record. If no item was made, the status stays as it was.
    if (item)
        SetTypeRep(StatutRep::Indetermine);
    return item;
}

void TVultarListMetaData::DeleteData(TVultarMetaDataItem* item)
{
    QuestionData()->DeleteData(item);
    // Removing the last value makes the question unanswered, and a later load then leaves the
    // store alone.
    if (QuestionData()->DataCount() == 0)
        SetTypeRep(StatutRep::SansReponse);
}

// ---- cells ------------------------------------------------------------------

void TVultarListMetaData::SaveRecordStream(TStream& Flx)
{
    StreamWriteByte(Flx, TypeRep);
    StreamWriteBool(Flx, Fnc);
    StreamWriteBool(Flx, FNSP);
    StreamWriteUInt32(Flx, 0); // no inline bytes
    // Without an owner or a store the cell is still written, but the values are not saved here.
    IQuestionMetaDataStore* store = FOwner ? FOwner->ObjMetaDatas() : nullptr;
    if (store && store->AutoSave())
        store->SetAsDatas(FOwner->IdentificationIndividu(), GetIdQuestion(), 0, QuestionData()->DataList());
}

void TVultarListMetaData::LoadRecordStream(TStream& Flx)
{
    TypeRep = StreamReadByte(Flx);
    Fnc = StreamReadBool(Flx);
    FNSP = StreamReadBool(Flx);
    const quint32 n = StreamReadUInt32(Flx);
    // Inline bytes are passed over, not read as values, so that the next cell starts at the right
    // place.
    if (n != 0)
        PositionneFinBloc(Flx, Flx.Position() + n);
    // Worked out before the store is consulted, because the test below depends on it.
    Repondu = TypeRep != StatutRep::SansReponse && TypeRep != StatutRep::NonConcerne;
    IQuestionMetaDataStore* store = FOwner ? FOwner->ObjMetaDatas() : nullptr;
    if (store && Repondu)
        store->GetAsDatas(FOwner->IdentificationIndividu(), GetIdQuestion(), 0, QuestionData()->DataList());
}

void TVultarListMetaData::Met(qint64& pos, TGrosArray& Pga)
{
    TMemoryStream s;
    SaveRecordStream(s);
    Pga.Write(pos, s.Memory(), s.Size());
    // The cursor moves by the question's size, not by the number of bytes written, and Recup must
    // move by the same amount.
    pos += GetTailleQuestion();
}

void TVultarListMetaData::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    TMemoryStream s(Pga.Mid(pos, Taille));
    LoadRecordStream(s);
    pos += GetTailleQuestion();
}

// ---- copies -----------------------------------------------------------------

void TVultarListMetaData::RazData()
{
    TVultarQuestion::RazData();
    QuestionData()->RazData();
}

void TVultarListMetaData::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    auto* q = dynamic_cast<TVultarListMetaData*>(const_cast<TVultarQuestion*>(source));
    // Copying the list onto itself is avoided. Unlike CopieValeurs, this assigns the whole list.
    if (q && q != this)
        QuestionData()->DataList().Assign(q->QuestionData()->DataList());
}

// Copies values by position and neither adds nor removes items. With three items here and five in
// the source, the first three are copied; with more items here, the extra ones keep their values.
void TVultarListMetaData::CopieValeurs(const TVultarQuestion* source)
{
    auto* q = dynamic_cast<TVultarListMetaData*>(const_cast<TVultarQuestion*>(source));
    if (!q || q == this)
        return;
    TVultarListMetaDataItems& mes = QuestionData()->DataList();
    const TVultarListMetaDataItems& siens = q->QuestionData()->DataList();
    const int n = qMin(mes.Count(), siens.Count());
    for (int i = 0; i < n; ++i)
        mes.Items(i)->SetValData(*siens.Items(i)->ValData());
}

void TVultarListMetaData::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    CopieValeurs(source);
}

void TVultarListMetaData::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    CopieValeurs(source);
}

// ---- definition -------------------------------------------------------------

void TVultarListMetaData::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // Writes the block that LireDefinition skips with SauterBloc, so the two calls must stay
    // paired.
    EcrireBlocVide(Flx);
}

void TVultarListMetaData::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    fTailleQuestion = 0;
    SauterBloc(Flx);
}
