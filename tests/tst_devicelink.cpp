// The main window's device link against the control-unit emulator over a
// real pseudo-terminal and QSerialPort: connecting, silence and recovery,
// uploads checked in the unit's stored table, receives rebuilding the
// program, and receives under a noisy line.

#include "recordsupport.h"
#include "programfixtures.h"
#include "testsupport.h"
#include "app/mainwindow.h"

#include "emulatordriver.h"

#include "view/body.h"
#include "view/bodypart.h"
#include "view/dotspair.h"
#include "model/intervaldotspair.h"
#include "view/dot.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "app/portsmenu.h"
#include "app/recievedialog.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "modalanswerer.h"

#include <QtTest>

#include <QAction>
#include <QDataStream>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace TestSupport;

namespace {

// The CPU time this process has used, user and system, in seconds.
double processCpuSeconds()
{
#ifdef Q_OS_WIN
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto seconds = [](const FILETIME &t) {
        return double((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6
           + double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
#endif
}

using Table = QList<QList<int>>; // [pair][step], 40 x 40

using Emulator = EmulatorDriver;

// Fills an emulator load file.
QList<int> flatten(const Table &table)
{
    QList<int> flat;
    for (const QList<int> &row : table)
        flat += row;
    return flat;
}

Table emptyTable()
{
    return Table(40, QList<int>(40, 0));
}

// The 40-step table a program stands for: per half-hour the base impulses
// with the interval records laid over them, later records winning.
Table programTable(const Program &program)
{
    Table table = emptyTable();
    for (int h = 0; h < 2; ++h) {
        const int listHalf = program.halfhourMode ? h : 0;
        const QList<int> &base = program.impulses[h];
        for (int pair = 0; pair < 40; ++pair)
            for (int t = 0; t < 20; ++t)
                table[pair][20 * h + t] = base.value(pair);
        for (const auto &body : program.records) {
            for (const IntervalDotsPair *r : body[listHalf].items()) {
                for (int t = qMax(0, r->start()); t < qMin(20, r->end()); ++t)
                    table[r->id()][20 * h + t] = r->value();
            }
        }
    }
    return table;
}

QString describeDifference(const Table &a, const Table &b)
{
    for (int pair = 0; pair < qMin(a.size(), b.size()); ++pair)
        for (int step = 0; step < qMin(a[pair].size(), b[pair].size()); ++step)
            if (a[pair][step] != b[pair][step])
                return QStringLiteral("pair %1 step %2: %3 vs %4")
                    .arg(pair)
                    .arg(step)
                    .arg(a[pair][step])
                    .arg(b[pair][step]);
    return QStringLiteral("sizes %1 vs %2").arg(a.size()).arg(b.size());
}

// With MEVOLTA_SHOTS_DIR set (a run under Xvfb for the documentation), the
// screen is saved at the points worth a picture.
void shoot(const QString &name)
{
    const QString dir = qEnvironmentVariable("MEVOLTA_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(300);
    QWidget *window =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QPixmap picture;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        picture = QGuiApplication::primaryScreen()->grabWindow(0);
    else if (window)
        picture = window->grab();
    picture.save(dir + '/' + name + ".png");
}

} // namespace

class TestDeviceLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void connectsAndShowsSerialNumber();
    void silenceDisconnectsAndAnswersReconnect();
    void fullProgramUpload();
    void fullProgramUploadInHalfhourMode();
    void fullReceive_data();
    void fullReceive();
    void sendThenReceiveGivesTheSameProgram();
    void receivedColoursStartFromZero();
    void receiveUnderANoisyLine_data();
    void receiveUnderANoisyLine();
    void receiveBrokenOffBySilence();
    void closingTheDialogEndsTheReceive();
    void receiveIsAnEditOfItsOwn();
    void sendShowsThatItIsBusy();
    void faultyAnswersInTheWindow_data();
    void faultyAnswersInTheWindow();
    void singleStateUpload();
    void singleStateReceive();
    void wideWidthsAreAskedBeforeSend();
    void receiveKeepsTheHeaters();
    void choosingThePortAgainPassesThroughWaiting();
    void openFailureIsShownInTheStatusBar();
    void hangUpIsADisconnection();
    void portThatVanishesIsClosed();

private:
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(name); }
    QString serialCaption() const;
    QMenu *portsMenu() const;
    void choosePort();
    bool waitConnected(int ms = 6000);
    void clearProgram();
    QString clickSendAndAnswer();
    QWidget *incompleteBox() const;
    // What the window's program and the picture show.
    Table modelTable() const { return programTable(m_model->program()); }
    int shownWidth(int pair) const { return m_suit->pairs().at(pair)->value(); }
    int shownStatus(int part) const { return m_window->programScene()->body()->part(part)->status(); }
    QMessageBox *singleStateBox() const
    {
        return m_window->findChild<QMessageBox *>("singleStateReceiveBox");
    }
    // A pair's width set as its part's pop-up sets it.
    void setWidth(int pair, int width)
    {
        m_model->applyPart(Catalogue::contacts().at(pair).partId, {{pair, width}},
                           m_suit->pairs().at(pair)->isFirst() ? 1 : 2);
    }

    QTemporaryDir m_dir;
    Emulator m_emulator;
    MainWindow *m_window = nullptr;
    ProgramModel *m_model = nullptr;
    MioSuit *m_suit = nullptr;
    QList<PortDescription> m_ports;
};

void TestDeviceLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeLanguageFile(m_dir.filePath("trInfo.save")));
    QVERIFY(m_emulator.start(m_dir.filePath("unit.json"), {"--serial", QString::number(FullUnit)}));
    m_ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    PortsMenu::setPortListProvider([this] { return m_ports; });

