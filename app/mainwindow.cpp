#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/aboutbox.h"
#include "app/devicetransfers.h"
#include "app/dialog.h"
#include "app/documentfile.h"
#include "app/filenames.h"
#include "app/firstframe.h"
#include "app/halfhourbuttons.h"
#include "app/icons.h"
#include "app/languageswitch.h"
#include "app/licencetext.h"
#include "app/parteditor.h"
#include "app/portsmenu.h"
#include "app/programhistory.h"
#include "app/prompts.h"
#include "app/recentmenu.h"
#include "app/recievedialog.h"
#include "app/toolcolumn.h"
#include "intervals/intervaldialog.h"
#include "model/simpledotspair.h"
#include "print/programscene.h"
#include "print/programsheet.h"
#include "print/sceneprinter.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/heater.h"
#include "view/impulseadder.h"
#include "view/miosuit.h"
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
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>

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

    body = Body::instance();

    report(60);

    suit = MioSuit::instance();
    // The body and the pairs keep their half-hour state in the document's
    // program, so the window, the file and the device see one program.
    body->setProgram(&m_document.program());
    suit->setProgram(&m_document.program());

    report(65);

    ui->toolButtonExport->hide();

    m_halfhourButtons = new HalfhourButtons(this, statusBar());
    firstHalfhourButton = m_halfhourButtons->firstHalfhourButton;
    secondHalfhourButton = m_halfhourButtons->secondHalfhourButton;
    halfhourGroup = m_halfhourButtons->halfhourGroup;

    report(70);

    m_programScene = new ProgramScene(body, suit);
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
    m_file = new DocumentFile(&m_document, this, m_recentMenu);
    m_file->setSaveFileName([this] { return saveFileName(); });
    m_file->setStoreProgram([this] { storeDocument(); });
    m_history = new ProgramHistory(this);
    m_ports = new PortsMenu(&m_link, this);
    ui->menuDevice->addMenu(m_ports->menu());
    m_languageSwitch = new LanguageSwitch(ui->menuLanguage, this);

    report(80);

    intervalDialog = new IntervalDialog(this);
    intervalDialog->hide();
    m_editor = new PartEditor(body, suit, intervalDialog, scene);

    report(85);

    setUpLanguage();

    report(90);

    m_transfers = new DeviceTransfers(&m_link, &m_document, this);
    copyShortcut = new QShortcut(QKeySequence::Copy, this);
    copyShortcut->setContext(Qt::WindowShortcut);
    clearShortcut = new QShortcut(QKeySequence::New, this);
    clearShortcut->setContext(Qt::WindowShortcut);

    connectCommands();
    connectDeviceLink();
    m_recentMenu->fill();
    markDocumentSaved();
    m_history->reset(m_document.program());
    ToolColumn::fit(ui);

    report(100);
}

MainWindow::~MainWindow()
{
    // The pop-up of a running interaction lives on the scene and refers to
    // the body and the pairs, so it goes first.
    delete m_editor;
    delete intervalDialog;
    // The body and the pairs remove their items from the scene, which then
    // holds only the two captions.
    delete body;
    delete suit;
    delete m_programScene;
    delete ui;
    delete m_languageSwitch;
}

