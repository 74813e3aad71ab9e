#include "app/dialog.h"
#include "ui_dialog.h"

#include "app/mainwindow.h"
#include "app/startupprobe.h"

#include <QDebug>
#include <QTimer>

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    QTimer::singleShot(500, this, SLOT(startMainWindow()));
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::setProgress(int value)
{
    qDebug() << value;
    ui->progressBar->setValue(value);
    if (value == 100)
        close();
}

void Dialog::startMainWindow()
{
    qDebug("MainWindow start");
    // The main window lives until the program ends; closing it ends the
    // event loop because it is then the last visible window.
    MainWindow *window = new MainWindow(this);
    window->show();
    StartupProbe::watch(window);
}
