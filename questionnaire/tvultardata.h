#pragma once
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "platform/tvariant.h"

#include <memory>
#include <QString>
#include <QtGlobal>

class TStream;

// Data type codes of metadata values. Stored in files as one byte.
namespace VultarDataType {
inline constexpr quint8 Vide = 0;
inline constexpr quint8 TexteLibre = 1; // UTF-16 text of `TailleData` characters
inline constexpr quint8 GPS = 3;
inline constexpr quint8 TexteOctets = 8; // free length, sized in bytes by `Size`
inline constexpr quint8 Inconnu = 9;
inline constexpr quint8 Entier = 13;
inline constexpr quint8 Octet = 14;
inline constexpr quint8 Reel = 15;
inline constexpr quint8 Cardinal = 16;
inline constexpr quint8 Int64 = 17;
inline constexpr quint8 UInt64 = 18;
inline constexpr quint8 Flux = 21;
inline constexpr quint8 Max = 21;
} // namespace VultarDataType

// A typed value of the metadata model. A value writes and reads its own bytes
// (`EcrireValeur`, `LireValeur`); `SaveToStream` wraps them in an int32 byte
// count so that a reader never reads past them.
class TVultarData : public TObject
{
public:
    TVultarData() = default;
    QString ClassName() const override { return QStringLiteral("TVultarData"); }

    // A code outside 0..21, or 9, gives a raw value that keeps its bytes.
    static std::unique_ptr<TVultarData> CreateFromTypeData(quint8 typeData, quint32 tailleData);

    virtual void LireValeur(TStream& flx) = 0;
    virtual void EcrireValeur(TStream& flx) const = 0;

    virtual QString AsString() const { return QString(); }
    // Raises "Erreur": the base class holds no text.
    virtual void SetAsString(const QString& value);
    virtual qint32 AsInteger() const { return 0; }
    virtual void SetAsInteger(qint32) {}
    virtual double AsReal() const { return 0.0; }
    virtual void SetAsReal(double) {}
    // The width the value claims in a record cell, computed from its type,
    // not from the bytes it writes.
    virtual qint64 Size() const { return 4; }
    virtual quint8 TypeVultarData() const { return 0; }

    virtual void Assign(const TVultarData&) {}
    virtual void Init() {}

    void LoadFromStream(TStream& flx);
    void SaveToStream(TStream& flx) const;
};

// A value held in a variant, written according to its data type code.
class TVultarDataVariant : public TVultarData
{
public:
    TVultarDataVariant();
    QString ClassName() const override { return QStringLiteral("TVultarDataVariant"); }

    void LireValeur(TStream& flx) override;
    void EcrireValeur(TStream& flx) const override;
    QString AsString() const override;
    // The variant takes the text; the declared type does not change.
    void SetAsString(const QString& value) override;
    qint32 AsInteger() const override;
    void SetAsInteger(qint32 value) override;
    double AsReal() const override;
    void SetAsReal(double value) override;
    qint64 Size() const override;
    quint8 TypeVultarData() const override { return FTypeData; }
    // Copies the variant and `TailleData`, never the type code.
    void Assign(const TVultarData& source) override;
    void Init() override;

    quint8 TypeData() const { return FTypeData; }
    void SetTypeData(quint8 value) { FTypeData = value; }
    qint32 TailleData() const { return FTailleData; }
    void SetTailleData(qint32 value) { FTailleData = value; }
    const TVariant& ValData() const { return FValData; }
    void SetValData(const TVariant& value) { FValData = value; }

    // Bytes a value of this type claims: fixed sizes, 510 for the
    // 255-character texts, 0 for free-length and raw types.
    static qint64 TailleType(quint8 typeData);
    // Size word written before the value: the fixed size, in characters for
    // the 255-character texts.
    static quint32 TailleFixe(quint8 typeData);
    static bool EstTailleLibre(quint8 typeData);
    static bool EstTexte(quint8 typeData);

private:
    quint8 FTypeData = 0;
    qint32 FTailleData = 0;
    TVariant FValData;
};

// A GPS position; its bytes put the longitude before the latitude.
class TVultarDataGPS : public TVultarData
{
public:
    TVultarDataGPS() = default;
    QString ClassName() const override { return QStringLiteral("TVultarDataGPS"); }

    void LireValeur(TStream& flx) override;
    void EcrireValeur(TStream& flx) const override;
    // Latitude first, six decimals each.
    QString AsString() const override;
    void SetAsString(const QString&) override {}
    qint64 Size() const override { return 4 + 16; }
    quint8 TypeVultarData() const override { return VultarDataType::GPS; }
    void Assign(const TVultarData& source) override;
    void Init() override;

    double Latitude() const { return FLatitude; }
    void SetLatitude(double value) { FLatitude = value; }
    double Longitude() const { return FLongitude; }
    void SetLongitude(double value) { FLongitude = value; }

private:
    double FLatitude = 0.0;
    double FLongitude = 0.0;
};

// A block of bytes, possibly holding the encoded value of another type
// (`TypeStream`). A positive `TailleStream` fixes how many bytes are written.
class TVultarDataStream : public TVultarData
{
public:
    TVultarDataStream() = default;
    QString ClassName() const override { return QStringLiteral("TVultarDataStream"); }

    void LireValeur(TStream& flx) override;
    void EcrireValeur(TStream& flx) const override;
    QString AsString() const override;
    qint64 Size() const override { return 4 + 5 + static_cast<qint64>(FTailleStream); }
    quint8 TypeVultarData() const override { return VultarDataType::Flux; }
    // From another stream value: its bytes and `TypeStream`. From any other
    // value: that value's encoded bytes, `TypeStream` taking its type;
    // `TailleStream` is kept in both cases.
    void Assign(const TVultarData& source) override;
    // Lets `destination` read its value from the bytes held here.
    void AssignTo(TVultarData& destination) const;
    void Init() override;

    quint8 TypeStream() const { return FTypeStream; }
    void SetTypeStream(quint8 value) { FTypeStream = value; }
    qint32 TailleStream() const { return FTailleStream; }
    void SetTailleStream(qint32 value) { FTailleStream = value; }
    const TMemoryStream& Stream() const { return FStream; }
    TMemoryStream& Stream() { return FStream; }
    // Copies the whole of `source`.
    void SetStream(TStream& source);

private:
    quint8 FTypeStream = 0;
    mutable TMemoryStream FStream;
    qint32 FTailleStream = 0;
};

// A value of a type this program does not know: its bytes are kept as they
// were read and written back unchanged.
class TVultarDataInconnu : public TVultarData
{
public:
    TVultarDataInconnu() = default;
    QString ClassName() const override { return QStringLiteral("TVultarDataInconnu"); }

    void LireValeur(TStream& flx) override;
    void EcrireValeur(TStream& flx) const override;
    QString AsString() const override { return QStringLiteral("Inconnu"); }
    qint64 Size() const override { return FFluxData.Size(); }
    void Assign(const TVultarData& source) override;

    const TMemoryStream& FluxData() const { return FFluxData; }

private:
    TMemoryStream FFluxData;
};
