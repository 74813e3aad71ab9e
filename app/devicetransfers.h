#pragma once

#include "model/program.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DeviceLink;
class PortsMenu;
class ProgramModel;
class QAction;
class QGraphicsTextItem;
class QLabel;
class QMenu;
class QMessageBox;
class QProgressBar;
class QStatusBar;
class QWidget;
class RecieveDialog;

// The device commands and what the user sees of them: Send and Recieve,
// enabled while a unit answers; the unit's serial number on the picture and
// the "Device isn't connected" note; the question before a Send that a
// single-state unit cannot keep whole; the busy indicator in the status bar
// while an upload goes out and is read back; the box after the read-back;
// the receive's progress dialog; the box when a receive ends without a
// program; what a single-state receive changed and kept; and the
// status-bar line after a program arrived. A received program goes into the
// model as one step that Undo takes back.
class DeviceTransfers : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QAction *send;
        QAction *recieve;
        QWidget *notConnected;           // shown while no unit answers
        QGraphicsTextItem *serialNumber; // "S/N ..." while a unit answers
        PortsMenu *ports;
        QMenu *device; // Device: the ports are listed as it opens
    };
    // window is the main window, whose status bar shows the transfers.
    DeviceTransfers(DeviceLink *link, ProgramModel *model, QWidget *window, const Controls &controls);

    RecieveDialog *dialog() const { return recieveDialog; }

    // Sends the model's program to the unit and reads it back, unless a
    // transfer runs. A single-state unit keeps only the widths of the
    // half-hour shown: when the program holds more, the user is asked first.
    void onSendClicked();
    // Shows the progress dialog (full-program units only) and asks the unit
    // for its program, unless a transfer runs.
    void onRecieveClicked();
    // Stops a running receive and says that the editor's program is
    // unchanged, and why in plain words; detail is what the line did.
    void endIncompleteReceive(const QString &reason = QString(), const QString &detail = QString());

signals:
    // The user wants an upload that failed sent again.
    void resendRequested();

private:
    // Send, Recieve, the "not connected" note and the Yes of an open
    // "Send it again?" follow whether a unit answers.
    void showUnitAnswering(bool answering);
    void onUnitAnswered(quint32 serialNumber);
    // The unit stopped answering: a running read-back or receive fails.
    void onDeviceDisconnected();
    // A port was chosen; problem says why it could not be opened.
    void onPortChosen(const QString &problem);
    void onProgramReceived(const QList<int> &table);
    void onReceiveAttemptStarted(int attempt, int attempts);
    void onReceiveProgress(int step);
    void onUploadVerified();
    void onUploadFailed(const QString &reason, const QStringList &differences, const QString &detail);
    void onSingleStateReceived(const QList<int> &widths);
    void onRecieveDialogRejected();
    void showBusy(bool checking);
    void hideBusy();

    DeviceLink *m_link;
    ProgramModel *m_model;
    QWidget *m_window;
    Controls m_controls;
    QStatusBar *m_statusBar = nullptr;
    RecieveDialog *recieveDialog;
    QLabel *m_busyLabel = nullptr;
    QProgressBar *m_busyBar = nullptr;
    // What the last Send left out on a single-state unit ("Not sent: ..."),
    // said again with its success.
    QString m_sentLeftOut;
    // What else the last Send's success says: the heaters that stay in the
    // file, widths sent narrower than the program has them.
    QStringList m_sentNotes;
    // The program and the half-hour shown when a Recieve began, for what a
    // single-state receive changes and keeps.
    Program m_beforeReceive;
    int m_shownBeforeReceive = 0;
    QPointer<QMessageBox> m_uploadBox;
};
