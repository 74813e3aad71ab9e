#include "app/devicetransfers.h"

#include "model/programmodel.h"

#include "app/portsmenu.h"
#include "app/recievedialog.h"
#include "device/devicelink.h"
#include "device/steptable.h"
#include "model/programdocument.h"

#include <QAbstractButton>
#include <QAction>
#include <QGraphicsTextItem>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/icons/icons/mevolta1.ico"));
}

// How long a line in the status bar stays.
constexpr int StatusMessageMs = 10000;

} // namespace

DeviceTransfers::DeviceTransfers(DeviceLink *link, ProgramModel *model, QWidget *window,
                                 const Controls &controls)
    : QObject(window)
    , m_link(link)
    , m_model(model)
    , m_window(window)
    , m_controls(controls)
    , recieveDialog(new RecieveDialog(window))
{
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window)) {
        m_statusBar = mainWindow->statusBar();
        m_busyLabel = new QLabel(window);
        m_busyLabel->setObjectName(QStringLiteral("transferLabel"));
        m_busyLabel->hide();
        m_busyBar = new QProgressBar(window);
        m_busyBar->setObjectName(QStringLiteral("transferProgress"));
        m_busyBar->setMaximumWidth(160);
        m_busyBar->setTextVisible(false);
        m_busyBar->setAccessibleName(tr("Sending the program"));
        m_busyBar->hide();
        m_statusBar->addPermanentWidget(m_busyLabel);
        m_statusBar->addPermanentWidget(m_busyBar);
    }
    // Send and Recieve wait for a unit to answer.
    showUnitAnswering(false);
    connect(m_link, &DeviceLink::unitAnswered, this, &DeviceTransfers::onUnitAnswered);
    connect(m_link, &DeviceLink::unitLost, this, &DeviceTransfers::onDeviceDisconnected);
    connect(m_controls.device, &QMenu::aboutToShow, m_controls.ports, &PortsMenu::refreshPorts);
    connect(m_controls.ports, &PortsMenu::portChosen, this, &DeviceTransfers::onPortChosen);
    connect(m_link, &DeviceLink::programReceived, this, &DeviceTransfers::onProgramReceived);
    connect(m_link, &DeviceLink::receiveProgress, this, &DeviceTransfers::onReceiveProgress);
    connect(m_link, &DeviceLink::receiveAttemptStarted, this, &DeviceTransfers::onReceiveAttemptStarted);
    connect(m_link, &DeviceLink::uploadVerified, this, &DeviceTransfers::onUploadVerified);
    connect(m_link, &DeviceLink::uploadFailed, this, &DeviceTransfers::onUploadFailed);
    connect(m_link, &DeviceLink::receiveBroken, this,
            [this](const QString &reason, const QString &detail) { endIncompleteReceive(reason, detail); });
    // Only a whole set reaches here: the program changes in one step.
    connect(m_link, &DeviceLink::singleStateReceived, this, &DeviceTransfers::onSingleStateReceived);
    connect(m_link, &DeviceLink::singleStateReceived, m_model, &ProgramModel::receiveWidths);
    connect(recieveDialog, &QDialog::rejected, this, &DeviceTransfers::onRecieveDialogRejected);
}

