#include "device/framecodec.h"
#include "device/receiveattempt.h"
#include "app/recievedialog.h"

#include <QtTest>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Cutting the unit's answer to a receive into steps, and the progress dialog.
class TestReceiveAttempt : public QObject
{
    Q_OBJECT

private slots:
    void fortyStepsFillTheTable();
    void framesOtherThanPairFramesAreIgnored();
    void brokenSteps_data();
    void brokenSteps();
    void everyAttemptStartsAtStepZero();
    void dialogLayoutAndClosing();
    void attemptSteps_data();
    void attemptSteps();
    void dialogShowsTheAttempt();
};

namespace {

ReceivedFrame pairFrame(int index, int step, int base = 0)
{
    ReceivedFrame frame;
    frame.kind = ReceivedFrame::PairCodes;
    frame.type = quint8(FrameCodec::TypeData0 + index);
    frame.firstPair = FrameCodec::firstPair(index);
    frame.closesSet = index == 3;
    for (int k = 0; k < FrameCodec::pairsInFrame(index); ++k) {
        const int pair = frame.firstPair + k;
        // Pair 7 carries 20 us, which reads as off.
        frame.codes.append(char(
            pair == 7 ? 0x80 : FrameCodec::pairCode((pair + step + base) % 3 ? 25 + 5 * (pair % 30) : 0)));
    }
    return frame;
}

} // namespace

void TestReceiveAttempt::fortyStepsFillTheTable()
{
    ReceiveAttempt attempt(40);
    for (int s = 0; s < 40; ++s) {
        for (int i = 0; i < 4; ++i) {
            const ReceiveAttempt::Outcome outcome = attempt.addFrame(pairFrame(i, s));
            const ReceiveAttempt::Outcome expected = i < 3    ? ReceiveAttempt::Stored
                                                     : s < 39 ? ReceiveAttempt::StepClosed
                                                              : ReceiveAttempt::Finished;
            QCOMPARE(outcome, expected);
        }
    }
    attempt.finish();
    QVERIFY(attempt.isNumbered());
    QCOMPARE(attempt.stepCount(), 40);
    QCOMPARE(attempt.completeSteps(), 40);
    QCOMPARE(attempt.framesTaken(), 160);
    for (int s = 0; s < 40; ++s) {
        const QList<int> widths = attempt.stepWidths(s);
        for (int pair = 0; pair < 40; ++pair)
            QCOMPARE(widths.at(pair), pair == 7 ? 0 : ((pair + s) % 3 ? 25 + 5 * (pair % 30) : 0));
    }
}

void TestReceiveAttempt::framesOtherThanPairFramesAreIgnored()
{
    ReceiveAttempt attempt(1);
    ReceivedFrame status;
    status.kind = ReceivedFrame::StatusAnswer;
    status.type = FrameCodec::TypeData4;
    status.serialNumber = 202550098u;
    QCOMPARE(attempt.addFrame(status), ReceiveAttempt::Stored);
    QCOMPARE(attempt.framesTaken(), 0);
    attempt.finish();
    QCOMPARE(attempt.stepCount(), 0);
}

void TestReceiveAttempt::brokenSteps_data()
{
    QTest::addColumn<int>("brokenStep");
    QTest::addColumn<QString>("fault");
    QTest::newRow("frame 0x21 missing in step 5") << 5 << "missing";
    QTest::newRow("frame 0x20 twice in step 0") << 0 << "twice";
    QTest::newRow("frame 0x22 missing in the last step") << 39 << "missing";
}

// A step that lost a frame, or got one twice, is incomplete; the numbering of
// the other steps holds as long as the step count is right.
void TestReceiveAttempt::brokenSteps()
{
    QFETCH(int, brokenStep);
    QFETCH(QString, fault);
    ReceiveAttempt attempt(40);
    ReceiveAttempt::Outcome last = ReceiveAttempt::Stored;
    for (int s = 0; s < 40; ++s) {
        for (int i = 0; i < 4; ++i) {
            if (s == brokenStep && fault == "missing" && i == (brokenStep == 39 ? 2 : 1))
                continue;
            last = attempt.addFrame(pairFrame(i, s));
            if (s == brokenStep && fault == "twice" && i == 0)
                last = attempt.addFrame(pairFrame(i, s));
        }
    }
    attempt.finish();
    QVERIFY(!attempt.isComplete(brokenStep));
    if (fault == "missing") {
        QCOMPARE(last, ReceiveAttempt::Finished);
        QVERIFY(attempt.isNumbered());
        QCOMPARE(attempt.completeSteps(), 39);
    } else {
        // The repeated 0x20 reads as a step of its own: the answer has 41
        // steps and lends none.
        QCOMPARE(last, ReceiveAttempt::StepClosed);
        QCOMPARE(attempt.stepCount(), 41);
        QVERIFY(!attempt.isNumbered());
    }
}

