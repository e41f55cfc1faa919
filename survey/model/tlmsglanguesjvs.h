#pragma once
// The messages that generated pages show in the browser, one set per
// language of the document. Messages are addressed by position: the page
// scripts publish each one as a variable named after it, so positions 0 to
// 36 never move. Make collections with `New<T>()`.
#include "base/tcstmlmsglangues.h"

class TLMsgLanguesJvs : public TCstmLMSGLangues
{
public:
    QString ClassName() const override { return QStringLiteral("TLMsgLanguesJvs"); }

    // A fresh collection holds the French defaults under "FRA" and a copy of
    // them under "ENG".
    void Init() override;
    // Brings a loaded collection up to the current number of messages.
    void VerifMessages();
};

// The message sets of translation files; nothing of its own.
class TLMsgLanguesGen : public TCstmLMSGLangues
{
public:
    QString ClassName() const override { return QStringLiteral("TLMsgLanguesGen"); }
};

// The number of default browser messages.
inline constexpr int kNbMessagesNavigateur = 37;

// Empties the collection and fills the French default set under "FRA".
void MessagesNavigateurDefaut(TCstmLMSGLangues& liste);
// The defaults when the collection is empty; then "ENG" when it holds a
// single language.
void InitMessagesJvs(TCstmLMSGLangues& liste);
// Appends to every set, in French, the default messages at positions its
// first set lacks; messages already there are never replaced.
void CompleteMessagesJvs(TCstmLMSGLangues& liste);
