#pragma once
#include <functional>

// The system's default beep, behind a seam so that tests count the beeps
// instead of hearing them.
void Beep();

using BeepHandler = std::function<void()>;
// Installs a handler and returns the previous one; an empty handler restores
// the real beep.
BeepHandler SetBeepHandler(BeepHandler handler);

// Counts the beeps while it lives.
class ScopedBeepCounter
{
public:
    ScopedBeepCounter();
    ~ScopedBeepCounter();
    ScopedBeepCounter(const ScopedBeepCounter&) = delete;
    ScopedBeepCounter& operator=(const ScopedBeepCounter&) = delete;
    int Count() const { return FCount; }

private:
    int FCount = 0;
    BeepHandler FPrevious;
};
