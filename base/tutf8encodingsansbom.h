#pragma once
#include "platform/tencoding.h"

// UTF-8 without byte-order mark: generated web pages start directly with
// their first character.
class TUTF8EncodingSansBOM : public TUTF8Encoding
{
public:
    QByteArray GetPreamble() const override { return {}; }
};

// The one shared instance, made on first use (thread-safe) and kept until the
// program ends.
const TUTF8EncodingSansBOM* GetUTF8SansBOM();
