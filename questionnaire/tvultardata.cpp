/*
 * Holds a typed value behind a common interface and moves it to and from a stream.
 * CreateFromTypeData picks the class from a type code. SaveToStream and LoadFromStream frame the
 * value with a byte count, while EcrireValeur and LireValeur, written as a pair in each class,
 * handle the bytes inside that frame. A stream value can also carry the bytes of another kind of
 * value, which AssignTo or AsString decodes later. Because the type code is not part of the frame,
 * the right object must be created before loading.
 */
#include "questionnaire/tvultardata.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"

namespace {

// The value's own bytes are copied before it reads them: a damaged count
// cannot make a value reader run into the next field.
void ReadValueBytes(TStream& flx, qint32 count, TMemoryStream& buffer)
{
    // Checked before the buffer is sized, so a damaged count cannot cause a huge allocation
    // either.
    if (count > flx.Remaining())
        throw EReadError(SReadError);
    buffer.SetSize(count);
    flx.ReadBuffer(const_cast<char*>(buffer.Memory()), count);
    // Filling the buffer through its memory is separate from its position, so reading is made to
    // start at the first byte.
    buffer.SetPosition(0);
}

QString TexteReel(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3, with the regional
    // decimal separator.
    return QString::number(value, 'g', 15).replace(u'.', RegionalSettings::Current().DecimalSeparator);
}

} // namespace

// ---------------------------------------------------------------- TVultarData

std::unique_ptr<TVultarData> TVultarData::CreateFromTypeData(quint8 typeData, quint32 tailleData)
{
    std::unique_ptr<TVultarData> value;
    // Codes above the known maximum are treated like the unknown code, so their bytes are kept
    // rather than interpreted.
    if (typeData > VultarDataType::Max || typeData == VultarDataType::Inconnu) {
        value = std::make_unique<TVultarDataInconnu>();
    } else if (typeData == VultarDataType::GPS) {
        value = std::make_unique<TVultarDataGPS>();
    } else if (typeData == VultarDataType::Flux) {
        auto stream = std::make_unique<TVultarDataStream>();
        // Init comes before the setters because it puts the size back to 0; the variant branch
        // below depends on the same order.
        stream->Init();
        stream->SetTailleStream(static_cast<qint32>(tailleData));
        return stream;
    } else {
        auto variant = std::make_unique<TVultarDataVariant>();
        variant->Init();
        variant->SetTypeData(typeData);
        variant->SetTailleData(static_cast<qint32>(tailleData));
        return variant;
    }
    value->Init();
    return value;
}

void TVultarData::SetAsString(const QString&)
{
    // This is the behaviour of a class that has no conversion from text; the variant overrides it.
    throw Exception(QStringLiteral("Erreur"));
}

void TVultarData::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 count = StreamReadInt32(flx);
    // An absent, zero or negative count leaves the present value unchanged instead of clearing it.
    if (count <= 0 || flx.AtEnd())
        return;
    TMemoryStream buffer;
    ReadValueBytes(flx, count, buffer);
    LireValeur(buffer);
}

void TVultarData::SaveToStream(TStream& flx) const
{
    // The value is written to memory first because its byte count has to precede it in the stream.
    TMemoryStream buffer;
    EcrireValeur(buffer);
    StreamWriteInt32(flx, static_cast<qint32>(buffer.Size()));
    buffer.SaveToStream(flx);
}

// --------------------------------------------------------- TVultarDataVariant

TVultarDataVariant::TVultarDataVariant() : FValData(TVariant::FromInt(0, varByte)) {}

bool TVultarDataVariant::EstTailleLibre(quint8 typeData)
{
    return typeData == VultarDataType::TexteLibre || typeData == VultarDataType::TexteOctets;
}

bool TVultarDataVariant::EstTexte(quint8 typeData)
{
    // Codes 1 and 8 are texts too, but TailleFixe gives them 0 since they have no fixed length.
    switch (typeData) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 19:
    case 20:
        return true;
    default:
        return false;
    }
}

