#pragma once
#include <QString>
#include <QtGlobal>

// OLE Automation type codes, plus 256 for an ANSI string. Stored formats
// write them as they are, so the numbers are fixed.
enum TVarType : quint16 {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varOleStr = 8,
    varDispatch = 9,
    varError = 10,
    varBoolean = 11,
    varVariant = 12,
    varUnknown = 13,
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varUInt64 = 21,
    varString = 0x0100,
    varUString = 0x0102,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
    varByRef = 0x4000,
};

// A small tagged value that keeps its OLE type code, for the places where
// stored data carries one. Integers of every width are held in 64 bits;
// dates are days since 1899-12-30 as doubles.
class TVariant
{
public:
    TVariant() = default;
    // A value of the given type holding nothing: zero, false or an empty text.
    explicit TVariant(quint16 type) : FType(type) {}

    static TVariant FromInt(qint64 value, quint16 type = varInteger);
    static TVariant FromDouble(double value, quint16 type = varDouble);
    static TVariant FromBool(bool value);
    static TVariant FromString(const QString& value, quint16 type = varString);
    static TVariant Null() { return TVariant(varNull); }

    quint16 VarType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }

    qint64 AsInt64() const;
    qint32 AsInteger() const { return static_cast<qint32>(AsInt64()); }
    double AsDouble() const;
    bool AsBool() const;
    QString AsString() const;

    bool operator==(const TVariant& other) const;

private:
    quint16 FType = varEmpty;
    qint64 FInt = 0;
    double FDouble = 0.0;
    QString FText;
};
