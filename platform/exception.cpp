/*
 * Keeps the message and its UTF-8 copy in step, since what() returns a pointer into that copy.
 */
#include "platform/exception.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

void Exception::SetMessage(const QString& message)
{
    FMessage = message;
    FUtf8 = message.toUtf8();
}