void DeviceTransfers::onSendClicked()
{
    // One transfer at a time: an upload being checked, or a receive, runs.
    if (m_link->isReceiving())
        return;
    const bool singleState = m_link->isSingleState();
    const ProgramDocument &document = m_model->document();
    const int shown = m_model->shownHalfhour();
    m_sentLeftOut.clear();
    m_sentNotes.clear();

    // Widths that no pair code carries (only a file holds them): the user
    // decides before anything goes out.
    const QList<ProgramDocument::WideWidth> wide = document.widthsBeyondCode(singleState, shown);
    if (!wide.isEmpty()) {
        QMessageBox box(QMessageBox::Question, tr("Send"), QString(), QMessageBox::NoButton, m_window);
        box.setObjectName(QStringLiteral("wideWidthsSendBox"));
        box.setWindowIcon(windowIcon());
        box.setText(ProgramDocument::widthsBeyondCodeText(wide) + QStringLiteral("\n\n")
                    + tr("Send the program with these widths at %1 µs?").arg(StepTable::WidestCodedWidth));
        QPushButton *clamp =
            box.addButton(tr("Send as %1 µs").arg(StepTable::WidestCodedWidth), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() != clamp || m_link->isReceiving())
            return;
        m_sentNotes << tr("Widths above %1 µs were sent as %1 µs.").arg(StepTable::WidestCodedWidth);
    }

    const ProgramDocument::SingleStateLimits limits =
        singleState ? document.singleStateLimits(shown) : document.fullProgramLimits();
    const QString heaters = ProgramDocument::heatersText(limits);
    if (singleState && !limits.isEmpty()) {
        m_sentLeftOut = ProgramDocument::leftOutText(limits);
        QMessageBox box(QMessageBox::Question, tr("Send"), QString(), QMessageBox::Yes | QMessageBox::No,
                        m_window);
        box.setObjectName(QStringLiteral("singleStateSendBox"));
        box.setWindowIcon(windowIcon());
        box.setText(tr("This unit keeps only one set of widths: it gets the widths of the half-hour "
                       "shown.")
                    + QLatin1Char('\n') + m_sentLeftOut
                    + (heaters.isEmpty() ? QString() : QLatin1Char('\n') + heaters) + QStringLiteral("\n\n")
                    + tr("Send the widths anyway?"));
        box.setDefaultButton(QMessageBox::Yes);
        // Another kind of unit may have taken the port while the
        // question was open: the widths are not for it.
        if (box.exec() != QMessageBox::Yes || !m_link->isSingleState())
            return;
    } else if (!heaters.isEmpty() && m_statusBar) {
        // No question for the heaters alone: they stay in the file, which
        // the window says as the upload goes out and again with its end.
        m_statusBar->showMessage(heaters, StatusMessageMs);
    }
    if (!heaters.isEmpty())
        m_sentNotes.prepend(heaters);
    showBusy(false);
    // The link reads the program back and reports whether the unit holds it;
    // a closed port or a silent unit fails at once.
    m_link->sendUpload(document.uploadBytes(singleState, m_link->startLetter(), shown),
                       document.unitContents(singleState, shown));
}

void DeviceTransfers::showBusy(bool checking)
{
    if (!m_busyBar)
        return;
    m_busyLabel->setText(checking ? tr("Checking the program in the unit") : tr("Sending the program"));
    m_busyBar->setAccessibleName(m_busyLabel->text());
    if (checking)
        m_busyBar->setRange(0, m_link->isSingleState() ? 1 : 40);
    else
        m_busyBar->setRange(0, 0); // busy, no steps known yet
    m_busyBar->setValue(0);
    m_busyLabel->show();
    m_busyBar->show();
}

void DeviceTransfers::hideBusy()
{
    if (!m_busyBar)
        return;
    m_busyLabel->hide();
    m_busyBar->hide();
}

void DeviceTransfers::onRecieveClicked()
{
    // A received program is an edit like any other: Undo brings back the
    // program it replaced.
    if (m_link->isReceiving())
        return;
    m_beforeReceive = m_model->program();
    m_shownBeforeReceive = m_model->shownHalfhour();
    if (!m_link->isSingleState()) {
        recieveDialog->setProgress(0);
        recieveDialog->setAttempt(1, DeviceLink::ReceiveAttempts);
        recieveDialog->setModal(true);
        recieveDialog->show();
    }
    m_link->startReceive();
}

void DeviceTransfers::onProgramReceived(const QList<int> &table)
{
    m_model->receiveTable(table, m_link->serialNumber());
    recieveDialog->setProgress(40);
    if (!m_statusBar)
        return;
    const QString serial = QString::number(m_link->serialNumber());
    QString message = m_model->isHalfhourMode()
                          ? tr("Program received from unit S/N %1: 2 half-hours").arg(serial)
                          : tr("Program received from unit S/N %1: 1 half-hour").arg(serial);
    // The unit holds no heater states: those on screen stay, which is said
    // where they are on.
    if (m_model->program().heaters.contains(true))
        message += QStringLiteral(". ") + tr("Heaters kept from the open program");
    m_statusBar->showMessage(message, StatusMessageMs);
}

