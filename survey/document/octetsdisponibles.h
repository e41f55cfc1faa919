#pragma once
// Reading a sized part of a document stream whose size may promise more than
// the stream holds: older writers and damaged files both end early, and the
// readers of those parts take what is there.
#include <QByteArray>
#include <QtGlobal>

class TStream;

// Up to `n` bytes from the stream's position, never more than remain; an `n`
// of zero or below reads nothing.
QByteArray LitOctetsDisponibles(TStream& flx, qint64 n);