    m_window = new MainWindow(nullptr);
    m_window->deviceLink()->setTiming(fastTiming());
    m_window->show();
    m_model = m_window->model();
    m_suit = m_window->programScene()->suit();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDeviceLink::cleanupTestCase()
{
    delete m_window;
    m_window = nullptr;
    m_emulator.stop();
    PortsMenu::setPortListProvider({});
}

void TestDeviceLink::init()
{
    // Every test starts with a quiet, answering full-program unit.
    const QString full = QStringLiteral("serial %1").arg(FullUnit);
    // The unit sends at once; the receive whose dialog shows the steps
    // coming in sets the line's pace itself.
    for (const QString &command :
         {QStringLiteral("garbage 0"), QStringLiteral("bad-checksum 0"), QStringLiteral("drop 0"),
          QStringLiteral("silent 0"), QStringLiteral("pace 0"), full})
        m_emulator.command(command);
    if (!serialCaption().isEmpty())
        QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550098"); }, 6000));
    if (QWidget *box = incompleteBox()) {
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString TestDeviceLink::serialCaption() const
{
    const QGraphicsView *view = m_window->findChild<QGraphicsView *>("graphicsView");
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (text && text->pos() == QPointF(0, 0))
            return text->toPlainText();
    }
    return QStringLiteral("<no caption>");
}

QMenu *TestDeviceLink::portsMenu() const
{
    const QMenu *device = m_window->findChild<QMenu *>("menuDevice");
    for (QAction *action : device->actions())
        if (action->menu())
            return action->menu();
    return nullptr;
}

void TestDeviceLink::choosePort()
{
    QMenu *device = m_window->findChild<QMenu *>("menuDevice");
    emit device->aboutToShow();
    QMenu *ports = portsMenu();
    QVERIFY(ports);
    QVERIFY(ports->isEnabled());
    QCOMPARE(ports->actions().size(), 1);
    ports->actions().first()->trigger();
}

bool TestDeviceLink::waitConnected(int ms)
{
    return QTest::qWaitFor([this] { return button("toolButtonSend")->isEnabled(); }, ms);
}

void TestDeviceLink::clearProgram()
{
    m_model->newProgram();
}

// Clicks Send and answers the message box it shows once the unit's program
// was read back; returns the box's text.
QString TestDeviceLink::clickSendAndAnswer()
{
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&text, &poll] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            text = box->text();
            shoot(QStringLiteral("device-sent"));
            // No: the upload is not sent again.
            if (box->button(QMessageBox::No))
                box->button(QMessageBox::No)->click();
            else
                box->accept();
        }
    });
    poll.start();
    button("toolButtonSend")->click();
    // An empty text tells the caller that no box came.
    if (!QTest::qWaitFor([&text] { return !text.isEmpty(); }, 8000))
        qWarning("no box after Send within 8 s");
    return text;
}

QWidget *TestDeviceLink::incompleteBox() const
{
    return m_window->findChild<QMessageBox *>("incompleteReceiveBox");
}

void TestDeviceLink::connectsAndShowsSerialNumber()
{
    QLabel *label = m_window->findChild<QLabel *>("labelDeviceStatus");
    QVERIFY(!button("toolButtonSend")->isEnabled());
    QVERIFY(!button("toolButtonRecieve")->isEnabled());
    QVERIFY(label->isVisible());
    QCOMPARE(serialCaption(), QString());

    choosePort();
    QCOMPARE(portsMenu()->title(), QStringLiteral("Ports: \"emulator\""));
    QVERIFY(portsMenu()->actions().first()->isChecked());

    QVERIFY(waitConnected());
    QVERIFY(button("toolButtonRecieve")->isEnabled());
    QVERIFY(m_window->findChild<QAction *>("actionSend")->isEnabled());
    QVERIFY(m_window->findChild<QAction *>("actionRecieve")->isEnabled());
    QVERIFY(!label->isVisible());
    QCOMPARE(serialCaption(), QStringLiteral("S/N 202550098"));
    shoot(QStringLiteral("device-connected"));

    // Ticks go on, at most one per tick interval, each taken by the unit as
    // a whole frame.
    const int ticks = m_emulator.dump().value("ticks").toInt();
    QTest::qWait(10 * fastTiming().tickMs);
    const int later = m_emulator.dump().value("ticks").toInt();
    QVERIFY2(later - ticks >= 1 && later - ticks <= 12, qPrintable(QString::number(later - ticks)));
    QCOMPARE(m_emulator.dump().value("badFrames").toInt(), 0);
}

void TestDeviceLink::silenceDisconnectsAndAnswersReconnect()
{
    QVERIFY(waitConnected());
    // The ticks the window's link sends from now on, counted when it gives
    // the unit up.
    DeviceLink *link = m_window->deviceLink();
    QSignalSpy ticks(&link->statusTimer(), &QTimer::timeout);
    int ticksBeforeLost = -1;
    const QMetaObject::Connection counting =
        connect(link, &DeviceLink::unitLost, this, [&] { ticksBeforeLost = int(ticks.size()); });
    m_emulator.command("silent 1");
    QVERIFY(QTest::qWaitFor([this] { return !button("toolButtonSend")->isEnabled(); }, 5000));
    disconnect(counting);
    // The window asked again before it gave the unit up.
    QVERIFY2(ticksBeforeLost >= 1, qPrintable(QString::number(ticksBeforeLost)));
    QVERIFY(!button("toolButtonRecieve")->isEnabled());
    QCOMPARE(serialCaption(), QString());
    QVERIFY(m_window->findChild<QLabel *>("labelDeviceStatus")->isVisible());
    // Polling goes on; the port stays chosen.
    QCOMPARE(portsMenu()->title(), QStringLiteral("Ports: \"emulator\""));

    m_emulator.command("silent 0");
    QVERIFY(waitConnected());
    QCOMPARE(serialCaption(), QStringLiteral("S/N 202550098"));
}

