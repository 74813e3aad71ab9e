#pragma once

#include "model/program.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DeviceLink;
class ProgramModel;
class QLabel;
class QMessageBox;
class QProgressBar;
class QStatusBar;
class QWidget;
class RecieveDialog;

// What the user sees of a Send or a Recieve: the question before a Send
// that a single-state unit cannot keep whole, the busy indicator in the
// status bar while an upload goes out and is read back, the box after the
// read-back, the receive's progress dialog, the box when a receive ends
// without a program, what a single-state receive changed and kept, and the
// status-bar line after a program arrived. The program itself is the
// window's business: it learns of a resend request and of received programs
// through the link, and hands the document in for a Send.
class DeviceTransfers : public QObject
{
    Q_OBJECT

public:
    // window is the main window, whose status bar shows the transfers.
    DeviceTransfers(DeviceLink *link, const ProgramModel *model, QWidget *window);

    RecieveDialog *dialog() const { return recieveDialog; }

    // Sends the model's program to the unit and reads it back. A
    // single-state unit keeps only the widths of the half-hour shown: when
    // the program holds more, the user is asked first.
    void send();
    // Shows the progress dialog (full-program units only) and asks the unit
    // for its program.
    void startReceive();
    // A complete program was applied: the dialog reaches its end and the
    // status bar says where the program came from.
    void finishReceive();
    // Stops a running receive and says that the editor's program is
    // unchanged, and why in plain words; detail is what the line did.
    void endIncompleteReceive(const QString &reason = QString(), const QString &detail = QString());
    // The unit stopped answering: a running read-back or receive fails.
    void deviceLost();

signals:
    // The user wants an upload that failed sent again.
    void resendRequested();

private:
    void onReceiveAttemptStarted(int attempt, int attempts);
    void onReceiveProgress(int step);
    void onUploadVerified();
    void onUploadFailed(const QString &reason, const QStringList &differences, const QString &detail);
    void onSingleStateReceived(const QList<int> &widths);
    void onRecieveDialogRejected();
    void showBusy(bool checking);
    void hideBusy();

    DeviceLink *m_link;
    const ProgramModel *m_model;
    QWidget *m_window;
    QStatusBar *m_statusBar = nullptr;
    RecieveDialog *recieveDialog;
    QLabel *m_busyLabel = nullptr;
    QProgressBar *m_busyBar = nullptr;
    // What the last Send left out on a single-state unit ("Not sent: ..."),
    // said again with its success.
    QString m_sentLeftOut;
    // The program and the half-hour shown when a Recieve began, for what a
    // single-state receive changes and keeps.
    Program m_beforeReceive;
    int m_shownBeforeReceive = 0;
    QPointer<QMessageBox> m_uploadBox;
};
