#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/aboutbox.h"
#include "app/commandguard.h"
#include "app/devicetransfers.h"
#include "app/dialog.h"
#include "app/documentfile.h"
#include "app/firstframe.h"
#include "app/halfhourbuttons.h"
#include "app/icons.h"
#include "app/languageswitch.h"
#include "app/licencetext.h"
#include "app/parteditor.h"
#include "app/portsmenu.h"
#include "app/printcommands.h"
#include "app/prompts.h"
#include "app/recentmenu.h"
#include "app/toolcolumn.h"
#include "intervals/intervaldialog.h"
#include "model/filenames.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "view/resizablegraphicsview.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

MainWindow::MainWindow(Dialog *splash, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    auto report = [splash](int percent) {
        if (splash)
            splash->setProgress(percent);
    };

    ui->setupUi(this);
    Icons::apply(this, ui);
    setMinimumSize(900, 700);

    report(30);

    // The model and the scene that draws it (the body, the suit, the
    // captions), as the splash prepared them while it waited.
    if (splash)
        splash->handOver(&m_model, &m_programScene);
    if (!m_model)
        m_model = new ProgramModel;
    m_model->setParent(this);
    if (!m_programScene)
        m_programScene = new ProgramScene(m_model);
    body = m_programScene->body();
    suit = m_programScene->suit();

    report(60);
    report(65);

    ui->toolButtonExport->hide();
    m_halfhourButtons = new HalfhourButtons(this, statusBar());
    m_halfhourButtons->placeIn(ui->horizontalLayout, 1);

    report(70);

    scene = m_programScene->scene();
    serialNumberItem = m_programScene->serialNumberItem();
    programNameItem = m_programScene->programNameItem();
    // The scene's index of its 600 items (a BSP tree) would be built for the
    // first frame; it is built on the first idle moment after it instead,
    // before the user can point at anything. Until then the first frame
    // finds its items by going through them all.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    FirstFrame::thenIdle(this, [this] {
        scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
        scene->items(QPointF()); // the first look-up builds the tree
    });
    ui->graphicsView->setScene(scene);
    ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    report(75);

    m_recentMenu = new RecentMenu(ui->menuRecent, this);
    m_file = new DocumentFile(m_model, this, m_recentMenu);
    m_file->setSaveFileName([this] { return saveFileName(); });
    m_ports = new PortsMenu(&m_link, this);
    ui->menuDevice->addMenu(m_ports->menu());
    m_languageSwitch = new LanguageSwitch(ui->menuLanguage, this);

    report(80);

    intervalDialog = new IntervalDialog(m_model, body, suit, this);
    intervalDialog->hide();
    m_editor = new PartEditor(m_model, body, suit, intervalDialog, scene);
    m_guard = new CommandGuard(m_editor, this);
    m_print = new PrintCommands(m_model, m_programScene, this);

    report(85);

    m_languageSwitch->setUp();
    ui->retranslateUi(this);

    report(90);

    m_transfers = new DeviceTransfers(&m_link, m_model, this);
    connectCommands();
    connectModel();
    connectDeviceLink();
    retranslateExtras();
    showHalfhours();
    ToolColumn::fit(ui);

    report(100);
}

MainWindow::~MainWindow()
{
    // The pop-up of a running interaction lives on the scene and refers to
    // the body and the pairs, so it goes first.
    delete m_editor;
    delete intervalDialog;
    delete m_programScene;
    delete ui;
    delete m_languageSwitch;
}

