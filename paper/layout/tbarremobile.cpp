/*
 * Keeps the place of a draggable guide bar together with the place it had when the drag began.
 * MetCoordDepart has to run before Deplace for GetDeltaPosition to give the travel of that drag.
 */
#include "paper/layout/tbarremobile.h"

void TBarreMobile::Init()
{
    FTop = 0;
    FLeft = 0;
    FTaille = 0;
    // Must follow the three zeros, so that the origins become 0 too.
    MetCoordDepart();
    FCursor = Qt::SizeAllCursor;
    FVisible = false;
    FEnDeplacement = false;
}

void TBarreMobile::MetCoordDepart()
{
    FTailleOrigine = FTaille;
    FLeftOrigine = FLeft;
    FTopOrigine = FTop;
}

void TBarreMobile::Deplace(qint32 x, qint32 y)
{
    if (FOrientation == TBMOrientation::bmVerticale)
        FLeft = x;
    else
        FTop = y;
}

qint32 TBarreMobile::Position() const
{
    return FOrientation == TBMOrientation::bmVerticale ? FLeft : FTop;
}

qint32 TBarreMobile::GetDeltaPosition() const
{
    return FOrientation == TBMOrientation::bmVerticale ? FLeft - FLeftOrigine : FTop - FTopOrigine;
}

Qt::CursorShape TBarreMobile::GetCursorSelonOrientation() const
{
    return FOrientation == TBMOrientation::bmVerticale ? Qt::SplitHCursor : Qt::SplitVCursor;
}

void TBarreMobile::DoMAJBarreM(void* Sender)
{
    if (FMAJBarreM)
        FMAJBarreM(Sender, this);
}
