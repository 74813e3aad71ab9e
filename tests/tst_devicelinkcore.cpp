// DeviceLink on its own, without a window, against the control-unit
// emulator over a pseudo-terminal: status answers and silence, receives of
// both kinds of unit, a receive that breaks off, and writes that cannot go
// out.

#include "device/devicelink.h"

#include "emulatordriver.h"

#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

constexpr quint32 FullUnit = 202550098u;
constexpr quint32 SingleUnit = 202550000u;

DeviceLink::Timing fastTiming()
{
    DeviceLink::Timing timing;
    timing.tickMs = 50;
    timing.disconnectMs = 1000;
    timing.receiveSilenceMs = 400;
    return timing;
}

bool writeWidths(const QString &path, const QList<int> &widths)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringList words;
    for (int w : widths)
        words << QString::number(w);
    return file.write(words.join(' ').toUtf8()) > 0;
}

// A program with base impulses, intervals and half-hours that differ, as
// 1600 widths, index 40 * pair + step.
QList<int> sampleProgram()
{
    QList<int> table(1600, 0);
    for (int step = 0; step < 40; ++step) {
        table[40 * 0 + step] = 25;
        table[40 * 13 + step] = step < 20 ? 60 : 65;
        table[40 * 39 + step] = 170;
        table[40 * 5 + step] = (step % 20 >= 3 && step % 20 < 8) ? 90 : 0;
    }
    return table;
}

} // namespace

class TestDeviceLinkCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answerReportsTheUnit_data();
    void answerReportsTheUnit();
    void silenceLosesTheUnitAndAnAnswerBringsItBack();
    void fullProgramReceive();
    void singleStateReceive();
    void brokenReceive_data();
    void brokenReceive();
    void writeOnAClosedPort();
    void portThatCannotBeOpenedStillTicks();

private:
    // Waits for an answer of the unit as it is now: bytes that an earlier
    // test's link left on the line may come first.
    bool waitAnswered(DeviceLink &link, quint32 serial = FullUnit)
    {
        return QTest::qWaitFor([&] { return link.isConnected() && link.serialNumber() == serial; }, 5000);
    }

    QTemporaryDir m_dir;
    EmulatorDriver m_emulator;
    DeviceLink *m_link = nullptr;
};

void TestDeviceLinkCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_emulator.start(m_dir.filePath("unit.json"), {"--serial", QString::number(FullUnit)}));
}

void TestDeviceLinkCore::init()
{
    for (const QString &command : {QStringLiteral("drop 0"), QStringLiteral("silent 0"),
                                   QStringLiteral("serial %1").arg(FullUnit)})
        QVERIFY(m_emulator.command(command));
    m_link = new DeviceLink;
    m_link->setTiming(fastTiming());
}

void TestDeviceLinkCore::cleanup()
{
    delete m_link;
    m_link = nullptr;
}

void TestDeviceLinkCore::answerReportsTheUnit_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<bool>("singleState");
    QTest::newRow("full-program unit") << FullUnit << false;
    QTest::newRow("single-state unit") << SingleUnit << true;
    QTest::newRow("last single-state number") << DeviceLink::LastSingleStateSerialNumber << true;
}

void TestDeviceLinkCore::answerReportsTheUnit()
{
    QFETCH(quint32, serial);
    QFETCH(bool, singleState);
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(serial)));
    QSignalSpy answered(m_link, &DeviceLink::unitAnswered);
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_link->serialNumber(), 0u);

    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(m_link->isOpen());
    QVERIFY(m_link->statusTimer().isActive());
    QVERIFY(waitAnswered(*m_link, serial));
    QCOMPARE(answered.last().first().value<quint32>(), serial);
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->isSingleState(), singleState);
    QCOMPARE(DeviceLink::isSingleStateSerial(serial), singleState);
    QCOMPARE(m_link->startLetter(), 'A');
}

void TestDeviceLinkCore::silenceLosesTheUnitAndAnAnswerBringsItBack()
{
    DeviceLink::Timing timing = fastTiming();
    timing.disconnectMs = 300;
    m_link->setTiming(timing);
    QSignalSpy lost(m_link, &DeviceLink::unitLost);
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    QCOMPARE(lost.size(), 0);

    QVERIFY(m_emulator.command("silent 1"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(lost.wait(5000));
    QVERIFY(clock.elapsed() >= timing.disconnectMs / 2);
    QCOMPARE(lost.size(), 1);
    QVERIFY(!m_link->isConnected());
    // The number stays; the ticks go on.
    QCOMPARE(m_link->serialNumber(), FullUnit);
    QVERIFY(m_link->statusTimer().isActive());

    QSignalSpy answered(m_link, &DeviceLink::unitAnswered);
    QVERIFY(m_emulator.command("silent 0"));
    QVERIFY(answered.wait(5000));
    QVERIFY(m_link->isConnected());
}

void TestDeviceLinkCore::fullProgramReceive()
{
    const QList<int> program = sampleProgram();
    const QString file = m_dir.filePath("program.txt");
    QVERIFY(writeWidths(file, program));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));

    QSignalSpy progress(m_link, &DeviceLink::receiveProgress);
    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QSignalSpy single(m_link, &DeviceLink::singleStateCodes);
    m_link->startReceive();
    QVERIFY(m_link->isReceiving());
    QCOMPARE(m_link->receiveStep(), 0);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().value<QList<int>>(), program);
    QVERIFY(!m_link->isReceiving());
    QCOMPARE(m_link->receiveStep(), 0);
    QCOMPARE(broken.size(), 0);
    QCOMPARE(single.size(), 0);
    // Four frames per step, each reported with the step it fills.
    QCOMPARE(progress.size(), 160);
    QCOMPARE(progress.first().first().toInt(), 0);
    QCOMPARE(progress.last().first().toInt(), 39);

    // Pair frames outside a receive count for nothing.
    QTest::qWait(5 * fastTiming().tickMs);
    QCOMPARE(received.size(), 1);
}

