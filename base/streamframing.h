#pragma once
// The framing shared by every persistent object: an int32 version, an int32
// block size and the block; plus the kept-tail entries that let an older
// reader write back what it did not understand.
#include <QString>
#include <QtGlobal>

class TStream;
class TMemoryStream;

// Reads the version and the block of one object record (steps of
// `LoadFromStream`). Returns false when the record holds no block: the stream
// ended before the version, before the size or right after a positive size,
// or the size is zero or below. Raises EReadError when the size runs past the
// end of the stream. `version` is set as soon as it is read.
bool ReadObjectFrame(TStream& flx, qint32& version, TMemoryStream& block);
void WriteObjectFrame(TStream& flx, qint32 version, const TMemoryStream& block);

// A class level's sub-block: int32 size, then the level's bytes. Reading a
// size beyond the bytes left raises EReadError; a size of zero or below gives
// an empty block.
void ReadSubBlock(TStream& flx, TMemoryStream& block);
// The same for a sub-block that older writers may have cut right after its
// size: a size with no byte after it also gives an empty block.
void ReadSubBlockMaybeCut(TStream& flx, TMemoryStream& block);
void WriteSubBlock(TStream& flx, const TMemoryStream& block);

// Appends to `tail` an entry (short-string tag, int32 count, bytes) holding
// what is left of `source`; nothing when `source` is at its end.
void SaveFluxFrom(TStream& source, TMemoryStream& tail, const QString& tag);
// When the entry at the tail's position carries `tag` (without regard to
// case), appends its bytes to the end of `dest` and moves past it.
void SaveFluxTo(TMemoryStream& tail, TStream& dest, const QString& tag);

// Appends everything left in `source` from its position to the end of `dest`.
void AppendRest(TStream& source, TStream& dest);
