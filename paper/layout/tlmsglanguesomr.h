#pragma once
// The message set of the paper forms. It has no built-in messages: the
// inherited `Init` adds none.
#include "base/tcstmlmsglangues.h"

class TLMsgLanguesOMR : public TCstmLMSGLangues
{
public:
    QString ClassName() const override { return QStringLiteral("TLMsgLanguesOMR"); }
};