void TestDeviceLinkCore::singleStateReceive()
{
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(SingleUnit)));
    QList<int> current(40, 0);
    current[0] = 25;
    current[12] = 85;
    current[39] = 170;
    const QString file = m_dir.filePath("current.txt");
    QVERIFY(writeWidths(file, current));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link, SingleUnit));
    QVERIFY(m_link->isSingleState());

    QSignalSpy codes(m_link, &DeviceLink::singleStateCodes);
    QSignalSpy received(m_link, &DeviceLink::programReceived);
    m_link->startReceive();
    // No assembly for a single-state unit: its frames are reported as they come.
    QVERIFY(!m_link->isReceiving());
    QVERIFY(QTest::qWaitFor([&codes] { return codes.size() >= 4; }, 5000));
    QList<int> widths;
    for (int i = 0; i < 4; ++i) {
        const auto frame = codes.at(i).at(0).value<ReceivedFrame>();
        QCOMPARE(frame.firstPair, widths.size());
        QCOMPARE(frame.closesSet, i == 3);
        widths += codes.at(i).at(1).value<QList<int>>();
    }
    QCOMPARE(widths, current);
    QCOMPARE(received.size(), 0);
}

void TestDeviceLinkCore::brokenReceive_data()
{
    QTest::addColumn<QString>("fault");
    // The unit does not answer GET_STATUS.
    QTest::newRow("silence") << "silent 1";
    // Steps that lack some of their four frames.
    QTest::newRow("dropped frames") << "drop 0.3";
}

void TestDeviceLinkCore::brokenReceive()
{
    QFETCH(QString, fault);
    const QString file = m_dir.filePath("program.txt");
    QVERIFY(writeWidths(file, sampleProgram()));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));

    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QVERIFY(m_emulator.command(fault));
    m_link->startReceive();
    QVERIFY(broken.wait(5000));
    QCOMPARE(broken.size(), 1);
    QVERIFY(!broken.first().first().toString().isEmpty());
    QVERIFY(!m_link->isReceiving());
    QCOMPARE(m_link->receiveStep(), 0);
    QTest::qWait(fastTiming().receiveSilenceMs);
    QCOMPARE(received.size(), 0);
    QCOMPARE(broken.size(), 1);
}

void TestDeviceLinkCore::writeOnAClosedPort()
{
    QSignalSpy failed(m_link, &DeviceLink::writeFailed);
    QString reason;
    QVERIFY(!m_link->isOpen());
    QVERIFY(!m_link->write(QByteArray("AH\x03\x25\xA5\x8F", 6), &reason));
    QVERIFY(!reason.isEmpty());

    // A port that was open and is closed again.
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(m_link->write(QByteArray("AH\x03\x25\xA5\x8F", 6)));
    m_link->close();
    QVERIFY(!m_link->isOpen());
    QVERIFY(!m_link->statusTimer().isActive());
    reason.clear();
    QVERIFY(!m_link->write(QByteArray("AH\x03\x25\xA5\x8F", 6), &reason));
    QVERIFY(!reason.isEmpty());
    // A closed port is no refusal of an open one.
    QCOMPARE(failed.size(), 0);
}

void TestDeviceLinkCore::portThatCannotBeOpenedStillTicks()
{
    QSignalSpy openFailed(m_link, &DeviceLink::portOpenFailed);
    QString reason;
    QVERIFY(!m_link->open(m_dir.filePath("no-such-port"), &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(openFailed.size(), 1);
    QCOMPARE(openFailed.first().first().toString(), reason);
    QVERIFY(!m_link->isOpen());
    // Polling goes on as for a silent unit.
    QVERIFY(m_link->statusTimer().isActive());
    QTest::qWait(3 * fastTiming().tickMs);
    QVERIFY(!m_link->isConnected());
}

QTEST_GUILESS_MAIN(TestDeviceLinkCore)
#include "tst_devicelinkcore.moc"
