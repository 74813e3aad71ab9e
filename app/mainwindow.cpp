#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/aboutbox.h"
#include "app/commandguard.h"
#include "app/devicetransfers.h"
#include "app/dialog.h"
#include "app/documentfile.h"
#include "app/editcommands.h"
#include "app/firstframe.h"
#include "app/halfhourbuttons.h"
#include "app/icons.h"
#include "app/languageswitch.h"
#include "app/licencetext.h"
#include "app/parteditor.h"
#include "app/partsettingscommands.h"
#include "app/portsmenu.h"
#include "app/printcommands.h"
#include "app/prompts.h"
#include "app/recentmenu.h"
#include "app/toolcolumn.h"
#include "intervals/intervaldialog.h"
#include "model/filenames.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "view/resizablegraphicsview.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>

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

    m_transfers = new DeviceTransfers(&m_link, m_model, this,
                                      {ui->actionSend, ui->actionRecieve, ui->labelDeviceStatus,
                                       m_programScene->serialNumberItem(), m_ports, ui->menuDevice});
    m_edit = new EditCommands(
        m_model, body, m_guard, m_halfhourButtons,
        {ui->menuEdit, ui->actionClear, ui->actionCopyHalfhour, ui->actionHalfhour_mode}, this);
    m_partSettings =
        new PartSettingsCommands(m_model, m_editor, m_guard, statusBar(),
                                 {ui->actionCopyPartSettings, ui->actionPastePartSettings}, this);
    connectCommands();
    connectModel();
    retranslateExtras();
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
    // Commands that replace, switch, save or send the program end an open
    // pop-up first.
    m_guard->route(ui->actionNew, &QAction::triggered, [this] { onNewClicked(); });
    m_guard->route(ui->actionOpen, &QAction::triggered, [this] { onOpenClicked(); });
    m_guard->route(ui->actionSave, &QAction::triggered, [this] { m_file->save(); });
    m_guard->route(ui->actionSaveAs, &QAction::triggered, [this] { m_file->saveAs(); });
    m_guard->route(ui->actionSend, &QAction::triggered, [this] { m_transfers->onSendClicked(); });
    m_guard->route(ui->actionRecieve, &QAction::triggered, [this] { m_transfers->onRecieveClicked(); });
    m_guard->route(m_transfers, &DeviceTransfers::resendRequested, [this] { m_transfers->onSendClicked(); });
    connect(m_recentMenu, &RecentMenu::fileChosen, this, [this](const QString &fileName) {
        qDebug("Open");
        if (m_guard->clear() && m_file->maybeSave())
            openFile(fileName);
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
    m_guard->route(ui->toolButtonInterval, &QToolButton::clicked, [this] { onIntervalClicked(); });
    // The heat view hides the parts a pop-up is open on: the pop-up ends
    // first, and the button stays as it was when the user goes on editing.
    connect(ui->toolButtonHeat, &QToolButton::toggled, this, [this](bool checked) {
        if (m_guard->clear()) {
            onToolButtonHeatToggled(checked);
            return;
        }
        const QSignalBlocker blocker(ui->toolButtonHeat);
        ui->toolButtonHeat->setChecked(!checked);
    });
    for (QAction *action : {m_languageSwitch->actionEnglish(), m_languageSwitch->actionRussian()})
        connect(action, &QAction::triggered, this, [this, action] { onLanguageTriggered(action); });

    connect(body, &Body::clickedBackground, m_editor, &PartEditor::backgroundClicked);
    connect(body, &Body::clickedBodyPart, m_editor, &PartEditor::open);
    connect(ui->graphicsView, &ResizableGraphicsView::clicked, m_editor, &PartEditor::backgroundClicked);
    // A part's context menu, while no pop-up is open and the parts are shown.
    // From the keys, the marked part's, at its middle.
    connect(ui->graphicsView, &ResizableGraphicsView::contextMenuRequested, this,
            [this](const QPointF &scenePoint, const QPoint &screenPoint, bool byKeys) {
                if (m_editor->isEditing() || ui->toolButtonHeat->isChecked())
                    return;
                const int part = byKeys ? body->markedPart() : body->partAt(scenePoint);
                if (part < 0)
                    return;
                QPoint at = screenPoint;
                if (byKeys) {
                    const QRectF shape = body->part(part)->images1()[BodyPart::Yellow]->sceneBoundingRect()
                                         | body->part(part)->images2()[BodyPart::Yellow]->sceneBoundingRect();
                    QWidget *viewport = ui->graphicsView->viewport();
                    at = viewport->mapToGlobal(ui->graphicsView->mapFromScene(shape.center()));
                }
                m_partSettings->showContextMenu(part, at);
            });
    // In the heat view the parts are hidden, and the keys open none of them.
    ui->graphicsView->setKeyHandler(
        [this](QKeyEvent *event) { return !ui->toolButtonHeat->isChecked() && m_editor->handleKey(event); });
    // Add hands the body half over to the body picture; the add ends by
    // itself, so which parts react is the editor's alone.
    connect(intervalDialog, &IntervalDialog::add, m_editor, &PartEditor::startAddingIntervals);
}

void MainWindow::connectModel()
{
    // The caption names the program as the title does: the file it was last
    // opened from or saved to, or the unit it was received from.
    connect(m_model, &ProgramModel::documentChanged, this,
            [this] { programNameItem->setPlainText(m_file->programName()); });
}

void MainWindow::onLanguageTriggered(QAction *action)
{
    m_languageSwitch->choose(action);
    ui->retranslateUi(this);
    retranslateExtras();
    ToolColumn::fit(ui);
}

void MainWindow::retranslateExtras()
{
    m_languageSwitch->retranslate();
    m_halfhourButtons->retranslate();
    intervalDialog->setEnglish(isEnglish());
    intervalDialog->retranslate();
    body->setHintLanguage(isEnglish());
    suit->setHintLanguage(isEnglish());
    m_editor->retranslate();
    // The form's texts include its plain title.
    m_file->updateTitle();
    programNameItem->setPlainText(m_file->programName());
    m_recentMenu->fill();
    m_ports->retranslate();
    m_edit->retranslate();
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
    // A pop-up with changes and the program are asked about once: Save
    // keeps the pop-up's changes and saves the program, Discard drops both,
    // Cancel goes on editing.
    if (m_editor->hasChanges()) {
        const Prompts::SaveAnswer answer = Prompts::askSaveChanges(this);
        if (answer == Prompts::Cancel) {
            event->ignore();
            return;
        }
        m_editor->endWith(answer == Prompts::Save);
        if (answer == Prompts::Save && !m_file->save())
            event->ignore();
        else
            event->accept();
        return;
    }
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
    m_editor->stopAddingIntervals();
    body->setActiveBodyPart(Body::WHOLE_BODY);
    return true;
}

// ---- the body view and intervals

void MainWindow::onToolButtonHeatToggled(bool checked)
{
    m_editor->stopAddingIntervals();
    m_programScene->showHeat(checked);
    ui->toolButtonInterval->setEnabled(!checked);
}

void MainWindow::onIntervalClicked()
{
    // The dialog opened again gives up an add it handed over.
    m_editor->stopAddingIntervals();
    intervalDialog->setModal(true);
    intervalDialog->show();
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
