#pragma once

#include <QDialog>

namespace Ui {
class Dialog;
}

// The frameless loading splash: a banner with a progress bar. Half a second
// after it is built it creates the main window, which reports its progress
// back here; the report of 100 closes the splash.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    void setProgress(int value);

private slots:
    void startMainWindow();

private:
    Ui::Dialog *ui;
};