quint32 TVultarDataVariant::TailleFixe(quint8 typeData)
{
    // For the texts this counts characters, for the others bytes. EcrireValeur writes this number
    // as the size word, so changing one alters the stored format.
    switch (typeData) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 19:
    case 20:
        return 255;
    case 3:
        return 16;
    case 10:
    case 11:
    case 12:
        return 8;
    case 13:
        return 4;
    case 14:
        return 1;
    case 15:
        return 8;
    case 16:
        return 4;
    case 17:
    case 18:
        return 8;
    default:
        return 0;
    }
}

qint64 TVultarDataVariant::TailleType(quint8 typeData)
{
    const qint64 fixe = TailleFixe(typeData);
    // The 255-character texts are UTF-16: two bytes a character.
    return EstTexte(typeData) ? 2 * fixe : fixe;
}

void TVultarDataVariant::Init()
{
    FValData = TVariant::FromInt(0, varByte);
    FTypeData = 0;
    FTailleData = 0;
}

qint64 TVultarDataVariant::Size() const
{
    // Eight bytes are added to the data: code 13 gives 4 + 4 + 4 = 12, code 2 gives 4 + 4 + 510 =
    // 518. Free-length types take their data size from FTailleData, as TailleType gives 0 for
    // them.
    qint64 data = TailleType(FTypeData);
    if (FTypeData == VultarDataType::TexteLibre)
        data = 2 * static_cast<qint64>(FTailleData);
    else if (FTypeData == VultarDataType::TexteOctets)
        data = FTailleData;
    return 4 + 4 + data;
}

QString TVultarDataVariant::AsString() const
{
    // Numbers and dates are shown under the regional settings.
    switch (FValData.VarType() & varTypeMask) {
    case varUInt64:
        // The variant holds the bits as a signed number; the cast shows -1 as
        // 18446744073709551615.
        return QString::number(static_cast<quint64>(FValData.AsInt64()));
    case varDate: {
        // Days from 0001-01-01 to 9999-12-31: a damaged value outside them is
        // shown as the number it is.
        const double days = FValData.AsDouble();
        if (days >= -693593.0 && days < 2958466.0)
            return RegionalSettings::Current().DateTimeToStr(DoubleToDateTime(days));
        return TexteReel(days);
    }
    case varSingle:
    case varDouble:
    case varCurrency:
        return TexteReel(FValData.AsDouble());
    default:
        return FValData.AsString();
    }
}

void TVultarDataVariant::SetAsString(const QString& value)
{
    // Only the variant's content and kind change. FTypeData stays, and EcrireValeur converts to
    // it: "42" set on a value of code 13 is written as a four-byte integer.
    FValData = TVariant::FromString(value, varUString);
}

qint32 TVultarDataVariant::AsInteger() const
{
    return FValData.AsInteger();
}

void TVultarDataVariant::SetAsInteger(qint32 value)
{
    FValData = TVariant::FromInt(value, varInteger);
}

double TVultarDataVariant::AsReal() const
{
    return FValData.AsDouble();
}

void TVultarDataVariant::SetAsReal(double value)
{
    FValData = TVariant::FromDouble(value, varDouble);
}

void TVultarDataVariant::Assign(const TVultarData& source)
{
    if (auto* other = dynamic_cast<const TVultarDataVariant*>(&source)) {
        // The type code is not copied, so the value is later written in the destination's own
        // layout. A source of another class changes nothing.
        FValData = other->FValData;
        FTailleData = other->FTailleData;
    }
}

