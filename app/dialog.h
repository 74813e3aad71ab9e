#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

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
    void decodeNextHighlight();

    Ui::Dialog *ui;
    // The pictures that light a part on hover, decoded one per idle moment
    // while the splash waits, so that hovers soon after start find them.
    QStringList m_highlights;
    QElapsedTimer m_sinceBuilt;
};
