#pragma once
#include "platform/choixdialogs.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

#include <deque>
#include <optional>
#include <QList>
#include <QStringList>

// Test doubles of the dialog seams. While one lives it answers every message
// box (or file dialog) from a queue and logs what was asked; destroying it
// restores the handler that was there before.

class ScriptedMessageBoxes
{
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // Queues the identifier of the button to press for the next box.
    ScriptedMessageBoxes& Answer(qint32 buttonId);
    // Every box shown so far, in order.
    const QList<MessageBoxRequest>& Log() const { return FLog; }
    QStringList Texts() const;
    // Boxes that found the queue empty; they were answered with their
    // default button.
    int Unanswered() const { return FUnanswered; }
    int Pending() const { return int(FAnswers.size()); }

private:
    qint32 Show(const MessageBoxRequest& request);

    std::deque<qint32> FAnswers;
    QList<MessageBoxRequest> FLog;
    int FUnanswered = 0;
    MessageBoxHandler FPrevious;
};

class ScriptedFileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Queues the file name chosen by the next dialog (empty: cancelled).
    ScriptedFileDialogs& Answer(const QString& fileName);
    const QList<FileDialogRequest>& Log() const { return FLog; }
    // Dialogs that found the queue empty; they were cancelled.
    int Unanswered() const { return FUnanswered; }
    int Pending() const { return int(FAnswers.size()); }

private:
    QString Show(const FileDialogRequest& request);

    std::deque<QString> FAnswers;
    QList<FileDialogRequest> FLog;
    int FUnanswered = 0;
    FileDialogHandler FPrevious;
};

// Colour and font dialogs: each answer is the choice made on OK, or nothing
// for Cancel; a dialog that finds its queue empty is cancelled.
class ScriptedColorFontDialogs
{
public:
    ScriptedColorFontDialogs();
    ~ScriptedColorFontDialogs();
    ScriptedColorFontDialogs(const ScriptedColorFontDialogs&) = delete;
    ScriptedColorFontDialogs& operator=(const ScriptedColorFontDialogs&) = delete;

    ScriptedColorFontDialogs& AnswerColor(std::optional<TColor> couleur);
    ScriptedColorFontDialogs& AnswerFont(std::optional<TFont> police);
    // The colours and fonts the dialogs started on, in order.
    const QList<TColor>& ColorLog() const { return FColorLog; }
    const QList<TFont>& FontLog() const { return FFontLog; }

private:
    std::deque<std::optional<TColor>> FColors;
    std::deque<std::optional<TFont>> FFonts;
    QList<TColor> FColorLog;
    QList<TFont> FFontLog;
    ColorDialogHandler FPreviousColor;
    FontDialogHandler FPreviousFont;
};

// Lists to tick: each answer is the lines ticked on OK, or nothing for
// Cancel; a dialog that finds its queue empty is answered OK with nothing
// ticked (nothing moves unasked). Every list shown is logged.
class ScriptedCochesDialogs
{
public:
    struct Demande
    {
        QString Titre;
        QString Texte;
        QStringList Elements;
    };
    ScriptedCochesDialogs();
    ~ScriptedCochesDialogs();
    ScriptedCochesDialogs(const ScriptedCochesDialogs&) = delete;
    ScriptedCochesDialogs& operator=(const ScriptedCochesDialogs&) = delete;

    ScriptedCochesDialogs& Answer(std::optional<QList<int>> coches);
    const QList<Demande>& Log() const { return FLog; }

private:
    std::deque<std::optional<QList<int>>> FAnswers;
    QList<Demande> FLog;
    CochesDialogHandler FPrevious;
};