// A new attempt starts at step 0, whatever the one before it got.
void TestReceiveAttempt::everyAttemptStartsAtStepZero()
{
    ReceiveAttempt attempt(40);
    for (int s = 0; s < 12; ++s)
        for (int i = 0; i < 4; ++i)
            attempt.addFrame(pairFrame(i, s, 1));
    QCOMPARE(attempt.stepCount(), 12);
    attempt = ReceiveAttempt(40);
    QCOMPARE(attempt.stepCount(), 0);
    ReceiveAttempt::Outcome last = ReceiveAttempt::Stored;
    for (int s = 0; s < 40; ++s)
        for (int i = 0; i < 4; ++i)
            last = attempt.addFrame(pairFrame(i, s));
    QCOMPARE(last, ReceiveAttempt::Finished);
    QCOMPARE(attempt.stepWidths(1).at(0), 25);
}

void TestReceiveAttempt::dialogLayoutAndClosing()
{
    RecieveDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Recieving data"));
    QCOMPARE(dialog.size(), QSize(400, 80));
    QCOMPARE(dialog.minimumSize(), QSize(400, 80));
    QCOMPARE(dialog.maximumSize(), QSize(400, 80));
    QVERIFY(!dialog.windowIcon().isNull());
    auto *layout = dialog.findChild<QVBoxLayout *>("verticalLayout");
    QVERIFY(layout);
    auto *label = dialog.findChild<QLabel *>("label");
    auto *bar = dialog.findChild<QProgressBar *>("progressBar");
    QVERIFY(label && bar);
    QCOMPARE(label->text(), QStringLiteral("Recieving data from device. Please, wait..."));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 40);
    QCOMPARE(bar->value(), 0);

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.setProgress(39);
    QVERIFY(dialog.isVisible());
    QCOMPARE(bar->value(), 39);
    dialog.setProgress(40);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(accepted.count(), 1);
}

void TestReceiveAttempt::attemptSteps_data()
{
    QTest::addColumn<QString>("frames"); // "s.i" = frame i of step s, in order
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("stepCount");
    QTest::addColumn<QList<int>>("complete");
    QTest::addColumn<bool>("finished");
    QTest::newRow("whole set") << "0.0 0.1 0.2 0.3" << 1 << 1 << QList<int>{0} << true;
    QTest::newRow("set without 0x21") << "0.0 0.2 0.3" << 1 << 1 << QList<int>{} << true;
    QTest::newRow("set without 0x23") << "0.0 0.1 0.2" << 1 << 1 << QList<int>{} << false;
    QTest::newRow("0x23 of step 0 lost") << "0.0 0.1 0.2 1.0 1.1 1.2 1.3" << 2 << 2 << QList<int>{1} << true;
    QTest::newRow("0x20 twice") << "0.0 0.0 0.1 0.2 0.3" << 1 << 2 << QList<int>{1} << false;
    QTest::newRow("a step lost whole")
        << "0.0 0.1 0.2 0.3 2.0 2.1 2.2 2.3" << 3 << 2 << QList<int>{0, 1} << false;
}

void TestReceiveAttempt::attemptSteps()
{
    QFETCH(QString, frames);
    QFETCH(int, expected);
    QFETCH(int, stepCount);
    QFETCH(QList<int>, complete);
    QFETCH(bool, finished);
    ReceiveAttempt attempt(expected);
    bool done = false;
    for (const QString &word : frames.split(' ')) {
        const int step = word.section('.', 0, 0).toInt();
        const int index = word.section('.', 1, 1).toInt();
        done = attempt.addFrame(pairFrame(index, step)) == ReceiveAttempt::Finished;
    }
    QCOMPARE(done, finished);
    attempt.finish();
    QCOMPARE(attempt.stepCount(), stepCount);
    QCOMPARE(attempt.isNumbered(), stepCount == expected);
    for (int step = 0; step < stepCount; ++step)
        QCOMPARE(attempt.isComplete(step), complete.contains(step));
    if (!complete.isEmpty()) {
        const int step = complete.first();
        QCOMPARE(attempt.stepWidths(step).at(1), (1 + step) % 3 ? 25 + 5 : 0);
    }
}

void TestReceiveAttempt::dialogShowsTheAttempt()
{
    RecieveDialog dialog;
    auto *line = dialog.findChild<QLabel *>("labelAttempt");
    QVERIFY(line);
    dialog.setAttempt(1, 3);
    QVERIFY(line->isHidden());
    QCOMPARE(dialog.size(), QSize(400, 80));
    dialog.setAttempt(2, 3);
    QVERIFY(!line->isHidden());
    QCOMPARE(line->text(), QStringLiteral("Attempt 2 of 3"));
    dialog.setAttempt(1, 3);
    QVERIFY(line->isHidden());
}

QTEST_MAIN(TestReceiveAttempt)
#include "tst_receiveattempt.moc"
