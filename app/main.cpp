#include "app/dialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Dialog splash;
    splash.show();
    return app.exec();
}
