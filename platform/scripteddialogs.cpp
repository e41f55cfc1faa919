#include "platform/scripteddialogs.h"

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : FPrevious(SetMessageBoxHandler([this](const MessageBoxRequest& request) { return Show(request); }))
{
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    SetMessageBoxHandler(std::move(FPrevious));
}

ScriptedMessageBoxes& ScriptedMessageBoxes::Answer(qint32 buttonId)
{
    FAnswers.push_back(buttonId);
    return *this;
}

QStringList ScriptedMessageBoxes::Texts() const
{
    QStringList texts;
    for (const MessageBoxRequest& request : FLog)
        texts.append(request.Text);
    return texts;
}

qint32 ScriptedMessageBoxes::Show(const MessageBoxRequest& request)
{
    FLog.append(request);
    if (FAnswers.empty()) {
        ++FUnanswered;
        return DefaultMessageBoxButton(request.Flags);
    }
    const qint32 answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

ScriptedFileDialogs::ScriptedFileDialogs()
    : FPrevious(SetFileDialogHandler([this](const FileDialogRequest& request) { return Show(request); }))
{
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    SetFileDialogHandler(std::move(FPrevious));
}

ScriptedFileDialogs& ScriptedFileDialogs::Answer(const QString& fileName)
{
    FAnswers.push_back(fileName);
    return *this;
}

QString ScriptedFileDialogs::Show(const FileDialogRequest& request)
{
    FLog.append(request);
    if (FAnswers.empty()) {
        ++FUnanswered;
        return QString();
    }
    QString answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}