void TVultarDataVariant::EcrireValeur(TStream& flx) const
{
    // The size word opens every variant value, even where the type already fixes the size, so
    // LireValeur must consume it in all cases.
    const quint32 word =
        EstTailleLibre(FTypeData) ? static_cast<quint32>(FTailleData) : TailleFixe(FTypeData);
    StreamWriteUInt32(flx, word);
    if (EstTexte(FTypeData)) {
        StreamWriteUnicodeField(flx, FValData.AsString(), word);
        return;
    }
    switch (FTypeData) {
    case 10:
    case 11:
    case 12:
        StreamWriteDateTime(flx, FValData.AsDouble());
        break;
    case 13:
        StreamWriteInt32(flx, FValData.AsInteger());
        break;
    case 14:
        StreamWriteByte(flx, static_cast<quint8>(FValData.AsInt64()));
        break;
    case 15:
        StreamWriteDouble(flx, FValData.AsDouble());
        break;
    case 16:
        StreamWriteUInt32(flx, static_cast<quint32>(FValData.AsInt64()));
        break;
    case 17:
        StreamWriteInt64(flx, FValData.AsInt64());
        break;
    case 18:
        StreamWriteUInt64(flx, static_cast<quint64>(FValData.AsInt64()));
        break;
    default:
        break;
    }
}