void MainWindow::connectCommands()
{
    ToolColumn::setUp(ui);
    connect(ui->actionUndo, &QAction::triggered, this, &MainWindow::onUndoTriggered);
    connect(ui->actionRedo, &QAction::triggered, this, &MainWindow::onRedoTriggered);
    connect(m_history, &ProgramHistory::restore, this, &MainWindow::restoreProgram);
    m_history->setActions(ui->actionUndo, ui->actionRedo);
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);

    connect(ui->actionOpen, &QAction::triggered, this, &MainWindow::onOpenClicked);
    connect(ui->actionSave, &QAction::triggered, this, &MainWindow::onSaveClicked);
    connect(ui->actionSend, &QAction::triggered, this, &MainWindow::onSendClicked);
    connect(ui->actionRecieve, &QAction::triggered, this, &MainWindow::onRecieveClicked);
    connect(ui->actionPrint, &QAction::triggered, this, &MainWindow::onPrintClicked);
    connect(ui->actionExport, &QAction::triggered, this, &MainWindow::onExportClicked);
    connect(ui->actionExportSheet, &QAction::triggered, this, &MainWindow::onExportSheetClicked);
    connect(ui->toolButtonExport, &QToolButton::clicked, this, &MainWindow::onExportClicked);
    connect(ui->actionExit, &QAction::triggered, this, &MainWindow::onExitClicked);
    connect(ui->actionLicence, &QAction::triggered, this, &MainWindow::onLicenceClicked);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::onAboutClicked);
    connect(ui->actionHalfhour_mode, &QAction::triggered, this, &MainWindow::onHalfhourModeEnabled);
    connect(ui->toolButtonInterval, &QToolButton::clicked, this, &MainWindow::onIntervalClicked);
    connect(ui->toolButtonHeat, &QToolButton::toggled, this, &MainWindow::onToolButtonHeatToggled);
    connect(halfhourGroup, &QButtonGroup::buttonToggled, this, &MainWindow::onHalfhourToggled);
    connect(copyShortcut, &QShortcut::activated, this, &MainWindow::onCopyShortcut);
    connect(clearShortcut, &QShortcut::activated, this, &MainWindow::onClearShortcut);
    connect(m_recentMenu, &RecentMenu::fileChosen, this, &MainWindow::openRecentFile);
    connect(m_languageSwitch->actionEnglish(), &QAction::triggered, this, &MainWindow::onLanguageTriggered);
    connect(m_languageSwitch->actionRussian(), &QAction::triggered, this, &MainWindow::onLanguageTriggered);

    connect(body, &Body::clickedBackground, this, &MainWindow::onBackgroundClicked);
    connect(body, &Body::clickedBodyPart, this, &MainWindow::onBodyPartClicked);
    connect(m_editor, &PartEditor::edited, this, &MainWindow::updateModified);
    connect(ui->graphicsView, &ResizableGraphicsView::clicked, this, &MainWindow::onBackgroundClicked);
    connect(intervalDialog, &IntervalDialog::add, this, &MainWindow::onIntervalAddClicked);
    connect(intervalDialog, &IntervalDialog::partChanged, this,
            &MainWindow::onIntervalIntaractivePartChanged);
    connect(intervalDialog, &IntervalDialog::changed, this, [this] { updateModified(tr("Edit intervals")); });
    for (Heater *heater : std::as_const(suit->heaterList()))
        connect(heater, &Heater::toggled, this, [this] { updateModified(tr("Switch heater")); });
}

void MainWindow::connectDeviceLink()
{
    connect(&m_link, &DeviceLink::unitAnswered, this, &MainWindow::onUnitAnswered);
    connect(&m_link, &DeviceLink::unitLost, this, &MainWindow::onDeviceDisconnected);
    connect(&m_link, &DeviceLink::programReceived, this, &MainWindow::onProgramReceived);
    connect(&m_link, &DeviceLink::singleStateReceived, this, &MainWindow::onSingleStatePairCodes);
    connect(ui->menuDevice, &QMenu::aboutToShow, this, &MainWindow::onDeviceTriggered);
    connect(m_ports, &PortsMenu::portChosen, this, &MainWindow::onPortChosen);
    connect(m_transfers, &DeviceTransfers::resendRequested, this, &MainWindow::onSendClicked);
}

