#pragma once

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <functional>

// Device link
#include "device/devicelink.h"
#include "device/portdescription.h"
#include "model/programdocument.h"
#include "app/recentfiles.h"

class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCloseEvent;
class QGraphicsScene;
class QGraphicsTextItem;
class QMenu;
class QPrinter;
class QPushButton;
class QShortcut;

class Body;
class Dialog;
class DotsPair;
class ImpulseAdder;
class LanguageSwitch;
class IntervalDialog;
class MioSuit;
class ProgramScene;
class RecieveDialog;
class SimpleDotsPair;

namespace Ui {
class MainWindow;
}

// The program's only main window: the tool column, the body view and the
// menus. It creates and wires the body picture, the program model, the
// interval and receive dialogs, the language switch and the device link.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Packet types of the control unit's frames.
    enum Packet {
        AH_PACKET_DATA_0 = 0x20,
        AH_PACKET_DATA_1 = 0x21,
        AH_PACKET_DATA_2 = 0x22,
        AH_PACKET_DATA_3 = 0x23,
        AH_PACKET_DATA_4 = 0x24,
        AH_COMMAND_PACKET = 0x25
    };
    Q_ENUM(Packet)

    // Command bytes carried by a command frame (the link's own values).
    enum Command {
        STATUS_TICK = DeviceLink::STATUS_TICK,
        GET_STATUS = DeviceLink::GET_STATUS,
        STATUS_HEATER = DeviceLink::STATUS_HEATER,
        STATUS_START = DeviceLink::STATUS_START,
        STATUS_STOP = DeviceLink::STATUS_STOP,
        STATUS_PAUSE = DeviceLink::STATUS_PAUSE
    };
    Q_ENUM(Command)

    explicit MainWindow(Dialog *splash, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Device link: where the Ports menu gets its ports from. By default the
    // ports the system reports; tests hand in a pseudo-terminal this way.
    using PortListProvider = std::function<QList<PortDescription>()>;
    static void setPortListProvider(PortListProvider provider);

    // The serial link to the control unit; tests set its timing.
    DeviceLink *deviceLink() { return &link; }

protected:
    // The file dialogs of the commands. Tests replace them to choose a file
    // without a person at the keyboard.
    virtual QString openFileName();
    virtual QString saveFileName();
    virtual QString exportFileName();
    // Where File > Export program sheet writes the sheet.
    virtual QString sheetFileName();
    // Shows the print dialog for the printer; true when the user accepts.
    virtual bool acceptPrintDialog(QPrinter *printer);

    // Closing the window (Exit or the window's close control) first offers
    // to save unsaved changes, and stays open when the user cancels.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onOpenClicked();
    void onSaveClicked();
    void onToolButtonHeatToggled(bool checked);
    void onSendClicked();
    void onRecieveClicked();
    void onPrintClicked();
    void onExportClicked();
    void onExportSheetClicked();
    void onExitClicked();
    void onIntervalClicked();
    void onHalfhourToggled(QAbstractButton *button, bool checked);
    void onLicenceClicked();
    void onCopyShortcut();
    void onDeviceDisconnected();
    void onPortTriggered();
    void onDeviceTriggered();
    // Forwards to the link, which owns the timer and the port.
    void sendStatusTick();
    void onReadyRead();
    void onBodyPartClicked(int partID);
    void onBackgroundClicked();
    void onLanguageTriggered();
    void onIntervalIntaractivePartChanged(int index);
    void onImpulseAdderDone(int result);
    void onIntervalAddClicked();
    void onHalfhourModeEnabled();
    void onHalfhourModeDisabled();
    void onClearShortcut();
    // Device link
    void onRecieveDialogRejected();
    void onUnitAnswered(quint32 answerSerialNumber);
    void onProgramReceived(const QList<int> &table);
    // A single-state unit's whole set (40 widths) becomes the program.
    void onSingleStatePairCodes(const QList<int> &widths);
    void onReceiveBroken(const QString &reason);
    void onReceiveAttemptStarted(int attempt, int attempts);
    void onUploadVerified();
    void onUploadFailed(const QString &reason, const QStringList &differences);
    void onWriteFailed(const QString &reason);

private:
    void setUpLanguage();
    void retranslateExtras();
    void enterLoadedHalfhourMode();
    void showUnableToOpen(const QString &reason);
    // Opens the file into the document and shows it; the caption and the
    // recent files follow only a file that was accepted.
    bool openFile(const QString &fileName);
    // The Save command: asks for a name and writes the program; true once
    // the program is saved.
    bool saveDocument();
    // "Save changes?" before an action that replaces or drops the program:
    // true to go on (saved or discarded), false to leave everything as it was.
    bool maybeSave();
    // After an edit: the shown program goes into the document and the title
    // shows whether it differs from the saved one.
    void updateModified();
    // The program on screen becomes the saved one.
    void markDocumentSaved();
    // "name[*] — Mevolta", or "Mevolta" before any file.
    void updateTitle();
    void fillRecentMenu();
    void openRecentFile(const QString &fileName);
    // The shown pairs, heaters and part colours go into the document's
    // program, and the program onto the screen.
    void storeDocument();
    void showDocument();

    Ui::MainWindow *ui;
    ProgramScene *programScene = nullptr;
    QGraphicsScene *scene;
    QGraphicsTextItem *serialNumberItem;
    QGraphicsTextItem *programNameItem;

    // ---- Device link state ----
    // The port, the status and disconnect timers, the frame reader and the
    // receive assembly live in the link; the window keeps the Ports menu.
    DeviceLink link;
    QList<QAction *> portActions;
    QActionGroup *portActionGroup;
    QMenu *portsMenu;
    PortDescription currentPortInfo;
    QList<PortDescription> portInfos;
    // ---- end of device link state ----

    QPushButton *firstHalfhourButton;
    QPushButton *secondHalfhourButton;
    QButtonGroup *halfhourGroup;
    // Settings ▸ Language: the catalogues, the two actions, the settings file.
    LanguageSwitch *languageSwitch = nullptr;
    Body *body;
    MioSuit *suit;
    // The program being edited; the body and the pairs show it.
    ProgramDocument document;
    RecentFiles recentFiles;
    ImpulseAdder *impulseAdder;
    QShortcut *copyShortcut;
    QShortcut *clearShortcut;

    RecieveDialog *recieveDialog;

    // ---- Device link transfer state ----
    // The last program received from a full-program unit, [pair][step].
    int receiveTable[40][40];
    // Set when a frame could not be handed to the port since the last upload.
    bool writeFailed = false;
    QString writeFailure;
    // ---- end of device link transfer state ----

    bool intervalAddMode;
    IntervalDialog *intervalDialog;
    // An adder whose interaction has ended and whose deferred deletion is
    // still pending; deleted with the window at the latest, while the body
    // and the model it refers to still exist.
    QPointer<ImpulseAdder> finishedAdder;

    // ---- Device link operations (filled by the device link) ----
    void refreshPorts();
    void sendCommand(Command command);
    void sendPairFrames(const QList<SimpleDotsPair *> &pairs);
    void sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6);
    static quint8 frameChecksum(const char *bytes, int length);
    void sendProgram(bool singleState);
    void applyReceivedProgram();
    void sendPairFrames(const QList<int> &widths);
    void writeFrame(const char *frame, int length);
    void endIncompleteReceive(const QString &reason = QString());
    // ---- end of device link operations ----
};
