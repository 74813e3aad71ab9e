// mevolta-cli: the command-line companion of the program, for files and
// control units.

#include "clicommands.h"
#include "commandline.h"
#include "exitcode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <csignal>
#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif
#include <cstdio>
#include <memory>

namespace {

void onStopSignal(int)
{
    CliCommands::requestStop();
}

// The library's debug lines are the program's diagnostics, not the tool's
// output; only warnings and worse reach standard error.
void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The off-screen platform's note about a missing runtime folder.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "mevolta-cli: %s\n", message.toLocal8Bit().constData());
}

// The arguments as the user typed them. On Windows argv holds them in the
// ANSI code page, which loses a Cyrillic file name on a Western system: the
// UTF-16 command line keeps every letter.
QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandLineArguments(argc, argv);

    CommandLine line;
    QString error;
    if (!line.parse(arguments, &error)) {
        std::fprintf(stderr, "mevolta-cli: %s\nTry \"mevolta-cli --help\".\n",
                     error.toLocal8Bit().constData());
        return ExitUsage;
    }

    qInstallMessageHandler(messageHandler);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    // Only the PDF export draws the body picture and needs the widget
    // application, which a console tool runs off screen; every other command
    // works on the program alone and needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (line.command == CommandLine::ExportPdf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("mevolta-cli"));
    return CliCommands::run(line);
}
