#pragma once

#include <QDialog>

class QPrinter;

namespace Ui {
class LicenceText;
}

// Shows the user agreement read-only and prints it on request: the
// Russian text, or its English rendering when the interface is English.
class LicenceText : public QDialog
{
    Q_OBJECT

public:
    explicit LicenceText(QWidget *parent = nullptr, bool english = false);

    // The agreement's text resources: UTF-8 plain text with a byte-order mark.
    static QString agreementFile(bool english);
    ~LicenceText() override;

protected:
    // Shows the print dialog for the printer; true when the user accepts.
    // Tests replace it to print without a person at the keyboard.
    virtual bool acceptPrintDialog(QPrinter *printer);

private:
    void onPrintButtonClicked();

    Ui::LicenceText *ui;
};
