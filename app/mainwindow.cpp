#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialog.h"
#include "filenames.h"
#include "licencetext.h"
#include "sceneprinter.h"

#if __has_include("body.h")
#include "body.h"
#define MEVOLTA_HAVE_BODY 1
#endif
#if __has_include("miosuit.h")
#include "miosuit.h"
#define MEVOLTA_HAVE_SUIT 1
#endif
#if __has_include("programfile.h")
#include "programfile.h"
#define MEVOLTA_HAVE_PROGRAMFILE 1
#endif
#if __has_include("impulseadder.h")
#include "impulseadder.h"
#define MEVOLTA_HAVE_ADDER 1
#endif
#if __has_include("intervaldialog.h")
#include "intervaldialog.h"
#define MEVOLTA_HAVE_INTERVALDIALOG 1
#endif
#if __has_include("recievedialog.h")
#include "recievedialog.h"
#define MEVOLTA_HAVE_RECIEVEDIALOG 1
#endif

#include <QActionGroup>
#include <QButtonGroup>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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
    , statusTimer(nullptr)
    , disconnectTimer(nullptr)
    , peerUsesV(false)
    , portActionGroup(nullptr)
    , portsMenu(nullptr)
    , firstHalfhourButton(nullptr)
    , secondHalfhourButton(nullptr)
    , halfhourGroup(nullptr)
    , languageGroup(nullptr)
    , actionEnglish(nullptr)
    , actionRussian(nullptr)
    , languageFileName(QStringLiteral("/trInfo.save"))
    , language(0)
    , body(nullptr)
    , suit(nullptr)
    , impulseAdder(nullptr)
    , copyShortcut(nullptr)
    , clearShortcut(nullptr)
    , commandFrameBuffer()
    , dataFrameBuffer()
    , recieveDialog(nullptr)
    , receiveTable()
    , receiveStep(0)
    , serialNumber(0)
    , intervalAddMode(false)
    , intervalDialog(nullptr)
{
    auto report = [splash](int percent) {
        if (splash)
            splash->setProgress(percent);
    };

    ui->setupUi(this);
    setMinimumSize(900, 700);

    statusTimer = new QTimer;
    disconnectTimer = new QTimer;
    connect(statusTimer, SIGNAL(timeout()), this, SLOT(sendStatusTick()));
    connect(disconnectTimer, SIGNAL(timeout()), this, SLOT(onDeviceDisconnected()));

    report(30);

#ifdef MEVOLTA_HAVE_BODY
    body = Body::instance();
    connect(body, SIGNAL(clickedBackground()), this, SLOT(onBackgroundClicked()));
#endif

    report(60);

#ifdef MEVOLTA_HAVE_SUIT
    suit = MioSuit::instance();
#endif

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
    connect(halfhourGroup, SIGNAL(buttonToggled(QAbstractButton*,bool)),
            this, SLOT(onHalfhourToggled(QAbstractButton*,bool)));

    const QList<QToolButton *> toolButtons = {
        ui->toolButtonOpen, ui->toolButtonSave, ui->toolButtonHeat,
        ui->toolButtonInterval, ui->toolButtonSend, ui->toolButtonRecieve,
        ui->toolButtonPrint, ui->toolButtonExport, ui->toolButtonExit};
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

    scene = new QGraphicsScene;
    ui->graphicsView->setScene(scene);
#if __has_include("resizablegraphicsview.h")
    connect(ui->graphicsView, SIGNAL(clicked()), this, SLOT(onBackgroundClicked()));
#endif
#ifdef MEVOLTA_HAVE_BODY
    body->addToScene(scene);
    connect(body, SIGNAL(clickedBodyPart(int)), this, SLOT(onBodyPartClicked(int)));
#endif
#ifdef MEVOLTA_HAVE_SUIT
    suit->addToScene(scene);
#endif
    serialNumberItem = new QGraphicsTextItem;
    programNameItem = new QGraphicsTextItem;
    scene->addItem(serialNumberItem);
    scene->addItem(programNameItem);
    const QFont captionFont(QStringLiteral("Arial"), 14, QFont::Medium);
    for (QGraphicsTextItem *item : {serialNumberItem, programNameItem}) {
        item->setZValue(1000);
        item->setFont(captionFont);
    }
    programNameItem->setPos(0, 890);
    ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    report(75);

    connect(ui->actionOpen, SIGNAL(triggered()), this, SLOT(onOpenClicked()));
    connect(ui->actionSave, SIGNAL(triggered()), this, SLOT(onSaveClicked()));
    connect(ui->actionSend, SIGNAL(triggered()), this, SLOT(onSendClicked()));
    connect(ui->actionRecieve, SIGNAL(triggered()), this, SLOT(onRecieveClicked()));
    connect(ui->actionPrint, SIGNAL(triggered()), this, SLOT(onPrintClicked()));
    connect(ui->actionExport, SIGNAL(triggered()), this, SLOT(onExportClicked()));
    connect(ui->actionExit, SIGNAL(triggered()), this, SLOT(onExitClicked()));
    connect(ui->actionLicence, SIGNAL(triggered()), this, SLOT(onLicenceClicked()));
    connect(ui->actionHalfhour_mode, SIGNAL(triggered()), this, SLOT(onHalfhourModeEnabled()));
    ui->actionRecieve->setEnabled(false);
    ui->actionSend->setEnabled(false);

    portsMenu = new QMenu(tr("Ports"));
    ui->menuDevice->addMenu(portsMenu);
    connect(ui->menuDevice, SIGNAL(aboutToShow()), this, SLOT(onDeviceTriggered()));
    portActionGroup = new QActionGroup(this);
    portActionGroup->setExclusive(true);

    actionEnglish = new QAction(QIcon(QStringLiteral(":/icons/icons/USA_flag.png")), tr("English"));
    actionRussian = new QAction(QIcon(QStringLiteral(":/icons/icons/RU_flag.png")), tr("Russian"));
    actionEnglish->setCheckable(true);
    actionRussian->setCheckable(true);
    languageGroup = new QActionGroup(this);
    languageGroup->setExclusive(true);
    languageGroup->addAction(actionEnglish);
    languageGroup->addAction(actionRussian);
    ui->menuLanguage->addAction(actionRussian);
    ui->menuLanguage->addAction(actionEnglish);
    connect(actionEnglish, SIGNAL(triggered()), this, SLOT(onLanguageTriggered()));
    connect(actionRussian, SIGNAL(triggered()), this, SLOT(onLanguageTriggered()));

    report(80);

#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    intervalDialog = new IntervalDialog(this);
    connect(intervalDialog, SIGNAL(add()), this, SLOT(onIntervalAddClicked()));
    connect(intervalDialog, SIGNAL(partChanged(int)), this, SLOT(onIntervalIntaractivePartChanged(int)));
    intervalDialog->hide();
#endif

    report(85);

    setUpLanguage();

    report(90);

#ifdef MEVOLTA_HAVE_RECIEVEDIALOG
    recieveDialog = new RecieveDialog(this);
#endif
    copyShortcut = new QShortcut(QKeySequence::Copy, this);
    copyShortcut->setContext(Qt::WindowShortcut);
    connect(copyShortcut, SIGNAL(activated()), this, SLOT(onCopyShortcut()));
    clearShortcut = new QShortcut(QKeySequence::New, this);
    clearShortcut->setContext(Qt::WindowShortcut);
    connect(clearShortcut, SIGNAL(activated()), this, SLOT(onClearShortcut()));

    report(100);
}

