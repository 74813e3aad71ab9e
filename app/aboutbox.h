#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Help ▸ About: the program's name, its version and what it is for, with a
// button that opens the user agreement.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

signals:
    // The user asked to read the agreement.
    void licenceRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_nameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QPushButton *m_licenceButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
