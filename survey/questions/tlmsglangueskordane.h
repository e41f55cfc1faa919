#pragma once
// The texts of the mobile interviewing application, one list per language.
// Their defaults come from the host's handler or from a message file: this
// program neither defines them nor writes them back.
#include "base/tcstmlmsglangues.h"
#include "survey/document/ioptiondocmessages.h"

class TLMsgLanguesKordane : public TCstmLMSGLangues
{
public:
    TLMsgLanguesKordane() = default;
    QString ClassName() const override { return QStringLiteral("TLMsgLanguesKordane"); }

    // An empty set asks the handler, when there is one, to fill every
    // language (-1).
    void Init() override;
    // The language is the text after the last underscore of the bare file
    // name, "FRA" without one.
    void LoadFromFile(const QString& FileName) override;
    void LoadFromFile(const QString& FileName, qint32 LangueID);
    // Each child element of the root gives the line "name=text" of that
    // language. A file that cannot be read or parsed, or a key element that
    // holds anything but a single text, raises an error and leaves the set
    // as it was.
    void LoadFromFile(const QString& FileName, const QString& LangueExt);
    // The message file belongs to the mobile application: never written.
    void SaveToFile(const QString& FileName) override;

    const TNotifyEventMessages& OnMessages() const { return FOnMessages; }
    void SetOnMessages(const TNotifyEventMessages& Value) { FOnMessages = Value; }

private:
    // Appends to every language the default lines it lacks, taken from a
    // fresh set's first language.
    void VerifMessages();

    TNotifyEventMessages FOnMessages;
};
