// DeviceLink on its own, without a window, against the control-unit
// emulator over a pseudo-terminal: status answers and silence, receives of
// both kinds of unit, a receive that breaks off, and writes that cannot go
// out.

#include "testsupport.h"
#include "device/devicelink.h"
#include "device/uploadbuilder.h"

#include "emulatordriver.h"

#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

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

// Another program: sampleProgram() with other widths in both half-hours, so
// that a mix of the two is neither.
QList<int> otherProgram()
{
    QList<int> table = sampleProgram();
    for (int step = 0; step < 40; ++step) {
        table[40 * 0 + step] = 0;
        table[40 * 13 + step] = step < 20 ? 110 : 115;
        table[40 * 22 + step] = 35 + 5 * (step % 5);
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
    void receiveAsksAgain_data();
    void receiveAsksAgain();
    void damagedFramesAreNamed();
    void pairFramesNobodyAskedFor();
    void answerThatNeverEnds();
    void uploadIsReadBack_data();
    void uploadIsReadBack();
    void lostPortFailsAtOnce();
    void unitBusySendingIsNotLost();
    void unitLostDuringReadBack();
    void portThatCannotBeOpenedStillTicks();
    void answersThatMustNotMakeAProgram_data();
    void answersThatMustNotMakeAProgram();
    void readBackBehindALongUpload();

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
    // The unit sends at once: the line's pace is the subject of
    // fullProgramReceive alone.
    for (const QString &command :
         {QStringLiteral("drop 0"), QStringLiteral("silent 0"), QStringLiteral("bad-checksum 0"),
          QStringLiteral("store-nothing 0"), QStringLiteral("broken-answers 0"), QStringLiteral("unasked 0"),
          QStringLiteral("endless 0"), QStringLiteral("pace 0"), QStringLiteral("pause-answers 0 0 0"),
          QStringLiteral("late-answers 0 0"), QStringLiteral("receive-steps -1"),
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

    // The ticks the link sends from now on, counted when it gives the unit up.
    QSignalSpy ticks(&m_link->statusTimer(), &QTimer::timeout);
    int ticksBeforeLost = -1;
    connect(m_link, &DeviceLink::unitLost, this, [&] { ticksBeforeLost = int(ticks.size()); });
    QVERIFY(m_emulator.command("silent 1"));
    QVERIFY(lost.wait(5000));
    // The link asked again before it gave the unit up.
    QVERIFY2(ticksBeforeLost >= 1, qPrintable(QString::number(ticksBeforeLost)));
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
    QVERIFY(EmulatorDriver::writeLoadFile(file, program));
    QVERIFY(m_emulator.command("load " + file));
    // The answer arrives at line speed, in pieces.
    QVERIFY(m_emulator.command("pace 1"));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));

    QSignalSpy progress(m_link, &DeviceLink::receiveProgress);
    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QSignalSpy single(m_link, &DeviceLink::singleStateReceived);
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
    QVERIFY(EmulatorDriver::writeLoadFile(file, current));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link, SingleUnit));
    QVERIFY(m_link->isSingleState());

    QSignalSpy set(m_link, &DeviceLink::singleStateReceived);
    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QVERIFY(m_link->startReceive());
    // One set of four frames, reported whole.
    QVERIFY(m_link->isReceiving());
    QVERIFY(set.wait(5000));
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.first().first().value<QList<int>>(), current);
    QVERIFY(!m_link->isReceiving());
    QCOMPARE(received.size(), 0);
}

void TestDeviceLinkCore::brokenReceive_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failure");
    // The unit answers nothing at all: it is said so at once, not after
    // every attempt fell silent.
    QTest::newRow("silence") << "silent 1" << int(DeviceLink::NoAnswer);
    // Steps that lack some of their four frames.
    QTest::newRow("dropped frames") << "drop 0.3" << int(DeviceLink::LineNoise);
}

