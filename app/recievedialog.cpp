#include "app/recievedialog.h"
#include "ui_recievedialog.h"

#include <QEvent>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

RecieveDialog::RecieveDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RecieveDialog)
{
    ui->setupUi(this);
    // Inside the main window the dialog shows the window's icon; decoding
    // the icon file again would cost a noticeable part of the start-up.
    if (!parent || parent->windowIcon().isNull())
        setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    m_attemptLabel = new QLabel(this);
    m_attemptLabel->setObjectName(QStringLiteral("labelAttempt"));
    m_attemptLabel->hide();
    ui->verticalLayout->addWidget(m_attemptLabel);
    // Cancel beside the bar keeps the dialog small; it ends the receive as
    // closing the dialog does.
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *row = new QHBoxLayout;
    const int barAt = ui->verticalLayout->indexOf(ui->progressBar);
    ui->verticalLayout->removeWidget(ui->progressBar);
    row->addWidget(ui->progressBar, 1);
    row->addWidget(m_cancelButton);
    ui->verticalLayout->insertLayout(barAt, row);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_cancelButton->setText(tr("Cancel"));
    setFixedSize(400, 80);
}

void RecieveDialog::setAttempt(int attempt, int attempts)
{
    m_attempt = attempt;
    m_attempts = attempts;
    showAttempt();
}

void RecieveDialog::showAttempt()
{
    const bool retrying = m_attempt > 1;
    m_attemptLabel->setText(tr("Attempt %1 of %2").arg(m_attempt).arg(m_attempts));
    m_attemptLabel->setVisible(retrying);
    setFixedSize(400, retrying ? 100 : 80);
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
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        m_cancelButton->setText(tr("Cancel"));
        showAttempt();
    }
    QDialog::changeEvent(event);
}
