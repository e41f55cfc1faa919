#pragma once
// The colours given to columns of a table of questions: one item per
// column (0-based), looked up by column.
#include "platform/tcolor.h"
#include "platform/tobjectlist.h"

#include <memory>
#include <QString>

class TStream;

class TColHTML
{
public:
    TColor Couleur = 0xFFFFFF;
    qint32 NoCol = -1; // 0-based
    // "la colonne 1 a pour couleur : FF0000" for column 0 in pure red.
    QString Text() const;
};

class TLColHTML : public TObjectList<TColHTML>
{
public:
    // Version: the document's minor version, which bounds older lists.
    explicit TLColHTML(quint32 Version) : FVersion(Version) {}

    int Add(TColor Couleur, qint32 NoCol);
    using TObjectList<TColHTML>::Add;
    void Assign(const TLColHTML& LCol);
    int IndexOfNoCol(qint32 NoCol) const;

    quint32 Version() const { return FVersion; }
    void SetVersion(quint32 Value) { FVersion = Value; }

    // Int32 length, then that many bytes: Int32 count and the items, each an
    // Int32 length and its bytes (colour, column).
    void SaveToStream(TStream& Flx) const;
    // Empties the list first. A list of a document before minor version 106
    // keeps at most 100 items; an item that cannot be read is skipped.
    void LoadFromStream(TStream& Flx);

private:
    quint32 FVersion;
};
