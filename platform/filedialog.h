#pragma once
#include <functional>
#include <QString>

// Open and save file dialogs. Model code asks for a file name through these
// functions and never opens a dialog itself, so tests can script the answers.

enum class TFileDialogKind { Open, Save };

struct FileDialogRequest
{
    TFileDialogKind Kind = TFileDialogKind::Open;
    QString Title;
    QString InitialDir;
    QString FileName;
    // Windows-style filter: "Questionnaires (*.p)|*.p|Tous les fichiers|*.*".
    QString Filter;
    // 1-based index of the filter pair selected at first.
    int FilterIndex = 1;
    // Extension (without ".") added to a typed name that has none.
    QString DefaultExt;
    // Save dialogs: ask before replacing an existing file.
    bool OverwritePrompt = true;

    bool operator==(const FileDialogRequest&) const = default;
};

// The chosen file name; an empty text when the user cancelled.
QString AskOpenFileName(FileDialogRequest request);
QString AskSaveFileName(FileDialogRequest request);

// Converts a Windows-style filter ("Texte|*.txt;*.csv|Tous|*.*") into the Qt
// form ("Texte (*.txt *.csv);;Tous (*.*)").
QString WindowsFilterToQt(const QString& filter);

// --- Seam ---------------------------------------------------------------------

using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

// Installs a handler and returns the previous one; an empty handler restores
// the real dialogs.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
