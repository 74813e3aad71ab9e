#include "app/dialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Where the recent files are kept.
    QCoreApplication::setOrganizationName(QStringLiteral("Mevolta"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("mevolta.org"));
    QCoreApplication::setApplicationName(QStringLiteral("Mevolta"));
    Dialog splash;
    splash.show();
    return app.exec();
}
