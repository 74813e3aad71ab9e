#pragma once

#include <QDialog>

namespace Ui {
class RecieveDialog;
}

// Progress of a full-program receive: one step of the bar per set of pair
// frames, 40 in all. Reaching 40 closes the dialog as accepted; closing it
// by hand rejects it.
class RecieveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecieveDialog(QWidget *parent = nullptr);
    ~RecieveDialog() override;

    void setProgress(int value);
    int progress() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::RecieveDialog *ui;
};
