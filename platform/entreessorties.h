#pragma once
// Reads and writes of a file descriptor at a given offset, carried on across
// interrupted and partial system calls. Every road that moves a data file's or
// a journal's bytes goes through these two, so that a short write is told
// apart from a full one the same way everywhere.
#include <QtGlobal>

namespace EntreesSorties {

// Reads up to `taille` bytes at `position`; fewer at the end of the file or
// on an error. Returns the count read.
qint64 LitA(int fd, void* p, qint64 taille, qint64 position);

// Writes `taille` bytes at `position`. Returns the count the file holds; when
// it is short, `erreur` (if given) receives the reason (ENOSPC when the
// system gave none, as a write of 0 bytes on a full disk does).
qint64 EcritA(int fd, const void* p, qint64 taille, qint64 position, int* erreur = nullptr);

} // namespace EntreesSorties
