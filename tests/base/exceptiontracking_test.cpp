/*
 * Checks the tracker from the caller's side: a sink given to StartExceptionTracking gets a record
 * for a throw, on the main thread or a worker, until StopExceptionTracking is called. The tests
 * also let the sink itself throw, and look at a captured stack on its own. Each test that starts
 * tracking stops it again before its sink's captured locals go out of scope.
 */
#include "base/exceptiontracking.h"
#include "platform/exception.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QMutex>
#include <stdexcept>
#include <thread>

namespace {

// Throws come from two threads, so the sink appends to List under Mutex. The test reads List
// without the lock, which holds because the worker is joined and tracking stopped by then.
struct Records
{
    QMutex Mutex;
    QList<TrackedException> List;
};

[[gnu::noinline]] void LireValeur()
{
    throw EConvertError(QStringLiteral("'abc' n'est pas une valeur entière correcte"));
}

} // namespace

TEST(ExceptionTracking, RecordsThrowsWithTheirStackInEveryThreadWhileOn)
{
    Records records;
    StartExceptionTracking([&records](const TrackedException& record) {
        QMutexLocker lock(&records.Mutex);
        records.List.append(record);
    });
    EXPECT_TRUE(ExceptionTrackingActive());

    EXPECT_THROW(LireValeur(), EConvertError);
    std::thread worker([] {
        try {
            throw std::runtime_error("dans un fil");
        } catch (const std::exception&) {
        }
    });
    worker.join();
    // An int carries no what() text, so this record is expected to have a type name and an empty
    // message.
    try {
        throw 42;
    } catch (int) {
    }
    StopExceptionTracking();
    EXPECT_FALSE(ExceptionTrackingActive());
    EXPECT_THROW(LireValeur(), EConvertError); // no longer recorded

    // Three records: LireValeur, the worker's runtime_error and the 42. The throw made after the
    // stop adds none.
    ASSERT_EQ(records.List.size(), 3);
    const TrackedException& first = records.List.at(0);
    EXPECT_EQ(first.TypeName, QStringLiteral("EConvertError"));
    EXPECT_EQ(first.Message, QStringLiteral("'abc' n'est pas une valeur entière correcte"));
    ASSERT_FALSE(first.Stack.isEmpty());
    // The innermost frame is where the exception was thrown (named when the
    // program exports its symbols, module and offset otherwise): the
    // tracker's own frames are left out.
    EXPECT_FALSE(first.Stack.join(QLatin1Char('\n')).contains(QStringLiteral("__cxa_throw")));
    EXPECT_FALSE(first.Stack.join(QLatin1Char('\n')).contains(QStringLiteral("StackFrom")));
    EXPECT_EQ(records.List.at(1).TypeName, QStringLiteral("std::runtime_error"));
    EXPECT_EQ(records.List.at(1).Message, QStringLiteral("dans un fil"));
    EXPECT_EQ(records.List.at(2).TypeName, QStringLiteral("int"));
    EXPECT_TRUE(records.List.at(2).Message.isEmpty());
}

TEST(ExceptionTracking, AThrowingSinkDoesNotDisturbTheException)
{
    int calls = 0;
    StartExceptionTracking([&calls](const TrackedException&) {
        ++calls;
        throw std::logic_error("sink");
    });
    EXPECT_THROW(LireValeur(), EConvertError);
    StopExceptionTracking();
    // One call for one throw: the sink's own logic_error is not fed back to the sink.
    EXPECT_EQ(calls, 1);
}

TEST(ExceptionTracking, StackTraceNamesModulesAndExportedFunctions)
{
    const QStringList stack = CaptureStackTrace();
    ASSERT_GE(stack.size(), 2);
    const QString text = stack.join(QLatin1Char('\n'));
    // Frames of the program give its file and offset (for addr2line) unless
    // it exports its symbols; exported functions are named.
    EXPECT_TRUE(stack.constFirst().contains(QStringLiteral("base_tests"))) << text;
    // The C library's start routine calls main, so it stands near the outer end of the main
    // thread's stack. Finding it shows that the capture goes beyond the program's own frames.
    EXPECT_TRUE(text.contains(QStringLiteral("__libc_start_main"))) << text;
}
