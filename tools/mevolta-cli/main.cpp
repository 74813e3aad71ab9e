// mevolta-cli: the command-line companion of the program, for files and
// control units.

#include "clicommands.h"
#include "clisupport.h"
#include "commandline.h"
#include "exitcode.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

void onStopSignal(int)
{
    CliCommands::requestStop();
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine line;
    if (!CliSupport::parseCommandLine(argc, argv, &line))
        return ExitUsage;

    CliSupport::installMessageHandler();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    // Every command works on the program alone and needs no display; the
    // PDF export, which draws, is handed over to mevolta-pdf.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mevolta-cli"));
    return CliCommands::run(line);
}
