#pragma once
// The sized blocks that the document's own lists nest: an int32 byte count,
// then that many bytes. A count is always there when a block is expected, so
// a stream that ends before it is damaged, as is one holding fewer bytes
// than the count promises: both raise EReadError and allocate nothing.
#include <QtGlobal>

class TStream;
class TMemoryStream;

void LitBlocTaille(TStream& flx, TMemoryStream& bloc);
void EcritBlocTaille(TStream& flx, const TMemoryStream& bloc);

// Raises EReadError when `count` items of at least `tailleMin` bytes each
// cannot fit in what is left of the stream.
void VerifieNombre(const TStream& flx, qint64 count, qint64 tailleMin);