void DeviceTransfers::onReceiveAttemptStarted(int attempt, int attempts)
{
    // The read-back after an upload has no dialog of its own.
    if (!m_link->isVerifying()) {
        recieveDialog->setAttempt(attempt, attempts);
        recieveDialog->setProgress(0);
    } else if (m_busyBar && m_busyBar->isVisible()) {
        showBusy(true);
    }
}

void DeviceTransfers::onReceiveProgress(int step)
{
    if (m_link->isVerifying()) {
        if (m_busyBar && m_busyBar->isVisible())
            m_busyBar->setValue(step);
        return;
    }
    recieveDialog->setProgress(step);
}

void DeviceTransfers::onUploadVerified()
{
    hideBusy();
    const QString leftOut = m_sentLeftOut;
    const QStringList notes = m_sentNotes;
    m_sentLeftOut.clear();
    m_sentNotes.clear();
    // Shown from the event loop, not from within the reader's pass.
    QTimer::singleShot(0, m_window, [this, leftOut, notes] {
        QMessageBox box(m_window);
        box.setObjectName(QStringLiteral("uploadVerifiedBox"));
        box.setWindowIcon(windowIcon());
        box.setText(tr("All data was successfully sent"));
        // A unit that holds less than the program: that is part of the
        // news (a single-state unit's widths alone, no heater states,
        // widths sent narrower).
        QStringList informative;
        if (!leftOut.isEmpty())
            informative << tr("The unit keeps only the widths of the half-hour shown.") + QLatin1Char(' ')
                               + leftOut;
        informative << notes;
        if (!informative.isEmpty())
            box.setInformativeText(informative.join(QLatin1Char('\n')));
        box.exec();
    });
}

void DeviceTransfers::onUploadFailed(const QString &reason, const QStringList &differences,
                                     const QString &detail)
{
    hideBusy();
    m_sentLeftOut.clear();
    m_sentNotes.clear();
    const bool written = m_link->uploadWritten();
    QTimer::singleShot(0, m_window, [this, reason, differences, detail, written] {
        // A resend needs a unit that answers; while none does, the box says
        // when it can be sent again instead of offering a Yes that could
        // only do nothing.
        const bool offer = m_link->isConnected();
        QMessageBox box(QMessageBox::Warning, tr("Send"), QString(),
                        offer ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_window);
        box.setObjectName(QStringLiteral("uploadFailedBox"));
        box.setWindowIcon(windowIcon());
        QString text;
        if (!differences.isEmpty())
            text = tr("The device does not hold the program that was sent. Differences:\n%1")
                       .arg(differences.join(QLatin1Char('\n')));
        else if (written)
            text = tr("The program was sent, but it could not be checked in the device.") + QLatin1Char('\n')
                   + reason;
        else
            text = tr("The program was not sent.") + QLatin1Char('\n') + reason;
        text += QStringLiteral("\n\n")
                + (offer ? tr("The program in the editor is unchanged. Send it again?")
                         : tr("The program in the editor is unchanged. It can be sent again once the unit "
                              "answers."));
        box.setText(text);
        if (!detail.isEmpty())
            box.setDetailedText(detail);
        if (offer)
            box.setDefaultButton(QMessageBox::Yes);
        m_uploadBox = &box;
        const int answer = box.exec();
        m_uploadBox = nullptr;
        if (answer == QMessageBox::Yes && m_link->isConnected())
            emit resendRequested();
    });
}

