// Send from the main window, checked by reading the program back from the
// control-unit emulator: a unit that keeps nothing of an upload makes the
// window name the differences and offer to send again; a unit that keeps it
// is reported as successful only once the read-back agrees.

#include "testsupport.h"
#include "app/mainwindow.h"

#include "emulatordriver.h"

#include "model/intervaldotspair.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "app/portsmenu.h"
#include "model/programmodel.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QDataStream>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using namespace TestSupport;

namespace {

// A program with base impulses and an interval in each half-hour: 1600
// widths, index 40 * pair + step.
QList<int> unitProgram()
{
    QList<int> table(1600, 0);
    for (int step = 0; step < 40; ++step) {
        table[40 * 2 + step] = 45;
        table[40 * 20 + step] = 170;
        table[40 * 7 + step] = (step % 20 >= 5 && step % 20 < 12) ? 90 : 0;
    }
    return table;
}

QList<int> unitSet()
{
    QList<int> widths(40, 0);
    widths[2] = 45;
    widths[30] = 120;
    return widths;
}

// Everything of the editor's program that a Send reads or a failed Send
// must leave alone.
struct Snapshot
{
    QList<int> shown;
    QList<int> base[2];
    QList<QList<int>> records;
    bool halfhourMode = false;
    int currentHalfhour = 0;

    static Snapshot take(MainWindow *window)
    {
        Snapshot s;
        for (DotsPair *pair : window->programScene()->suit()->pairs())
            s.shown << pair->value();
        const ProgramModel *model = window->model();
        for (int h = 0; h < 2; ++h) {
            s.base[h] = model->program().impulses[h];
            for (int upper = 0; upper < 2; ++upper)
                for (const IntervalDotsPair *r : model->program().records[upper ? 0 : 1][h].items())
                    s.records << QList<int>{h, upper, r->id(), r->value(), r->start(), r->end()};
        }
        s.halfhourMode = model->isHalfhourMode();
        s.currentHalfhour = model->shownHalfhour();
        return s;
    }

    bool operator==(const Snapshot &o) const
    {
        return shown == o.shown && base[0] == o.base[0] && base[1] == o.base[1] && records == o.records
               && halfhourMode == o.halfhourMode && currentHalfhour == o.currentHalfhour;
    }
};

// What was on screen when a message box came up.
struct SeenBox
{
    QString objectName;
    QString text;
    int verified = 0;  // uploadVerified signals so far
    int getStatus = 0; // GET_STATUS frames the unit had taken
    bool verifying = false;
};

} // namespace

class TestSendFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void unitThatStoresNothing_data();
    void unitThatStoresNothing();
    void answeringYesSendsAgain();
    void successOnlyAfterTheReadBack_data();
    void successOnlyAfterTheReadBack();
    void resendFollowsTheUnit();
    void lostPortOffersNoResend();

private:
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(name); }
    bool waitConnected(quint32 serial);
    // Receives the unit's program into the editor: it is then the saved one.
    bool receiveFromUnit(quint32 serial);
    bool waitBoxes(int count, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return m_seen.size() >= count; }, ms);
    }
    int dumpValue(const char *key) const { return m_emulator.dump().value(QLatin1String(key)).toInt(); }

    QTemporaryDir m_dir;
    EmulatorDriver m_emulator;
    MainWindow *m_window = nullptr;
    QList<SeenBox> m_seen;
    // The buttons to press on the boxes that come up, in turn, by their
    // text; a box beyond the list is accepted.
    QStringList m_answers;
    // Runs when a box comes up, before it is answered.
    std::function<void()> m_onBox;
    QTimer m_poll;
    QPointer<QMessageBox> m_lastBox;
    QSignalSpy *m_verified = nullptr;
};

void TestSendFailure::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeLanguageFile(m_dir.filePath("trInfo.save")));
    // The line's pace is not the subject here: the unit answers at once.
    QVERIFY(m_emulator.start(m_dir.filePath("unit.json"),
                             {"--serial", QString::number(FullUnit), "--pace", "off"}));
    const QList<PortDescription> ports = {{QStringLiteral("emulator"), m_emulator.path()}};
    PortsMenu::setPortListProvider([ports] { return ports; });
    m_window = new MainWindow(nullptr);
    m_window->deviceLink()->setTiming(fastTiming(2000));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_verified = new QSignalSpy(m_window->deviceLink(), &DeviceLink::uploadVerified);

    QMenu *device = m_window->findChild<QMenu *>("menuDevice");
    emit device->aboutToShow();
    QMenu *portsMenu = nullptr;
    for (QAction *action : device->actions())
        if (action->menu())
            portsMenu = action->menu();
    QVERIFY(portsMenu);
    QCOMPARE(portsMenu->actions().size(), 1);
    portsMenu->actions().first()->trigger();
    QVERIFY(waitConnected(FullUnit));

    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_lastBox)
            return;
        m_lastBox = box;
        SeenBox seen;
        seen.objectName = box->objectName();
        seen.text = box->text();
        seen.verified = int(m_verified->size());
        seen.getStatus = dumpValue("getStatus");
        seen.verifying = m_window->deviceLink()->isVerifying();
        m_seen << seen;
        if (m_onBox)
            m_onBox();
        const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        QTimer::singleShot(0, box, [box, answer] {
            for (QAbstractButton *b : box->buttons()) {
                if (!answer.isEmpty() && b->text().remove(QLatin1Char('&')) == answer) {
                    b->click();
                    return;
                }
            }
            box->accept();
        });
    });
    m_poll.start();
}

