/*
 * Declares the command line to Qt's parser and turns the parsed result into plain values.
 * describe() has to run before the parser parses, and read() after it.
 */
#include "app/startoptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {
// Shared by describe() and read(), so that the option is looked up under the name it was declared
// with.
const QString PortOption = QStringLiteral("port");
}

void StartOptions::describe(QCommandLineParser *parser)
{
    parser->setApplicationDescription(QStringLiteral("Mevolta: the stimulation suit's program editor."));
    parser->addHelpOption();
    // A port the system does not list, such as the pseudo-terminal of
    // suit-emulator, to rehearse Send and Recieve without a suit.
    parser->addOption(QCommandLineOption(PortOption,
                                         QStringLiteral("Also offer PATH in Device > Ports (repeatable)."),
                                         QStringLiteral("PATH")));
    parser->addPositionalArgument(QStringLiteral("file"), QStringLiteral("A program file (*.mio) to open."),
                                  QStringLiteral("[file]"));
}

StartOptions StartOptions::read(const QCommandLineParser &parser)
{
    StartOptions options;
    options.ports = parser.values(PortOption);
    const QStringList files = parser.positionalArguments();
    // An empty first argument counts as no file, even if another follows it.
    if (!files.isEmpty() && !files.first().isEmpty())
        options.file = QFileInfo(files.first()).absoluteFilePath();
    return options;
}