void MainWindow::connectCommands()
{
    ToolColumn::setUp(ui);
    makeHistoryActions();
    // Send and Recieve wait for a unit to answer.
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);

    // Commands that replace, switch, save or send the program end an open
    // pop-up first.
    m_guard->route(ui->actionNew, &QAction::triggered, [this] { onNewClicked(); });
    m_guard->route(ui->actionOpen, &QAction::triggered, [this] { onOpenClicked(); });
    m_guard->route(ui->actionSave, &QAction::triggered, [this] { m_file->save(); });
    m_guard->route(ui->actionSaveAs, &QAction::triggered, [this] { m_file->saveAs(); });
    m_guard->route(ui->actionSend, &QAction::triggered, [this] { onSendClicked(); });
    m_guard->route(ui->actionRecieve, &QAction::triggered, [this] { onRecieveClicked(); });
    m_guard->route(ui->actionClear, &QAction::triggered, [this] { onClearShortcut(); });
    m_guard->route(ui->actionCopyHalfhour, &QAction::triggered, [this] { onCopyShortcut(); });
    m_guard->route(m_transfers, &DeviceTransfers::resendRequested, [this] { onSendClicked(); });
    connect(m_recentMenu, &RecentMenu::fileChosen, this, [this](const QString &fileName) {
        qDebug("Open");
        if (m_guard->clear() && m_file->maybeSave())
            openFile(fileName);
    });
    // The checkable entry shows the mode; choosing it asks for the other.
    connect(ui->actionHalfhour_mode, &QAction::triggered, this, [this](bool on) {
        ui->actionHalfhour_mode->setChecked(!on);
        if (m_guard->clear())
            onHalfhourModeTriggered(on);
    });
    connect(m_halfhourButtons->halfhourGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        const int halfhour =
            m_halfhourButtons->halfhourGroup->button(id) == m_halfhourButtons->firstHalfhourButton ? 0 : 1;
        // The pop-up stays open on the half-hour it edits when the user goes
        // on editing.
        if (m_guard->clear())
            onHalfhourToggled(halfhour);
        else
            m_halfhourButtons->check(m_model->shownHalfhour());
    });

    m_print->setDialogs({[this](QPrinter *printer) { return acceptPrintDialog(printer); },
                         [this] { return exportFileName(); }, [this] { return sheetFileName(); },
                         [this] { return isEnglish(); }});
    connect(ui->actionPrint, &QAction::triggered, m_print, &PrintCommands::print);
    connect(ui->actionPrintPreview, &QAction::triggered, m_print, &PrintCommands::preview);
    connect(ui->actionExport, &QAction::triggered, m_print, &PrintCommands::exportPdf);
    connect(ui->actionExportSheet, &QAction::triggered, m_print, &PrintCommands::exportSheet);
    connect(ui->toolButtonExport, &QToolButton::clicked, m_print, &PrintCommands::exportPdf);
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionLicence, &QAction::triggered, this, &MainWindow::onLicenceClicked);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::onAboutClicked);
    connect(ui->toolButtonInterval, &QToolButton::clicked, this, &MainWindow::onIntervalClicked);
    connect(ui->toolButtonHeat, &QToolButton::toggled, this, &MainWindow::onToolButtonHeatToggled);
    connect(m_languageSwitch->actionEnglish(), &QAction::triggered, this, &MainWindow::onLanguageTriggered);
    connect(m_languageSwitch->actionRussian(), &QAction::triggered, this, &MainWindow::onLanguageTriggered);

    connect(body, &Body::clickedBackground, m_editor, &PartEditor::backgroundClicked);
    connect(body, &Body::clickedBodyPart, m_editor, &PartEditor::open);
    connect(ui->graphicsView, &ResizableGraphicsView::clicked, m_editor, &PartEditor::backgroundClicked);
    ui->graphicsView->setKeyHandler([this](QKeyEvent *event) { return m_editor->handleKey(event); });
    connect(intervalDialog, &IntervalDialog::add, this, [this] { m_editor->intervalAddMode = true; });
    connect(intervalDialog, &IntervalDialog::partChanged, this,
            &MainWindow::onIntervalIntaractivePartChanged);
}

