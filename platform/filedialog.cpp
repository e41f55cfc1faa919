#include "platform/filedialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

FileDialogHandler& DialogHandler()
{
    static FileDialogHandler handler;
    return handler;
}

// True when `Chemin` names a file whose name has no extension (no dot), and
// not a folder: the name a save dialog completes with its default
// extension.
bool SansExtension(const QString& Chemin)
{
    const QFileInfo info(Chemin);
    return !Chemin.isEmpty() && !info.isDir() && !info.fileName().contains(QLatin1Char('.'));
}

// Qt's save dialog judges a typed name from the folder the program was
// started in, not from the folder shown, when it decides whether the name is
// a folder to enter or a file to give the default extension: a name that is
// also a folder there came back without its extension, and a folder of that
// name where the file goes was not entered: a file was named beside it. The
// name typed is judged here in the folder shown, before the
// dialog looks for a file it would replace, so that its question names the
// file written.
class TDialogueEnregistrement : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        auto* nom = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString tape = nom != nullptr ? nom->text() : QString();
        // Several names in quotes and "~" are the dialog's own business.
        if (acceptMode() == AcceptSave && !tape.trimmed().isEmpty() && !tape.contains(QLatin1Char('"')) &&
            !tape.startsWith(QLatin1Char('~'))) {
            const QString chemin = directory().absoluteFilePath(tape);
            if (QFileInfo(chemin).isDir()) {
                setDirectory(chemin);
                nom->clear();
                return;
            }
            if (!defaultSuffix().isEmpty() && SansExtension(chemin))
                nom->setText(tape + QLatin1Char('.') + defaultSuffix());
        }
        QFileDialog::accept();
    }
};

QString ShowQtFileDialog(const FileDialogRequest& request)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return QString();

    TDialogueEnregistrement dialog(QApplication::activeWindow(), request.Title, request.InitialDir);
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
    QString choisi = dialog.selectedFiles().constFirst();
    // The platform's own dialog, where one stands in for Qt's, follows the
    // same rule.
    if (save && !request.DefaultExt.isEmpty() && SansExtension(choisi))
        choisi += QLatin1Char('.') + request.DefaultExt;
    return choisi;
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