MainWindow::~MainWindow()
{
    // The pop-up of a running interaction lives on the scene and refers to
    // the body and the pairs, so it goes first.
#ifdef MEVOLTA_HAVE_ADDER
    delete impulseAdder;
#endif
    impulseAdder = nullptr;
    delete statusTimer;
    delete disconnectTimer;
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    delete intervalDialog;
#endif
    // The body and the pairs remove their items from the scene, which then
    // holds only the two captions.
#ifdef MEVOLTA_HAVE_BODY
    delete body;
#endif
#ifdef MEVOLTA_HAVE_SUIT
    delete suit;
#endif
    delete scene;
    delete ui;
    delete portsMenu;
    delete actionEnglish;
    delete actionRussian;
}

// ---------------------------------------------------------------------------
// Language

void MainWindow::setUpLanguage()
{
    if (!translatorRu.load(QStringLiteral(":/i18n/Mevolta_ru_RU")))
        qDebug("Russian translation not loaded");
    if (!translatorEn.load(QStringLiteral(":/i18n/Mevolta_en_US")))
        qDebug("English translation not loaded");

    QFile file(QDir::currentPath() + languageFileName);
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream stream(&file);
        stream.setVersion(QDataStream::Qt_5_15);
        QString name;
        stream >> name;
        if (name == QLatin1String("English")) {
            language = 1;
            QCoreApplication::installTranslator(&translatorEn);
            ui->menuLanguage->setIcon(QIcon(QStringLiteral(":/icons/icons/USA_flag.png")));
            actionEnglish->setChecked(true);
        } else {
            language = 0;
            QCoreApplication::installTranslator(&translatorRu);
            ui->menuLanguage->setIcon(QIcon(QStringLiteral(":/icons/icons/RU_flag.png")));
            actionRussian->setChecked(true);
        }
        ui->retranslateUi(this);
        retranslateExtras();
        file.close();
    } else {
        QCoreApplication::installTranslator(&translatorRu);
        language = 0;
        actionRussian->setChecked(true);
        ui->retranslateUi(this);
        retranslateExtras();
    }
}

