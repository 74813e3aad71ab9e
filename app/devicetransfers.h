#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class DeviceLink;
class QWidget;
class RecieveDialog;

// What the user sees of a Send or a Recieve: the receive's progress dialog,
// the box after an upload was read back, and the box when a receive ends
// without a program. The program itself is the window's business: it learns
// of a resend request and of received programs through the link.
class DeviceTransfers : public QObject
{
    Q_OBJECT

public:
    DeviceTransfers(DeviceLink *link, QWidget *window);

    RecieveDialog *dialog() const { return recieveDialog; }

    // Shows the progress dialog (full-program units only) and asks the unit
    // for its program.
    void startReceive();
    // A complete program was applied: the dialog reaches its end.
    void finishReceive();
    // Stops a running receive and says that the editor's program is unchanged.
    void endIncompleteReceive(const QString &reason = QString());
    // The unit stopped answering: a running read-back or receive fails.
    void deviceLost();

signals:
    // The user wants an upload that failed sent again.
    void resendRequested();

private:
    void onReceiveAttemptStarted(int attempt, int attempts);
    void onUploadVerified();
    void onUploadFailed(const QString &reason, const QStringList &differences);
    void onRecieveDialogRejected();

    DeviceLink *m_link;
    QWidget *m_window;
    RecieveDialog *recieveDialog;
};