void DeviceTransfers::endIncompleteReceive(const QString &reason, const QString &detail)
{
    m_link->cancelReceive();
    if (recieveDialog->isVisible())
        recieveDialog->reject();

    QString text = tr("The program was not received completely. "
                      "The program in the editor is unchanged.");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Recieve"), text, QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("incompleteReceiveBox"));
    box->setWindowIcon(windowIcon());
    if (!detail.isEmpty())
        box->setDetailedText(detail);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DeviceTransfers::onSingleStateReceived(const QList<int> &widths)
{
    // What the receive changes is decided against the program as it was
    // when the Recieve began; the window applies the widths after this.
    const Program &before = m_beforeReceive;
    const QList<int> &shown = before.impulses[m_shownBeforeReceive];
    int changed = 0;
    for (int pair = 0; pair < Program::PairCount; ++pair)
        changed += shown.value(pair) != widths.value(pair) ? 1 : 0;
    int records = 0;
    for (int h = 0; h < (before.halfhourMode ? 2 : 1); ++h)
        for (int body = 0; body < 2; ++body)
            records += int(before.records[body][h].size());
    int heaters = 0;
    for (bool on : before.heaters)
        heaters += on ? 1 : 0;
    const bool keptOther = before.halfhourMode;
    const QString serial = QString::number(m_link->serialNumber());

    QTimer::singleShot(0, m_window, [=] {
        QString text =
            (keptOther ? tr("Changed: the widths of the pairs in the half-hour shown are now the unit's (%1 "
                            "of 40 pairs differ from before).")
                       : tr("Changed: the widths of the pairs are now the unit's (%1 of 40 pairs differ "
                            "from before)."))
                .arg(changed)
            + QLatin1Char('\n')
            + tr("Kept from the open program: its interval records (%1) and heaters (%2 on), which "
                 "the unit does not hold.")
                  .arg(records)
                  .arg(heaters);
        if (keptOther)
            text +=
                QLatin1Char('\n') + tr("Kept as well: the other half-hour, which the unit does not hold.");
        text += QLatin1Char('\n') + tr("Undo brings back the program as it was.");
        auto *box =
            new QMessageBox(QMessageBox::Information, tr("Recieve"),
                            tr("Widths received from unit S/N %1.").arg(serial), QMessageBox::Ok, m_window);
        box->setObjectName(QStringLiteral("singleStateReceiveBox"));
        box->setWindowIcon(windowIcon());
        box->setInformativeText(text);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        if (m_statusBar)
            m_statusBar->showMessage(tr("Widths received from unit S/N %1").arg(serial), StatusMessageMs);
    });
}

void DeviceTransfers::showUnitAnswering(bool answering)
{
    m_controls.send->setEnabled(answering);
    m_controls.recieve->setEnabled(answering);
    m_controls.notConnected->setVisible(!answering);
    // "Send it again?" is answerable while a unit answers: the Yes of an
    // open box follows the unit.
    if (m_uploadBox && m_uploadBox->button(QMessageBox::Yes))
        m_uploadBox->button(QMessageBox::Yes)->setEnabled(answering);
}

void DeviceTransfers::onUnitAnswered(quint32 serialNumber)
{
    m_controls.serialNumber->setPlainText(QStringLiteral("S/N ") + QString::number(serialNumber));
    showUnitAnswering(true);
}

void DeviceTransfers::onPortChosen(const QString &problem)
{
    if (m_statusBar) {
        if (problem.isEmpty())
            m_statusBar->clearMessage();
        else
            m_statusBar->showMessage(problem);
    }
    onDeviceDisconnected();
}

void DeviceTransfers::onDeviceDisconnected()
{
    showUnitAnswering(false);
    m_controls.ports->refreshPorts();
    m_controls.serialNumber->setPlainText(QString());
    // The link ends a transfer when its unit falls silent and reports how;
    // this covers a transfer cut off otherwise.
    if (m_link->isVerifying()) {
        m_link->cancelReceive();
        onUploadFailed(DeviceLink::failureText(DeviceLink::NoAnswer), {}, QString());
    } else if (m_link->isReceiving()) {
        endIncompleteReceive(DeviceLink::failureText(DeviceLink::NoAnswer));
    }
}

void DeviceTransfers::onRecieveDialogRejected()
{
    if (m_link->isReceiving() && !m_link->isVerifying())
        endIncompleteReceive();
}