void TestDeviceLinkCore::brokenReceive()
{
    QFETCH(QString, fault);
    QFETCH(int, failure);
    // Each attempt ends on silence: a short one will do.
    DeviceLink::Timing timing = fastTiming();
    timing.receiveSilenceMs = 150;
    m_link->setTiming(timing);
    const QString file = m_dir.filePath("program.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, sampleProgram()));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));

    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QVERIFY(m_emulator.command(fault));
    m_link->startReceive();
    QVERIFY(broken.wait(10000));
    QCOMPARE(broken.size(), 1);
    QCOMPARE(int(m_link->lastFailure()), failure);
    QCOMPARE(broken.first().first().toString(), DeviceLink::failureText(m_link->lastFailure()));
    QVERIFY(!m_link->isReceiving());
    QCOMPARE(m_link->receiveStep(), 0);
    QTest::qWait(2 * timing.receiveSilenceMs);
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

void TestDeviceLinkCore::receiveAsksAgain_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<int>("brokenAnswers");
    QTest::addColumn<bool>("completes");
    // Each broken answer lacks frame 0x21 of step 5 (of the one set of a
    // single-state unit).
    QTest::newRow("full-program, first answer broken") << FullUnit << 1 << true;
    QTest::newRow("full-program, two answers broken") << FullUnit << 2 << true;
    QTest::newRow("full-program, every answer broken") << FullUnit << DeviceLink::ReceiveAttempts << false;
    QTest::newRow("single-state, first answer broken") << SingleUnit << 1 << true;
    QTest::newRow("single-state, every answer broken") << SingleUnit << DeviceLink::ReceiveAttempts << false;
}

// A receive with a step that lost a frame is never reported as a program;
// the link asks again, up to ReceiveAttempts times in all. Every broken
// answer here loses the same step, so no answers combine.
void TestDeviceLinkCore::receiveAsksAgain()
{
    QFETCH(quint32, serial);
    QFETCH(int, brokenAnswers);
    QFETCH(bool, completes);
    const bool single = DeviceLink::isSingleStateSerial(serial);
    QList<int> widths = sampleProgram();
    if (single) {
        widths = QList<int>(40, 0);
        widths[13] = 60; // carried by frame 0x21
        widths[30] = 170;
    }
    const QString file = m_dir.filePath("widths.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, widths));
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(serial)));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link, serial));

    QSignalSpy program(m_link, &DeviceLink::programReceived);
    QSignalSpy set(m_link, &DeviceLink::singleStateReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QSignalSpy attempts(m_link, &DeviceLink::receiveAttemptStarted);
    QVERIFY(m_emulator.command(QStringLiteral("broken-answers %1").arg(brokenAnswers)));
    // Whole answers at once: the attempts are the point here, not the line.
    QVERIFY(m_emulator.command("pace 0"));
    QVERIFY(m_link->startReceive());
    QVERIFY(QTest::qWaitFor([&] { return !m_link->isReceiving(); }, 10000));

    QCOMPARE(attempts.size(), completes ? brokenAnswers + 1 : DeviceLink::ReceiveAttempts);
    QCOMPARE(attempts.last().at(1).toInt(), DeviceLink::ReceiveAttempts);
    QSignalSpy &done = single ? set : program;
    QCOMPARE(done.size(), completes ? 1 : 0);
    QCOMPARE(single ? program.size() : set.size(), 0);
    QCOMPARE(broken.size(), completes ? 0 : 1);
    if (completes)
        QCOMPARE(done.first().first().value<QList<int>>(), widths);
    else
        QCOMPARE(m_link->lastFailure(), DeviceLink::LineNoise);
    if (!completes) {
        QCOMPARE(broken.first().first().toString(),
                 QStringLiteral("Parts of the program were lost on the line in every attempt."));
        // The detail says what each attempt got.
        const QStringList attemptLines = broken.first().at(1).toString().split('\n');
        QCOMPARE(attemptLines.size(), DeviceLink::ReceiveAttempts);
        QVERIFY2(attemptLines.first().startsWith(single ? "Attempt 1: 0 of 1 steps arrived whole"
                                                        : "Attempt 1: 39 of 40 steps arrived whole"),
                 qPrintable(attemptLines.first()));
    }
}

