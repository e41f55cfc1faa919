#pragma once
#include <QStringList>

// The program's command-line parameters after the program path (parameter 1
// is the first of them), behind a seam so that tests set their own.
class CommandLine
{
public:
    // The application's arguments without the program path, unless a test
    // installed others.
    static QStringList Parameters();
    static void SetParameters(const QStringList& parameters);
    static void ResetParameters();
};
