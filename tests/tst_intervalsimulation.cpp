/*
 * Drives the simulation dialog against the body picture of one shared scene and checks what bars,
 * list rows, pairs and parts show at each step. A test fills the local program, gives it to the
 * model with load() and only then builds the dialog. From there it moves the cursor in one of
 * three ways: directly on the axis, by hand-made timer events under a replaced clock, or by real
 * clicks and waiting. The expectations use 25 pixels of cursor per step and 40 ms per pixel, so a
 * run of 20 steps covers 500 pixels.
 */
#include "intervals/intervalsimulation.h"
#include "intervals/timeaxis.h"
#include "device/steptable.h"
#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// The simulation plays the records of one body half on the body picture of
// a model, as a preview: the program is never touched.
class TestIntervalSimulation : public QObject
{
    Q_OBJECT

private:
    // Built once for the whole class and shared by the tests; init() resets the program between
    // them. A simulation has to be gone before the next test starts, which the tests ensure by
    // keeping it on the stack.
    ProgramModel *model = nullptr;
    ProgramScene *scene = nullptr;
    // Borrowed from the scene, like the suit below, so neither is deleted here.
    Body *body = nullptr;
    MioSuit *suit = nullptr;
    // The program the next simulation plays, given to the model by play().
    Program program;

    static const ContactRow &contact(int id) { return Catalogue::contacts().at(id); }
    static int partOf(int id) { return contact(id).partId; }

    // An upper (0..23) or lower (24..39) pair on the given muscle, other than
    // the pairs in `avoid`, on a part none of them lies on.
    static int pickPair(bool upperHalf, bool first, const QList<int> &avoid = {})
    {
        // The half-open range [from, to) keeps the search inside one body half. Within it the
        // lowest matching id wins, so a test gets the same pair on each run; -1 means that no pair
        // fits.
        const int from = upperHalf ? 0 : Program::FirstLowerPair;
        const int to = upperHalf ? Program::FirstLowerPair : Program::PairCount;
        for (int id = from; id < to; ++id) {
            bool clash = false;
            // Parts are compared as well as ids because a part has one status for both its
            // muscles: two pairs on the same part would change each other's expected status.
            for (int other : avoid)
                clash = clash || other == id || partOf(other) == partOf(id);
            if (!clash && contact(id).first == first)
                return id;
        }
        return -1;
    }

    // Fills half-hour 0 of the local program only; the model knows nothing of the record until
    // load(). The order of the calls matters, as it gives the row in the dialog's list and decides
    // which of two overlapping records of a pair wins.
    void addRecord(bool upperHalf, int id, int value, int start, int end)
    {
        IntervalDotsPair record(partOf(id), id, contact(id).name);
        record.setValue(value);
        record.setStart(start);
        record.setEnd(end);
        program.records[upperHalf ? Program::Upper : Program::Lower][0].append(record);
    }

    // The program becomes the model's, with the part statuses its pairs
    // and records give.
    void load()
    {
        // The statuses are worked out before the model takes the program, so that the picture
        // starts with the interval marks the tests look for. Only half-hour 0 is coloured here; a
        // test that uses the other one colours it itself.
        program.colourHalfhour(0, Catalogue::contacts());
        model->newProgram(program);
    }

    // The dialog's inner widgets are reached by object name, so renaming one there makes this
    // lookup return null.
    static TimeAxis *axisOf(IntervalSimulation &sim) { return sim.findChild<TimeAxis *>("timeAxis"); }
    static QListWidget *listOf(IntervalSimulation &sim) { return sim.findChild<QListWidget *>("listWidget"); }

    // Runs the cursor until `step` has been announced.
    static void runToStep(IntervalSimulation &sim, int step)
    {
        // Steps the axis itself, without timer or clock, so the result doesn't depend on how fast
        // the machine is. The cursor only goes forward: within one simulation the steps have to be
        // asked for in rising order, and one already reached does nothing.
        TimeAxis *axis = axisOf(sim);
        while (axis->currentSimulationTime() < step)
            axis->simulationStep();
    }

