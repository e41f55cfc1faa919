#pragma once
#include <functional>
#include <QString>
#include <QStringList>

// Records every C++ exception thrown in the process, in any thread, with the
// call stack at the throw, while tracking is on. The program turns it on at
// start-up and off at the end; the records go to a sink (the program's log).
//
// The throw itself is intercepted (the C++ runtime's throw entry point is
// wrapped), so exceptions from Qt and the standard library are seen as well
// as the program's own; nothing changes for the code that catches them.

struct TrackedException
{
    QString TypeName;  // demangled, "EConvertError"
    QString Message;   // what() for a std::exception, empty otherwise
    QStringList Stack; // innermost frame first, one text per frame
};

using ExceptionSink = std::function<void(const TrackedException&)>;

// Starts tracking into `sink`; an empty sink writes to the Qt warning output.
void StartExceptionTracking(ExceptionSink sink = {});
void StopExceptionTracking();
bool ExceptionTrackingActive();

// The stack of the calling thread, innermost frame first, without the
// `skip` innermost frames.
QStringList CaptureStackTrace(int skip = 0);
