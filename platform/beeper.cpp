/*
 * Sends each beep to the installed handler, or to QApplication when none is set.
 */
#include "platform/beeper.h"

#include <QApplication>

namespace {

BeepHandler& BeepHandlerInstalle()
{
    static BeepHandler handler;
    return handler;
}

} // namespace

void Beep()
{
    if (BeepHandlerInstalle())
        BeepHandlerInstalle()();
    else
        QApplication::beep();
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(BeepHandlerInstalle());
    BeepHandlerInstalle() = std::move(handler);
    return previous;
}

ScopedBeepCounter::ScopedBeepCounter() : FPrevious(SetBeepHandler([this] { ++FCount; })) {}

ScopedBeepCounter::~ScopedBeepCounter()
{
    // The installed lambda points at this counter, so it must go before the counter does; nested
    // counters must end in reverse order.
    SetBeepHandler(std::move(FPrevious));
}
