// The main window and the control-unit emulator end to end with the link's
// own intervals: a tick a second, two seconds to a disconnection, three
// seconds of receive silence. The other device tests run the link faster.

#include "testsupport.h"
#include "app/mainwindow.h"

#include "emulatordriver.h"

#include "app/recievedialog.h"
#include "model/intervaldotspair.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "app/portsmenu.h"
#include "model/programmodel.h"

#include <QtTest>

#include <QDataStream>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace TestSupport;

namespace {} // namespace

// Runs a real MainWindow against the emulator in one long scenario: connect, lose the unit, win it
// back, send a program, receive it again. initTestCase puts the working directory, language file,
// emulator and port list in place before the window is built, and each stage of the scenario
// starts from the connected state the stage before it left. Results are checked on the window's
// widgets, in its model and in what the emulator reports. Waits run the event loop up to a limit,
// so the link's timers work at their real pace.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sendReceiveAndSilenceWithTheProgramsIntervals();

private:
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(name); }
    QString serialCaption() const;

    QTemporaryDir m_dir;
    EmulatorDriver m_emulator;
    MainWindow *m_window = nullptr;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeLanguageFile(m_dir.filePath("trInfo.save")));

    QVERIFY(m_emulator.start(m_dir.filePath("unit.json"), {"--serial", QString::number(FullUnit)}));
    const QList<PortDescription> ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    // The lambda holds its own copy of the list, since the provider is called after this function
    // has returned. It is set on the class, not on the window, so cleanupTestCase has to reset it.
    PortsMenu::setPortListProvider([ports] { return ports; });
    m_window = new MainWindow(nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestEndToEnd::cleanupTestCase()
{
    // Also runs when initTestCase failed before the window was made; deleting the null pointer
    // then does nothing. The window goes before the emulator it talks to.
    delete m_window;
    m_window = nullptr;
    m_emulator.stop();
    PortsMenu::setPortListProvider({});
}

QString TestEndToEnd::serialCaption() const
{
    const QGraphicsView *view = m_window->findChild<QGraphicsView *>("graphicsView");
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        // The caption is recognised only by its position, exactly (0, 0). The fallback text
        // differs from an empty caption, which the test expects while the unit is silent.
        if (text && text->pos() == QPointF(0, 0))
            return text->toPlainText();
    }
    return QStringLiteral("<no caption>");
}

void TestEndToEnd::sendReceiveAndSilenceWithTheProgramsIntervals()
{
    // The wait limits and the tick count further down are chosen for these values, so a changed
    // interval fails here first.
    const DeviceLink::Timing timing = m_window->deviceLink()->timing();
    QCOMPARE(timing.tickMs, 1000);
    QCOMPARE(timing.disconnectMs, 2000);
    QCOMPARE(timing.receiveSilenceMs, 3000);

    // Choosing the port: ticks once a second until the unit answers.
    QMenu *device = m_window->findChild<QMenu *>("menuDevice");
    // Emitted by hand so that the menu's preparation runs without a pop-up opening on screen.
    emit device->aboutToShow();
    QMenu *ports = nullptr;
    for (QAction *action : device->actions())
        if (action->menu())
            ports = action->menu();
    QVERIFY(ports);
    QCOMPARE(ports->actions().size(), 1);
    ports->actions().first()->trigger();
    QVERIFY(!button("toolButtonSend")->isEnabled());
    QVERIFY(QTest::qWaitFor([this] { return button("toolButtonSend")->isEnabled(); }, 6000));
    QCOMPARE(serialCaption(), QStringLiteral("S/N 202550098"));
    const int ticks = m_emulator.dump().value("ticks").toInt();
    QTest::qWait(2000);
    const int later = m_emulator.dump().value("ticks").toInt();
    // Two seconds at one tick a second give 2, for example 5 and then 7. One more or less is
    // accepted because the wait does not start on a tick and may overrun.
    QVERIFY2(later - ticks >= 1 && later - ticks <= 3, qPrintable(QString::number(later - ticks)));

    // Silence: after two seconds without an answer the unit is gone, not
    // before the window asked again; the next answer brings it back.
    DeviceLink *link = m_window->deviceLink();
    QSignalSpy ticksSent(&link->statusTimer(), &QTimer::timeout);
    // Stays -1 if unitLost never comes; 0 would mean the unit was given up before another tick.
    // Both fail the check for at least 1.
    int ticksBeforeLost = -1;
    connect(link, &DeviceLink::unitLost, this, [&] { ticksBeforeLost = int(ticksSent.size()); });
    QVERIFY(m_emulator.command("silent 1"));
    QVERIFY(QTest::qWaitFor([this] { return !button("toolButtonSend")->isEnabled(); }, 5000));
    QVERIFY2(ticksBeforeLost >= 1, qPrintable(QString::number(ticksBeforeLost)));
    QVERIFY(!link->isConnected());
    QCOMPARE(serialCaption(), QString());
    QVERIFY(m_emulator.command("silent 0"));
    QVERIFY(QTest::qWaitFor([this] { return button("toolButtonSend")->isEnabled(); }, 6000));
    QCOMPARE(serialCaption(), QStringLiteral("S/N 202550098"));

    // Send a program with an interval, then receive it back.
    ProgramModel *model = m_window->model();
    MioSuit *suit = m_window->programScene()->suit();
    Program program;
    program.impulses[0][12] = 65;
    IntervalDotsPair record(suit->pairs()[26]->partId(), 26, "pair 26");
    record.setValue(150);
    record.setStart(3);
    record.setEnd(17);
    program.records[Program::Lower][0].append(record);
    model->newProgram(program);
    // The box comes once the unit's program was read back and matched.
    QString sentText;
    // The box is modal and may hold up the click in its own event loop, so it is answered from a
    // timer started before the click. The text is taken before accept() closes the box.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&sentText, &poll] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            sentText = box->text();
            box->accept();
        }
    });
    poll.start(20);
    button("toolButtonSend")->click();
    QVERIFY(QTest::qWaitFor([&sentText] { return !sentText.isEmpty(); }, 8000));
    QCOMPARE(sentText, QStringLiteral("All data was successfully sent"));
    QVERIFY(QTest::qWaitFor([this] { return m_emulator.dump().value("uploads").toInt() >= 2; }, 5000));
    QCOMPARE(m_emulator.storedProgram().at(26).at(3), 150);
    QCOMPARE(m_emulator.storedProgram().at(26).at(2), 0);

    // Clears the sent program from the model, so that the 65 and the record from 3 to 17 checked
    // below must come from the unit.
    model->newProgram();
    RecieveDialog *dialog = m_window->findChild<RecieveDialog *>();
    button("toolButtonRecieve")->click();
    QVERIFY(dialog->isVisible());
    QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 8000));
    QCOMPARE(dialog->progress(), 40);
    QCOMPARE(suit->pairs()[12]->value(), 65);
    QCOMPARE(model->records(Program::Lower).size(), 1);
    QCOMPARE(model->records(Program::Lower).at(0).start(), 3);
    QCOMPARE(model->records(Program::Lower).at(0).end(), 17);
    QVERIFY(!m_window->findChild<QMessageBox *>("incompleteReceiveBox"));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
