#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "view/abstractbodypart.h"
#include "view/body.h"
#include "app/dialog.h"
#include "app/filenames.h"
#include "app/languageswitch.h"
#include "view/impulseadder.h"
#include "intervals/intervaldialog.h"
#include "app/licencetext.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "model/programfile.h"
#include "app/recievedialog.h"
#include "print/programscene.h"
#include "print/programsheet.h"
#include "print/sceneprinter.h"

// Device link
#include "device/uploadbuilder.h"
#include "view/dotspair.h"
#include "model/intervaldotspair.h"
#include "model/simpledotspair.h"
#include <QStatusBar>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTimer>

MainWindow::MainWindow(Dialog *splash, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , scene(nullptr)
    , serialNumberItem(nullptr)
    , programNameItem(nullptr)
    , portActionGroup(nullptr)
    , portsMenu(nullptr)
    , firstHalfhourButton(nullptr)
    , secondHalfhourButton(nullptr)
    , halfhourGroup(nullptr)
    , body(nullptr)
    , suit(nullptr)
    , impulseAdder(nullptr)
    , copyShortcut(nullptr)
    , clearShortcut(nullptr)
    , recieveDialog(nullptr)
    , receiveTable()
    , intervalAddMode(false)
    , intervalDialog(nullptr)
{
    auto report = [splash](int percent) {
        if (splash)
            splash->setProgress(percent);
    };

    ui->setupUi(this);
    setMinimumSize(900, 700);

    connect(&link, &DeviceLink::unitAnswered, this, &MainWindow::onUnitAnswered);
    connect(&link, &DeviceLink::unitLost, this, &MainWindow::onDeviceDisconnected);
    connect(&link, &DeviceLink::programReceived, this, &MainWindow::onProgramReceived);
    connect(&link, &DeviceLink::singleStateReceived, this, &MainWindow::onSingleStatePairCodes);
    connect(&link, &DeviceLink::receiveAttemptStarted, this, &MainWindow::onReceiveAttemptStarted);
    connect(&link, &DeviceLink::uploadVerified, this, &MainWindow::onUploadVerified);
    connect(&link, &DeviceLink::uploadFailed, this, &MainWindow::onUploadFailed);
    connect(&link, &DeviceLink::receiveBroken, this, &MainWindow::onReceiveBroken);
    connect(&link, &DeviceLink::writeFailed, this, &MainWindow::onWriteFailed);

    report(30);

    body = Body::instance();
    connect(body, SIGNAL(clickedBackground()), this, SLOT(onBackgroundClicked()));

    report(60);

    suit = MioSuit::instance();
    // The body and the pairs keep their half-hour state in the document's
    // program, so the window, the file and the device see one program.
    body->setProgram(&document.program());
    suit->setProgram(&document.program());

    report(65);

    ui->toolButtonExport->hide();

    firstHalfhourButton = new QPushButton(tr("First\nHalfhour"), this);
    firstHalfhourButton->setGeometry(90, 100, 64, 40);
    firstHalfhourButton->setCheckable(true);
    firstHalfhourButton->setChecked(true);
    firstHalfhourButton->hide();
    secondHalfhourButton = new QPushButton(tr("Second\nHalfhour"), this);
    secondHalfhourButton->setGeometry(90, 145, 64, 40);
    secondHalfhourButton->setCheckable(true);
    secondHalfhourButton->setChecked(false);
    secondHalfhourButton->hide();
    halfhourGroup = new QButtonGroup(this);
    halfhourGroup->addButton(firstHalfhourButton);
    halfhourGroup->addButton(secondHalfhourButton);
    halfhourGroup->setExclusive(true);
    connect(halfhourGroup, SIGNAL(buttonToggled(QAbstractButton *, bool)), this,
            SLOT(onHalfhourToggled(QAbstractButton *, bool)));

    const QList<QToolButton *> toolButtons = {
        ui->toolButtonOpen,     ui->toolButtonSave,   ui->toolButtonHeat,
        ui->toolButtonInterval, ui->toolButtonSend,   ui->toolButtonRecieve,
        ui->toolButtonPrint,    ui->toolButtonExport, ui->toolButtonExit};
    for (QToolButton *button : toolButtons)
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    connect(ui->toolButtonOpen, SIGNAL(clicked()), this, SLOT(onOpenClicked()));
    connect(ui->toolButtonSave, SIGNAL(clicked()), this, SLOT(onSaveClicked()));
    connect(ui->toolButtonSend, SIGNAL(clicked()), this, SLOT(onSendClicked()));
    connect(ui->toolButtonRecieve, SIGNAL(clicked()), this, SLOT(onRecieveClicked()));
    connect(ui->toolButtonPrint, SIGNAL(clicked()), this, SLOT(onPrintClicked()));
    connect(ui->toolButtonExport, SIGNAL(clicked()), this, SLOT(onExportClicked()));
    connect(ui->toolButtonExit, SIGNAL(clicked()), this, SLOT(onExitClicked()));
    connect(ui->toolButtonInterval, SIGNAL(clicked()), this, SLOT(onIntervalClicked()));
    connect(ui->toolButtonHeat, SIGNAL(toggled(bool)), this, SLOT(onToolButtonHeatToggled(bool)));
    ui->toolButtonRecieve->setEnabled(false);
    ui->toolButtonSend->setEnabled(false);

    report(70);

    programScene = new ProgramScene(body, suit);
    scene = programScene->scene();
    serialNumberItem = programScene->serialNumberItem();
    programNameItem = programScene->programNameItem();
    ui->graphicsView->setScene(scene);
    connect(ui->graphicsView, SIGNAL(clicked()), this, SLOT(onBackgroundClicked()));
    connect(body, SIGNAL(clickedBodyPart(int)), this, SLOT(onBodyPartClicked(int)));
    ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    report(75);

    connect(ui->actionOpen, SIGNAL(triggered()), this, SLOT(onOpenClicked()));
    connect(ui->actionSave, SIGNAL(triggered()), this, SLOT(onSaveClicked()));
    connect(ui->actionSend, SIGNAL(triggered()), this, SLOT(onSendClicked()));
    connect(ui->actionRecieve, SIGNAL(triggered()), this, SLOT(onRecieveClicked()));
    connect(ui->actionPrint, SIGNAL(triggered()), this, SLOT(onPrintClicked()));
    connect(ui->actionExport, SIGNAL(triggered()), this, SLOT(onExportClicked()));
    connect(ui->actionExportSheet, &QAction::triggered, this, &MainWindow::onExportSheetClicked);
    connect(ui->actionExit, SIGNAL(triggered()), this, SLOT(onExitClicked()));
    connect(ui->actionLicence, SIGNAL(triggered()), this, SLOT(onLicenceClicked()));
    connect(ui->actionHalfhour_mode, SIGNAL(triggered()), this, SLOT(onHalfhourModeEnabled()));
    ui->actionOpen->setShortcut(QKeySequence::Open);
    ui->actionSave->setShortcut(QKeySequence::Save);
    connect(ui->menuRecent, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);

    portsMenu = new QMenu(tr("Ports"));
    ui->menuDevice->addMenu(portsMenu);
    connect(ui->menuDevice, SIGNAL(aboutToShow()), this, SLOT(onDeviceTriggered()));
    portActionGroup = new QActionGroup(this);
    portActionGroup->setExclusive(true);

    languageSwitch = new LanguageSwitch(ui->menuLanguage, this);
    connect(languageSwitch->actionEnglish(), SIGNAL(triggered()), this, SLOT(onLanguageTriggered()));
    connect(languageSwitch->actionRussian(), SIGNAL(triggered()), this, SLOT(onLanguageTriggered()));

    report(80);

    intervalDialog = new IntervalDialog(this);
    connect(intervalDialog, SIGNAL(add()), this, SLOT(onIntervalAddClicked()));
    connect(intervalDialog, SIGNAL(partChanged(int)), this, SLOT(onIntervalIntaractivePartChanged(int)));
    connect(intervalDialog, &IntervalDialog::changed, this, &MainWindow::updateModified);
    intervalDialog->hide();
    for (Heater *heater : std::as_const(suit->heaterList()))
        connect(heater, &Heater::toggled, this, &MainWindow::updateModified);

    report(85);

    setUpLanguage();

    report(90);

    recieveDialog = new RecieveDialog(this);
    connect(&link, &DeviceLink::receiveProgress, recieveDialog, &RecieveDialog::setProgress);
    copyShortcut = new QShortcut(QKeySequence::Copy, this);
    copyShortcut->setContext(Qt::WindowShortcut);
    connect(copyShortcut, SIGNAL(activated()), this, SLOT(onCopyShortcut()));
    clearShortcut = new QShortcut(QKeySequence::New, this);
    clearShortcut->setContext(Qt::WindowShortcut);
    connect(clearShortcut, SIGNAL(activated()), this, SLOT(onClearShortcut()));

    fillRecentMenu();
    markDocumentSaved();

    report(100);
}

MainWindow::~MainWindow()
{
    // The pop-up of a running interaction lives on the scene and refers to
    // the body and the pairs, so it goes first.
    delete impulseAdder;
    impulseAdder = nullptr;
    delete finishedAdder;
    delete intervalDialog;
    // The body and the pairs remove their items from the scene, which then
    // holds only the two captions.
    delete body;
    delete suit;
    delete programScene;
    delete ui;
    delete portsMenu;
    delete languageSwitch;
}

// ---------------------------------------------------------------------------
// Language

void MainWindow::setUpLanguage()
{
    languageSwitch->setUp();
    ui->retranslateUi(this);
    retranslateExtras();
}

void MainWindow::onLanguageTriggered()
{
    languageSwitch->choose(sender());
    ui->retranslateUi(this);
    retranslateExtras();
}

void MainWindow::retranslateExtras()
{
    languageSwitch->retranslate();
    firstHalfhourButton->setText(tr("First\nHalfhour"));
    secondHalfhourButton->setText(tr("Second\nHalfhour"));
    intervalDialog->retranslate();
    const bool english = languageSwitch->language() == LanguageSwitch::English;
    body->setHintLanguage(english);
    suit->setHintLanguage(english);
    // The form's texts include its plain title.
    updateTitle();
    fillRecentMenu();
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

void MainWindow::showUnableToOpen(const QString &reason)
{
    QMessageBox::information(this, tr("Unable to open file"), reason, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::onOpenClicked()
{
    qDebug("Open");
    if (!maybeSave())
        return;
    const QString fileName = openFileName();
    if (fileName.isEmpty())
        return;
    openFile(fileName);
}

bool MainWindow::openFile(const QString &fileName)
{
    // The whole file is checked before anything is loaded, so a broken file
    // leaves the program, the picture and the caption as they were.
    QString reason;
    if (!document.open(fileName, &reason)) {
        showUnableToOpen(reason);
        return false;
    }
    programNameItem->setPlainText(FileNames::caption(fileName));
    body->setActiveBodyPart(Body::WHOLE_BODY);
    intervalAddMode = false;
    showDocument();
    markDocumentSaved();
    recentFiles.add(fileName);
    fillRecentMenu();
    return true;
}

void MainWindow::onSaveClicked()
{
    saveDocument();
}

bool MainWindow::saveDocument()
{
    qDebug("Save");
    const QString fileName = saveFileName();
    if (fileName.isEmpty())
        return false;
    storeDocument();
    QString reason;
    const QString target = FileNames::withSuffix(fileName, QStringLiteral(".mio"));
    if (!document.save(target, &reason)) {
        showUnableToOpen(reason);
        return false;
    }
    updateTitle();
    recentFiles.add(target);
    fillRecentMenu();
    return true;
}

bool MainWindow::maybeSave()
{
    // The question comes exactly when the title shows the mark, which every
    // edit brings up to date.
    if (!isWindowModified())
        return true;
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("saveChangesBox"));
    box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Save changes?"));
    QPushButton *save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return saveDocument();
    return box.clickedButton() == discard;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::updateModified()
{
    storeDocument();
    updateTitle();
}

void MainWindow::markDocumentSaved()
{
    // What the screen shows is what a save would write.
    storeDocument();
    document.markSaved();
    updateTitle();
}

void MainWindow::updateTitle()
{
    const bool modified = document.isModified();
    const QString fileName = document.fileName();
    const QString application = QStringLiteral("Mevolta");
    if (!fileName.isEmpty()) {
        setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(FileNames::caption(fileName), application));
    } else {
        // Before any file the title is the application's name alone; the
        // placeholder is there only while it has something to show.
        setWindowTitle(modified ? application + QStringLiteral("[*]") : application);
    }
    setWindowModified(modified);
}

void MainWindow::fillRecentMenu()
{
    QMenu *menu = ui->menuRecent;
    // The menu is refilled from the slot of one of its own entries, so the
    // old entries go once that has returned.
    const QList<QAction *> old = menu->actions();
    for (QAction *action : old) {
        menu->removeAction(action);
        action->deleteLater();
    }
    const QStringList files = recentFiles.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString fileName = files.at(i);
        QString shown = QDir::toNativeSeparators(fileName);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setData(fileName);
        connect(action, &QAction::triggered, this, [this, fileName] { openRecentFile(fileName); });
    }
    if (files.isEmpty())
        menu->addAction(tr("No recent files"))->setEnabled(false);
}

void MainWindow::openRecentFile(const QString &fileName)
{
    qDebug("Open");
    if (!QFileInfo::exists(fileName)) {
        recentFiles.remove(fileName);
        fillRecentMenu();
        QMessageBox::information(this, tr("Unable to open file"),
                                 tr("The file %1 no longer exists. It was removed from the recent files.")
                                     .arg(QDir::toNativeSeparators(fileName)),
                                 QMessageBox::Ok);
        return;
    }
    if (!maybeSave())
        return;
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
    if (suit->isHalfhourMode())
        enterLoadedHalfhourMode();
    else
        onHalfhourModeDisabled();
}

void MainWindow::onToolButtonHeatToggled(bool checked)
{
    programScene->showHeat(checked);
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
    ProgramSheet sheet(document.program(), FileNames::caption(document.fileName()),
                       languageSwitch->language() == LanguageSwitch::English);
    sheet.setScene(programScene);
    sheet.write(FileNames::withSuffix(fileName, QStringLiteral(".pdf")));
}

void MainWindow::onExitClicked()
{
    close();
}

void MainWindow::onIntervalClicked()
{
    intervalDialog->setModal(true);
    intervalDialog->show();
}

void MainWindow::onHalfhourModeEnabled()
{
    suit->storeImpulses();
    body->storeStatuses();
    suit->enableHalfhourMode();
    body->enableHalfhourMode();
    firstHalfhourButton->show();
    secondHalfhourButton->show();
    updateModified();
}

// A program that arrives in halfhour mode keeps both its half-hours and the
// second half-hour's own interval records.
void MainWindow::enterLoadedHalfhourMode()
{
    firstHalfhourButton->show();
    secondHalfhourButton->show();
}

void MainWindow::onHalfhourModeDisabled()
{
    firstHalfhourButton->hide();
    secondHalfhourButton->hide();
    body->setHalfhour(0);
    suit->setCurrentHalfhour(0);
    firstHalfhourButton->setChecked(true);
}

void MainWindow::onHalfhourToggled(QAbstractButton *button, bool checked)
{
    Q_UNUSED(button)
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
}

void MainWindow::onIntervalAddClicked()
{
    intervalAddMode = true;
}

void MainWindow::onIntervalIntaractivePartChanged(int index)
{
    body->setActiveBodyPart(static_cast<Body::ActiveBodyPart>(index));
}

void MainWindow::onBodyPartClicked(int partID)
{
    body->setActiveBodyPart(Body::NONE);
    impulseAdder = new ImpulseAdder(scene);
    impulseAdder->start(partID);
    connect(impulseAdder, SIGNAL(done(int)), this, SLOT(onImpulseAdderDone(int)));
}

void MainWindow::onBackgroundClicked()
{
    if (impulseAdder)
        impulseAdder->onBackgroundClicked();
}

void MainWindow::onImpulseAdderDone(int result)
{
    if (!impulseAdder)
        return;
    const int part = impulseAdder->partId();
    if (result == 1) {
        if (intervalAddMode) {
            if (body->popStatus(part) != AbstractBodyPart::BothDisabled) {
                body->setPartStatus(part, AbstractBodyPart::Intervals);
                const int added = suit->addIntervals(intervalDialog->isUpSelected());
                intervalDialog->showAddedIntervals(added);
            }
            suit->clearPart(part);
        } else {
            body->applyPopStatus(part);
            suit->commitActivePairs();
        }
    }
    finishedAdder = impulseAdder;
    impulseAdder->deleteLater();
    impulseAdder = nullptr;
    if (intervalAddMode) {
        body->setActiveBodyPart(intervalDialog->isUpSelected() ? Body::UP_BODY : Body::DOWN_BODY);
        intervalAddMode = false;
    } else {
        body->setActiveBodyPart(Body::WHOLE_BODY);
    }
    if (result == 1)
        updateModified();
}

static bool askYesNo(const QString &text)
{
    QMessageBox box;
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QPushButton *yes = box.addButton(MainWindow::tr("Yes"), QMessageBox::AcceptRole);
    box.addButton(MainWindow::tr("No"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == yes;
}

void MainWindow::onClearShortcut()
{
    qDebug("Clear shortcut");
    if (!maybeSave())
        return;
    const QString text = suit->isHalfhourMode() ? tr("Do you want to clear current halfhour data?")
                                                : tr("Do you want to clear data?");
    if (!askYesNo(text))
        return;
    qDebug("Clear");
    body->clearStatuses();
    suit->clear();
    intervalDialog->reload();
    // A cleared program starts afresh: the question above dealt with the
    // changes before it.
    markDocumentSaved();
}

void MainWindow::onCopyShortcut()
{
    if (!suit->isHalfhourMode())
        return;
    qDebug("Copy shortcut");
    if (!askYesNo(tr("Do you want to copy current halfhour to other?")))
        return;
    body->copyHalfhour();
    suit->copyHalfhour();
    updateModified();
}

void MainWindow::onLicenceClicked()
{
    LicenceText *licence = new LicenceText;
    licence->exec();
    delete licence;
}

// ===========================================================================
// Device link
// The port, the frames and the receive assembly are the link's; the window
// keeps the Ports menu and shows what the link reports.

namespace {

MainWindow::PortListProvider &portListProvider()
{
    static MainWindow::PortListProvider provider;
    return provider;
}

} // namespace

void MainWindow::setPortListProvider(PortListProvider provider)
{
    portListProvider() = std::move(provider);
}

void MainWindow::onSendClicked()
{
    // One transfer at a time: an upload being checked, or a receive, runs.
    if (link.isReceiving())
        return;
    writeFailed = false;
    sendProgram(link.isSingleState());
}

void MainWindow::onUploadVerified()
{
    // Shown from the event loop, not from within the reader's pass.
    QTimer::singleShot(0, this, [this] {
        QMessageBox box(this);
        box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
        box.setText(tr("All data was successfully sent"));
        box.exec();
    });
}

void MainWindow::onUploadFailed(const QString &reason, const QStringList &differences)
{
    QTimer::singleShot(0, this, [this, reason, differences] {
        QMessageBox box(QMessageBox::Warning, tr("Send"), QString(), QMessageBox::Yes | QMessageBox::No,
                        this);
        box.setObjectName(QStringLiteral("uploadFailedBox"));
        box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
        QString text = differences.isEmpty()
                           ? tr("The program could not be checked in the device: %1.").arg(reason)
                           : tr("The device does not hold the program that was sent. Differences:\n%1")
                                 .arg(differences.join(QLatin1Char('\n')));
        text += QStringLiteral("\n\n") + tr("The program in the editor is unchanged. Send it again?");
        box.setText(text);
        box.setDefaultButton(QMessageBox::Yes);
        if (box.exec() == QMessageBox::Yes && link.isConnected())
            onSendClicked();
    });
}

void MainWindow::onRecieveClicked()
{
    if (link.isReceiving() || !maybeSave())
        return;
    if (!link.isSingleState() && recieveDialog) {
        connect(recieveDialog, &QDialog::rejected, this, &MainWindow::onRecieveDialogRejected,
                Qt::UniqueConnection);
        recieveDialog->setProgress(0);
        recieveDialog->setAttempt(1, DeviceLink::ReceiveAttempts);
        recieveDialog->setModal(true);
        recieveDialog->show();
    }
    link.startReceive();
}

void MainWindow::onReceiveAttemptStarted(int attempt, int attempts)
{
    if (recieveDialog && !link.isVerifying()) {
        recieveDialog->setAttempt(attempt, attempts);
        recieveDialog->setProgress(0);
    }
}

void MainWindow::onDeviceDisconnected()
{
    ui->toolButtonRecieve->setEnabled(false);
    ui->toolButtonSend->setEnabled(false);
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);
    ui->labelDeviceStatus->show();
    refreshPorts();
    serialNumberItem->setPlainText(QString());
    if (link.isVerifying()) {
        link.cancelReceive();
        onUploadFailed(tr("the device stopped answering"), {});
    } else if (link.isReceiving()) {
        endIncompleteReceive(tr("the device stopped answering"));
    }
}

void MainWindow::onPortTriggered()
{
    QAction *action = qobject_cast<QAction *>(sender());
    if (action && portActions.contains(action)) {
        const QString name = action->text();
        portsMenu->setTitle(tr("Ports: \"") + name + QLatin1Char('"'));
        for (const PortDescription &port : std::as_const(portInfos)) {
            if (port.portName != name)
                continue;
            currentPortInfo = port;
            QString reason;
            if (link.open(port.systemLocation, &reason)) {
                statusBar()->clearMessage();
            } else {
                // Polling goes on as for a silent unit; the reason is shown.
                statusBar()->showMessage(tr("Cannot open port %1: %2").arg(name, reason));
            }
            break;
        }
    }
    onDeviceDisconnected();
}

void MainWindow::onDeviceTriggered()
{
    refreshPorts();
}

void MainWindow::sendStatusTick()
{
    link.sendStatusTick();
}

void MainWindow::onReadyRead()
{
    link.onReadyRead();
}

void MainWindow::refreshPorts()
{
    const PortListProvider &provider = portListProvider();
    portInfos = provider ? provider() : PortDescription::systemPorts();

    for (QAction *action : std::as_const(portActions)) {
        portActionGroup->removeAction(action);
        portsMenu->removeAction(action);
        delete action;
    }
    portActions.clear();

    if (portInfos.isEmpty()) {
        portsMenu->setEnabled(false);
        link.close();
        currentPortInfo = PortDescription();
        portsMenu->setTitle(tr("Ports"));
        return;
    }

    portsMenu->setEnabled(true);
    bool matched = false;
    for (const PortDescription &port : std::as_const(portInfos)) {
        QAction *action = new QAction(port.portName, this);
        action->setCheckable(true);
        if (!currentPortInfo.isNull() && port.portName == currentPortInfo.portName) {
            action->setChecked(true);
            link.restartTicks();
            matched = true;
        }
        connect(action, SIGNAL(triggered()), this, SLOT(onPortTriggered()));
        portActions.append(action);
        portActionGroup->addAction(action);
    }
    if (!matched) {
        link.close();
        currentPortInfo = PortDescription();
        portsMenu->setTitle(tr("Ports"));
    }
    portsMenu->addActions(portActions);
}

void MainWindow::sendCommand(Command command)
{
    link.sendCommand(quint8(command));
}

void MainWindow::sendPairFrames(const QList<SimpleDotsPair *> &pairs)
{
    QList<int> widths;
    widths.reserve(pairs.size());
    for (const SimpleDotsPair *pair : pairs)
        widths.append(pair ? pair->value() : 0);
    sendPairFrames(widths);
}

void MainWindow::sendPairFrames(const QList<int> &widths)
{
    link.sendPairFrames(widths);
}

void MainWindow::sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6)
{
    link.sendSegmentFrame(b4, b5, b6);
}

quint8 MainWindow::frameChecksum(const char *bytes, int length)
{
    return DeviceLink::frameChecksum(bytes, length);
}

void MainWindow::writeFrame(const char *frame, int length)
{
    link.write(QByteArray(frame, length));
}

void MainWindow::onWriteFailed(const QString &reason)
{
    writeFailed = true;
    writeFailure = reason;
}

void MainWindow::sendProgram(bool singleState)
{
    storeDocument();
    // The link reads the program back and reports whether the unit holds it;
    // a closed port or a silent unit fails at once.
    link.sendUpload(document.uploadBytes(singleState, link.startLetter()),
                    document.unitContents(singleState));
}

void MainWindow::onUnitAnswered(quint32 answerSerialNumber)
{
    serialNumberItem->setPlainText(QStringLiteral("S/N ") + QString::number(answerSerialNumber));
    ui->toolButtonRecieve->setEnabled(true);
    ui->toolButtonSend->setEnabled(true);
    ui->actionRecieve->setEnabled(true);
    ui->actionSend->setEnabled(true);
    ui->labelDeviceStatus->hide();
}

void MainWindow::onSingleStatePairCodes(const QList<int> &widths)
{
    // Only a whole set reaches here: the program changes in one step.
    document.applySingleStateWidths(widths);
    showDocument();
    markDocumentSaved();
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
    document.applyReceivedTable(&receiveTable[0][0]);
    showDocument();
    markDocumentSaved();
    if (recieveDialog)
        recieveDialog->setProgress(40);
}

void MainWindow::endIncompleteReceive(const QString &reason)
{
    link.cancelReceive();
    if (recieveDialog && recieveDialog->isVisible())
        recieveDialog->reject();

    QString text = tr("The program was not received completely. "
                      "The program in the editor is unchanged.");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + tr("Reason: %1.").arg(reason);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Recieve"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("incompleteReceiveBox"));
    box->setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::onReceiveBroken(const QString &reason)
{
    endIncompleteReceive(reason);
}

void MainWindow::onRecieveDialogRejected()
{
    if (link.isReceiving() && !link.isVerifying())
        endIncompleteReceive();
}
