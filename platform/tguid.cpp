/*
 * Copies GUID fields to and from QUuid, which does the generating, formatting and parsing.
 */
#include "platform/tguid.h"

#include <QUuid>

TGUID TGUID::NewGuid()
{
    const QUuid u = QUuid::createUuid();
    TGUID g;
    g.D1 = u.data1;
    g.D2 = u.data2;
    g.D3 = u.data3;
    for (int i = 0; i < 8; ++i)
        g.D4[i] = u.data4[i];
    return g;
}

QString TGUID::ToString() const
{
    QUuid u(D1, D2, D3, D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
    return u.toString(QUuid::WithBraces).toUpper();
}

bool TGUID::FromString(const QString& text, TGUID& out)
{
    const QUuid u = QUuid::fromString(text.trimmed());
    if (u.isNull()) {
        // The all-zero GUID is valid text; anything else that parses to null is not.
        static const QString zero = QStringLiteral("00000000-0000-0000-0000-000000000000");
        QString t = text.trimmed();
        // Both braces must be present; a single one stays and fails the comparison below.
        if (t.startsWith(u'{') && t.endsWith(u'}'))
            t = t.mid(1, t.size() - 2);
        // Failure leaves out untouched; zero text falls through and copies the zeros already in u.
        if (t != zero)
            return false;
    }
    out.D1 = u.data1;
    out.D2 = u.data2;
    out.D3 = u.data3;
    for (int i = 0; i < 8; ++i)
        out.D4[i] = u.data4[i];
    return true;
}

bool TGUID::IsNull() const
{
    return *this == TGUID{};
}
