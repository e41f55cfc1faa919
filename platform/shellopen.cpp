/*
 * Opens a target through the installed handler, or failing that through the desktop: an existing
 * local path is tried first, then the target as a URL.
 */
#include "platform/shellopen.h"

#include "platform/winpath.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

ShellOpen::Handler& CurrentHandler()
{
    // Built on first use, so a handler can be set even during static initialisation; it starts
    // empty, which tests false in Open.
    static ShellOpen::Handler handler;
    return handler;
}

bool DesktopOpen(const QString& target, const QString& parameters)
{
    const QString local = ResolveExistingPath(target);
    if (!local.isEmpty()) {
        const QFileInfo info(local);
        // A program is started with its parameters; a document goes to the
        // desktop's opener, which takes no parameters.
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters));
        return QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()});
    }
    const QUrl url(target);
    // A drive letter as in "C:" can pass for a one-letter scheme, and a bare name has none: both
    // are refused.
    if (!url.isValid() || url.scheme().size() < 2)
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
}

} // namespace

bool ShellOpen::Open(const QString& target, const QString& parameters)
{
    if (CurrentHandler())
        return CurrentHandler()(target, parameters);
    return DesktopOpen(target, parameters);
}

void ShellOpen::SetHandler(Handler handler)
{
    CurrentHandler() = std::move(handler);
}