void TestDeviceLinkCore::damagedFramesAreNamed()
{
    DeviceLink::Timing timing = fastTiming();
    timing.receiveSilenceMs = 150;
    m_link->setTiming(timing);
    const QString file = m_dir.filePath("program.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, sampleProgram()));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    QSignalSpy program(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QVERIFY(m_emulator.command("pace 0"));
    QVERIFY(m_emulator.command("bad-checksum 0.3"));
    m_link->startReceive();
    QVERIFY(broken.wait(10000));
    QVERIFY(m_emulator.command("bad-checksum 0"));
    QCOMPARE(m_link->lastFailure(), DeviceLink::LineNoise);
    const QString detail = broken.first().at(1).toString();
    QVERIFY2(detail.contains("frames with a wrong checksum: ") && !detail.contains("silent"),
             qPrintable(detail));
    QCOMPARE(program.size(), 0);
}

void TestDeviceLinkCore::pairFramesNobodyAskedFor()
{
    QSignalSpy program(m_link, &DeviceLink::programReceived);
    QSignalSpy set(m_link, &DeviceLink::singleStateReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    // Before any status answer no receive can start.
    QVERIFY(!m_link->startReceive());
    QCOMPARE(broken.size(), 1);
    QVERIFY(!m_link->isReceiving());

    for (const quint32 serial : {FullUnit, SingleUnit}) {
        QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(serial)));
        QVERIFY(m_emulator.command("unasked 1"));
        QVERIFY(m_link->open(m_emulator.path()));
        QVERIFY(waitAnswered(*m_link, serial));
        // Five more status answers, each with its set of pair frames.
        const int ticks = m_emulator.dump().value("ticks").toInt();
        QVERIFY(QTest::qWaitFor([&] { return m_emulator.dump().value("ticks").toInt() >= ticks + 5; }, 5000));
        QVERIFY(m_emulator.command("unasked 0"));
    }
    QCOMPARE(program.size(), 0);
    QCOMPARE(set.size(), 0);
    QCOMPARE(broken.size(), 1);
}

void TestDeviceLinkCore::answerThatNeverEnds()
{
    DeviceLink::Timing timing = fastTiming();
    timing.receiveLimitMs = 200;
    m_link->setTiming(timing);
    QCOMPARE(m_link->receiveLimit(), 200);
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    QSignalSpy program(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QVERIFY(m_emulator.command("endless 1"));
    m_link->startReceive();
    QVERIFY(broken.wait(3 * 200 + 2000));
    QVERIFY(m_emulator.command("endless 0"));
    QVERIFY2(broken.first().first().toString().contains("did not end"),
             qPrintable(broken.first().first().toString()));
    QCOMPARE(program.size(), 0);

    // Without a given limit it follows from the line time of 40 steps.
    timing.receiveLimitMs = 0;
    m_link->setTiming(timing);
    QCOMPARE(m_link->receiveLimit(), timing.receiveSilenceMs + 4 * DeviceLink::FortyStepsLineMs);
    QVERIFY(DeviceLink::FortyStepsLineMs > 700 && DeviceLink::FortyStepsLineMs < 720);
}

void TestDeviceLinkCore::uploadIsReadBack_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<bool>("storeNothing");
    QTest::newRow("full-program unit") << FullUnit << false;
    QTest::newRow("full-program unit that stores nothing") << FullUnit << true;
    QTest::newRow("single-state unit") << SingleUnit << false;
    QTest::newRow("single-state unit that stores nothing") << SingleUnit << true;
}