void TestDeviceLink::fullProgramUpload()
{
    QVERIFY(waitConnected());
    Program program;
    program.impulses[0][0] = 50;
    program.impulses[0][30] = 100;
    program.impulses[0][39] = 170;
    program.records[Program::Upper][0].append(TestSupport::catalogueRecord(5, 60, 5, 12));
    program.records[Program::Lower][0].append(TestSupport::catalogueRecord(30, 70, 0, 6));
    m_model->newProgram(program);

    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    QCOMPARE(clickSendAndAnswer(), QStringLiteral("All data was successfully sent"));
    QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() >= uploadsBefore + 2; },
                            5000));
    QCOMPARE(m_emulator.dump().value("rejected").toInt(), 0);
    QCOMPARE(m_emulator.dump().value("badFrames").toInt(), 0);

    const Table stored = m_emulator.storedProgram();
    QCOMPARE(stored.size(), 40);
    for (int h = 0; h < 2; ++h) {
        for (int t = 0; t < 20; ++t) {
            const int step = 20 * h + t;
            QCOMPARE(stored[0][step], 50);
            QCOMPARE(stored[5][step], (t >= 5 && t < 12) ? 60 : 0);
            QCOMPARE(stored[30][step], t < 6 ? 70 : 100);
            QCOMPARE(stored[39][step], 170);
            QCOMPARE(stored[1][step], 0);
        }
    }
    QCOMPARE(stored, modelTable());
}

void TestDeviceLink::fullProgramUploadInHalfhourMode()
{
    QVERIFY(waitConnected());
    Program program;
    program.halfhourMode = true;
    program.impulses[0][2] = 25;
    program.impulses[1][20] = 120;
    program.records[Program::Lower][1].append(TestSupport::catalogueRecord(33, 80, 15, 20));
    m_model->newProgram(program);
    // The view shows the first half-hour, as the First button says.
    QCOMPARE(m_model->shownHalfhour(), 0);
    const Table expected = modelTable();

    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    QCOMPARE(clickSendAndAnswer(), QStringLiteral("All data was successfully sent"));
    QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() >= uploadsBefore + 2; },
                            5000));
    const Table stored = m_emulator.storedProgram();
    QVERIFY2(stored == expected, qPrintable(describeDifference(stored, expected)));
    QCOMPARE(stored[2][0], 25);
    QCOMPARE(stored[2][20], 0);
    QCOMPARE(stored[20][39], 120);
    QCOMPARE(stored[33][34], 0);
    QCOMPARE(stored[33][35], 80);
    // Sending changes nothing on screen.
    QCOMPARE(m_model->shownHalfhour(), 0);
    QCOMPARE(shownWidth(2), 25);
    QVERIFY(!m_model->undoStack()->canUndo());
    clearProgram();
}

void TestDeviceLink::fullReceive_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<bool>("halfhourMode");

    Table same = emptyTable();
    for (int step = 0; step < 40; ++step) {
        same[0][step] = 45;
        same[3][step] = step % 20 < 10 ? 30 : 0;
        same[38][step] = step % 2 ? 25 : 0;
    }
    QTest::newRow("equal half-hours") << same << false;

    Table differ = same;
    for (int step = 20; step < 40; ++step)
        differ[33][step] = 100;
    QTest::newRow("half-hours differ") << differ << true;

    Table twenty = emptyTable();
    for (int step = 0; step < 40; ++step)
        twenty[7][step] = 20; // a width no pair can hold reads as off
    QTest::newRow("20 us reads as off") << twenty << false;
}

void TestDeviceLink::fullReceive()
{
    QFETCH(Table, table);
    QFETCH(bool, halfhourMode);
    QVERIFY(waitConnected());
    Program stale;
    stale.impulses[0][7] = 90; // a value that the receive must replace
    m_model->newProgram(stale);

    const QString file = m_dir.filePath("table.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));
    // One receive at the line's pace: the dialog stays up while the steps
    // come in.
    const bool paced = QByteArray(QTest::currentDataTag()) == "half-hours differ";
    QVERIFY(m_emulator.command(paced ? "pace 1" : "pace 0"));

    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    QVERIFY(dialog);
    button("toolButtonRecieve")->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    if (paced)
        shoot(QStringLiteral("device-receiving"));
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
    QCOMPARE(dialog->progress(), 40);
    QVERIFY(!incompleteBox());

    QCOMPARE(m_model->isHalfhourMode(), halfhourMode);
    for (const char *name : {"firstHalfhourButton", "secondHalfhourButton"})
        QCOMPARE(m_window->findChild<QPushButton *>(name)->isVisible(), halfhourMode);
    Table expected = table;
    for (QList<int> &row : expected)
        for (int &w : row)
            if (w == 20)
                w = 0;
    const Table model = modelTable();
    QVERIFY2(model == expected, qPrintable(describeDifference(model, expected)));
    // The shown half-hour is the first.
    QCOMPARE(m_model->shownHalfhour(), 0);
    QCOMPARE(shownWidth(0), table[0][0]);
    QCOMPARE(shownWidth(7), 0);
    // The status bar says that the program arrived, from where, and how
    // many half-hours it has.
    QCOMPARE(m_window->findChild<QStatusBar *>("statusbar")->currentMessage(),
             QStringLiteral("Program received from unit S/N 202550098: %1")
                 .arg(halfhourMode ? QStringLiteral("2 half-hours") : QStringLiteral("1 half-hour")));
    clearProgram();
}

void TestDeviceLink::sendThenReceiveGivesTheSameProgram()
{
    QVERIFY(waitConnected());
    Program program;
    program.impulses[0][12] = 65;
    program.records[Program::Lower][0].append(TestSupport::catalogueRecord(26, 150, 3, 17));
    m_model->newProgram(program);
    const Table sent = modelTable();

    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    clickSendAndAnswer();
    QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() >= uploadsBefore + 2; },
                            5000));

    clearProgram();
    // Received with the heat view on: the view keeps showing the heaters alone.
    QTest::mouseClick(button("toolButtonHeat"), Qt::LeftButton);
    QVERIFY(button("toolButtonHeat")->isChecked());
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    button("toolButtonRecieve")->click();
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
    QVERIFY(!m_suit->pairs()[12]->dot1()->isVisible());
    QVERIFY(m_suit->heaterList().at(0)->points().at(0)->isVisible());
    QTest::mouseClick(button("toolButtonHeat"), Qt::LeftButton);
    QVERIFY(m_suit->pairs()[12]->dot1()->isVisible());
    QCOMPARE(modelTable(), sent);
    QCOMPARE(m_model->records(Program::Lower).size(), 1);
    QCOMPARE(m_model->records(Program::Lower).at(0).start(), 3);
    QCOMPARE(m_model->records(Program::Lower).at(0).end(), 17);
    QCOMPARE(m_model->isHalfhourMode(), false);
    clearProgram();
}

