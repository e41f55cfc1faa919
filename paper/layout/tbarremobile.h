/*
 * Describes a bar by its top left point, a length and an orientation, from which the right and
 * bottom ends are worked out. A second set of the same values keeps the state at the start of a
 * drag. The orientation decides which coordinate moves and which way the length runs, so it has to
 * be set before positions are read or changed.
 */
#pragma once
// A guide bar the user drags on the design page: a margin or a column limit.
#include "platform/tcanvas.h"

#include <functional>
#include <QtGlobal>

enum class TBMOrientation { bmHorizontale = 0, bmVerticale = 1 };

class TBarreMobile;
using TMajBarreMobile = std::function<void(void* Sender, TBarreMobile* Barre)>;

class TBarreMobile
{
public:
    TBarreMobile() { Init(); }
    // The owner is not owned.
    explicit TBarreMobile(void* Owner) : FOwner(Owner) { Init(); }

    // Orientation, pen, callback and owner keep their values; only place, origins, cursor and the
    // two flags are reset.
    void Init();
    // Takes the current length, left and top as the start of a drag.
    void MetCoordDepart();
    // A vertical bar follows x, a horizontal one y.
    void Deplace(qint32 x, qint32 y);
    qint32 Position() const;
    // Signed travel since MetCoordDepart: a vertical bar taken at 200 and now at 150 gives -50.
    qint32 GetDeltaPosition() const;
    Qt::CursorShape GetCursorSelonOrientation() const;
    void DoMAJBarreM(void* Sender);

    qint32 Top() const { return FTop; }
    void SetTop(qint32 v) { FTop = v; }
    qint32 Left() const { return FLeft; }
    void SetLeft(qint32 v) { FLeft = v; }
    qint32 Taille() const { return FTaille; }
    void SetTaille(qint32 v) { FTaille = v; }
    // The bar has no thickness here: a vertical one with Top 100 and Taille 500 ends at Bottom
    // 600, and its Right equals its Left.
    qint32 Bottom() const { return FOrientation == TBMOrientation::bmVerticale ? FTop + FTaille : FTop; }
    qint32 Right() const { return FOrientation == TBMOrientation::bmVerticale ? FLeft : FLeft + FTaille; }
    qint32 TopOrigine() const { return FTopOrigine; }
    void SetTopOrigine(qint32 v) { FTopOrigine = v; }
    qint32 LeftOrigine() const { return FLeftOrigine; }
    void SetLeftOrigine(qint32 v) { FLeftOrigine = v; }
    qint32 TailleOrigine() const { return FTailleOrigine; }
    void SetTailleOrigine(qint32 v) { FTailleOrigine = v; }
    qint32 BottomOrigine() const
    {
        return FOrientation == TBMOrientation::bmVerticale ? FTopOrigine + FTailleOrigine : FTopOrigine;
    }
    qint32 RightOrigine() const
    {
        return FOrientation == TBMOrientation::bmVerticale ? FLeftOrigine : FLeftOrigine + FTailleOrigine;
    }
    TBMOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TBMOrientation v) { FOrientation = v; }
    Qt::CursorShape Cursor() const { return FCursor; }
    void SetCursor(Qt::CursorShape v) { FCursor = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    bool EnDeplacement() const { return FEnDeplacement; }
    void SetEnDeplacement(bool v) { FEnDeplacement = v; }
    TPen& Stylo() { return FStylo; }
    const TMajBarreMobile& MAJBarreM() const { return FMAJBarreM; }
    void SetMAJBarreM(TMajBarreMobile v) { FMAJBarreM = std::move(v); }
    void* Owner() const { return FOwner; }
    void SetOwner(void* v) { FOwner = v; }

private:
    qint32 FTop = 0;
    qint32 FLeft = 0;
    qint32 FTaille = 0;
    Qt::CursorShape FCursor = Qt::SizeAllCursor;
    TPen FStylo;
    bool FVisible = false;
    TBMOrientation FOrientation = TBMOrientation::bmHorizontale;
    // May be empty, in which case DoMAJBarreM does nothing.
    TMajBarreMobile FMAJBarreM;
    bool FEnDeplacement = false;
    qint32 FTailleOrigine = 0;
    qint32 FLeftOrigine = 0;
    qint32 FTopOrigine = 0;
    void* FOwner = nullptr;
};