    // One tick of the simulation's timer, as the event loop delivers it;
    // nothing when the timer is stopped.
    static void tick(IntervalSimulation &sim)
    {
        // The event carries the timer's own id, since QTimer emits its timeout only for that id.
        // sendEvent() delivers at once, so when tick() returns the slots connected directly to the
        // timeout have run.
        auto *timer = sim.findChild<QTimer *>("simulationTimer");
        QVERIFY(timer);
        if (!timer->isActive())
            return;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    static QList<int> announcedSteps(const QSignalSpy &spy)
    {
        // Takes the first argument of each emission in the order received, so a step that is
        // missing, repeated or out of order makes the comparison fail.
        QList<int> steps;
        for (const QList<QVariant> &args : spy)
            steps << args.at(0).toInt();
        return steps;
    }

    // Both ends are included: stepsFrom(0, 4) gives 0, 1, 2, 3, 4.
    static QList<int> stepsFrom(int first, int last)
    {
        QList<int> steps;
        for (int step = first; step <= last; ++step)
            steps << step;
        return steps;
    }

    static QList<int> selectedRows(QListWidget *list)
    {
        // Walks the rows from the top so that the result is in ascending order;
        // QListWidget::selectedItems() promises no order to compare with.
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows << i;
        return rows;
    }

    // These three read the picture, not the model, which is what lets a test tell a preview from
    // an edit. Pairs are indexed by their id.
    int shownValue(int id) const { return suit->pairs().at(id)->value(); }
    // A graphics item's own visibility doesn't depend on a view, so this works in the tests that
    // never show a window.
    bool shown(int id) const { return suit->pairs().at(id)->lineItem()->isVisible(); }
    int shownStatus(int part) const { return body->part(part)->status(); }

private slots:
    void initTestCase()
    {
        model = new ProgramModel;
        scene = new ProgramScene(model);
        body = scene->body();
        suit = scene->suit();
        // The helpers index this list by pair id, up to 39, so a shorter one has to stop the run
        // here.
        QCOMPARE(suit->pairs().size(), 40);
    }

    void init()
    {
        // Both copies are reset: the local one so that records don't pile up from test to test,
        // the model's so that the picture starts without the last test's program.
        program = Program();
        model->newProgram();
    }

    void cleanupTestCase()
    {
        // The scene goes first because it was built on the model.
        delete scene;
        delete model;
    }

    void formAndStart()
    {
        const int a = pickPair(true, true);
        addRecord(true, a, 60, 5, 12);
        addRecord(false, pickPair(false, true), 40, 0, 20);
        load();

        IntervalSimulation sim(model, body, suit, true);
        QCOMPARE(sim.objectName(), QStringLiteral("IntervalSimulation"));
        QCOMPARE(sim.windowTitle(), QStringLiteral("Interval Simulation"));
        QCOMPARE(sim.size(), QSize(578, 250));
        QCOMPARE(sim.minimumSize(), QSize(578, 250));
        QCOMPARE(sim.maximumSize(), QSize(578, 250));
        QCOMPARE(sim.pos(), QPoint(100, 100));
        QVERIFY(!sim.parent());
        QVERIFY(!sim.isPlaying());
        QCOMPARE(sim.findChild<QPushButton *>("pushButton")->text(), QStringLiteral("OK"));
        QVERIFY(sim.findChild<QToolButton *>("toolButton")->text().isEmpty());
        QCOMPARE(sim.findChild<QToolButton *>("toolButton")->iconSize(), QSize(20, 20));

        // Only the upper half's record, plus the cursor at 0.
        TimeAxis *axis = axisOf(sim);
        // One record bar and one cursor bar: the lower record added above must not get a bar in a
        // simulation of the upper half.
        QCOMPARE(axis->barCount(), 2);
        // The axis starts at x = 30 and a step is 25 pixels wide: start 5 gives 5 * 25 = 125, and
        // the length 12 - 5 = 7 gives 175.
        QCOMPARE(axis->barAt(0)->geometry(), QRect(30 + 125, 30, 175, 15));
        QCOMPARE(axis->barAt(1)->width(), 0);
        QVERIFY(axis->isSimulating());
        QListWidget *list = listOf(sim);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), suit->pairNames().at(a));
        // Overlapping records are selected together, which needs multiple selection; the selection
        // is the simulation's to set, so the mouse is kept out.
        QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(list->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void recordIsPlayedFromItsStartToBeforeItsEnd()
    {
        const int a = pickPair(true, true);
        const int base = pickPair(true, false, {a});
        // The base pair lies on another part, so its value and status can be expected to stay the
        // same at each step.
        program.impulses[0][base] = 35;
        addRecord(true, a, 60, 5, 12);
        load();
        const int partA = partOf(a);
        // A copy taken before the preview, compared with the model's program after it.
        const Program before = model->program();
        QCOMPARE(shownStatus(partA), int(PartStatus::Intervals));

        {
            // The inner block ends the simulation's life before the checks below it, which look at
            // the picture as its destructor leaves it.
            IntervalSimulation sim(model, body, suit, true);
            QListWidget *list = listOf(sim);
            for (int step = 0; step <= 20; ++step) {
                runToStep(sim, step);
                // The end is excluded: a record over 5-12 runs in steps 5 to 11 and is off again
                // at 12.
                const bool covered = step >= 5 && step < 12;
                QCOMPARE(selectedRows(list), covered ? QList<int>{0} : QList<int>{});
                QCOMPARE(shownValue(a), covered ? 60 : 0);
                QCOMPARE(shown(a), covered);
                // The part lights the record's muscle while it runs and shows
                // no interval mark otherwise.
                QCOMPARE(shownStatus(partA),
                         covered ? int(PartStatus::FirstEnabled) : int(PartStatus::BothDisabled));
                // The base impulses stay on.
                QCOMPARE(shownValue(base), 35);
                QVERIFY(shown(base));
                QCOMPARE(shownStatus(partOf(base)), int(PartStatus::SecondEnabled));
            }
        }
        // The program is not touched, and the picture shows it again once
        // the simulation has gone.
        QCOMPARE(model->program(), before);
        // An edit that was made and taken back would leave the program equal, but would still show
        // on the undo stack.
        QCOMPARE(model->undoStack()->count(), 0);
        QCOMPARE(shownValue(a), 0);
        QVERIFY(!shown(a));
        QCOMPARE(shownStatus(partA), int(PartStatus::Intervals));
        QCOMPARE(shownValue(base), 35);
    }

    // Closed in the middle of a step, the simulation leaves the picture
    // showing the model, and a later change of the model is drawn as usual.
    void closingEndsThePreview()
    {
        const int a = pickPair(false, false);
        // The record spans the whole axis, so it is still running when the simulation is destroyed
        // at step 3.
        addRecord(false, a, 80, 0, 20);
        load();
        {
            IntervalSimulation sim(model, body, suit, false);
            runToStep(sim, 3);
            QCOMPARE(shownValue(a), 80);
            QCOMPARE(shownStatus(partOf(a)), int(PartStatus::SecondEnabled));
        }
        QCOMPARE(shownValue(a), 0);
        QCOMPARE(shownStatus(partOf(a)), int(PartStatus::Intervals));
        // With its only record deleted the part loses the interval mark. This and the impulse set
        // below show that the picture follows the model again and isn't held by the preview.
        model->deleteRecord(Program::Lower, 0);
        QCOMPARE(shownStatus(partOf(a)), int(PartStatus::BothDisabled));
        const int other = pickPair(false, true, {a});
        model->applyPart(partOf(other), {{other, 45}}, PartStatus::FirstEnabled);
        QCOMPARE(shownValue(other), 45);
        QVERIFY(shown(other));
    }

    void recordOnAPairWithABaseImpulse()
    {
        const int a = pickPair(true, false);
        // The base of 30 shows in step 1, gives way to 90 in steps 2 to 5 and comes back at 6,
        // when the second record has ended.
        program.impulses[0][a] = 30;
        addRecord(true, a, 90, 2, 4);
        // Back to back with the same value: the label stays as it is.
        addRecord(true, a, 90, 4, 6);
        load();
        IntervalSimulation sim(model, body, suit, true);
        const DotsPair *pair = suit->pairs().at(a);
        const auto label = [pair] { return pair->labelText()->toPlainText(); };
        runToStep(sim, 1);
        QCOMPARE(shownValue(a), 30);
        QCOMPARE(label(), QStringLiteral("30"));
        runToStep(sim, 2);
        QCOMPARE(shownValue(a), 90);
        QCOMPARE(label(), QStringLiteral("90"));
        QCOMPARE(shownStatus(partOf(a)), int(PartStatus::SecondEnabled));
        // At this step one record ends and the next begins. The pair must not drop to the base of
        // 30 in between, nor lose its label because the value hasn't changed.
        runToStep(sim, 4);
        QCOMPARE(shownValue(a), 90);
        QCOMPARE(label(), QStringLiteral("90"));
        QVERIFY(pair->labelFrame()->isVisible());
        runToStep(sim, 6);
        QCOMPARE(shownValue(a), 30);
        QCOMPARE(label(), QStringLiteral("30"));
        QVERIFY(pair->labelText()->isVisible());
        // The label is laid out for the text it shows.
        QVERIFY(pair->labelFrame()->rect().contains(pair->labelText()->sceneBoundingRect().center()));
    }

    // At every step the pairs show what the unit runs: a later record of a
    // pair wins wherever it starts, a record of 0 us switches a base width
    // off and lights no muscle, and times beyond the axis are held to it.
    void pairsShowWhatTheUnitRuns()
    {
        const int a = pickPair(true, true);
        const int b = pickPair(true, false, {a});
        // Pair a has a base of 40: its 0 us record blanks steps 4 to 7, and the record over 18-25
        // is cut at 20, giving 70 in steps 18 and 19. Pair b has no base: its second record gives
        // 40 in steps 0 to 9 although the first starts at 5, and 90 is left for steps 10 to 14.
        program.impulses[0][a] = 40;
        addRecord(true, a, 0, 4, 8);
        addRecord(true, b, 90, 5, 15);
        addRecord(true, b, 40, 0, 10);
        addRecord(true, a, 70, 18, 25);
        load();
        // The picture is compared with this table step by step, and the table with fixed lists
        // further down, so a mistake shared by picture and table is still noticed.
        const StepTable steps = model->program().steps(0);
        IntervalSimulation sim(model, body, suit, true);
        QCOMPARE(axisOf(sim)->barCount(), 5); // four records and the cursor
        for (int step = 0; step < 20; ++step) {
            runToStep(sim, step);
            QCOMPARE(shownValue(a), steps.width(a, step));
            QCOMPARE(shownValue(b), steps.width(b, step));
            QCOMPARE(shown(a), steps.width(a, step) != 0);
            // Step 5 lies inside the 0 us record: the pair is off, so its part must show neither
            // muscle, even though a record is running.
            if (step == 5)
                QCOMPARE(shownStatus(partOf(a)), int(PartStatus::BothDisabled));
            if (step == 18)
                QCOMPARE(shownStatus(partOf(a)), int(PartStatus::FirstEnabled));
        }
        const QList<int> expectedA = {40, 40, 40, 40, 0,  0,  0,  0,  40, 40,
                                      40, 40, 40, 40, 40, 40, 40, 40, 70, 70};
        const QList<int> expectedB = {40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                                      90, 90, 90, 90, 90, 0,  0,  0,  0,  0};
        for (int step = 0; step < 20; ++step) {
            QCOMPARE(steps.width(a, step), expectedA.at(step));
            QCOMPARE(steps.width(b, step), expectedB.at(step));
        }
    }

    void overlappingRecordsOfOnePair()
    {
        const int a = pickPair(false, true);
        addRecord(false, a, 50, 3, 10);
        // Nested in the first record: at step 6 both rows are selected and the later record's 80
        // is shown; at 8 it ends and the first one's 50 returns, as that runs to 10.
        addRecord(false, a, 80, 6, 8);
        load();
        IntervalSimulation sim(model, body, suit, false);
        QListWidget *list = listOf(sim);
        runToStep(sim, 5);
        QCOMPARE(selectedRows(list), QList<int>{0});
        QCOMPARE(shownValue(a), 50);
        runToStep(sim, 6);
        QCOMPARE(selectedRows(list), (QList<int>{0, 1}));
        QCOMPARE(shownValue(a), 80);
        runToStep(sim, 8);
        QCOMPARE(selectedRows(list), QList<int>{0});
        QCOMPARE(shownValue(a), 50);
    }

    void recordsOnBothMusclesOfAPart()
    {
        // Find a part with an upper pair on each muscle.
        int first = -1, second = -1;
        // The outer loop stops once a partner is found; the break leaves only the inner one. A
        // catalogue without such a part skips the test instead of failing it.
        for (int i = 0; i < Program::FirstLowerPair && second < 0; ++i)
            for (int j = 0; j < Program::FirstLowerPair; ++j)
                if (partOf(i) == partOf(j) && contact(i).first && !contact(j).first) {
                    first = i;
                    second = j;
                    break;
                }
        if (second < 0)
            QSKIP("no upper part with pairs on both muscles in the catalogue");
        // The records overlap from 5 to 10, so the part goes through all four states: first muscle
        // at 0, both at 5, second at 10, none at 15.
        addRecord(true, first, 40, 0, 10);
        addRecord(true, second, 45, 5, 15);
        load();
        const int part = partOf(first);
        IntervalSimulation sim(model, body, suit, true);
        runToStep(sim, 0);
        QCOMPARE(shownStatus(part), int(PartStatus::FirstEnabled));
        runToStep(sim, 5);
        QCOMPARE(shownStatus(part), int(PartStatus::BothEnabled));
        runToStep(sim, 10);
        QCOMPARE(shownStatus(part), int(PartStatus::SecondEnabled));
        runToStep(sim, 15);
        QCOMPARE(shownStatus(part), int(PartStatus::BothDisabled));
    }

    void emptyHalfShowsTheBaseOnly()
    {
        const int base = pickPair(false, true);
        program.impulses[0][base] = 55;
        // An upper record over the whole axis: if the lower simulation played the wrong half, its
        // 60 would show up in the loop over all pairs.
        addRecord(true, pickPair(true, true), 60, 0, 20);
        load();
        IntervalSimulation sim(model, body, suit, false);
        QListWidget *list = listOf(sim);
        QCOMPARE(list->count(), 0);
        QCOMPARE(axisOf(sim)->barCount(), 1);
        for (int step = 0; step <= 20; ++step) {
            runToStep(sim, step);
            for (int id = 0; id < 40; ++id)
                QCOMPARE(shownValue(id), id == base ? 55 : 0);
        }
    }

    // The half-hour on screen is the one played.
    void playsTheShownHalfhour()
    {
        // The same pair has a record in both half-hours, with different times and values, so the
        // result tells which one is played.
        const int a = pickPair(true, true);
        program.halfhourMode = true;
        addRecord(true, a, 60, 0, 5);
        // Built by hand because addRecord() writes to half-hour 0 only.
        IntervalDotsPair second(partOf(a), a, contact(a).name);
        second.setValue(120);
        second.setStart(10);
        second.setEnd(15);
        program.records[Program::Upper][1].append(second);
        program.colourHalfhour(1, Catalogue::contacts());
        load();
        // Has to come before the simulation is built, so that the second half-hour is the one on
        // screen when it starts.
        model->showHalfhour(1);
        IntervalSimulation sim(model, body, suit, true);
        QCOMPARE(listOf(sim)->count(), 1);
        // 10 * 25 = 250 pixels from the axis start and 5 * 25 = 125 wide.
        QCOMPARE(axisOf(sim)->barAt(0)->geometry(), QRect(30 + 250, 30, 125, 15));
        // Step 2 lies in half-hour 0's record, so a value of 60 here would mean that the wrong
        // half-hour is played.
        runToStep(sim, 2);
        QCOMPARE(shownValue(a), 0);
        runToStep(sim, 10);
        QCOMPARE(shownValue(a), 120);
    }

    void playPausesResumesAndEnds()
    {
        addRecord(true, pickPair(true, true), 60, 0, 1);
        load();
        IntervalSimulation sim(model, body, suit, true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        TimeAxis *axis = axisOf(sim);
        QToolButton *play = sim.findChild<QToolButton *>("toolButton");
        QSignalSpy times(axis, &TimeAxis::simulationTimeChanged);
        QSignalSpy ended(axis, &TimeAxis::simulationEnded);
        // The cursor is the last bar, after those of the records.
        QProgressBar *cursor = axis->barAt(axis->barCount() - 1);

        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(sim.isPlaying());
        // Runs on the real timer. Step 1 begins at pixel 25, so after a few pixels step 0 is the
        // only one announced.
        QTRY_VERIFY_WITH_TIMEOUT(cursor->width() >= 3, 2000);
        QCOMPARE(times.size(), 1);

        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!sim.isPlaying());
        const int pausedAt = cursor->width();
        QTest::qWait(200);
        QCOMPARE(cursor->width(), pausedAt);

        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(sim.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(cursor->width() > pausedAt, 2000);

        // Let the run finish quickly: the remaining ticks by hand.
        while (ended.isEmpty())
            axis->simulationStep();
        QVERIFY(!sim.isPlaying());
        QCOMPARE(cursor->width(), 0);
        QList<int> announced;
        for (const QList<QVariant> &args : times)
            announced << args.at(0).toInt();
        QList<int> expected;
        for (int step = 0; step <= 20; ++step)
            expected << step;
        QCOMPARE(announced, expected);

        // The timer has stopped with the run.
        const int after = cursor->width();
        // Longer than several tick intervals: a timer still running would have moved the cursor by
        // now.
        QTest::qWait(150);
        QCOMPARE(cursor->width(), after);

        // Play runs it again from the start.
        times.clear();
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(sim.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!times.isEmpty(), 2000);
        QCOMPARE(times.at(0).at(0).toInt(), 0);
    }

    // The cursor stands where the time played puts it, whenever the ticks
    // come: a late tick moves it on past the steps it missed, each step is
    // announced once and in order, and the run ends at the first tick from
    // 20.04 s on (500 pixels and the tick after them) with the picture as
    // an on-time run leaves it.
    void lateTicksSkipAhead_data()
    {
        // The time between two ticks; the rows go from the timer's own interval up to one longer
        // than the whole run.
        QTest::addColumn<int>("tickMs");
        QTest::newRow("on time") << IntervalSimulation::TickInterval;
        QTest::newRow("a little late") << 55;
        QTest::newRow("a step apart") << 1000;
        QTest::newRow("steps apart") << 2345;
        QTest::newRow("one tick for the run") << 30000;
    }

    void lateTicksSkipAhead()
    {
        QFETCH(int, tickMs);
        const int a = pickPair(true, true);
        const int base = pickPair(true, false, {a});
        program.impulses[0][base] = 35;
        addRecord(true, a, 60, 5, 12);
        addRecord(true, base, 0, 14, 17);
        load();
        const StepTable steps = model->program().steps(0);
        // The rows expected at a step, from the two records above. The second has a value of 0 but
        // is still selected while it runs.
        const auto rowsAt = [](int step) {
            QList<int> rows;
            if (step >= 5 && step < 12)
                rows << 0;
            if (step >= 14 && step < 17)
                rows << 1;
            return rows;
        };
        IntervalSimulation sim(model, body, suit, true);
        // Starts away from 0 so that the time played has to be measured from the press of play.
        // The clock reads this variable by reference, so adding to it is all it takes to let time
        // pass.
        qint64 now = 1000;
        sim.setClock([&now] { return now; });
        TimeAxis *axis = axisOf(sim);
        const QProgressBar *cursor = axis->barAt(axis->barCount() - 1);
        QSignalSpy times(axis, &TimeAxis::simulationTimeChanged);
        QSignalSpy ended(axis, &TimeAxis::simulationEnded);
        sim.findChild<QToolButton *>("toolButton")->click();
        QVERIFY(sim.isPlaying());

        qint64 played = 0;
        while (sim.isPlaying()) {
            // Ends the test if the run never stops; the longest row needs 30000 ms.
            QVERIFY(played < 60000);
            now += tickMs;
            played += tickMs;
            tick(sim);
            if (played < 20040) {
                QVERIFY(ended.isEmpty());
                // Whole pixels only: with ticks of 2345 ms the first gives 2345 / 40 = 58 pixels,
                // which is step 58 / 25 = 2, so steps 0, 1 and 2 are announced in that one tick.
                QCOMPARE(cursor->width(), int(played / IntervalSimulation::TickInterval));
                const int step = cursor->width() / 25;
                QCOMPARE(announcedSteps(times), stepsFrom(0, step));
                // The picture shows the step the cursor is in.
                QCOMPARE(shownValue(a), steps.width(a, step));
                QCOMPARE(shownValue(base), steps.width(base, step));
                QCOMPARE(selectedRows(listOf(sim)), rowsAt(step));
            }
        }
        // Rounds 20040 up to a multiple of tickMs, the first tick that can end the run: 20040 for
        // 40 ms, 20075 for 55, 21000 for 1000, 21105 for 2345 and 30000 for the single tick.
        QCOMPARE(played, (20040 + tickMs - 1) / tickMs * tickMs);
        QCOMPARE(ended.size(), 1);
        // Step 20 is announced too, even when the tick that ends the run has jumped past it.
        QCOMPARE(announcedSteps(times), stepsFrom(0, 20));
        QCOMPARE(cursor->width(), 0);
        // As the last step left it, as in a run tick by tick.
        QCOMPARE(shownValue(a), steps.width(a, 20));
        QCOMPARE(shownValue(base), steps.width(base, 20));
        QCOMPARE(selectedRows(listOf(sim)), rowsAt(20));
        QVERIFY(!sim.findChild<QTimer *>("simulationTimer")->isActive());
    }

    // A pause stops the time played: after it the cursor goes on from where
    // it stood, however long the pause was, and a new run starts from 0.
    void pauseStopsTheClock()
    {
        addRecord(true, pickPair(true, true), 60, 0, 20);
        load();
        IntervalSimulation sim(model, body, suit, true);
        qint64 now = 0;
        sim.setClock([&now] { return now; });
        TimeAxis *axis = axisOf(sim);
        const QProgressBar *cursor = axis->barAt(axis->barCount() - 1);
        QToolButton *play = sim.findChild<QToolButton *>("toolButton");
        QSignalSpy times(axis, &TimeAxis::simulationTimeChanged);

        play->click();
        // 3000 ms at 40 ms per pixel is 75 pixels.
        now += 3000;
        tick(sim);
        QCOMPARE(cursor->width(), 75);
        play->click();
        QVERIFY(!sim.isPlaying());
        // Ten minutes of pause. The timer is stopped, so tick() does nothing, and the time must
        // not be counted after resuming either: the next second brings 4000 ms played, which is
        // 100 pixels and step 4.
        now += 600000;
        tick(sim);
        QCOMPARE(cursor->width(), 75);
        play->click();
        now += 1000;
        tick(sim);
        QCOMPARE(cursor->width(), 100);
        QCOMPARE(announcedSteps(times), stepsFrom(0, 4));

        // Far more than what is left, so one tick ends the run and announces the steps still due.
        now += 60000;
        tick(sim);
        QVERIFY(!sim.isPlaying());
        QCOMPARE(announcedSteps(times), stepsFrom(0, 20));
        times.clear();
        // The second run counts from its own start: 80 ms gives 2 pixels and step 0, whatever the
        // first run had used.
        play->click();
        now += 80;
        tick(sim);
        QCOMPARE(cursor->width(), 2);
        QCOMPARE(announcedSteps(times), QList<int>{0});
    }

    void listIgnoresTheMouse()
    {
        addRecord(true, pickPair(true, true), 60, 0, 5);
        addRecord(true, pickPair(true, false), 60, 10, 15);
        load();
        IntervalSimulation sim(model, body, suit, true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        // At step 2 the first record runs and the second doesn't, so row 0 is selected and row 1
        // is not.
        runToStep(sim, 2);
        QListWidget *list = listOf(sim);
        QCOMPARE(selectedRows(list), QList<int>{0});
        const QRect secondRow = list->visualItemRect(list->item(1));
        // The click goes to the window so that Qt picks the widget under the mouse; sent straight
        // to the list it would bypass the transparency for mouse events. If the list took the
        // clicks, this one would select row 1 and the next would deselect row 0.
        QTest::mouseClick(sim.windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(&sim, secondRow.center()));
        QTest::mouseClick(sim.windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(&sim, list->visualItemRect(list->item(0)).center()));
        QCOMPARE(selectedRows(list), QList<int>{0});
    }

    // Nothing is loaded, so this also covers a dialog opened on a program without records.
    void okAcceptsTheDialog()
    {
        IntervalSimulation sim(model, body, suit, true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        QTest::mouseClick(sim.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(sim.result(), int(QDialog::Accepted));
        QVERIFY(!sim.isVisible());
    }
};

// The widgets and the scene need a QApplication, which this macro creates.
QTEST_MAIN(TestIntervalSimulation)
#include "tst_intervalsimulation.moc"