void TestDeviceLink::receivedColoursStartFromZero()
{
    QVERIFY(waitConnected());
    const auto part = [this](int id) { return m_suit->pairs()[id]->partId(); };
    const auto bit = [this](int id) { return m_suit->pairs()[id]->isFirst() ? 1 : 2; };
    // Pair 0 on in the first half-hour only, pair 30 in the second only,
    // pair 10 with an interval in the first; a stale colour on another part.
    const int a = 0, b = 30, c = 10;
    int stale = 0;
    while (stale == part(a) || stale == part(b) || stale == part(c))
        ++stale;
    QVERIFY(part(a) != part(b) && part(a) != part(c) && part(b) != part(c));
    Program before;
    before.statuses[0][stale] = 3;
    before.statuses[0][part(b)] = 3;
    m_model->newProgram(before);

    Table table = emptyTable();
    for (int step = 0; step < 20; ++step) {
        table[a][step] = 45;
        table[c][step] = step < 10 ? 30 : 0;
        table[b][20 + step] = 60;
    }
    const QString file = m_dir.filePath("colours.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    button("toolButtonRecieve")->click();
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
    QVERIFY(m_model->isHalfhourMode());

    const QList<int> *statuses = m_model->program().statuses;
    QCOMPARE(statuses[0][part(a)], bit(a));
    QCOMPARE(statuses[1][part(a)], 0);
    QCOMPARE(statuses[0][part(b)], 0);
    QCOMPARE(statuses[1][part(b)], bit(b));
    QCOMPARE(statuses[0][part(c)], 4);
    QCOMPARE(statuses[1][part(c)], 0);
    QCOMPARE(statuses[0][stale], 0);
    QCOMPARE(statuses[1][stale], 0);
    // The first half-hour is shown.
    QCOMPARE(shownStatus(part(a)), bit(a));
    QCOMPARE(shownStatus(part(b)), 0);

    // A single-state receive: the widths of the half-hour shown, coloured
    // from the received values and the half-hour's records; the other
    // half-hour stays.
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(SingleUnit)));
    QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550000"); }, 6000));
    QList<int> current(40, 0);
    current[b] = 60;
    QVERIFY(EmulatorDriver::writeLoadFile(file, current));
    QVERIFY(m_emulator.command("load " + file));
    button("toolButtonRecieve")->click();
    QVERIFY(QTest::qWaitFor([this, b] { return m_model->width(b) == 60; }, 5000));
    QVERIFY(m_model->isHalfhourMode());
    QCOMPARE(shownStatus(part(b)), bit(b));
    QCOMPARE(shownStatus(part(a)), 0);
    QCOMPARE(shownStatus(stale), 0);
    // The interval of the first half-hour is still there.
    QCOMPARE(shownStatus(part(c)), 4);
    QCOMPARE(m_model->program().statuses[1][part(b)], bit(b));
    QCOMPARE(m_model->program().impulses[1][b], 60);
    // The widths are an edit of the open program: marked, and Undo brings
    // back the program received before, colours and all.
    QVERIFY(QTest::qWaitFor([this] { return singleStateBox() != nullptr; }, 5000));
    // The open program had two half-hours: the window says the other stays.
    QVERIFY2(singleStateBox()->informativeText().contains(QStringLiteral(
                 "Kept from the open program: its interval records (1) and heaters (0 on), which "
                 "the unit does not hold.\nKept as well: the other half-hour, which the unit does not "
                 "hold.")),
             qPrintable(singleStateBox()->informativeText()));
    singleStateBox()->close();
    QVERIFY(m_window->isWindowModified());
    m_window->findChild<QAction *>("actionUndo")->trigger();
    QVERIFY(m_model->isHalfhourMode());
    QCOMPARE(m_model->program().statuses[1][part(b)], bit(b));
    QCOMPARE(m_model->program().statuses[0][part(b)], 0);
    QCOMPARE(shownStatus(part(b)), 0);
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(FullUnit)));
    QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550098"); }, 6000));
    clearProgram();
}

void TestDeviceLink::receiveUnderANoisyLine_data()
{
    QTest::addColumn<QString>("faults");
    QTest::newRow("garbage") << "garbage 0.3";
    QTest::newRow("wrong checksums") << "bad-checksum 0.05";
    QTest::newRow("dropped frames") << "drop 0.03";
}

