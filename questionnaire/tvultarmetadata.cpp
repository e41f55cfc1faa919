/*
 * Keeps one typed value inside the record cell and hands the type, size and value work to a single
 * TVultarMetaDataItem. The definition path stores the item's type and size in a sub-block; the
 * record path writes the status byte and then the value. Met and Recup reuse the stream form in a
 * buffer of fixed-width cells, so the definition must be in place before a cell is read or
 * written.
 */
#include "questionnaire/tvultarmetadata.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultarmetadataitem.h"

TVultarMetaData::TVultarMetaData() : FData(New<TVultarMetaDataItem>())
{
    TypeQuestion = TypeQ::MetaData;
}

TVultarMetaData::~TVultarMetaData() = default;

void TVultarMetaData::SetData(const TVultarMetaDataItem& value)
{
    FData->Assign(value);
}

TVultarData* TVultarMetaData::ValData() const
{
    return FData->ValData();
}

void TVultarMetaData::SetValData(const TVultarData& value)
{
    FData->SetValData(value);
}

quint32 TVultarMetaData::GetTailleQuestion()
{
    return FData->Size() + 1;
}

QString TVultarMetaData::GetAsString()
{
    return ValData()->AsString();
}

void TVultarMetaData::SetString(const QString& Value)
{
    ValData()->SetAsString(Value);
}

// ---- cells ------------------------------------------------------------------

void TVultarMetaData::SaveRecordStream(TStream& Flx)
{
    StreamWriteByte(Flx, TypeRep);
    ValData()->SaveToStream(Flx);
}

void TVultarMetaData::LoadRecordStream(TStream& Flx)
{
    TypeRep = StreamReadByte(Flx);
    ValData()->LoadFromStream(Flx);
}

void TVultarMetaData::Met(qint64& pos, TGrosArray& Pga)
{
    TMemoryStream s;
    SaveRecordStream(s);
    const qint64 largeur = GetTailleQuestion();
    // Checked before the buffer or pos changes, so a refused value leaves both as they were. An
    // item size of 20 gives a 21-byte cell: 25 bytes throw, while 15 are written and pos still
    // moves by 21.
    if (s.Size() > largeur)
        throw EWriteError(
            QStringLiteral("La valeur de la question %1 occupe %2 octets, sa cellule en compte %3")
                .arg(NumeroUnique)
                .arg(s.Size())
                .arg(largeur));
    Pga.Write(pos, s.Memory(), s.Size());
    pos += largeur;
}

void TVultarMetaData::Recup(qint64& pos, const TGrosArray& Pga, qint32)
{
    // Taken before the value is loaded, so that pos moves by exactly the width cut out of the
    // buffer.
    const qint64 largeur = GetTailleQuestion();
    TMemoryStream s(Pga.Mid(pos, largeur));
    LoadRecordStream(s);
    pos += largeur;
}

// ---- copies -----------------------------------------------------------------

void TVultarMetaData::RazData()
{
    TVultarQuestion::RazData();
    // Frees the value object, so a pointer obtained earlier from ValData() is no longer valid.
    FData->ClearValue();
}

void TVultarMetaData::AssignType(const TVultarQuestion* source)
{
    TVultarQuestion::AssignType(source);
    if (const auto* q = dynamic_cast<const TVultarMetaData*>(source))
        FData->Assign(*q->FData);
}

void TVultarMetaData::Assign(const TVultarQuestion* source)
{
    TVultarQuestion::Assign(source);
    if (const auto* q = dynamic_cast<const TVultarMetaData*>(source); q && q != this)
        SetValData(*q->ValData());
}

void TVultarMetaData::AssignRep(const TVultarQuestion* source, bool AllData)
{
    TVultarQuestion::AssignRep(source, AllData);
    if (const auto* q = dynamic_cast<const TVultarMetaData*>(source); q && q != this)
        SetValData(*q->ValData());
}

// ---- definition -------------------------------------------------------------

void TVultarMetaData::EcrireDefinition(TStream& Flx)
{
    TVultarQuestion::EcrireDefinition(Flx);
    // Written to memory first, because the sub-block's length must be known before its content.
    TMemoryStream b;
    FData->SaveToStream(b);
    WriteSubBlock(Flx, b);
}

void TVultarMetaData::LireDefinition(TStream& Flx)
{
    TVultarQuestion::LireDefinition(Flx);
    fTailleQuestion = 0;
    LireBlocClasse(Flx, [&] { FData->LoadFromStream(Flx); });
}

void TVultarMetaData::VarRemplitFin()
{
    // Replaces the item itself: references from Data() and pointers from ValData() taken before
    // this call dangle.
    FData = New<TVultarMetaDataItem>();
}
