#pragma once
#include "platform/tobject.h"

#include <functional>
#include <QtGlobal>

// A sort that knows nothing of the data: it works on item indexes
// 0..Nombre-1 and asks its owner, through the events, to compare and to
// exchange two items. `Qui` is always the sorting object itself.
class TTriGenerique : public TObject
{
public:
    // 1 when item X sorts after item Y, -1 when before, 0 when equal.
    using TCompareEvent = std::function<qint32(TTriGenerique* Qui, qint32 X, qint32 Y)>;
    using TExchangeEvent = std::function<void(TTriGenerique* Qui, qint32 X, qint32 Y)>;

    TTriGenerique() = default;
    QString ClassName() const override { return QStringLiteral("TTriGenerique"); }

    // Raises "Impossible de trier sans les propriétés" when `OnCompare` or
    // `OnExchange` is missing; the base class itself sorts nothing.
    virtual void Tri(qint32 Nombre);

    TCompareEvent OnCompare;
    TExchangeEvent OnExchange;

protected:
    [[noreturn]] static void ErreurProprietes();
};
