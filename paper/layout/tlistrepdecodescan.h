#pragma once
// The answer zones of a printed page: every box a respondent can mark, with
// its rectangle and the answer code it stands for, so that a scanned page
// can be decoded.
#include "platform/tobjectlist.h"
#include "platform/trect.h"

#include <memory>
#include <QString>

class TStream;

class TUneRepDecodeScan
{
public:
    TUneRepDecodeScan() = default;
    TUneRepDecodeScan(const QString& UneRep, const TRect& UnRect) : LeRect(UnRect), LaRep(UneRep) {}

    // Int32 block length, AbsIndex, LeRect (Left, Top, Right, Bottom), LaRep
    // (ANSI, trimmed), Repondu (one byte). A shorter block keeps the fields it
    // lacks; Distance is not stored.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

    qint32 AbsIndex = -1;
    // Hundredths of a millimetre on the page.
    TRect LeRect;
    QString LaRep;
    bool Repondu = false;
    qint32 Distance = 0;
};

class TListRepDecodeScan
{
public:
    int Count() const { return FItems.Count(); }
    int Add(const QString& UneRep, const TRect& UnRect);
    int Add(std::unique_ptr<TUneRepDecodeScan> zone);
    TUneRepDecodeScan* GetItem(int Index) const { return FItems.Items(Index); }
    void Clear() { FItems.Clear(); }

    // Int32 block length, then the count and the zones. Loading appends.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);

private:
    TObjectList<TUneRepDecodeScan> FItems;
};
