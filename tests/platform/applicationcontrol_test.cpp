/*
 * Checks how the program is asked to end or to run its waiting events, with the Qt control and
 * with the recording one that tests install. ScopedApplicationControl makes a control the current
 * one and puts the previous one back when it goes out of scope.
 */
#include "platform/applicationcontrol.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>

using TRequest = RecordingApplicationControl::TRequest;

TEST(QtApplicationControl, TerminateEndsTheLoopOnceTheHandlerReturns)
{
    QtApplicationControl control;
    EXPECT_FALSE(control.Terminated());
    QStringList steps;
    QTimer::singleShot(0, [&] {
        control.Terminate();
        // Reached only if Terminate returns to its caller instead of leaving at once.
        steps << QStringLiteral("handler ran to its end");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the loop does not end, this stops it after ten seconds with 99, so the test fails instead
    // of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);

    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(steps, QStringList{QStringLiteral("handler ran to its end")});
    EXPECT_TRUE(control.Terminated());
}

TEST(QtApplicationControl, ProcessMessagesRunsPostedEvents)
{
    QtApplicationControl control;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    control.ProcessMessages();
    EXPECT_TRUE(ran);
}

TEST(RecordingApplicationControl, RecordsRequestsAndAHaltStopsTheCaller)
{
    RecordingApplicationControl control;
    ScopedApplicationControl scope(control);
    ASSERT_EQ(&ApplicationControl::Current(), &control);

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    ApplicationControl::Current().ProcessMessages();
    EXPECT_TRUE(ran);
    ApplicationControl::Current().Terminate();
    EXPECT_TRUE(control.Terminated());

    bool afterHalt = false;
    try {
        ApplicationControl::Current().Halt(3);
        // Halt leaves by an exception here, so this line must not run.
        afterHalt = true;
    } catch (const RecordingApplicationControl::HaltRequested& halt) {
        EXPECT_EQ(halt.ExitCode, 3);
    }
    EXPECT_FALSE(afterHalt);
    EXPECT_EQ(control.Requests(),
              (QList<TRequest>{TRequest::ProcessMessages, TRequest::Terminate, TRequest::Halt}));
}

TEST(ApplicationControl, ScopeRestoresThePreviousControl)
{
    ApplicationControl* before = &ApplicationControl::Current();
    {
        RecordingApplicationControl control;
        ScopedApplicationControl scope(control);
        // Addresses are compared, so it is the very same object that must come back.
        EXPECT_NE(&ApplicationControl::Current(), before);
    }
    EXPECT_EQ(&ApplicationControl::Current(), before);
}
