#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace Ui {
class RecieveDialog;
}

// Progress of a full-program receive: one step of the bar per set of pair
// frames, 40 in all. Reaching 40 closes the dialog as accepted; Cancel or
// closing it by hand rejects it.
class RecieveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecieveDialog(QWidget *parent = nullptr);
    ~RecieveDialog() override;

    void setProgress(int value);
    int progress() const;
    // Shows "Attempt n of m" below the bar from the second attempt on; the
    // first attempt shows no such line.
    void setAttempt(int attempt, int attempts);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showAttempt();

    Ui::RecieveDialog *ui;
    QLabel *m_attemptLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_attempt = 1;
    int m_attempts = 1;
};