void MainWindow::makeHistoryActions()
{
    // Undo and Redo are the model's history; they too end a pop-up first,
    // and they are named after the step they take.
    QUndoStack *history = m_model->undoStack();
    m_undoAction = history->createUndoAction(this);
    m_redoAction = history->createRedoAction(this);
    m_undoAction->setObjectName(QStringLiteral("actionUndo"));
    m_redoAction->setObjectName(QStringLiteral("actionRedo"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QAction *first = ui->menuEdit->actions().value(0);
    ui->menuEdit->insertAction(first, m_undoAction);
    ui->menuEdit->insertAction(first, m_redoAction);
    for (QAction *action : {m_undoAction, m_redoAction}) {
        disconnect(action, &QAction::triggered, history, nullptr);
        const bool undo = action == m_undoAction;
        m_guard->route(action, &QAction::triggered,
                       [history, undo] { undo ? history->undo() : history->redo(); });
    }
    connect(history, &QUndoStack::undoTextChanged, this, &MainWindow::nameHistoryActions);
    connect(history, &QUndoStack::redoTextChanged, this, &MainWindow::nameHistoryActions);
}

void MainWindow::nameHistoryActions()
{
    const QUndoStack *history = m_model->undoStack();
    m_undoAction->setText(history->undoText().isEmpty() ? tr("Undo")
                                                        : tr("Undo %1").arg(history->undoText()));
    m_redoAction->setText(history->redoText().isEmpty() ? tr("Redo")
                                                        : tr("Redo %1").arg(history->redoText()));
}

void MainWindow::connectModel()
{
    connect(m_model, &ProgramModel::halfhourModeChanged, this, &MainWindow::showHalfhours);
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, &MainWindow::showHalfhours);
    connect(m_model, &ProgramModel::programReset, this, &MainWindow::showHalfhours);
    // The caption names the file the program was last opened from or saved
    // to.
    connect(m_model, &ProgramModel::documentChanged, this, [this] {
        const QString fileName = m_model->document().fileName();
        programNameItem->setPlainText(fileName.isEmpty() ? QString() : FileNames::caption(fileName));
    });
}

void MainWindow::connectDeviceLink()
{
    connect(&m_link, &DeviceLink::unitAnswered, this, &MainWindow::onUnitAnswered);
    connect(&m_link, &DeviceLink::unitLost, this, &MainWindow::onDeviceDisconnected);
    connect(&m_link, &DeviceLink::programReceived, this, [this](const QList<int> &table) {
        m_model->receiveTable(table, m_link.serialNumber());
        m_transfers->finishReceive();
    });
    // Only a whole set reaches here: the program changes in one step.
    connect(&m_link, &DeviceLink::singleStateReceived, m_model, &ProgramModel::receiveWidths);
    connect(ui->menuDevice, &QMenu::aboutToShow, m_ports, &PortsMenu::refreshPorts);
    connect(m_ports, &PortsMenu::portChosen, this, &MainWindow::onPortChosen);
}

void MainWindow::onLanguageTriggered()
{
    m_languageSwitch->choose(sender());
    ui->retranslateUi(this);
    retranslateExtras();
    ToolColumn::fit(ui);
}

void MainWindow::retranslateExtras()
{
    m_languageSwitch->retranslate();
    m_halfhourButtons->retranslate();
    intervalDialog->retranslate();
    body->setHintLanguage(isEnglish());
    suit->setHintLanguage(isEnglish());
    // The form's texts include its plain title.
    m_file->updateTitle();
    m_recentMenu->fill();
    m_ports->retranslate();
    nameHistoryActions();
}

bool MainWindow::isEnglish() const
{
    return m_languageSwitch->language() == LanguageSwitch::English;
}

QString MainWindow::openFileName()
{
    return QFileDialog::getOpenFileName(this, tr("Open file"), QString(),
                                        tr("Mevolta (*.mio);;All Files (*)"));
}

QString MainWindow::saveFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Save file"), QString(), QStringLiteral("Mevolta (*.mio)"));
}

QString MainWindow::exportFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(), QStringLiteral("*.pdf"));
}

QString MainWindow::sheetFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Export program sheet"), QString(), QStringLiteral("*.pdf"));
}

bool MainWindow::acceptPrintDialog(QPrinter *printer)
{
    QPrintDialog dialog(printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_guard->clear() && m_file->maybeSave())
        event->accept();
    else
        event->ignore();
}

// ---- files

void MainWindow::onNewClicked()
{
    if (m_file->maybeSave())
        m_model->newProgram();
}

