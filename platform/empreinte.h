#pragma once

#include <QtGlobal>

// The checksum the program's small companion files carry (the key index's
// mark, the intents): 64-bit FNV-1a, so that a torn or foreign file is told
// apart from one of ours by one rule everywhere.
quint64 EmpreinteFnv1a(const char* octets, qsizetype taille);
