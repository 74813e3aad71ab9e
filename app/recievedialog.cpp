#include "app/recievedialog.h"
#include "ui_recievedialog.h"

#include <QEvent>

RecieveDialog::RecieveDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RecieveDialog)
{
    ui->setupUi(this);
    setFixedSize(400, 80);
}

RecieveDialog::~RecieveDialog()
{
    delete ui;
}

void RecieveDialog::setProgress(int value)
{
    ui->progressBar->setValue(value);
    if (value == 40)
        accept();
}

int RecieveDialog::progress() const
{
    return ui->progressBar->value();
}

void RecieveDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
