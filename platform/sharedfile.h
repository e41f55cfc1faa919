#pragma once
#include "platform/tfilestream.h"

#include <memory>
#include <QString>

// Files several stations use at once (the enrichment file, data files).
// Where the original opened a file with writes denied to others, the opener
// here takes an exclusive advisory lock (flock) on it: two such openers
// exclude each other, across processes and within one, while plain readers
// (sharing allowed) never wait. The lock lasts as long as the stream.
enum class TFilePartage {
    Autorise,     // sharing allowed: no lock
    RefusEcriture // writes denied to others: exclusive advisory lock
};

// How long an opener keeps trying before it gives up, in milliseconds.
inline constexpr int kAttenteFichierPartageMs = 1000;

// Opens `fileName` in `mode` with the given sharing, retrying while the file
// cannot be opened or its lock is held elsewhere, for at most `attenteMs`.
// Null when it did not succeed in that time. The name is used as given
// (resolve stored Windows paths before).
std::unique_ptr<TFileStream> OuvrirFichierPartage(const QString& fileName, TFileStream::Mode mode,
                                                  TFilePartage partage,
                                                  int attenteMs = kAttenteFichierPartageMs);