void MainWindow::onOpenClicked()
{
    qDebug("Open");
    if (!m_file->maybeSave())
        return;
    const QString fileName = openFileName();
    if (!fileName.isEmpty())
        openFile(fileName);
}

bool MainWindow::openFile(const QString &fileName)
{
    if (!m_file->open(fileName))
        return false;
    body->setActiveBodyPart(Body::WHOLE_BODY);
    m_editor->intervalAddMode = false;
    return true;
}

// ---- the body view, halfhour mode and intervals

void MainWindow::onToolButtonHeatToggled(bool checked)
{
    m_programScene->showHeat(checked);
    ui->toolButtonInterval->setEnabled(!checked);
}

void MainWindow::onIntervalClicked()
{
    intervalDialog->setModal(true);
    intervalDialog->show();
}

void MainWindow::onIntervalIntaractivePartChanged(int index)
{
    body->setActiveBodyPart(static_cast<Body::ActiveBodyPart>(index));
}

void MainWindow::showHalfhours()
{
    const bool halfhourMode = m_model->isHalfhourMode();
    m_halfhourButtons->show(halfhourMode, m_model->shownHalfhour());
    m_halfhourButtons->check(m_model->shownHalfhour());
    ui->actionHalfhour_mode->setChecked(halfhourMode);
    ui->actionCopyHalfhour->setEnabled(halfhourMode);
}

void MainWindow::onHalfhourModeTriggered(bool on)
{
    // Off keeps the first half-hour; a second one that differs is lost
    // only when the user says so (Undo brings it back).
    if (!on && m_model->halfhourModeLosesSecond()
        && !Prompts::askYesNo(tr("The second half-hour will be removed. Turn halfhour mode off?")))
        return;
    m_model->setHalfhourMode(on);
}

void MainWindow::onHalfhourToggled(int halfhour)
{
    m_model->showHalfhour(halfhour);
    body->setActiveBodyPart(Body::WHOLE_BODY);
}

void MainWindow::onClearShortcut()
{
    qDebug("Clear shortcut");
    const QString text = m_model->isHalfhourMode() ? tr("Do you want to clear current halfhour data?")
                                                   : tr("Do you want to clear data?");
    if (!Prompts::askYesNo(text))
        return;
    qDebug("Clear");
    m_model->clear();
}

void MainWindow::onCopyShortcut()
{
    if (!m_model->isHalfhourMode())
        return;
    qDebug("Copy shortcut");
    if (Prompts::askYesNo(tr("Do you want to copy current halfhour to other?")))
        m_model->copyHalfhour();
}

void MainWindow::onLicenceClicked()
{
    LicenceText licence(nullptr, isEnglish());
    licence.exec();
}

void MainWindow::onAboutClicked()
{
    AboutBox about(this);
    connect(&about, &AboutBox::licenceRequested, this, &MainWindow::onLicenceClicked);
    about.exec();
}

// ---- the device link: the link does the protocol, PortsMenu the ports and
// DeviceTransfers the dialogs of a transfer; the window passes the program.

void MainWindow::onSendClicked()
{
    // One transfer at a time: an upload being checked, or a receive, runs.
    if (!m_link.isReceiving())
        m_transfers->send();
}

void MainWindow::onRecieveClicked()
{
    // A received program is an edit like any other: Undo brings back the
    // program it replaced.
    if (!m_link.isReceiving())
        m_transfers->startReceive();
}

void MainWindow::onDeviceDisconnected()
{
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);
    ui->labelDeviceStatus->show();
    m_ports->refreshPorts();
    serialNumberItem->setPlainText(QString());
    m_transfers->deviceLost();
}

void MainWindow::onPortChosen(const QString &problem)
{
    if (problem.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(problem);
    onDeviceDisconnected();
}

void MainWindow::onUnitAnswered(quint32 serialNumber)
{
    serialNumberItem->setPlainText(QStringLiteral("S/N ") + QString::number(serialNumber));
    ui->actionRecieve->setEnabled(true);
    ui->actionSend->setEnabled(true);
    ui->labelDeviceStatus->hide();
}
