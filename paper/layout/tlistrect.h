#pragma once
// Rectangles kept by the design surface (its column rectangles), stored in
// their own small blocks.
#include "platform/tobjectlist.h"
#include "platform/trect.h"

#include <memory>

class TStream;

class TUnTRect
{
public:
    TUnTRect() = default;
    explicit TUnTRect(const TRect& rect) : LeRect(rect) {}

    // Int32 block length (16), then Left, Right, Top, Bottom: Right comes
    // before Top. A shorter block sets the fields it holds and keeps the rest.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

    TRect LeRect;
};

class TListRect
{
public:
    int Count() const { return FItems.Count(); }
    int Add(const TRect& rect);
    int Add(std::unique_ptr<TUnTRect> item);
    void Insert(int Index, const TRect& rect);
    void Delete(int Index) { FItems.Delete(Index); }
    void Clear() { FItems.Clear(); }
    void Assign(const TListRect& source);
    TRect GetRect(int Index) const { return FItems.Items(Index)->LeRect; }
    TUnTRect* Items(int Index) const { return FItems.Items(Index); }
    // The first rectangle with the smallest top; (0, 0, 0, 0) when the list
    // is empty or no top is below 9999.
    TRect LePlusHaut() const;

    // Int32 block length, then the count and the items. Loading appends.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

private:
    TObjectList<TUnTRect> FItems;
};