void TestDeviceLinkCore::uploadIsReadBack()
{
    QFETCH(quint32, serial);
    QFETCH(bool, storeNothing);
    const bool single = DeviceLink::isSingleStateSerial(serial);
    // The unit holds all zeros before.
    const QString file = m_dir.filePath("zeros.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(file, QList<int>(single ? 40 : 1600, 0)));
    QVERIFY(m_emulator.command(QStringLiteral("serial %1").arg(serial)));
    QVERIFY(m_emulator.command("load " + file));
    QVERIFY(m_emulator.command(QStringLiteral("store-nothing %1").arg(storeNothing ? 1 : 0)));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link, serial));

    QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    base[0][2] = 47; // sent as the code of 45 us
    base[1][2] = 47;
    base[0][20] = 170;
    base[1][20] = 170;
    QList<IntervalSpan> spans[2];
    spans[0] = {{7, 90, 5, 12}};
    spans[1] = {{7, 90, 5, 12}};
    const QByteArray bytes = single ? UploadBuilder::singleState(m_link->startLetter(), base[0])
                                    : UploadBuilder::fullProgram(m_link->startLetter(), base, spans);
    const QList<int> expected =
        single ? UploadBuilder::unitWidths(base[0]) : UploadBuilder::unitTable(base, spans);
    QCOMPARE(expected.at(single ? 2 : 40 * 2), 45);

    QSignalSpy verified(m_link, &DeviceLink::uploadVerified);
    QSignalSpy failed(m_link, &DeviceLink::uploadFailed);
    QVERIFY(m_link->sendUpload(bytes, expected));
    QVERIFY(m_link->isVerifying());
    QVERIFY(QTest::qWaitFor([&] { return !verified.isEmpty() || !failed.isEmpty(); }, 8000));
    QCOMPARE(verified.size(), storeNothing ? 0 : 1);
    QCOMPARE(failed.size(), storeNothing ? 1 : 0);
    if (storeNothing) {
        const QStringList differences = failed.first().at(1).toStringList();
        QVERIFY(!differences.isEmpty());
        QVERIFY2(differences.first().startsWith("pair 3"), qPrintable(differences.join('|')));
        if (!single)
            QCOMPARE(differences.at(1), QStringLiteral("pair 8, steps 6-12, 26-32"));
    }
}

// A unit sending its program at the line's pace answers no status tick for
// longer than the disconnect interval; its pair frames keep it connected.
void TestDeviceLinkCore::unitBusySendingIsNotLost()
{
    DeviceLink::Timing timing = fastTiming();
    timing.disconnectMs = 300;
    timing.receiveSilenceMs = 2000;
    m_link->setTiming(timing);
    QVERIFY(m_emulator.command("pace 1"));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    QSignalSpy lost(m_link, &DeviceLink::unitLost);
    QSignalSpy received(m_link, &DeviceLink::programReceived);
    // The answer's 40 steps of 60 bytes take longer on the line than the
    // disconnect interval.
    QVERIFY(DeviceLink::lineMicroseconds(40 * 60) / 1000 > timing.disconnectMs);
    QVERIFY(m_link->startReceive());
    QVERIFY(received.wait(8000));
    QCOMPARE(received.first().first().value<QList<int>>().size(), 1600);
    QCOMPARE(lost.size(), 0);
}

// A unit that falls silent during the read-back after an upload: the link
// ends the check and says why, so nobody waits for a verdict for ever.
void TestDeviceLinkCore::unitLostDuringReadBack()
{
    DeviceLink::Timing timing = fastTiming();
    timing.disconnectMs = 300;
    timing.receiveSilenceMs = 5000;
    m_link->setTiming(timing);
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    QSignalSpy failed(m_link, &DeviceLink::uploadFailed);
    QSignalSpy lost(m_link, &DeviceLink::unitLost);
    const QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    const QList<IntervalSpan> spans[2];
    QVERIFY(m_emulator.command("silent 1"));
    QVERIFY(m_link->sendUpload(UploadBuilder::fullProgram(m_link->startLetter(), base, spans),
                               UploadBuilder::unitTable(base, spans)));
    QVERIFY(failed.wait(5000));
    QCOMPARE(m_link->lastFailure(), DeviceLink::NoAnswer);
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("No unit answers on this port."));
    QVERIFY(!m_link->isReceiving());
    QCOMPARE(lost.size(), 1);
}

