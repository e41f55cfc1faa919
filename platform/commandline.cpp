/*
 * Answers with the installed list when there is one, else with Qt's arguments less the program
 * path.
 */
#include "platform/commandline.h"

#include <optional>
#include <QCoreApplication>

namespace {
// Optional, so that an installed empty list still counts and means no parameters.
std::optional<QStringList> TheParameters;
}

QStringList CommandLine::Parameters()
{
    if (TheParameters)
        return *TheParameters;
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

void CommandLine::SetParameters(const QStringList& parameters)
{
    TheParameters = parameters;
}

void CommandLine::ResetParameters()
{
    TheParameters.reset();
}
