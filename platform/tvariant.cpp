/*
 * Stores a value in the integer, double or text field according to the factory used, while the
 * readers pick the field from the type code, so factory and code must agree.
 */
#include "platform/tvariant.h"

namespace {
bool IsFloatKind(quint16 t)
{
    // The mask drops the array and by-reference flags: 0x4005 becomes 5, varDouble.
    t &= varTypeMask;
    return t == varDouble || t == varSingle || t == varDate || t == varCurrency;
}
bool IsTextKind(quint16 t)
{
    t &= varTypeMask;
    return t == varString || t == varUString || t == varOleStr;
}
} // namespace

TVariant TVariant::FromInt(qint64 value, quint16 type)
{
    TVariant v(type);
    v.FInt = value;
    return v;
}

TVariant TVariant::FromDouble(double value, quint16 type)
{
    TVariant v(type);
    v.FDouble = value;
    return v;
}

TVariant TVariant::FromBool(bool value)
{
    TVariant v(varBoolean);
    v.FInt = value ? 1 : 0;
    return v;
}

TVariant TVariant::FromString(const QString& value, quint16 type)
{
    TVariant v(type);
    v.FText = value;
    return v;
}

// Doubles are cut toward zero, so 2.9 gives 2. Text that is not a whole number gives 0, even
// "2.5", which AsDouble reads as 2.5.
qint64 TVariant::AsInt64() const
{
    if (IsFloatKind(FType))
        return static_cast<qint64>(FDouble);
    if (IsTextKind(FType))
        return FText.trimmed().toLongLong();
    return FInt;
}

double TVariant::AsDouble() const
{
    if (IsFloatKind(FType))
        return FDouble;
    if (IsTextKind(FType))
        return FText.trimmed().toDouble();
    return static_cast<double>(FInt);
}

bool TVariant::AsBool() const
{
    if (IsFloatKind(FType))
        return FDouble != 0.0;
    if (IsTextKind(FType))
        return !FText.isEmpty();
    return FInt != 0;
}

QString TVariant::AsString() const
{
    if (IsTextKind(FType))
        return FText;
    // Keeps six significant digits: 1234567.8 becomes 1.23457e+06.
    if (IsFloatKind(FType))
        return QString::number(FDouble);
    if ((FType & varTypeMask) == varBoolean)
        return FInt ? QStringLiteral("True") : QStringLiteral("False");
    if (FType == varEmpty || FType == varNull)
        return QString();
    return QString::number(FInt);
}

// The type code counts too: an integer 1 and a double 1.0 differ.
bool TVariant::operator==(const TVariant& other) const
{
    return FType == other.FType && FInt == other.FInt && FDouble == other.FDouble && FText == other.FText;
}
