/*
 * Routes requests to end, halt or pump events through one process-wide pointer, which starts on
 * the Qt control and is swapped by SetCurrent. The Qt control hands them to Qt and the C runtime;
 * the recording one first appends each to a list, so a test can check what was asked and in which
 * order.
 */
#include "platform/applicationcontrol.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>

namespace {
QtApplicationControl TheQtControl;
ApplicationControl* TheCurrentControl = &TheQtControl;
} // namespace

ApplicationControl& ApplicationControl::Current()
{
    return *TheCurrentControl;
}

ApplicationControl* ApplicationControl::SetCurrent(ApplicationControl* control)
{
    ApplicationControl* previous = TheCurrentControl;
    // The pointer is never left null, so Current can dereference it unchecked.
    TheCurrentControl = control ? control : &TheQtControl;
    return previous;
}

void QtApplicationControl::Terminate()
{
    // QCoreApplication::exit does nothing while no loop runs, so the flag is
    // what tells start-up not to enter the loop at all.
    FTerminated = true;
    QCoreApplication::exit(0);
}

void QtApplicationControl::Halt(int exitCode)
{
    std::fflush(nullptr);
    std::exit(exitCode);
}

void QtApplicationControl::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void RecordingApplicationControl::Terminate()
{
    FRequests.append(TRequest::Terminate);
}

void RecordingApplicationControl::Halt(int exitCode)
{
    FRequests.append(TRequest::Halt);
    throw HaltRequested{exitCode};
}

void RecordingApplicationControl::ProcessMessages()
{
    FRequests.append(TRequest::ProcessMessages);
    QCoreApplication::processEvents();
}