void TestDeviceLink::receiveUnderANoisyLine()
{
    QFETCH(QString, faults);
    QVERIFY(waitConnected());
    clearProgram();
    Table table = emptyTable();
    for (int pair = 0; pair < 40; ++pair)
        for (int step = 0; step < 40; ++step)
            table[pair][step] = (pair + step / 4) % 3 ? 25 + 5 * (pair % 30) : 0;
    const QString file = m_dir.filePath("noisy.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));

    // The editor's program before the receive.
    Program program;
    program.impulses[0][1] = 55;
    m_model->newProgram(program);
    const Table before = modelTable();

    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    int complete = 0, incomplete = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_emulator.command(faults);
        QVERIFY(waitConnected(10000));
        button("toolButtonRecieve")->click();
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 10000));
        m_emulator.command("garbage 0");
        m_emulator.command("bad-checksum 0");
        m_emulator.command("drop 0");
        const Table after = modelTable();
        if (QWidget *box = incompleteBox()) {
            ++incomplete;
            QVERIFY2(after == before, qPrintable(describeDifference(after, before)));
            box->close();
            QTest::qWait(0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            ++complete;
            QVERIFY2(after == table, qPrintable(describeDifference(after, table)));
            break;
        }
    }
    qDebug() << faults << "complete" << complete << "incomplete" << incomplete;
    clearProgram();
}

void TestDeviceLink::receiveBrokenOffBySilence()
{
    QVERIFY(waitConnected());
    Program program;
    program.impulses[0][4] = 35;
    m_model->newProgram(program);
    const Table before = modelTable();

    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    m_emulator.command("silent 1");
    button("toolButtonRecieve")->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(QTest::qWaitFor([this] { return incompleteBox() != nullptr; }, 6000));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(modelTable(), before);
    QVERIFY(!m_model->undoStack()->canUndo());
    // A unit that answers nothing is named as such.
    QCOMPARE(static_cast<QMessageBox *>(incompleteBox())->text(),
             QStringLiteral("The program was not received completely. The program in the editor is "
                            "unchanged.\n\nNo unit answers on this port."));
    incompleteBox()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_emulator.command("silent 0");
    clearProgram();
}

void TestDeviceLink::closingTheDialogEndsTheReceive()
{
    QVERIFY(waitConnected());
    clearProgram();
    const Table before = modelTable();
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    m_emulator.command("silent 1");
    button("toolButtonRecieve")->click();
    QVERIFY(dialog->isVisible());
    // Its Cancel button closes it as the window's close control does.
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(incompleteBox());
    incompleteBox()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A full answer arriving afterwards changes nothing.
    Table table = emptyTable();
    table[9] = QList<int>(40, 75);
    const QString file = m_dir.filePath("late.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));
    m_emulator.command("silent 0");
    QVERIFY(waitConnected());
    // Three more ticks answered: whatever the unit had queued is in.
    const int ticks = m_emulator.dump().value("ticks").toInt();
    QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("ticks").toInt() >= ticks + 3; }, 5000));
    QCOMPARE(modelTable(), before);
}

// A program received from a full-program unit is an edit like any other: no
// "Save changes?" first, the title names the unit with the unsaved mark, and
// Undo and Redo go across it, file and all.
void TestDeviceLink::receiveIsAnEditOfItsOwn()
{
    QVERIFY(waitConnected());
    Program fromFile;
    fromFile.impulses[0][4] = 35;
    const QString saved = m_dir.filePath("saved.mio");
    QVERIFY(TestSupport::writeProgramFile(saved, fromFile));
    QString reason;
    QVERIFY(m_model->open(saved, &reason));
    m_window->findChild<QAction *>("actionHalfhour_mode")->trigger();
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("saved[*] \u2014 Mevolta"));

    Table table = emptyTable();
    table[9] = QList<int>(40, 75);
    const QString file = m_dir.filePath("unit.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    {
        ModalAnswerer answerer;
        QTest::mouseClick(button("toolButtonRecieve"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
        QCOMPARE(dialog->progress(), 40);
        QVERIFY(answerer.seen.isEmpty());
    }
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Program from unit S/N 202550098[*] \u2014 Mevolta"));
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(shownWidth(9), 75);
    QVERIFY(!m_model->isHalfhourMode());

    // Undo: the file's program in halfhour mode, as it was before.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keySequence(m_window, QKeySequence::Undo);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("saved[*] \u2014 Mevolta"));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_model->isHalfhourMode());
    QCOMPARE(shownWidth(9), 0);
    QCOMPARE(shownWidth(4), 35);
    QTest::keySequence(m_window, QKeySequence::Undo);
    QVERIFY(!m_window->isWindowModified());

    QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Program from unit S/N 202550098[*] \u2014 Mevolta"));
    QCOMPARE(shownWidth(9), 75);

    // Exit asks before it is lost; a Save asks for a name.
    {
        ModalAnswerer answerer({QStringLiteral("Cancel")});
        m_window->close();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QVERIFY(m_window->isVisible());
    }
    clearProgram();
}

// While an upload goes out and is read back, the status bar shows that the
// window is busy, and how far the check has come; the verdict ends it.
void TestDeviceLink::sendShowsThatItIsBusy()
{
    QVERIFY(waitConnected());
    clearProgram();
    setWidth(6, 40);
    QVERIFY(m_emulator.command("pace 1"));
    auto *bar = m_window->findChild<QProgressBar *>("transferProgress");
    auto *label = m_window->findChild<QLabel *>("transferLabel");
    QVERIFY(bar && label);
    QVERIFY(!bar->isVisible());
    bool sawChecking = false;
    int largest = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (bar->isVisible() && m_window->deviceLink()->isVerifying()) {
            sawChecking = sawChecking || label->text() == QStringLiteral("Checking the program in the unit");
            largest = qMax(largest, bar->value());
        }
    });
    watch.start(5);
    QCOMPARE(clickSendAndAnswer(), QStringLiteral("All data was successfully sent"));
    watch.stop();
    QVERIFY(sawChecking);
    QVERIFY2(largest > 0 && largest < 40, qPrintable(QString::number(largest)));
    QCOMPARE(bar->maximum(), 40);
    QVERIFY(!bar->isVisible());
    QVERIFY(!label->isVisible());
    clearProgram();
}

