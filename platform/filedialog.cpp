#include "platform/filedialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

FileDialogHandler& DialogHandler()
{
    static FileDialogHandler handler;
    return handler;
}

QString ShowQtFileDialog(const FileDialogRequest& request)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return QString();

    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDir);
    const bool save = request.Kind == TFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(request.DefaultExt);

    const QStringList filters =
        WindowsFilterToQt(request.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.FilterIndex - 1;
        dialog.selectNameFilter(filters.at(index >= 0 && index < filters.size() ? index : 0));
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString Ask(FileDialogRequest request, TFileDialogKind kind)
{
    request.Kind = kind;
    if (DialogHandler())
        return DialogHandler()(request);
    return ShowQtFileDialog(request);
}

} // namespace

QString WindowsFilterToQt(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts.at(i).trimmed();
        // The Windows form often repeats the patterns in the description; Qt
        // reads the last parenthesised group as the patterns, so replace it.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result.join(QStringLiteral(";;"));
}

QString AskOpenFileName(FileDialogRequest request)
{
    return Ask(std::move(request), TFileDialogKind::Open);
}

QString AskSaveFileName(FileDialogRequest request)
{
    return Ask(std::move(request), TFileDialogKind::Save);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler previous = std::move(DialogHandler());
    DialogHandler() = std::move(handler);
    return previous;
}
