// Writes the touch entry's layout model that ships with the program, and its
// pictures, into the folder named on the command line (the program's, at
// build time).
#include "entry/touch/modeletactiledefaut.h"
#include "platform/exception.h"

#include <cstdio>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The pictures are drawn with the desktop's fonts; no window opens.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: %s <dossier>\n", argv[0]);
        return 2;
    }
    try {
        ModeleTactileDefaut::Ecrit(arguments.at(1));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