void MainWindow::onLanguageTriggered()
{
    QObject *source = sender();
    if (source == actionEnglish) {
        saveLanguage(QStringLiteral("English"));
        ui->menuLanguage->setIcon(QIcon(QStringLiteral(":/icons/icons/USA_flag.png")));
        QCoreApplication::removeTranslator(&translatorRu);
        QCoreApplication::installTranslator(&translatorEn);
        language = 1;
    } else if (source == actionRussian) {
        saveLanguage(QStringLiteral("Russian"));
        ui->menuLanguage->setIcon(QIcon(QStringLiteral(":/icons/icons/RU_flag.png")));
        QCoreApplication::removeTranslator(&translatorEn);
        QCoreApplication::installTranslator(&translatorRu);
        language = 0;
    }
    ui->retranslateUi(this);
    retranslateExtras();
}

void MainWindow::saveLanguage(const QString &name)
{
    QFile file(QDir::currentPath() + languageFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QDataStream stream(&file);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << name;
        file.close();
    } else {
        QMessageBox::information(this, tr("Unable to open file"), file.errorString(), QMessageBox::Ok);
    }
}

void MainWindow::retranslateExtras()
{
    actionEnglish->setText(tr("English"));
    actionRussian->setText(tr("Russian"));
    firstHalfhourButton->setText(tr("First\nHalfhour"));
    secondHalfhourButton->setText(tr("Second\nHalfhour"));
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    intervalDialog->retranslate();
#endif
#ifdef MEVOLTA_HAVE_BODY
    body->setHintLanguage(language == 1);
#endif
#ifdef MEVOLTA_HAVE_SUIT
    suit->setHintLanguage(language == 1);
#endif
}

// ---------------------------------------------------------------------------
// File dialogs (replaced in tests)

QString MainWindow::openFileName()
{
    return QFileDialog::getOpenFileName(this, tr("Open file"), QString(),
                                        tr("Mevolta (*.mio);;All Files (*)"));
}

QString MainWindow::saveFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Save file"), QString(),
                                        QStringLiteral("Mevolta (*.mio)"));
}

QString MainWindow::exportFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(),
                                        QStringLiteral("*.pdf"));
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
    const QString fileName = openFileName();
    if (fileName.isEmpty())
        return;
    programNameItem->setPlainText(FileNames::caption(fileName));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        showUnableToOpen(file.errorString());
        return;
    }
    // The whole file is checked before anything is loaded, so a broken file
    // leaves the program and the picture as they were.
    const QByteArray bytes = file.readAll();
    file.close();
