#include "base/exceptiontracking.h"

#include <atomic>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <execinfo.h>
#include <mutex>
#include <typeinfo>

namespace {

std::atomic<bool> gActive{false};
std::mutex gSinkMutex;
ExceptionSink gSink;
// A throw while recording (in the sink, say) is not recorded again.
thread_local bool tRecording = false;

QString Demangle(const char* name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromUtf8(status == 0 && demangled != nullptr ? demangled : name);
    std::free(demangled);
    return result;
}

void DefaultSink(const TrackedException& record)
{
    qWarning("Exception %s: %s", qUtf8Printable(record.TypeName), qUtf8Printable(record.Message));
    for (const QString& frame : record.Stack)
        qWarning("    %s", qUtf8Printable(frame));
}

QStringList Symbolise(void* const* frames, int count);

// The frames of the calling thread from the one that holds `start` (the
// return address into the code that threw), so the tracker's own frames and
// any the sanitizers insert are left out.
QStringList StackFrom(void* start)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    int first = 0;
    while (first < count && frames[first] != start)
        ++first;
    if (first == count)
        first = 0;
    return Symbolise(frames + first, count - first);
}

void Record(void* thrown, std::type_info* type, void* throwSite)
{
    TrackedException record;
    record.TypeName = Demangle(type->name());
    // The thrown object is a std::exception when the runtime can convert a
    // pointer to it, which is the test a catch clause makes.
    void* object = thrown;
    if (typeid(std::exception).__do_catch(type, &object, 1))
        record.Message = QString::fromUtf8(static_cast<const std::exception*>(object)->what());
    record.Stack = StackFrom(throwSite);

    std::lock_guard lock(gSinkMutex);
    if (gSink)
        gSink(record);
    else
        DefaultSink(record);
}

using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

CxaThrow RealThrow()
{
    static const CxaThrow real = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return real;
}

} // namespace

// Declared by the runtime in its own namespace with C linkage; defining it
// there keeps the declaration identical.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* thrown, std::type_info* type, void (*destructor)(void*))
{
    if (gActive.load(std::memory_order_relaxed) && !tRecording) {
        tRecording = true;
        try {
            Record(thrown, type, __builtin_return_address(0));
        } catch (...) {
            // The record is lost; the exception being thrown is what matters.
        }
        tRecording = false;
    }
    RealThrow()(thrown, type, destructor);
    std::abort(); // the runtime's throw never returns
}
} // namespace __cxxabiv1

void StartExceptionTracking(ExceptionSink sink)
{
    RealThrow(); // resolve before the first throw needs it
    {
        std::lock_guard lock(gSinkMutex);
        gSink = std::move(sink);
    }
    gActive.store(true);
}

void StopExceptionTracking()
{
    gActive.store(false);
    std::lock_guard lock(gSinkMutex);
    gSink = nullptr;
}

bool ExceptionTrackingActive()
{
    return gActive.load();
}

QStringList CaptureStackTrace(int skip)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Frame 0 is this function.
    const int first = std::min(count, 1 + std::max(skip, 0));
    return Symbolise(frames + first, count - first);
}

namespace {

QStringList Symbolise(void* const* frames, int count)
{
    QStringList stack;
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        QString text;
        if (dladdr(frames[i], &info) != 0 && info.dli_sname != nullptr)
            text = Demangle(info.dli_sname);
        else if (symbols != nullptr)
            text = QString::fromUtf8(symbols[i]);
        stack.append(text.isEmpty() ? QStringLiteral("0x") + QString::number(quintptr(frames[i]), 16) : text);
    }
    std::free(symbols);
    return stack;
}

} // namespace
