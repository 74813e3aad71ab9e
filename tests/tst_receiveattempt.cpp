#include "device/framecodec.h"
#include "device/receiveassembly.h"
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
    void stepsAfterTheLast_data();
    void stepsAfterTheLast();
    void combiningAnswers_data();
    void combiningAnswers();
};

namespace {

ReceivedFrame pairFrame(int index, int step, int base = 0)
{
    ReceivedFrame frame;
    frame.kind = ReceivedFrame::PairCodes;
    frame.type = quint8(FrameCodec::AH_PACKET_DATA_0 + index);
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
    status.type = FrameCodec::AH_PACKET_DATA_4;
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
    // A step stays open until its 0x23 frame, or the next step, closes it.
    QCOMPARE(attempt.hasOpenStep(), !frames.endsWith(QLatin1String(".3")));
    attempt.finish();
    QVERIFY(!attempt.hasOpenStep());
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

void TestReceiveAttempt::stepsAfterTheLast_data()
{
    QTest::addColumn<QString>("frames"); // "s.i" = frame i of step s, in order
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("overrunAt"); // index of the frame that shows the answer too long; -1 none
    // A step sent twice: the 41st step begins with frame 0x20 of the last.
    QTest::newRow("a step too many") << "0.0 0.1 0.2 0.3 0.0 0.1 0.2 0.3 1.0" << 2 << 8;
    QTest::newRow("one frame after the last step") << "0.0 0.1 0.2 0.3 1.0 1.1 1.2 1.3 1.2" << 2 << 8;
    // The last step lost its 0x23; the frame after it begins a step of its
    // own, beyond the last.
    QTest::newRow("after a last step without 0x23") << "0.0 0.1 0.2 0.3 1.0 1.1 1.2 2.0" << 2 << 7;
    QTest::newRow("nothing after the last step") << "0.0 0.1 0.2 0.3 1.0 1.1 1.2 1.3" << 2 << -1;
}

// An answer is never cut at the expected count: the first frame of a step
// beyond the last says the answer is too long, and it lends nothing.
void TestReceiveAttempt::stepsAfterTheLast()
{
    QFETCH(QString, frames);
    QFETCH(int, expected);
    QFETCH(int, overrunAt);
    ReceiveAttempt attempt(expected);
    const QStringList words = frames.split(' ');
    int firstOverrun = -1;
    for (int n = 0; n < words.size(); ++n) {
        const int step = words.at(n).section('.', 0, 0).toInt();
        const int index = words.at(n).section('.', 1, 1).toInt();
        if (attempt.addFrame(pairFrame(index, step)) == ReceiveAttempt::Overrun && firstOverrun < 0)
            firstOverrun = n;
    }
    attempt.finish();
    QCOMPARE(firstOverrun, overrunAt);
    QCOMPARE(attempt.overran(), overrunAt >= 0);
    QCOMPARE(attempt.isNumbered(), overrunAt < 0);
}

namespace {

// Two programs for the combining rule: A gives every step its own widths; B
// is A but for the steps listed, where pair 0 is 5 us wider.
QList<int> programStep(QChar program, int step, const QList<int> &differing)
{
    QList<int> widths(40);
    for (int pair = 0; pair < 40; ++pair)
        widths[pair] = 25 + 5 * ((pair * 7 + step * 3) % 29);
    if (program == QLatin1Char('B') && differing.contains(step))
        widths[0] += 5;
    return widths;
}

QList<int> stepList(const QString &text)
{
    QList<int> steps;
    for (const QString &part : text.split(',', Qt::SkipEmptyParts)) {
        const int first = part.section('-', 0, 0).toInt();
        const int last = part.contains('-') ? part.section('-', 1, 1).toInt() : first;
        for (int step = first; step <= last; ++step)
            steps << step;
    }
    return steps;
}

} // namespace

// Whole steps of several answers make a program only when no change of the
// unit's program between them can have made a mix (see ReceiveAssembly).
void TestReceiveAttempt::combiningAnswers_data()
{
    QTest::addColumn<QString>("differing"); // steps where B differs from A
    QTest::addColumn<QString>("answers");   // "A:5" = an answer of program A without step 5 whole
    QTest::addColumn<QString>("outcome");   // the program made, or "none"
    QTest::addColumn<int>("kept");          // answers kept after the last

    QTest::newRow("one whole answer") << ""
                                      << "A:"
                                      << "A" << 1;
    // Two answers cannot outvote each other: each step must be in both.
    QTest::newRow("two answers, each missing another step") << ""
                                                            << "A:5 A:12"
                                                            << "none" << 2;
    QTest::newRow("three answers, each missing another step") << ""
                                                              << "A:5 A:12 A:30"
                                                              << "A" << 3;
    QTest::newRow("three answers missing the same step") << ""
                                                         << "A:5 A:5 A:5"
                                                         << "none" << 3;
    QTest::newRow("a whole answer after broken ones") << ""
                                                      << "A:5 A:5 A:"
                                                      << "A" << 3;
    // The program changes after the first answer, in steps the answers
    // share: the later answers build without it.
    QTest::newRow("the program changes, seen in a shared step") << "0-39"
                                                                << "A:5 B:12 B:30"
                                                                << "none" << 2;
    QTest::newRow("the program changes, then a whole answer") << "0-39"
                                                              << "A:5 B:12 B:"
                                                              << "B" << 2;
    // Everything merged, these would make A with B's step 5: a program the
    // unit never held. The third answer shows the change in step 12.
    QTest::newRow("a change hidden in the missing steps") << "5,12"
                                                          << "A:5 B:12"
                                                          << "none" << 2;
    QTest::newRow("a change hidden, then shown") << "5,12"
                                                 << "A:5 B:12 B:30"
                                                 << "none" << 1;
    // The unit held A, then B, which differ only in step 5; the first two
    // answers hold step 5 and outvote the third: the table is A, which the
    // unit held.
    QTest::newRow("a change the majority decides") << "5"
                                                   << "A:30 A:12 B:5"
                                                   << "A" << 3;
    // Two answers of each program, each pair missing the step where it
    // differs from the other program: every step is held twice and no two
    // answers disagree, yet the table would be a mix. No step is held by a
    // majority of any set of them.
    QTest::newRow("two answers of each of two programs") << "5,12"
                                                         << "A:12 A:12 B:5 B:5"
                                                         << "none" << 4;
    // Answers that share few steps are not compared enough to tell two
    // programs apart: the earlier one is set aside.
    QTest::newRow("too few steps in common") << ""
                                             << "A:0-11 A:5"
                                             << "none" << 1;
    QTest::newRow("just enough steps in common") << ""
                                                 << "A:0-4 A:5-9 A:10-14"
                                                 << "A" << 3;
}

void TestReceiveAttempt::combiningAnswers()
{
    QFETCH(QString, differing);
    QFETCH(QString, answers);
    QFETCH(QString, outcome);
    QFETCH(int, kept);
    const QList<int> differs = stepList(differing);
    ReceiveAssembly assembly(40);
    QCOMPARE(assembly.minimumCommonSteps(), 30);
    const QStringList list = answers.split(' ');
    for (int n = 0; n < list.size(); ++n) {
        const QChar program = list.at(n).at(0);
        const QList<int> missing = stepList(list.at(n).mid(2));
        QList<QList<int>> widths(40);
        for (int step = 0; step < 40; ++step)
            if (!missing.contains(step))
                widths[step] = programStep(program, step, differs);
        assembly.add(widths);
        // Complete only after the last answer, if at all.
        if (n + 1 < list.size())
            QVERIFY2(!assembly.isComplete(), qPrintable(QStringLiteral("after answer %1").arg(n + 1)));
    }
    QCOMPARE(assembly.keptAnswers(), kept);
    QCOMPARE(assembly.isComplete(), outcome != QLatin1String("none"));
    if (!assembly.isComplete())
        return;
    const QList<QList<int>> table = assembly.table();
    QCOMPARE(table.size(), 40);
    for (int step = 0; step < 40; ++step)
        QCOMPARE(table.at(step), programStep(outcome.at(0), step, differs));
}

QTEST_MAIN(TestReceiveAttempt)
#include "tst_receiveattempt.moc"