void TestSendFailure::cleanupTestCase()
{
    m_poll.stop();
    delete m_verified;
    delete m_window;
    m_window = nullptr;
    m_emulator.stop();
    PortsMenu::setPortListProvider({});
}

void TestSendFailure::init()
{
    m_seen.clear();
    m_answers.clear();
    m_onBox = nullptr;
    m_verified->clear();
    QVERIFY(m_emulator.command("store-nothing 0"));
}

void TestSendFailure::cleanup()
{
    // Nothing may be left running for the next test.
    QVERIFY(QTest::qWaitFor([this] { return !m_window->deviceLink()->isReceiving(); }, 10000));
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
}

bool TestSendFailure::waitConnected(quint32 serial)
{
    const DeviceLink *link = m_window->deviceLink();
    return QTest::qWaitFor(
        [&] {
            return link->isConnected() && link->serialNumber() == serial
                   && button("toolButtonSend")->isEnabled();
        },
        8000);
}

bool TestSendFailure::receiveFromUnit(quint32 serial)
{
    const bool single = DeviceLink::isSingleStateSerial(serial);
    const QString file = m_dir.filePath("held.txt");
    if (!EmulatorDriver::writeLoadFile(file, single ? unitSet() : unitProgram())
        || !m_emulator.command("load " + file) || !m_emulator.command(QStringLiteral("serial %1").arg(serial))
        || !waitConnected(serial))
        return false;
    // The records of an earlier program would make a Send ask first whether
    // to send the widths alone (tst_devicelink asks it): a single-state
    // unit's widths go into an empty program.
    if (single)
        m_window->model()->newProgram();
    // A receive asks nothing first: Undo takes it back.
    m_answers = {};
    QSignalSpy program(m_window->deviceLink(), &DeviceLink::programReceived);
    QSignalSpy set(m_window->deviceLink(), &DeviceLink::singleStateReceived);
    button("toolButtonRecieve")->click();
    const bool received = QTest::qWaitFor([&] { return !(single ? set : program).isEmpty(); }, 10000)
                          && QTest::qWaitFor([this] { return !m_window->deviceLink()->isReceiving(); }, 5000);
    // A single-state unit's widths are an edit of the open program, and the
    // window says what changed in a box of its own.
    const bool told =
        !single
        || QTest::qWaitFor(
            [this] {
                return !m_seen.isEmpty()
                       && m_seen.constLast().objectName == QStringLiteral("singleStateReceiveBox");
            },
            5000);
    QTest::qWait(50);
    m_answers.clear();
    m_seen.clear();
    // A received program belongs to no file; saved, it is unmodified. A
    // single-state unit's widths stay an edit of the open program.
    QString reason;
    if (!single && !m_window->model()->save(m_dir.filePath("received.mio"), &reason))
        return false;
    return received && told && m_window->isWindowModified() == single;
}

void TestSendFailure::unitThatStoresNothing_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("difference");
    QTest::newRow("full-program unit, program saved") << FullUnit << false << "pair 3, steps 1-40";
    QTest::newRow("full-program unit, program modified") << FullUnit << true << "pair 3, steps 1-40";
    // A single-state receive is an edit: the program is modified.
    QTest::newRow("single-state unit, program received")
        << SingleUnit << true << "pair 3: 45 us sent, 0 us held";
}

