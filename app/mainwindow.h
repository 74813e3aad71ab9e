#pragma once

#include "app/documentfile.h"
#include "app/halfhourbuttons.h"
#include "app/portsmenu.h"
#include "device/devicelink.h"
#include "device/portdescription.h"
#include "model/programdocument.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCloseEvent;
class QGraphicsScene;
class QGraphicsTextItem;
class QLabel;
class QPrinter;
class QPushButton;
class QShortcut;

class Body;
class DeviceTransfers;
class Dialog;
class ImpulseAdder;
class IntervalDialog;
class LanguageSwitch;
class MioSuit;
class PartEditor;
class Program;
class ProgramHistory;
class ProgramScene;
class RecentMenu;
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

    // Where Device ▸ Ports gets its ports from. By default the ports the
    // system reports; tests hand in a pseudo-terminal this way.
    using PortListProvider = std::function<QList<PortDescription>()>;
    static void setPortListProvider(PortListProvider provider)
    {
        PortsMenu::setPortListProvider(std::move(provider));
    }

    // Opens a file named on the command line as File ▸ Open does; a file
    // that is refused is reported and the program stays empty.
    void openStartFile(const QString &fileName) { openFile(fileName); }

    // The serial link to the control unit; tests set its timing.
    DeviceLink *deviceLink() { return &m_link; }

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
    void onSaveClicked() { saveDocument(); }
    void onToolButtonHeatToggled(bool checked);
    void onSendClicked();
    void onRecieveClicked();
    void onPrintClicked();
    void onExportClicked();
    void onExportSheetClicked();
    void onExitClicked() { close(); }
    void onIntervalClicked();
    void onHalfhourToggled(QAbstractButton *button, bool checked);
    void onLicenceClicked();
    void onAboutClicked();
    void onCopyShortcut();
    void onDeviceDisconnected();
    void onPortTriggered();
    void onDeviceTriggered() { refreshPorts(); }
    // Forwards to the link, which owns the timer and the port.
    void sendStatusTick() { m_link.sendStatusTick(); }
    void onReadyRead() { m_link.onReadyRead(); }
    void onBodyPartClicked(int partID);
    void onBackgroundClicked();
    void onLanguageTriggered();
    void onIntervalIntaractivePartChanged(int index);
    void onImpulseAdderDone(int result);
    void onIntervalAddClicked();
    void onHalfhourModeEnabled();
    void onHalfhourModeDisabled();
    void onClearShortcut();
    void onUndoTriggered();
    void onRedoTriggered();

private:
    void connectCommands();
    // An open pop-up ends before a command that sends, replaces or switches
    // the program: its "Save changes?" question applies to the program it
    // was opened on. False when the user goes on editing.
    bool endEditing();
    void connectDeviceLink();
    void setUpLanguage();
    void retranslateExtras();
    // Opens the file into the document and shows it; the caption and the
    // recent files follow only a file that was accepted.
    bool openFile(const QString &fileName);
    // A file chosen in File ▸ Recent.
    void openRecentFile(const QString &fileName);
    // The Save command and "Save changes?": see DocumentFile.
    bool saveDocument() { return m_file->save(); }
    bool maybeSave() { return m_file->maybeSave(); }
    // After the user action `action`: the shown program goes into the
    // document, becomes one step of the undo history, and the title shows
    // whether it differs from the saved one.
    void updateModified(const QString &action);
    // Undo or redo: the program becomes `program`; the half-hour on screen
    // stays while the program keeps two.
    void restoreProgram(const Program &program);
    // The status bar says when the program has two half-hours and which one
    // is shown.
    void updateHalfhourStatus();
    // The program on screen becomes the saved one.
    void markDocumentSaved() { m_file->markSaved(); }
    // "name[*] — Mevolta", or "Mevolta" before any file.
    void updateTitle() { m_file->updateTitle(); }
    // The shown pairs, heaters and part colours go into the document's
    // program, and the program onto the screen.
    void storeDocument();
    void showDocument();
    // The unit answers: Send and Recieve are offered, with its serial number.
    void onUnitAnswered(quint32 answerSerialNumber);
    // A single-state unit's whole set (40 widths) becomes the program.
    void onSingleStatePairCodes(const QList<int> &widths);
    void onProgramReceived(const QList<int> &table);
    void onPortChosen(const QString &problem);

    Ui::MainWindow *ui;
    QGraphicsScene *scene = nullptr;
    QGraphicsTextItem *serialNumberItem = nullptr;
    QGraphicsTextItem *programNameItem = nullptr;
    QPushButton *firstHalfhourButton = nullptr;
    QPushButton *secondHalfhourButton = nullptr;
    QButtonGroup *halfhourGroup = nullptr;
    Body *body = nullptr;
    MioSuit *suit = nullptr;
    QShortcut *copyShortcut = nullptr;
    QShortcut *clearShortcut = nullptr;
    IntervalDialog *intervalDialog = nullptr;
    // The last program received from a full-program unit, [pair][step].
    int receiveTable[40][40] = {};

    // The captioned scene shared with printing and export.
    ProgramScene *m_programScene = nullptr;
    // The program being edited; the body and the pairs show it.
    ProgramDocument m_document;
    RecentMenu *m_recentMenu = nullptr;
    // Open, save, "Save changes?" and the title.
    DocumentFile *m_file = nullptr;
    ProgramHistory *m_history = nullptr;
    HalfhourButtons *m_halfhourButtons = nullptr;
    // Settings ▸ Language: the catalogues, the two actions, the settings file.
    LanguageSwitch *m_languageSwitch = nullptr;
    // The pop-up editing of a body part; it keeps `impulseAdder` and
    // `intervalAddMode`.
    PartEditor *m_editor = nullptr;

    // ---- Device link ----
    // The port, the status and disconnect timers, the frame reader and the
    // receive assembly live in the link; Device ▸ Ports in PortsMenu, which
    // keeps `portsMenu`, `portActions`, `portActionGroup`, `currentPortInfo`
    // and `portInfos`; the receive dialog `recieveDialog` and the boxes of a
    // transfer in DeviceTransfers. The window forwards to them.
    DeviceLink m_link;
    PortsMenu *m_ports = nullptr;
    DeviceTransfers *m_transfers = nullptr;

    void refreshPorts() { m_ports->refreshPorts(); }
    void sendCommand(Command command) { m_link.sendCommand(quint8(command)); }
    void sendPairFrames(const QList<SimpleDotsPair *> &pairs);
    void sendPairFrames(const QList<int> &widths) { m_link.sendPairFrames(widths); }
    void sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6) { m_link.sendSegmentFrame(b4, b5, b6); }
    static quint8 frameChecksum(const char *bytes, int length)
    {
        return DeviceLink::frameChecksum(bytes, length);
    }
    void sendProgram(bool singleState);
    void applyReceivedProgram();
};
