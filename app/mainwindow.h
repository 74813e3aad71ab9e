#pragma once

#include "device/devicelink.h"

#include <QMainWindow>
#include <QString>

class Body;
class CommandGuard;
class DeviceTransfers;
class Dialog;
class DocumentFile;
class EditCommands;
class HalfhourButtons;
class IntervalDialog;
class LanguageSwitch;
class MioSuit;
class PartEditor;
class PartSettingsCommands;
class PortsMenu;
class PrintCommands;
class ProgramModel;
class ProgramScene;
class QAction;
class QCloseEvent;
class QGraphicsScene;
class QGraphicsTextItem;
class QPrinter;
class RecentMenu;

namespace Ui {
class MainWindow;
}

// The program's only main window: the tool column, the body view and the
// menus. It wires the program model to the pieces that show and edit it
// (the scene with the body and the suit, the interval dialog, the pop-up
// editing, the half-hour buttons, the title) and to the device link.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The splash may hand over a model and its scene prepared while it
    // waited; without them the window makes its own.
    explicit MainWindow(Dialog *splash, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The program being edited, and the scene that shows it.
    ProgramModel *model() const { return m_model; }
    ProgramScene *programScene() const { return m_programScene; }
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
    void onNewClicked();
    void onOpenClicked();
    void onToolButtonHeatToggled(bool checked);
    void onIntervalClicked();
    void onLicenceClicked();
    void onAboutClicked();

private:
    // Switches to the language of the action chosen in Settings > Language.
    void onLanguageTriggered(QAction *action);
    void connectCommands();
    void connectModel();
    void retranslateExtras();
    // Opens the file into the model; the recent files follow only a file
    // that was accepted.
    bool openFile(const QString &fileName);
    bool isEnglish() const;

    Ui::MainWindow *ui;
    ProgramModel *m_model = nullptr;
    ProgramScene *m_programScene = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsTextItem *programNameItem = nullptr;
    Body *body = nullptr;
    MioSuit *suit = nullptr;
    IntervalDialog *intervalDialog = nullptr;

    RecentMenu *m_recentMenu = nullptr;
    // New, open, save, "Save changes?" and the title.
    DocumentFile *m_file = nullptr;
    HalfhourButtons *m_halfhourButtons = nullptr;
    // Settings ▸ Language: the catalogues, the two actions, the settings file.
    LanguageSwitch *m_languageSwitch = nullptr;
    // The pop-up editing of a body part, and the rule that commands end it.
    PartEditor *m_editor = nullptr;
    CommandGuard *m_guard = nullptr;
    // Print, Print preview, Export PDF and the program sheet.
    PrintCommands *m_print = nullptr;
    // Undo, Redo, Clear, Copy half-hour, Halfhour mode, the half-hour buttons.
    EditCommands *m_edit = nullptr;
    // Copy and Paste part settings, in the Edit menu and a part's context menu.
    PartSettingsCommands *m_partSettings = nullptr;

    // The port, the status and disconnect timers, the frame reader and the
    // receive assembly live in the link; Device ▸ Ports in PortsMenu; the
    // receive dialog and the boxes of a transfer in DeviceTransfers.
    DeviceLink m_link;
    PortsMenu *m_ports = nullptr;
    DeviceTransfers *m_transfers = nullptr;
};