void TestDeviceLinkCore::lostPortFailsAtOnce()
{
    EmulatorDriver unit;
    QVERIFY(unit.start(m_dir.filePath("lost.json"), {"--serial", QString::number(FullUnit)}));
    QVERIFY(m_link->open(unit.path()));
    QVERIFY(waitAnswered(*m_link));
    QSignalSpy lost(m_link, &DeviceLink::unitLost);
    QSignalSpy portLost(m_link, &DeviceLink::portLost);
    QVERIFY(unit.command("hangup"));
    QVERIFY(portLost.wait(3000));
    // Lost at once, not when the disconnect interval runs out.
    QCOMPARE(lost.size(), 1);
    QVERIFY(!m_link->isConnected());
    QSignalSpy failed(m_link, &DeviceLink::uploadFailed);
    QVERIFY(!m_link->sendUpload(QByteArray("AH\x05\x24\x14\x00\x01\x3E", 8), QList<int>(1600, 0)));
    QCOMPARE(failed.size(), 1);
}

void TestDeviceLinkCore::answersThatMustNotMakeAProgram_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("outcome"); // "first", "second" (the program after the change) or "broken"
    QTest::addColumn<int>("failure");     // why a broken receive ended
    QTest::addColumn<int>("silenceMs");   // the silence that ends an attempt
    const int none = DeviceLink::NoFailure;
    // The unit loses a frame in steps of its first answer, then another
    // client stores another program before the link asks again.
    QTest::newRow("frames lost in steps 2-21, then the program changes")
        << QStringList{"broken-answers 1 1-20", "change-after 1 other.txt"} << "second" << none << 400;
    QTest::newRow("a frame lost in step 7, then the program changes")
        << QStringList{"broken-answers 1 6", "change-after 1 other.txt"} << "second" << none << 400;
    // Three answers that each lose another step: together they hold every
    // step twice, and make the program.
    QTest::newRow("three answers, each with another step lost")
        << QStringList{"broken-answers 3 5/12/30"} << "first" << none << 400;
    // The same, but the program changes after the first answer: the second
    // disagrees with it, and the two after it are not enough without it.
    QTest::newRow("three answers with steps lost, the program changing after the first")
        << QStringList{"broken-answers 3 5/12/30", "change-after 1 other.txt"} << "second" << none << 400;
    QTest::newRow("every answer loses step 6, the program changing after the first")
        << QStringList{"broken-answers 9 6", "change-after 1 other.txt"} << "broken"
        << int(DeviceLink::LineNoise) << 400;
    // The unit pauses after half of its answer for longer than the 400 ms
    // silence that ends an attempt, and then sends the rest: the link waits
    // for the rest before it asks again.
    QTest::newRow("a pause inside the first answer")
        << QStringList{"pause-answers 1 20 600"} << "first" << none << 400;
    // The same in every answer: each answer's second half comes after a
    // stop, and no request goes out before it is in.
    QTest::newRow("a pause inside every answer")
        << QStringList{"pause-answers every 20 600"} << "broken" << int(DeviceLink::StoppedEarly) << 400;
    // A unit that gives its answer up after 20 steps and answers status
    // ticks: the rest does not come, and no request goes out to a unit that
    // may still go on.
    QTest::newRow("every answer given up after 20 steps")
        << QStringList{"receive-steps 20"} << "broken" << int(DeviceLink::StoppedEarly) << 400;
    // Answers that begin 600 ms after the request are not its answers; the
    // link waits longer than that for an answer before it asks again.
    QTest::newRow("the first answer begins late")
        << QStringList{"late-answers 1 600"} << "first" << none << 1000;
    QTest::newRow("every answer begins late")
        << QStringList{"late-answers every 600"} << "broken" << int(DeviceLink::LateAnswer) << 1000;
    // One step sent twice: every later step would come one place late.
    QTest::newRow("step 2 sent twice in the first answer")
        << QStringList{"extra-step 1 1"} << "first" << none << 400;
    QTest::newRow("step 2 sent twice in every answer")
        << QStringList{"extra-step every 1"} << "broken" << int(DeviceLink::TooManySteps) << 400;
}

