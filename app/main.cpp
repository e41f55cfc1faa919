// The data-entry program: builds the application and its forms, then lets
// start-up decide between the start dialog and a study named on the command
// line.
#include "app/preparationprogramme.h"
#include "base/exceptiontracking.h"
#include "base/logfile.h"
#include "entry/shell/demarrage.h"
#include "platform/applicationcontrol.h"
#include "platform/tas.h"

#include <QApplication>

namespace {

void JournaliseException(const TrackedException& exception)
{
    QString ligne = QStringLiteral("Exception %1 : %2").arg(exception.TypeName, exception.Message);
    for (const QString& appel : exception.Stack)
        ligne += QStringLiteral("\r\n    ") + appel;
    WriteLogLine(ligne);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareTas();
    QApplication application(argc, argv);
    // The program ends through its own quit paths only (the main window's
    // closing, a study that cannot open): a box or screen closing while the
    // main window is hidden must not end it with the respondent being keyed.
    application.setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationVersion(QStringLiteral(SAISIE_VERSION));

    StartExceptionTracking(JournaliseException);
    PrepareProgramme();

    // Decided before the windows are made, which takes a moment: a study
    // being opened says so from the start.
    TDemarrage demarrage = DecideDemarrageProgramme();
    FenetresProgramme fenetres;
    int code = 0;
    if (!DemarreProgramme(fenetres.Principal, fenetres.Dialogue, std::move(demarrage)))
        code = 1;
    else if (!ApplicationControl::Current().Terminated())
        application.exec();
    StopExceptionTracking();
    return code;
}