void TestDeviceLink::faultyAnswersInTheWindow_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("outcome"); // "first", "second" (the program after the change) or the reason
    QTest::addColumn<QString>("detail");  // how the detail of a failure begins
    QTest::addColumn<int>("silenceMs");   // the silence that ends an attempt
    QTest::addColumn<int>("receives");    // Recieve clicked so many times
    QTest::newRow("a frame lost in step 7, then the program changes")
        << QStringList{"broken-answers 1 6", "change-after 1 second.txt"} << "second" << QString() << 400
        << 1;
    // Longer than the 400 ms silence that ends an attempt, shorter than the
    // disconnect interval.
    QTest::newRow("a pause inside the first answer")
        << QStringList{"pause-answers 1 20 600"} << "first" << QString() << 400 << 1;
    // The second receive begins while the unit still owes the rest of the
    // first one's last answer: it waits for it, and ends as the first did.
    QTest::newRow("a pause inside every answer")
        << QStringList{"pause-answers every 20 600"} << "The unit stops in the middle of its answers."
        << "Attempt 1: the answer broke off after 20 of 40 steps" << 400 << 2;
    // Later than an answer begins, sooner than the link asks again.
    QTest::newRow("every answer begins late")
        << QStringList{"late-answers every 600"} << "The unit answers too late."
        << "Attempt 1: the answer began " << 1000 << 1;
    QTest::newRow("step 2 sent twice in every answer")
        << QStringList{"extra-step every 1"} << "The unit's answer had more steps than a program has."
        << "Attempt 1: a step arrived after the last of 40." << 400 << 1;
}

// The window applies the unit's true program or nothing, and then says why;
// a unit that misbehaves in every answer does so in every receive.
void TestDeviceLink::faultyAnswersInTheWindow()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, outcome);
    QFETCH(QString, detail);
    QFETCH(int, silenceMs);
    QFETCH(int, receives);
    DeviceLink::Timing timing = fastTiming(2000);
    timing.receiveSilenceMs = silenceMs;
    m_window->deviceLink()->setTiming(timing);
    QVERIFY(waitConnected());
    clearProgram();
    setWidth(4, 35);
    const Table before = modelTable();
    Table first = emptyTable();
    Table second = emptyTable();
    for (int step = 0; step < 40; ++step) {
        first[1][step] = 45;
        first[20][step] = step < 20 ? 60 : 65;
        second[1][step] = 50;
        second[33][step] = 90;
    }
    QVERIFY(EmulatorDriver::writeLoadFile(m_dir.filePath("first.txt"), flatten(first)));
    QVERIFY(EmulatorDriver::writeLoadFile(m_dir.filePath("second.txt"), flatten(second)));
    QVERIFY(m_emulator.command("load " + m_dir.filePath("first.txt")));
    for (QString fault : faults)
        QVERIFY(m_emulator.command(fault.replace("second.txt", m_dir.filePath("second.txt"))));
    const bool succeeds = outcome == QLatin1String("first") || outcome == QLatin1String("second");
    const int busyBefore = m_emulator.dump().value("busyRequests").toInt();
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    for (int receive = 0; receive < receives; ++receive) {
        QVERIFY(waitConnected());
        button("toolButtonRecieve")->click();
        QVERIFY(QTest::qWaitFor([this] { return !m_window->deviceLink()->isReceiving(); }, 20000));
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
        const Table after = modelTable();
        if (succeeds) {
            QVERIFY(!incompleteBox());
            const Table &expected = outcome == QLatin1String("first") ? first : second;
            QVERIFY2(after == expected, qPrintable(describeDifference(after, expected)));
            continue;
        }
        QVERIFY(QTest::qWaitFor([this] { return incompleteBox() != nullptr; }, 5000));
        auto *box = static_cast<QMessageBox *>(incompleteBox());
        QVERIFY2(box->text().endsWith(QStringLiteral("\n\n") + outcome), qPrintable(box->text()));
        // What each attempt got is there for whoever looks.
        QVERIFY2(box->detailedText().startsWith(detail), qPrintable(box->detailedText()));
        QVERIFY2(after == before, qPrintable(describeDifference(after, before)));
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QString command : {"broken-answers 0", "extra-step 0 0", "pause-answers 0 0 0",
                                  "late-answers 0 0", "change-after 0 x"})
        QVERIFY(m_emulator.command(command));
    m_window->deviceLink()->setTiming(fastTiming());
    // No request reached the unit while it still owed an answer.
    QCOMPARE(m_emulator.dump().value("busyRequests").toInt(), busyBefore);
    clearProgram();
}

