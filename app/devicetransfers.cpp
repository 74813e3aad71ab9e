#include "app/devicetransfers.h"

#include "app/recievedialog.h"
#include "device/devicelink.h"

#include <QIcon>
#include <QMessageBox>
#include <QTimer>

namespace {

QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/icons/icons/mevolta1.ico"));
}

} // namespace

DeviceTransfers::DeviceTransfers(DeviceLink *link, QWidget *window)
    : QObject(window)
    , m_link(link)
    , m_window(window)
    , recieveDialog(new RecieveDialog(window))
{
    connect(m_link, &DeviceLink::receiveProgress, recieveDialog, &RecieveDialog::setProgress);
    connect(m_link, &DeviceLink::receiveAttemptStarted, this, &DeviceTransfers::onReceiveAttemptStarted);
    connect(m_link, &DeviceLink::uploadVerified, this, &DeviceTransfers::onUploadVerified);
    connect(m_link, &DeviceLink::uploadFailed, this, &DeviceTransfers::onUploadFailed);
    connect(m_link, &DeviceLink::receiveBroken, this,
            [this](const QString &reason) { endIncompleteReceive(reason); });
    connect(recieveDialog, &QDialog::rejected, this, &DeviceTransfers::onRecieveDialogRejected);
}

void DeviceTransfers::startReceive()
{
    if (!m_link->isSingleState()) {
        recieveDialog->setProgress(0);
        recieveDialog->setAttempt(1, DeviceLink::ReceiveAttempts);
        recieveDialog->setModal(true);
        recieveDialog->show();
    }
    m_link->startReceive();
}

void DeviceTransfers::finishReceive()
{
    recieveDialog->setProgress(40);
}

void DeviceTransfers::onReceiveAttemptStarted(int attempt, int attempts)
{
    // The read-back after an upload has no dialog of its own.
    if (!m_link->isVerifying()) {
        recieveDialog->setAttempt(attempt, attempts);
        recieveDialog->setProgress(0);
    }
}

void DeviceTransfers::onUploadVerified()
{
    // Shown from the event loop, not from within the reader's pass.
    QTimer::singleShot(0, m_window, [this] {
        QMessageBox box(m_window);
        box.setWindowIcon(windowIcon());
        box.setText(tr("All data was successfully sent"));
        box.exec();
    });
}

void DeviceTransfers::onUploadFailed(const QString &reason, const QStringList &differences)
{
    QTimer::singleShot(0, m_window, [this, reason, differences] {
        QMessageBox box(QMessageBox::Warning, tr("Send"), QString(), QMessageBox::Yes | QMessageBox::No,
                        m_window);
        box.setObjectName(QStringLiteral("uploadFailedBox"));
        box.setWindowIcon(windowIcon());
        QString text = differences.isEmpty()
                           ? tr("The program could not be checked in the device: %1.").arg(reason)
                           : tr("The device does not hold the program that was sent. Differences:\n%1")
                                 .arg(differences.join(QLatin1Char('\n')));
        text += QStringLiteral("\n\n") + tr("The program in the editor is unchanged. Send it again?");
        box.setText(text);
        box.setDefaultButton(QMessageBox::Yes);
        if (box.exec() == QMessageBox::Yes && m_link->isConnected())
            emit resendRequested();
    });
}

void DeviceTransfers::endIncompleteReceive(const QString &reason)
{
    m_link->cancelReceive();
    if (recieveDialog->isVisible())
        recieveDialog->reject();

    QString text = tr("The program was not received completely. "
                      "The program in the editor is unchanged.");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + tr("Reason: %1.").arg(reason);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Recieve"), text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("incompleteReceiveBox"));
    box->setWindowIcon(windowIcon());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DeviceTransfers::deviceLost()
{
    // The link ends a transfer when its unit falls silent and reports how;
    // this covers a transfer cut off by choosing another port.
    if (m_link->isVerifying()) {
        m_link->cancelReceive();
        onUploadFailed(tr("the device stopped answering"), {});
    } else if (m_link->isReceiving()) {
        endIncompleteReceive(tr("the device stopped answering"));
    }
}

void DeviceTransfers::onRecieveDialogRejected()
{
    if (m_link->isReceiving() && !m_link->isVerifying())
        endIncompleteReceive();
}
