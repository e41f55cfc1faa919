#pragma once
// What the document asks of the mobile-survey option document, whose class
// is built higher up: it hands over the handler that fills the message set
// of a new language, and its own message set.
#include <functional>
#include <QtGlobal>

class TCstmLMSGLangues;
class TObject;

// Sender, the message set, the Windows language identifier (-1: all).
using TNotifyEventMessages =
    std::function<void(TObject* Sender, TCstmLMSGLangues* Messages, qint32 LangueID)>;

class IOptionDocMessages
{
public:
    virtual ~IOptionDocMessages() = default;
    virtual void SetOnMessages(const TNotifyEventMessages& Handler) = 0;
    // The mobile messages, one set per language of the document.
    virtual TCstmLMSGLangues* Messages() = 0;
};