#ifdef MEVOLTA_HAVE_PROGRAMFILE
    QString reason;
    if (!ProgramFile::check(bytes, &reason)) {
        showUnableToOpen(reason);
        return;
    }
#endif
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    if (bytes.startsWith('<')) {
        qDebug("OldFile");
        suit->readOldFile(bytes);
        suit->applyImpulses();
        body->disableHalfhourMode();
        body->resetStatuses();
        body->restoreStatuses();
        body->markActivePairs(suit->pairs());
    } else {
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_5_15);
        body->load(stream);
        body->restoreStatuses();
        suit->read(stream);
        suit->applyImpulses();
    }
    body->setActiveBodyPart(Body::WHOLE_BODY);
#endif
    intervalAddMode = false;
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    intervalDialog->reload();
#endif
#ifdef MEVOLTA_HAVE_SUIT
    if (suit->isHalfhourMode())
        enterLoadedHalfhourMode();
    else
        onHalfhourModeDisabled();
#endif
}

void MainWindow::onSaveClicked()
{
    qDebug("Save");
    const QString fileName = saveFileName();
    if (fileName.isEmpty())
        return;
    // The program is written beside the old file and replaces it only once
    // it is complete, so a failed write never destroys a saved program.
    QSaveFile file(FileNames::withSuffix(fileName, QStringLiteral(".mio")));
    if (!file.open(QIODevice::WriteOnly)) {
        showUnableToOpen(file.errorString());
        return;
    }
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_5_15);
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    suit->storeImpulses();
    body->storeStatuses();
    body->save(stream);
    suit->write(stream);
#endif
    if (!file.commit())
        showUnableToOpen(file.errorString());
}

void MainWindow::onToolButtonHeatToggled(bool checked)
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    if (checked) {
        suit->hidePairs();
        body->hideParts();
        suit->showHeaters();
    } else {
        suit->showPairs();
        body->showParts();
        suit->hideHeaters();
    }
#endif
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

void MainWindow::onExitClicked()
{
    close();
}

void MainWindow::onIntervalClicked()
{
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    intervalDialog->setModal(true);
    intervalDialog->show();
#endif
}

void MainWindow::onHalfhourModeEnabled()
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    suit->storeImpulses();
    body->storeStatuses();
    suit->enableHalfhourMode();
    body->enableHalfhourMode();
#endif
    firstHalfhourButton->show();
    secondHalfhourButton->show();
}

// A program that arrives in halfhour mode keeps both its half-hours and the
// second half-hour's own interval records.
void MainWindow::enterLoadedHalfhourMode()
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    suit->storeImpulses();
    body->storeStatuses();
    body->enableHalfhourMode();
#endif
    firstHalfhourButton->show();
    secondHalfhourButton->show();
}

void MainWindow::onHalfhourModeDisabled()
{
    firstHalfhourButton->hide();
    secondHalfhourButton->hide();
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    body->setHalfhour(0);
    suit->setCurrentHalfhour(0);
#endif
    firstHalfhourButton->setChecked(true);
}

void MainWindow::onHalfhourToggled(QAbstractButton *button, bool checked)
{
    Q_UNUSED(button)
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    if (checked) {
        suit->storeImpulses();
        body->storeStatuses();
        const int halfhour = firstHalfhourButton->isChecked() ? 0 : 1;
        suit->setCurrentHalfhour(halfhour);
        body->setHalfhour(halfhour);
        body->restoreStatuses();
        suit->applyImpulses();
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
        intervalDialog->reload();
#endif
        body->setActiveBodyPart(Body::WHOLE_BODY);
    }
    if (ui->toolButtonHeat->isChecked()) {
        suit->hidePairs();
        body->hideParts();
    }
#else
    Q_UNUSED(checked)
#endif
}

void MainWindow::onIntervalAddClicked()
{
    intervalAddMode = true;
}

void MainWindow::onIntervalIntaractivePartChanged(int index)
{
#ifdef MEVOLTA_HAVE_BODY
    body->setActiveBodyPart(static_cast<Body::ActiveBodyPart>(index));
#else
    Q_UNUSED(index)
#endif
}

