/*
 * Four integer edges compared member by member; sizes are differences, negative when edges cross.
 */
#pragma once
#include <QtGlobal>

struct TRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    qint32 Width() const { return Right - Left; }
    qint32 Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