void TVultarDataVariant::LireValeur(TStream& flx)
{
    const quint32 word = StreamReadUInt32(flx);
    // A free-length text writes its whole field: a size word claiming more
    // than the value's bytes is damage, and would make the next save write
    // a field of that size.
    if (EstTailleLibre(FTypeData) && 4 + 2 * static_cast<qint64>(word) > flx.Remaining())
        throw EReadError(SReadError);
    // Fixed-size types need no remembered length, since EcrireValeur takes theirs from TailleFixe
    // again.
    FTailleData = EstTailleLibre(FTypeData) ? static_cast<qint32>(word) : 0;
    if (EstTexte(FTypeData)) {
        QString text;
        StreamReadUnicodeField(flx, word, text);
        FValData = TVariant::FromString(text, varUString);
        return;
    }
    switch (FTypeData) {
    case 10:
    case 11:
    case 12:
        // Read as varDate rather than varDouble, which is what makes AsString show a date instead
        // of a number.
        FValData = TVariant::FromDouble(StreamReadDateTime(flx), varDate);
        break;
    case 13:
        FValData = TVariant::FromInt(StreamReadInt32(flx), varInteger);
        break;
    case 14:
        FValData = TVariant::FromInt(StreamReadByte(flx), varByte);
        break;
    case 15:
        FValData = TVariant::FromDouble(StreamReadDouble(flx), varDouble);
        break;
    case 16:
        FValData = TVariant::FromInt(StreamReadUInt32(flx), varLongWord);
        break;
    case 17:
        FValData = TVariant::FromInt(StreamReadInt64(flx), varInt64);
        break;
    case 18:
        // The unsigned value is stored through a signed cast that keeps its 64 bits; the varUInt64
        // tag tells AsString to cast it back.
        FValData = TVariant::FromInt(static_cast<qint64>(StreamReadUInt64(flx)), varUInt64);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------- TVultarDataGPS

void TVultarDataGPS::Init()
{
    FLatitude = 0.0;
    FLongitude = 0.0;
}

void TVultarDataGPS::LireValeur(TStream& flx)
{
    // Longitude comes first in the stream, although AsString shows latitude first. Swapping these
    // reads without the writes would exchange the coordinates.
    FLongitude = StreamReadDouble(flx);
    FLatitude = StreamReadDouble(flx);
}

void TVultarDataGPS::EcrireValeur(TStream& flx) const
{
    StreamWriteDouble(flx, FLongitude);
    StreamWriteDouble(flx, FLatitude);
}

QString TVultarDataGPS::AsString() const
{
    const QChar separator = RegionalSettings::Current().DecimalSeparator;
    // Six decimals are always shown: latitude 48.8566 and longitude 2.3522 give "48.856600 /
    // 2.352200" where the separator is a point.
    auto fixed6 = [separator](double v) { return QString::number(v, 'f', 6).replace(u'.', separator); };
    return fixed6(FLatitude) + QStringLiteral(" / ") + fixed6(FLongitude);
}

void TVultarDataGPS::Assign(const TVultarData& source)
{
    if (auto* other = dynamic_cast<const TVultarDataGPS*>(&source)) {
        FLatitude = other->FLatitude;
        FLongitude = other->FLongitude;
    }
}

// ---------------------------------------------------------- TVultarDataStream

void TVultarDataStream::Init()
{
    FStream.Clear();
    FTypeStream = 0;
    FTailleStream = 0;
}

void TVultarDataStream::SetStream(TStream& source)
{
    FStream.Clear();
    // A count of 0 asks for the whole source, not for nothing.
    FStream.CopyFrom(source, 0);
    FStream.SetPosition(0);
}

void TVultarDataStream::EcrireValeur(TStream& flx) const
{
    StreamWriteByte(flx, FTypeStream);
    StreamWriteInt32(flx, FTailleStream);
    if (FTailleStream > 0) {
        // The stream is extended to the announced size first, since writing that many bytes from a
        // shorter buffer would read past its end.
        if (FStream.Size() < FTailleStream)
            FStream.SetSize(FTailleStream);
        flx.WriteBuffer(FStream.Memory(), FTailleStream);
    } else if (FStream.Size() > 0) {
        // Kept as the stored format has it: these bytes follow a size of 0
        // and no reader takes them back.
        FStream.SaveToStream(flx);
    }
}

void TVultarDataStream::LireValeur(TStream& flx)
{
    FStream.Clear();
    FTypeStream = StreamReadByte(flx);
    FTailleStream = StreamReadInt32(flx);
    // A size of 0 must not reach CopyFrom, where it would mean the whole source.
    if (FTailleStream > 0) {
        if (FTailleStream > flx.Remaining())
            throw EReadError(SReadError);
        FStream.CopyFrom(flx, FTailleStream);
    }
    FStream.SetPosition(0);
}

QString TVultarDataStream::AsString() const
{
    // Raw stream content has no other form to decode into, so only its size is described. Other
    // types are decoded through a temporary value of the matching class.
    if (FTypeStream == VultarDataType::Flux)
        return QStringLiteral("Stream Data : %1 bytes").arg(FTailleStream);
    auto value = CreateFromTypeData(FTypeStream, static_cast<quint32>(FTailleStream));
    AssignTo(*value);
    return value->AsString();
}

void TVultarDataStream::Assign(const TVultarData& source)
{
    if (auto* other = dynamic_cast<const TVultarDataStream*>(&source)) {
        FStream.Clear();
        // Rewinding afterwards matters because the copy leaves the position at the end, where a
        // later read would find nothing.
        other->FStream.SaveToStream(FStream);
        FStream.SetPosition(0);
        FTypeStream = other->FTypeStream;
        return;
    }
    // A value of another class is kept as its type code and the bytes of its EcrireValeur, without
    // the count SaveToStream adds. AssignTo hands exactly those bytes to LireValeur.
    FTypeStream = source.TypeVultarData();
    FStream.Clear();
    source.EcrireValeur(FStream);
    FStream.SetPosition(0);
}

void TVultarDataStream::AssignTo(TVultarData& destination) const
{
    // Reading moves the position of the inner stream even though this method is const, so it is
    // rewound before and after.
    FStream.SetPosition(0);
    destination.LireValeur(FStream);
    FStream.SetPosition(0);
}

// --------------------------------------------------------- TVultarDataInconnu

void TVultarDataInconnu::LireValeur(TStream& flx)
{
    FFluxData.Clear();
    // Takes everything left in the stream. Under LoadFromStream that is just this value's bytes,
    // because the buffer passed in holds nothing else.
    FFluxData.CopyFrom(flx, 0);
    FFluxData.SetPosition(0);
}

void TVultarDataInconnu::EcrireValeur(TStream& flx) const
{
    // The bytes go back as they were read, so a value of unknown type survives loading and saving
    // unchanged.
    FFluxData.SaveToStream(flx);
}

void TVultarDataInconnu::Assign(const TVultarData& source)
{
    if (auto* other = dynamic_cast<const TVultarDataInconnu*>(&source)) {
        FFluxData.Clear();
        other->FFluxData.SaveToStream(FFluxData);
        FFluxData.SetPosition(0);
    }
}