void TestDeviceLink::singleStateUpload()
{
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(SingleUnit)));
    QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550000"); }, 6000));
    Program program;
    program.impulses[0][0] = 25;
    program.impulses[0][23] = 170;
    program.impulses[0][24] = 100;
    // Intervals are not part of a single-state upload.
    program.records[Program::Upper][0].append(TestSupport::catalogueRecord(10, 60, 0, 20));
    m_model->newProgram(program);

    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    // The unit keeps one set of widths: before anything is sent the window
    // says what it leaves out and asks; No sends nothing.
    {
        ModalAnswerer answerer({QStringLiteral("No")});
        button("toolButtonSend")->click();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).objectName, QStringLiteral("singleStateSendBox"));
        QCOMPARE(answerer.seen.at(0).text,
                 QStringLiteral("This unit keeps only one set of widths: it gets the widths of the half-hour "
                                "shown.\nNot sent: the interval records (1).\n\nSend the widths anyway?"));
        QVERIFY(!m_window->deviceLink()->isReceiving());
        const int ticks = m_emulator.dump().value("ticks").toInt();
        QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("ticks").toInt() >= ticks + 3; }, 5000));
        QCOMPARE(m_emulator.dump().value("uploads").toInt(), uploadsBefore);
    }
    // Yes sends the widths, and the success says again what was left out.
    {
        ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
        button("toolButtonSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return answerer.seen.size() == 2; }, 8000));
        QCOMPARE(answerer.seen.at(1).text, QStringLiteral("All data was successfully sent"));
        QCOMPARE(answerer.seen.at(1).informative,
                 QStringLiteral("The unit keeps only the widths of the half-hour shown. "
                                "Not sent: the interval records (1)."));
    }
    QVERIFY(
        QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() > uploadsBefore; }, 5000));
    QList<int> expected(40, 0);
    expected[0] = 25;
    expected[23] = 170;
    expected[24] = 100;
    QCOMPARE(m_emulator.current(), expected);
    QCOMPARE(m_emulator.dump().value("badFrames").toInt(), 0);
    clearProgram();
}

void TestDeviceLink::singleStateReceive()
{
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(SingleUnit)));
    QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550000"); }, 6000));
    // On in the editor, off in the unit: ends at 0. A record and a heater
    // of the open program stay.
    Program program;
    program.impulses[0][3] = 80;
    program.records[Program::Upper][0].append(TestSupport::catalogueRecord(10, 60, 2, 9));
    program.heaters[2] = true;
    m_model->newProgram(program);
    QList<int> current(40, 0);
    current[5] = 25;
    current[35] = 140;
    const QString file = m_dir.filePath("current.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, current));
    QVERIFY(m_emulator.command("load " + file));

    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    {
        ModalAnswerer answerer;
        button("toolButtonRecieve")->click();
        QVERIFY(answerer.seen.isEmpty());
    }
    QVERIFY(!dialog->isVisible()); // no dialog for a single-state unit
    // Pair 35 comes in the frame that closes the set.
    QVERIFY(QTest::qWaitFor([this] { return shownWidth(35) == 140; }, 5000));
    // The window says what the unit's widths changed and what the open
    // program kept: the result is no copy of the unit.
    QVERIFY(QTest::qWaitFor([this] { return singleStateBox() != nullptr; }, 5000));
    QCOMPARE(singleStateBox()->text(), QStringLiteral("Widths received from unit S/N 202550000."));
    QCOMPARE(
        singleStateBox()->informativeText(),
        QStringLiteral("Changed: the widths of the pairs are now the unit's (3 of 40 pairs differ from "
                       "before).\nKept from the open program: its interval records (1) and heaters (1 on), "
                       "which the unit does not hold.\nUndo brings back the program as it was."));
    singleStateBox()->close();
    QCOMPARE(m_window->findChild<QStatusBar *>("statusbar")->currentMessage(),
             QStringLiteral("Widths received from unit S/N 202550000"));
    // An edit of the open program: marked as changed, the record and the
    // heater still there.
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(m_model->records(Program::Upper).size(), 1);
    QVERIFY(m_model->program().heaters[2]);
    QVERIFY(m_suit->heaterList().at(2)->isOn());
    QList<int> values;
    for (DotsPair *pair : m_suit->pairs())
        values.append(pair->value());
    QCOMPARE(values, current);
    QCOMPARE(m_model->isHalfhourMode(), false);
    QCOMPARE(m_model->program().impulses[0], current);
    QCOMPARE(m_model->program().impulses[1], current);
    // The same program as before, with the unit's widths: one step to undo.
    QCOMPARE(m_model->undoStack()->count(), 1);
    QVERIFY(m_model->document().fileName().isEmpty());
    QCOMPARE(m_model->document().unitSerialNumber(), 0u);

    // A later Send does not switch the pair that was off back on; the
    // record stays behind, and the window asks first.
    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    {
        ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
        button("toolButtonSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return answerer.seen.size() == 2; }, 8000));
        QCOMPARE(answerer.seen.at(0).objectName, QStringLiteral("singleStateSendBox"));
    }
    QVERIFY(
        QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() > uploadsBefore; }, 5000));
    QCOMPARE(m_emulator.current(), current);

    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(FullUnit)));
    QVERIFY(QTest::qWaitFor([this] { return serialCaption() == QStringLiteral("S/N 202550098"); }, 6000));
    clearProgram();
}