// The unit takes the upload but keeps nothing: the read-back shows what it
// held before. The window names the pairs that differ; No sends nothing
// more and leaves the editor's program and its modified mark as they were.
void TestSendFailure::unitThatStoresNothing()
{
    QFETCH(quint32, serial);
    QFETCH(bool, modified);
    QFETCH(QString, difference);
    const bool single = DeviceLink::isSingleStateSerial(serial);
    QVERIFY(receiveFromUnit(serial));
    if (modified && !single) {
        m_window->findChild<QAction *>("actionHalfhour_mode")->trigger();
        QVERIFY(m_window->isWindowModified());
    }
    const Snapshot before = Snapshot::take(m_window);
    const QString title = m_window->windowTitle();

    // The unit now holds nothing, and keeps nothing of what comes.
    const QString zeros = m_dir.filePath("zeros.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(zeros, QList<int>(single ? 40 : 1600, 0)));
    QVERIFY(m_emulator.command("load " + zeros));
    QVERIFY(m_emulator.command("store-nothing 1"));
    const int uploads = dumpValue("uploads");
    const int ignored = dumpValue("ignored");

    m_answers = {QStringLiteral("No")};
    button("toolButtonSend")->click();
    QVERIFY(waitBoxes(1));
    QCOMPARE(m_seen.first().objectName, QStringLiteral("uploadFailedBox"));
    const QString text = m_seen.first().text;
    QVERIFY2(text.contains(QStringLiteral("Differences:")) && text.contains(difference), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Send it again?")), qPrintable(text));
    QCOMPARE(m_seen.first().verified, 0);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));

    // No: nothing more goes to the unit. Two more status ticks taken show
    // that the line has carried everything the window wrote.
    const int ticks = dumpValue("ticks");
    QVERIFY(QTest::qWaitFor([&] { return dumpValue("ticks") >= ticks + 2; }, 5000));
    QCOMPARE(dumpValue("ignored"), ignored + (single ? 1 : 2));
    QCOMPARE(dumpValue("uploads"), uploads);
    QCOMPARE(dumpValue("getStatus"), m_seen.first().getStatus);
    QCOMPARE(m_seen.size(), 1);
    QVERIFY(!m_window->deviceLink()->isReceiving());
    QVERIFY(Snapshot::take(m_window) == before);
    QCOMPARE(m_window->isWindowModified(), modified);
    QCOMPARE(m_window->windowTitle(), title);
    QVERIFY(button("toolButtonSend")->isEnabled());
}

// "Send it again?" is a question only while a unit answers: the Yes of the
// open box goes grey when the unit falls silent and comes back with it.
void TestSendFailure::resendFollowsTheUnit()
{
    QVERIFY(receiveFromUnit(FullUnit));
    // The unit holds nothing, and keeps nothing of what comes.
    const QString zeros = m_dir.filePath("zeros.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(zeros, QList<int>(1600, 0)));
    QVERIFY(m_emulator.command("load " + zeros));
    QVERIFY(m_emulator.command("store-nothing 1"));
    m_poll.stop();
    QList<bool> yesEnabled;
    int stage = 0;
    QTimer script;
    script.setInterval(10);
    connect(&script, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QStringLiteral("uploadFailedBox"))
            return;
        QAbstractButton *yes = box->button(QMessageBox::Yes);
        if (!yes)
            return;
        const DeviceLink *link = m_window->deviceLink();
        if (stage == 0) {
            yesEnabled << yes->isEnabled();
            m_emulator.command("silent 1");
            stage = 1;
        } else if (stage == 1 && !link->isConnected()) {
            yesEnabled << yes->isEnabled();
            m_emulator.command("silent 0");
            stage = 2;
        } else if (stage == 2 && link->isConnected()) {
            yesEnabled << yes->isEnabled();
            stage = 3;
            box->button(QMessageBox::No)->click();
        }
    });
    script.start();
    const int uploads = dumpValue("ignored");
    button("toolButtonSend")->click();
    QVERIFY(QTest::qWaitFor([&] { return stage == 3; }, 15000));
    script.stop();
    m_poll.start();
    QCOMPARE(yesEnabled, (QList<bool>{true, false, true}));
    QVERIFY(m_emulator.command("store-nothing 0"));
    // No: the upload went once.
    QCOMPARE(dumpValue("ignored"), uploads + 2);
}