void MainWindow::onBodyPartClicked(int partID)
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_ADDER)
    body->setActiveBodyPart(Body::NONE);
    impulseAdder = new ImpulseAdder(scene);
    impulseAdder->start(partID);
    connect(impulseAdder, SIGNAL(done(int)), this, SLOT(onImpulseAdderDone(int)));
#else
    Q_UNUSED(partID)
#endif
}

void MainWindow::onBackgroundClicked()
{
#ifdef MEVOLTA_HAVE_ADDER
    if (impulseAdder)
        impulseAdder->onBackgroundClicked();
#endif
}

void MainWindow::onImpulseAdderDone(int result)
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT) && defined(MEVOLTA_HAVE_ADDER)
    if (!impulseAdder)
        return;
    const int part = impulseAdder->partId();
    if (result == 1) {
        if (intervalAddMode) {
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
            if (body->popStatus(part) != AbstractBodyPart::BothDisabled) {
                body->setPartStatus(part, AbstractBodyPart::Intervals);
                const int added = suit->addIntervals(intervalDialog->isUpSelected());
                intervalDialog->showAddedIntervals(added);
            }
#endif
            suit->clearPart(part);
        } else {
            body->applyPopStatus(part);
            suit->commitActivePairs();
        }
    }
    impulseAdder->deleteLater();
    impulseAdder = nullptr;
    if (intervalAddMode) {
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
        body->setActiveBodyPart(intervalDialog->isUpSelected() ? Body::UP_BODY : Body::DOWN_BODY);
#endif
        intervalAddMode = false;
    } else {
        body->setActiveBodyPart(Body::WHOLE_BODY);
    }
#else
    Q_UNUSED(result)
#endif
}

[[maybe_unused]] static bool askYesNo(const QString &text)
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
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    const QString text = suit->isHalfhourMode() ? tr("Do you want to clear current halfhour data?")
                                                : tr("Do you want to clear data?");
    if (!askYesNo(text))
        return;
    qDebug("Clear");
    body->clearStatuses();
    suit->clear();
#ifdef MEVOLTA_HAVE_INTERVALDIALOG
    intervalDialog->reload();
#endif
#endif
}

void MainWindow::onCopyShortcut()
{
#if defined(MEVOLTA_HAVE_BODY) && defined(MEVOLTA_HAVE_SUIT)
    if (!suit->isHalfhourMode())
        return;
    qDebug("Copy shortcut");
    if (!askYesNo(tr("Do you want to copy current halfhour to other?")))
        return;
    body->copyHalfhour();
    suit->copyHalfhour();
#endif
}

void MainWindow::onLicenceClicked()
{
    LicenceText *licence = new LicenceText;
    licence->exec();
    delete licence;
}

// ===========================================================================
// Device link
// The serial connection, the frame protocol and the program transfer. This
// section is filled by the device link's developer.

void MainWindow::onSendClicked()
{
}

void MainWindow::onRecieveClicked()
{
}

void MainWindow::onDeviceDisconnected()
{
}

void MainWindow::onPortTriggered()
{
}

void MainWindow::onDeviceTriggered()
{
}

void MainWindow::sendStatusTick()
{
}

void MainWindow::onReadyRead()
{
}

void MainWindow::refreshPorts()
{
}

void MainWindow::sendCommand(Command command)
{
    Q_UNUSED(command)
}

void MainWindow::sendPairFrames(const QList<SimpleDotsPair *> &pairs)
{
    Q_UNUSED(pairs)
}

void MainWindow::sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6)
{
    Q_UNUSED(b4)
    Q_UNUSED(b5)
    Q_UNUSED(b6)
}

quint8 MainWindow::frameChecksum(const char *bytes, int length)
{
    Q_UNUSED(bytes)
    Q_UNUSED(length)
    return 0x0F;
}

void MainWindow::sendProgram(bool singleState)
{
    Q_UNUSED(singleState)
}

void MainWindow::applyReceivedProgram()
{
}