// A width above 175 us (only a file holds one) fits no pair code: Send asks
// before anything goes out, sends it as 175 us when told to, and says so
// afterwards, beside the heaters, which stay in the file.
void TestDeviceLink::wideWidthsAreAskedBeforeSend()
{
    QVERIFY(waitConnected());
    Program program;
    program.impulses[0][3] = program.impulses[1][3] = 180;
    program.impulses[0][7] = program.impulses[1][7] = 60;
    program.heaters[2] = program.heaters[9] = true;
    m_model->newProgram(program);
    QCOMPARE(shownWidth(3), 180);

    const int uploadsBefore = m_emulator.dump().value("uploads").toInt();
    {
        ModalAnswerer answerer({QStringLiteral("Cancel")});
        button("toolButtonSend")->click();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).objectName, QStringLiteral("wideWidthsSendBox"));
        QCOMPARE(
            answerer.seen.at(0).text,
            QStringLiteral("The program gives widths above 175 µs, which the unit cannot take: pair 4 "
                           "(180 µs). They would be sent as 175 µs.\n\nSend the program with these widths "
                           "at 175 µs?"));
        QVERIFY(!m_window->deviceLink()->isReceiving());
        const int ticks = m_emulator.dump().value("ticks").toInt();
        QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("ticks").toInt() >= ticks + 3; }, 5000));
        QCOMPARE(m_emulator.dump().value("uploads").toInt(), uploadsBefore);
    }
    const QString heaters =
        QStringLiteral("The heaters stay in the file only (2 on): no unit is sent heater states.");
    {
        ModalAnswerer answerer({QStringLiteral("Send as 175 µs"), QStringLiteral("OK")});
        button("toolButtonSend")->click();
        // Before: the status bar says that the heaters stay behind.
        QCOMPARE(m_window->findChild<QStatusBar *>("statusbar")->currentMessage(), heaters);
        QVERIFY(QTest::qWaitFor([&] { return answerer.seen.size() == 2; }, 8000));
        QCOMPARE(answerer.seen.at(1).text, QStringLiteral("All data was successfully sent"));
        QCOMPARE(answerer.seen.at(1).informative,
                 heaters + QStringLiteral("\nWidths above 175 µs were sent as 175 µs."));
    }
    QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("uploads").toInt() >= uploadsBefore + 2; },
                            5000));
    const Table stored = m_emulator.storedProgram();
    for (int step = 0; step < 40; ++step) {
        QCOMPARE(stored[3][step], 175);
        QCOMPARE(stored[7][step], 60);
    }
    // The program keeps its width.
    QCOMPARE(m_model->program().impulses[0][3], 180);
    clearProgram();
}

// The unit holds no heater states: a full-program receive keeps those of
// the open program and says so, and the caption names the unit as the title
// does.
void TestDeviceLink::receiveKeepsTheHeaters()
{
    QVERIFY(waitConnected());
    Program program;
    program.impulses[0][1] = program.impulses[1][1] = 90;
    program.heaters[4] = true;
    m_model->newProgram(program);

    Table table = emptyTable();
    table[9] = QList<int>(40, 75);
    const QString file = m_dir.filePath("heaters.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, flatten(table)));
    QVERIFY(m_emulator.command("load " + file));
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    button("toolButtonRecieve")->click();
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
    QCOMPARE(shownWidth(9), 75);
    QCOMPARE(shownWidth(1), 0);
    QVERIFY(m_model->program().heaters[4]);
    QVERIFY(m_suit->heaterList().at(4)->isOn());
    QCOMPARE(
        m_window->findChild<QStatusBar *>("statusbar")->currentMessage(),
        QStringLiteral("Program received from unit S/N 202550098: 1 half-hour. Heaters kept from the open "
                       "program"));
    QCOMPARE(m_window->programScene()->programNameItem()->toPlainText(),
             QStringLiteral("Program from unit S/N 202550098"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Program from unit S/N 202550098[*] \u2014 Mevolta"));
    clearProgram();
    QCOMPARE(m_window->programScene()->programNameItem()->toPlainText(), QString());
}

void TestDeviceLink::choosingThePortAgainPassesThroughWaiting()
{
    QVERIFY(waitConnected());
    choosePort();
    // Reopened: waiting for the unit's next answer.
    QVERIFY(!button("toolButtonSend")->isEnabled());
    QCOMPARE(serialCaption(), QString());
    QVERIFY(waitConnected());
    QCOMPARE(serialCaption(), QStringLiteral("S/N 202550098"));
}

void TestDeviceLink::openFailureIsShownInTheStatusBar()
{
    QStatusBar *bar = m_window->findChild<QStatusBar *>("statusbar");
    QVERIFY(bar);
    m_ports = {{QStringLiteral("missing"), m_dir.filePath("no-such-port")}};
    choosePort();
    QVERIFY2(bar->currentMessage().startsWith(QStringLiteral("Cannot open port missing: ")),
             qPrintable(bar->currentMessage()));
    QVERIFY(bar->currentMessage().size() > QStringLiteral("Cannot open port missing: ").size());
    QCOMPARE(portsMenu()->title(), QStringLiteral("Ports: \"missing\""));
    QTest::qWait(10 * fastTiming().tickMs);
    QVERIFY(!button("toolButtonSend")->isEnabled());

    m_ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    choosePort();
    QCOMPARE(bar->currentMessage(), QString());
    QVERIFY(waitConnected());
}

void TestDeviceLink::hangUpIsADisconnection()
{
    QVERIFY(waitConnected());
    const double before = processCpuSeconds();
    m_emulator.command("hangup");
    QVERIFY(QTest::qWaitFor([this] { return !button("toolButtonSend")->isEnabled(); }, 5000));
    QTest::qWait(1000);
    const double cpu = processCpuSeconds() - before;
    // A dead line must not keep the program busy.
    QVERIFY2(cpu < 0.75, qPrintable(QString::number(cpu)));

    // The adapter comes back: a new unit, chosen again by the user.
    m_emulator.stop();
    QVERIFY(m_emulator.start(m_dir.filePath("unit2.json"), {"--serial", QString::number(FullUnit)}));
    m_ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    choosePort();
    QVERIFY(waitConnected());
}

void TestDeviceLink::portThatVanishesIsClosed()
{
    QVERIFY(waitConnected());
    m_ports.clear();
    m_emulator.command("silent 1");
    QVERIFY(QTest::qWaitFor([this] { return !button("toolButtonSend")->isEnabled(); }, 5000));
    QCOMPARE(portsMenu()->title(), QStringLiteral("Ports"));
    QVERIFY(!portsMenu()->isEnabled());
    m_emulator.command("silent 0");
    // Polling has stopped: no answer reconnects by itself.
    QVERIFY(!m_window->deviceLink()->statusTimer().isActive());
    QTest::qWait(3 * fastTiming().tickMs);
    QVERIFY(!button("toolButtonSend")->isEnabled());
}

QTEST_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