// Answers that hold no table the unit held at one moment end in the unit's
// true program or in an error, never in a mix, a swap or a shift; and no
// request reaches a unit that still owes an answer.
void TestDeviceLinkCore::answersThatMustNotMakeAProgram()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, outcome);
    QFETCH(int, failure);
    QFETCH(int, silenceMs);
    DeviceLink::Timing timing = fastTiming(2000);
    timing.receiveSilenceMs = silenceMs;
    m_link->setTiming(timing);
    const QString first = m_dir.filePath("first.txt");
    QVERIFY(EmulatorDriver::writeLoadFile(first, sampleProgram()));
    QVERIFY(EmulatorDriver::writeLoadFile(m_dir.filePath("other.txt"), otherProgram()));
    QVERIFY(m_emulator.command("load " + first));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    const int busyBefore = m_emulator.dump().value("busyRequests").toInt();
    for (QString fault : faults)
        QVERIFY(m_emulator.command(fault.replace("other.txt", m_dir.filePath("other.txt"))));

    QSignalSpy received(m_link, &DeviceLink::programReceived);
    QSignalSpy broken(m_link, &DeviceLink::receiveBroken);
    QVERIFY(m_link->startReceive());
    QVERIFY(QTest::qWaitFor([&] { return !m_link->isReceiving(); }, 20000));
    for (const QString command : {"broken-answers 0", "pause-answers 0 0 0", "late-answers 0 0",
                                  "extra-step 0 0", "receive-steps -1"})
        QVERIFY(m_emulator.command(command));
    QCOMPARE(m_emulator.dump().value("busyRequests").toInt(), busyBefore);
    QCOMPARE(int(m_link->lastFailure()), failure);
    if (outcome == QLatin1String("broken")) {
        QCOMPARE(received.size(), 0);
        QCOMPARE(broken.size(), 1);
        QCOMPARE(broken.first().first().toString(), DeviceLink::failureText(m_link->lastFailure()));
        return;
    }
    QCOMPARE(broken.size(), 0);
    QCOMPARE(received.size(), 1);
    const QList<int> table = received.first().first().value<QList<int>>();
    const QList<int> expected = outcome == QLatin1String("first") ? sampleProgram() : otherProgram();
    for (int pair = 0; pair < 40; ++pair)
        for (int step = 0; step < 40; ++step)
            QVERIFY2(table.at(40 * pair + step) == expected.at(40 * pair + step),
                     qPrintable(QStringLiteral("pair %1 step %2: %3 instead of %4")
                                    .arg(pair)
                                    .arg(step)
                                    .arg(table.at(40 * pair + step))
                                    .arg(expected.at(40 * pair + step))));
}

// An upload written at once reaches the unit at the line's pace: the
// request behind it crosses 0.71 s later, and the unit's prompt answer to
// it is in time (both directions paced).
void TestDeviceLinkCore::readBackBehindALongUpload()
{
    QVERIFY(m_emulator.command("pace 1"));
    QVERIFY(m_link->open(m_emulator.path()));
    QVERIFY(waitAnswered(*m_link));
    // Every step of both half-hours differs: 20 segments per half-hour.
    QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    QList<IntervalSpan> spans[2];
    for (int h = 0; h < 2; ++h)
        for (int t = 0; t < 20; ++t)
            spans[h].append({(3 * t + h) % 40, 30 + 5 * t, t, t + 1});
    const QByteArray bytes = UploadBuilder::fullProgram(m_link->startLetter(), base, spans);
    QCOMPARE(bytes.size(), 40 * 68);
    const int busyBefore = m_emulator.dump().value("busyRequests").toInt();
    QSignalSpy verified(m_link, &DeviceLink::uploadVerified);
    QSignalSpy failed(m_link, &DeviceLink::uploadFailed);
    QSignalSpy attempts(m_link, &DeviceLink::receiveAttemptStarted);
    QVERIFY(m_link->sendUpload(bytes, UploadBuilder::unitTable(base, spans)));
    QVERIFY(QTest::qWaitFor([&] { return !verified.isEmpty() || !failed.isEmpty(); }, 10000));
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().at(2).toString()));
    QCOMPARE(verified.size(), 1);
    QCOMPARE(attempts.size(), 1);
    QCOMPARE(m_emulator.dump().value("busyRequests").toInt(), busyBefore);
}

QTEST_GUILESS_MAIN(TestDeviceLinkCore)
#include "tst_devicelinkcore.moc"
