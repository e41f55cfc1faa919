#pragma once
#include <functional>
#include <QString>

// Opens a file or address with the program the desktop associates with it
// (the original's shell "open" verb), behind a seam that tests replace.
class ShellOpen
{
public:
    using Handler = std::function<bool(const QString& target, const QString& parameters)>;

    // True when the desktop accepted the request.
    static bool Open(const QString& target, const QString& parameters);
    // Installs a handler; an empty one restores the desktop's.
    static void SetHandler(Handler handler);
};
