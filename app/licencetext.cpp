/*
 * Fills a dialog with the agreement, read as UTF-8 from the program's resources, and prints that
 * same text on request. The constructor loads the text once, so the language is fixed for the
 * dialog's lifetime; printing takes the document the text box holds at that moment.
 */
#include "app/licencetext.h"
#include "ui_licencetext.h"

#include <QDebug>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>

QString LicenceText::agreementFile(bool english)
{
    return english ? QStringLiteral(":/data/licenceAgreement_en.txt")
                   : QStringLiteral(":/data/licenceAgreement.txt");
}

LicenceText::LicenceText(QWidget *parent, bool english)
    : QDialog(parent)
    , ui(new Ui::LicenceText)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &LicenceText::onPrintButtonClicked);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    ui->horizontalLayout->addWidget(close);
    // Closing goes through reject(), so exec() returns Rejected, as it does for Escape.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    QFont font;
    font.setPointSize(10);
    QFile file(agreementFile(english));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        stream.setEncoding(QStringConverter::Utf8);
        ui->textEdit->setPlainText(stream.readAll());
        ui->textEdit->setFont(font);
        ui->textEdit->setReadOnly(true);
    } else {
        qDebug("File not exists");
    }
}

LicenceText::~LicenceText()
{
    delete ui;
}

bool LicenceText::acceptPrintDialog(QPrinter *printer)
{
    QPrintDialog *dialog = new QPrintDialog(printer, this);
    dialog->setWindowTitle(tr("Print Document"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog's parent is this window, so without the delete each print request would leave one
    // more dialog behind until the window goes.
    delete dialog;
    return accepted;
}

void LicenceText::onPrintButtonClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    // The 10 mm margins are set before the print dialog is shown, so the user's choices there come
    // last.
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    if (acceptPrintDialog(&printer))
        ui->textEdit->document()->print(&printer);
}