// A port lost during the read-back: the box says the program was sent but
// not checked, in plain words, with the system's own words as the detail,
// and offers no Yes that could only do nothing.
void TestSendFailure::lostPortOffersNoResend()
{
    EmulatorDriver unit;
    QVERIFY(unit.start({"--serial", QString::number(FullUnit), "--pace", "off"}));
    const QList<PortDescription> ports = {{QStringLiteral("emulator"), unit.path()}};
    PortsMenu::setPortListProvider([ports] { return ports; });
    auto choosePort = [this] {
        QMenu *device = m_window->findChild<QMenu *>("menuDevice");
        emit device->aboutToShow();
        for (QAction *action : device->actions())
            if (action->menu() && !action->menu()->actions().isEmpty())
                action->menu()->actions().first()->trigger();
    };
    choosePort();
    QVERIFY(waitConnected(FullUnit));
    // The read-back's answer stops after ten steps; the unit hangs up then.
    QVERIFY(unit.command("pause-answers 1 10 3000"));
    m_onBox = nullptr;
    QSignalSpy lost(m_window->deviceLink(), &DeviceLink::portLost);
    QTimer hangUp;
    hangUp.setInterval(10);
    connect(&hangUp, &QTimer::timeout, this, [&] {
        if (m_window->deviceLink()->isVerifying() && m_window->deviceLink()->receiveStep() >= 5) {
            hangUp.stop();
            unit.command("hangup");
        }
    });
    hangUp.start();
    QMessageBox::StandardButtons buttons;
    QString detail;
    m_onBox = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        buttons = box->standardButtons();
        detail = box->detailedText();
    };
    button("toolButtonSend")->click();
    QVERIFY(waitBoxes(1));
    hangUp.stop();
    QCOMPARE(lost.size(), 1);
    QCOMPARE(m_seen.first().objectName, QStringLiteral("uploadFailedBox"));
    QCOMPARE(m_seen.first().text,
             QStringLiteral("The program was sent, but it could not be checked in the device.\n"
                            "The connection to the unit was lost.\n\n"
                            "The program in the editor is unchanged. It can be sent again once the unit "
                            "answers."));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The system's words are there, apart from the sentence.
    QCOMPARE(detail, lost.first().first().toString());
    QVERIFY(!detail.isEmpty());
    m_seen.clear();

    // Back to the unit of the other tests.
    const QList<PortDescription> back = {{QStringLiteral("emulator"), m_emulator.path()}};
    PortsMenu::setPortListProvider([back] { return back; });
    choosePort();
    QVERIFY(waitConnected(FullUnit));
}

// Yes sends the program again; this time the unit keeps it, and the window
// reports success.
void TestSendFailure::answeringYesSendsAgain()
{
    QVERIFY(receiveFromUnit(FullUnit));
    const QString zeros = m_dir.filePath("zeros.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(zeros, QList<int>(1600, 0)));
    QVERIFY(m_emulator.command("load " + zeros));
    QVERIFY(m_emulator.command("store-nothing 1"));
    const int uploads = dumpValue("uploads");
    const int ignored = dumpValue("ignored");

    // The unit is set right before the question is answered.
    m_answers = {QStringLiteral("Yes")};
    m_onBox = [this] {
        if (m_seen.size() == 1)
            m_emulator.command("store-nothing 0");
    };
    button("toolButtonSend")->click();
    QVERIFY(waitBoxes(2, 15000));
    QCOMPARE(m_seen.at(0).objectName, QStringLiteral("uploadFailedBox"));
    QCOMPARE(m_seen.at(1).text, QStringLiteral("All data was successfully sent"));
    QCOMPARE(m_seen.at(1).verified, 1);
    QCOMPARE(dumpValue("ignored"), ignored + 2);
    QCOMPARE(dumpValue("uploads"), uploads + 2);
    const EmulatorDriver::Table stored = m_emulator.storedProgram();
    const QList<int> expected = unitProgram();
    for (int pair = 0; pair < 40; ++pair)
        QCOMPARE(stored.at(pair), expected.mid(40 * pair, 40));
}

void TestSendFailure::successOnlyAfterTheReadBack_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::newRow("full-program unit") << FullUnit;
    QTest::newRow("single-state unit") << SingleUnit;
}

// A unit that keeps the upload: "All data was successfully sent" comes only
// once the unit was asked for its program and the answer matched.
void TestSendFailure::successOnlyAfterTheReadBack()
{
    QFETCH(quint32, serial);
    QVERIFY(receiveFromUnit(serial));
    const int getStatus = dumpValue("getStatus");
    const int uploads = dumpValue("uploads");

    button("toolButtonSend")->click();
    // Written, not yet confirmed.
    QVERIFY(m_window->deviceLink()->isVerifying());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(waitBoxes(1));
    const SeenBox &box = m_seen.first();
    QCOMPARE(box.text, QStringLiteral("All data was successfully sent"));
    QVERIFY(box.objectName != QStringLiteral("uploadFailedBox"));
    QCOMPARE(box.verified, 1);
    QVERIFY(!box.verifying);
    QVERIFY2(box.getStatus > getStatus,
             qPrintable(QStringLiteral("%1 %2").arg(box.getStatus).arg(getStatus)));
    QCOMPARE(dumpValue("uploads"), uploads + (DeviceLink::isSingleStateSerial(serial) ? 1 : 2));
    // A Send leaves the modified mark as it was: a single-state receive
    // left it set.
    QCOMPARE(m_window->isWindowModified(), DeviceLink::isSingleStateSerial(serial));
}

QTEST_MAIN(TestSendFailure)
#include "tst_sendfailure.moc"
