#include "app/dialog.h"
#include "app/portsmenu.h"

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
    parser.setApplicationDescription(QStringLiteral("Mevolta: the stimulation suit's program editor."));
    parser.addHelpOption();
    // A port the system does not list, such as the pseudo-terminal of
    // suit-emulator, to rehearse Send and Recieve without a suit.
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Also offer PATH in Device > Ports (repeatable)."),
                                  QStringLiteral("PATH"));
    parser.addOption(port);
    parser.process(app);
    PortsMenu::setExtraPorts(parser.values(port));

    Dialog splash;
    splash.show();
    return app.exec();
}
