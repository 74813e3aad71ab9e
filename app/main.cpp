/*
 * Starts the application: reads the command line, shows the splash dialog and runs the event loop
 * until the program quits.
 */
#include "app/dialog.h"
#include "app/portsmenu.h"
#include "app/startoptions.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Where the recent files are kept.
    QCoreApplication::setOrganizationName(QStringLiteral("Mevolta"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("mevolta.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Mevolta"));

    QCommandLineParser parser;
    StartOptions::describe(&parser);
    // process() ends the program itself on an option it does not know, before any window is made.
    parser.process(app);
    const StartOptions options = StartOptions::read(parser);
    PortsMenu::setExtraPorts(options.ports);

    Dialog splash;
    splash.setStartFile(options.file);
    splash.show();
    return app.exec();
}
