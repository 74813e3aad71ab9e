// mevolta-soak: many send-and-receive cycles of the program's device code
// against the control-unit emulator on a noisy line. See scripts/soak.sh.
#include "soakrunner.h"
#include "emulatordriver.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

// Exit code 2 means a bad cycle count or a failed set-up, 1 a run with failures or one cut short,
// and 0 a full run without failures.
int main(int argc, char *argv[])
{
    // The main window is built off screen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application object is built, so the environment variable has
    // to be set before this line.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sends and receives programs between the main window and the control-unit emulator "
                       "over a pseudo-terminal while the emulator spoils the line; checks every transfer "
                       "and the resident memory."));
    parser.addHelpOption();
    const QCommandLineOption cycles(QStringLiteral("cycles"),
                                    QStringLiteral("Send-and-receive cycles (200)."), QStringLiteral("N"),
                                    QStringLiteral("200"));
    // If the lengths 1 to 8 are equally likely, they average 4.5 bytes, and 0.034 * 4.5 gives
    // about 0.15 garbage bytes per frame. That is 1 % of the bytes when frames are some 15 bytes
    // long.
    const QCommandLineOption garbage(
        QStringLiteral("garbage"),
        QStringLiteral(
            "Share of the unit's frames with 1-8 garbage bytes before them (0.034, about 1 % of the bytes)."),
        QStringLiteral("P"), QStringLiteral("0.034"));
    const QCommandLineOption drop(QStringLiteral("drop"),
                                  QStringLiteral("Share of the unit's frames dropped (0.01)."),
                                  QStringLiteral("P"), QStringLiteral("0.01"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the programs and the faults (1)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption memory(
        QStringLiteral("memory-limit"),
        QStringLiteral("Allowed growth of resident memory after the warm-up, kB (4096)."),
        QStringLiteral("KB"), QStringLiteral("4096"));
    const QCommandLineOption emulator(QStringLiteral("emulator"), QStringLiteral("The emulator program."),
                                      QStringLiteral("PATH"), EmulatorDriver::program());
    parser.addOptions({cycles, garbage, drop, seed, memory, emulator});
    // For --help and for options it does not know, process() ends the program itself and does not
    // return.
    parser.process(app);

    SoakRunner::Options options;
    options.cycles = parser.value(cycles).toInt();
    options.garbage = parser.value(garbage).toDouble();
    options.drop = parser.value(drop).toDouble();
    options.seed = parser.value(seed).toUInt();
    options.memoryLimitKb = parser.value(memory).toLongLong();
    options.emulator = parser.value(emulator);
    // toInt() gives 0 for text that is not a number, so "--cycles abc" ends here as well as 0 and
    // negative counts.
    if (options.cycles <= 0) {
        std::fprintf(stderr, "mevolta-soak: --cycles must be a positive number\n");
        return 2;
    }

    // Installed before the runner exists, so messages from building the window are counted too.
    qInstallMessageHandler(SoakRunner::countMessage);
    int result = 0;
    {
        // The block destroys the runner, and the window with it, while the application object
        // still exists, which widgets need.
        SoakRunner runner(options);
        result = runner.run();
    }
    return result;
}