void MainWindow::setUpLanguage()
{
    m_languageSwitch->setUp();
    ui->retranslateUi(this);
    retranslateExtras();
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
    const bool english = m_languageSwitch->language() == LanguageSwitch::English;
    body->setHintLanguage(english);
    suit->setHintLanguage(english);
    // The form's texts include its plain title.
    updateTitle();
    m_recentMenu->fill();
    m_ports->retranslate();
    m_history->updateActions();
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

void MainWindow::onOpenClicked()
{
    qDebug("Open");
    if (!endEditing() || !maybeSave())
        return;
    const QString fileName = openFileName();
    if (fileName.isEmpty())
        return;
    openFile(fileName);
}

bool MainWindow::openFile(const QString &fileName)
{
    if (!m_file->open(fileName))
        return false;
    programNameItem->setPlainText(FileNames::caption(fileName));
    body->setActiveBodyPart(Body::WHOLE_BODY);
    m_editor->intervalAddMode = false;
    showDocument();
    markDocumentSaved();
    m_history->reset(m_document.program());
    m_recentMenu->add(fileName);
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (endEditing() && maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::updateModified(const QString &action)
{
    storeDocument();
    m_history->record(m_document.program(), action);
    updateTitle();
}

void MainWindow::restoreProgram(const Program &program)
{
    Program &shown = m_document.program();
    const int halfhour = shown.currentHalfhour;
    shown = program;
    shown.currentHalfhour = program.halfhourMode ? halfhour : 0;
    showDocument();
    updateTitle();
}

void MainWindow::onUndoTriggered()
{
    // An open pop-up edits the program on screen; it ends first.
    if (endEditing())
        m_history->undo();
}

void MainWindow::onRedoTriggered()
{
    if (endEditing())
        m_history->redo();
}

bool MainWindow::endEditing()
{
    return m_editor->end();
}

void MainWindow::openRecentFile(const QString &fileName)
{
    qDebug("Open");
    if (endEditing() && maybeSave())
        openFile(fileName);
}

void MainWindow::storeDocument()
{
    suit->storeProgram();
    body->storeStatuses();
}

void MainWindow::showDocument()
{
    suit->showProgram();
    body->restoreStatuses();
    intervalDialog->reload();
    // A program that arrives in halfhour mode keeps both its half-hours.
    if (!suit->isHalfhourMode())
        onHalfhourModeDisabled();
    // The heat view shows the heaters alone, whatever program arrived.
    if (ui->toolButtonHeat->isChecked())
        m_programScene->showHeat(true);
    updateHalfhourStatus();
}

void MainWindow::updateHalfhourStatus()
{
    m_halfhourButtons->show(suit->isHalfhourMode(), suit->currentHalfhour());
}

void MainWindow::onToolButtonHeatToggled(bool checked)
{
    m_programScene->showHeat(checked);
    ui->toolButtonInterval->setEnabled(!checked);
}

void MainWindow::onPrintClicked()
{
    QPrinter printer(QPrinter::ScreenResolution);
    if (acceptPrintDialog(&printer))
        ScenePrinter::render(scene, &printer);
}

void MainWindow::onExportClicked()
{
    const QString fileName = exportFileName();
    if (fileName.isEmpty())
        return;
    ScenePrinter::exportPdf(scene, FileNames::withSuffix(fileName, QStringLiteral(".pdf")));
}

void MainWindow::onExportSheetClicked()
{
    const QString fileName = sheetFileName();
    if (fileName.isEmpty())
        return;
    storeDocument();
    ProgramSheet sheet(m_document.program(), FileNames::caption(m_document.fileName()),
                       m_languageSwitch->language() == LanguageSwitch::English);
    sheet.setScene(m_programScene);
    sheet.write(FileNames::withSuffix(fileName, QStringLiteral(".pdf")));
}

void MainWindow::onIntervalClicked()
{
    intervalDialog->setModal(true);
    intervalDialog->show();
}

void MainWindow::onHalfhourModeEnabled()
{
    if (!endEditing())
        return;
    suit->storeImpulses();
    body->storeStatuses();
    suit->enableHalfhourMode();
    body->enableHalfhourMode();
    updateModified(tr("Halfhour mode"));
    updateHalfhourStatus();
}

void MainWindow::onHalfhourModeDisabled()
{
    body->setHalfhour(0);
    suit->setCurrentHalfhour(0);
    updateHalfhourStatus();
}

void MainWindow::onHalfhourToggled(QAbstractButton *button, bool checked)
{
    if (checked && !endEditing()) {
        // The pop-up stays open on the half-hour it edits.
        m_halfhourButtons->check(button == firstHalfhourButton ? 1 : 0);
        return;
    }
    if (checked) {
        suit->storeImpulses();
        body->storeStatuses();
        const int halfhour = firstHalfhourButton->isChecked() ? 0 : 1;
        suit->setCurrentHalfhour(halfhour);
        body->setHalfhour(halfhour);
        body->restoreStatuses();
        suit->applyImpulses();
        intervalDialog->reload();
        body->setActiveBodyPart(Body::WHOLE_BODY);
    }
    if (ui->toolButtonHeat->isChecked()) {
        suit->hidePairs();
        body->hideParts();
    }
    updateHalfhourStatus();
}

void MainWindow::onIntervalAddClicked()
{
    m_editor->intervalAddMode = true;
}

void MainWindow::onIntervalIntaractivePartChanged(int index)
{
    body->setActiveBodyPart(static_cast<Body::ActiveBodyPart>(index));
}

void MainWindow::onBodyPartClicked(int partID)
{
    m_editor->open(partID);
}

void MainWindow::onBackgroundClicked()
{
    m_editor->backgroundClicked();
}

void MainWindow::onImpulseAdderDone(int result)
{
    m_editor->finish(result);
}

void MainWindow::onClearShortcut()
{
    qDebug("Clear shortcut");
    if (!endEditing() || !maybeSave())
        return;
    const QString text = suit->isHalfhourMode() ? tr("Do you want to clear current halfhour data?")
                                                : tr("Do you want to clear data?");
    if (!Prompts::askYesNo(text))
        return;
    qDebug("Clear");
    body->clearStatuses();
    suit->clear();
    intervalDialog->reload();
    // A cleared program starts afresh: the question above dealt with the
    // changes before it. Undo brings the program back.
    updateModified(tr("Clear"));
    markDocumentSaved();
}

void MainWindow::onCopyShortcut()
{
    if (!suit->isHalfhourMode() || !endEditing())
        return;
    qDebug("Copy shortcut");
    if (!Prompts::askYesNo(tr("Do you want to copy current halfhour to other?")))
        return;
    body->copyHalfhour();
    suit->copyHalfhour();
    updateModified(tr("Copy halfhour"));
}

void MainWindow::onLicenceClicked()
{
    LicenceText *licence = new LicenceText;
    licence->exec();
    delete licence;
}

void MainWindow::onAboutClicked()
{
    AboutBox about(this);
    connect(&about, &AboutBox::licenceRequested, this, &MainWindow::onLicenceClicked);
    about.exec();
}

// ===========================================================================
// Device link: the link does the protocol, PortsMenu the ports and
// DeviceTransfers the dialogs of a transfer; the window passes the program.

void MainWindow::onSendClicked()
{
    // One transfer at a time: an upload being checked, or a receive, runs.
    if (!m_link.isReceiving() && endEditing())
        sendProgram(m_link.isSingleState());
}

void MainWindow::onRecieveClicked()
{
    if (!m_link.isReceiving() && endEditing() && maybeSave())
        m_transfers->startReceive();
}

void MainWindow::onDeviceDisconnected()
{
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);
    ui->labelDeviceStatus->show();
    refreshPorts();
    serialNumberItem->setPlainText(QString());
    m_transfers->deviceLost();
}

void MainWindow::onPortTriggered()
{
    m_ports->choosePort(qobject_cast<QAction *>(sender()));
}

void MainWindow::onPortChosen(const QString &problem)
{
    if (problem.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(problem);
    onDeviceDisconnected();
}

void MainWindow::sendPairFrames(const QList<SimpleDotsPair *> &pairs)
{
    QList<int> widths;
    widths.reserve(pairs.size());
    for (const SimpleDotsPair *pair : pairs)
        widths.append(pair ? pair->value() : 0);
    sendPairFrames(widths);
}

void MainWindow::sendProgram(bool singleState)
{
    Q_UNUSED(singleState); // DeviceTransfers asks the link for the kind of unit
    storeDocument();
    m_transfers->send();
}

void MainWindow::onUnitAnswered(quint32 answerSerialNumber)
{
    serialNumberItem->setPlainText(QStringLiteral("S/N ") + QString::number(answerSerialNumber));
    ui->actionRecieve->setEnabled(true);
    ui->actionSend->setEnabled(true);
    ui->labelDeviceStatus->hide();
}

void MainWindow::onSingleStatePairCodes(const QList<int> &widths)
{
    // Only a whole set reaches here: the program changes in one step, an
    // edit of the open program (DeviceTransfers says what changed and what
    // was kept).
    m_document.applySingleStateWidths(widths);
    showDocument();
    updateModified(tr("Recieve"));
}

void MainWindow::onProgramReceived(const QList<int> &table)
{
    for (int pair = 0; pair < 40; ++pair)
        for (int step = 0; step < 40; ++step)
            receiveTable[pair][step] = table.value(40 * pair + step);
    applyReceivedProgram();
}

void MainWindow::applyReceivedProgram()
{
    m_document.applyReceivedTable(&receiveTable[0][0]);
    showDocument();
    updateModified(tr("Recieve"));
    markDocumentSaved();
    m_transfers->finishReceive();
}
