#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/dotspair.h"
#include "model/intervaldotspair.h"
#include "intervals/intervalsimulation.h"
#include "view/miosuit.h"
#include "intervals/timeaxis.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The simulation plays the records of one body half on the body picture.
class TestIntervalSimulation : public QObject
{
    Q_OBJECT

private:
    MioSuit *suit = nullptr;
    Body *body = nullptr;

    // An upper (0..23) or lower (24..39) pair on the given muscle, other than
    // the pairs in `avoid`, on a part none of them lies on.
    int pickPair(bool upperHalf, bool first, const QList<int> &avoid = {}) const
    {
        const int from = upperHalf ? 0 : 24;
        const int to = upperHalf ? 24 : 40;
        for (int id = from; id < to; ++id) {
            bool clash = false;
            for (int other : avoid)
                clash = clash || other == id
                        || suit->pairs().at(other)->partId() == suit->pairs().at(id)->partId();
            if (!clash && suit->isFirstMuscle(id) == first)
                return id;
        }
        return -1;
    }

    IntervalDotsPair *addRecord(bool upperHalf, int id, int value, int start, int end)
    {
        const DotsPair *pair = suit->pairs().at(id);
        auto *record = new IntervalDotsPair(pair->partId(), id, suit->pairNames().at(id));
        record->setValue(value);
        record->setStart(start);
        record->setEnd(end);
        suit->intervals(upperHalf).append(record);
        body->setPartStatus(pair->partId(), AbstractBodyPart::Intervals);
        return record;
    }

    static TimeAxis *axisOf(IntervalSimulation &sim) { return sim.findChild<TimeAxis *>("timeAxis"); }
    static QListWidget *listOf(IntervalSimulation &sim) { return sim.findChild<QListWidget *>("listWidget"); }

    // Runs the cursor until `step` has been announced.
    static void runToStep(IntervalSimulation &sim, int step)
    {
        TimeAxis *axis = axisOf(sim);
        while (axis->currentSimulationTime() < step)
            axis->simulationStep();
    }

    static QList<int> selectedRows(QListWidget *list)
    {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows << i;
        return rows;
    }

    int shownValue(int id) const { return suit->pairs().at(id)->value(); }
    bool shown(int id) const { return suit->pairs().at(id)->lineItem()->isVisible(); }

private slots:
    void initTestCase()
    {
        body = Body::instance();
        suit = MioSuit::instance();
        QCOMPARE(suit->pairs().size(), 40);
    }

    void init()
    {
        suit->clear();
        body->clearStatuses();
    }

    void cleanupTestCase()
    {
        delete suit;
        delete body;
    }

    void formAndStart()
    {
        const int a = pickPair(true, true);
        addRecord(true, a, 60, 5, 12);
        addRecord(false, pickPair(false, true), 40, 0, 20);

        IntervalSimulation sim(true);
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
        QCOMPARE(axis->barCount(), 2);
        QCOMPARE(axis->barAt(0)->geometry(), QRect(30 + 125, 30, 175, 15));
        QCOMPARE(axis->barAt(1)->width(), 0);
        QVERIFY(axis->isSimulating());
        QListWidget *list = listOf(sim);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), suit->pairNames().at(a));
        QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(list->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void recordIsPlayedFromItsStartToBeforeItsEnd()
    {
        const int a = pickPair(true, true);
        const int base = pickPair(true, false, {a});
        suit->pairs().at(base)->setValue(35);
        suit->pairs().at(base)->redraw();
        body->setPartStatus(suit->pairs().at(base)->partId(), AbstractBodyPart::SecondEnabled);
        suit->pairs().at(a)->setValue(0);
        addRecord(true, a, 60, 5, 12);
        const int partA = suit->pairs().at(a)->partId();

        IntervalSimulation sim(true);
        QListWidget *list = listOf(sim);
        for (int step = 0; step <= 20; ++step) {
            runToStep(sim, step);
            const bool covered = step >= 5 && step < 12;
            QCOMPARE(selectedRows(list), covered ? QList<int>{0} : QList<int>{});
            QCOMPARE(shownValue(a), covered ? 60 : 0);
            QCOMPARE(shown(a), covered);
            // The part lights the record's muscle while it runs and shows no
            // interval mark otherwise.
            QCOMPARE(body->partStatus(partA),
                     covered ? int(AbstractBodyPart::FirstEnabled) : int(AbstractBodyPart::BothDisabled));
            // The base impulses stay on.
            QCOMPARE(shownValue(base), 35);
            QVERIFY(shown(base));
            QCOMPARE(body->partStatus(suit->pairs().at(base)->partId()),
                     int(AbstractBodyPart::SecondEnabled));
        }
        // The records are not touched.
        QCOMPARE(suit->intervals(true).at(0)->value(), 60);
        QCOMPARE(suit->intervals(true).at(0)->start(), 5);
        QCOMPARE(suit->intervals(true).at(0)->end(), 12);
    }

    void recordOnAPairWithABaseImpulse()
    {
        const int a = pickPair(true, false);
        suit->pairs().at(a)->setValue(30);
        addRecord(true, a, 90, 2, 4);
        // Back to back with the same value: the label stays as it is.
        addRecord(true, a, 90, 4, 6);
        IntervalSimulation sim(true);
        const DotsPair *pair = suit->pairs().at(a);
        const auto label = [pair] { return pair->labelText()->toPlainText(); };
        runToStep(sim, 1);
        QCOMPARE(shownValue(a), 30);
        QCOMPARE(label(), QStringLiteral("30"));
        runToStep(sim, 2);
        QCOMPARE(shownValue(a), 90);
        QCOMPARE(label(), QStringLiteral("90"));
        QCOMPARE(body->partStatus(pair->partId()), int(AbstractBodyPart::SecondEnabled));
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

    void overlappingRecordsOfOnePair()
    {
        const int a = pickPair(false, true);
        addRecord(false, a, 50, 3, 10);
        addRecord(false, a, 80, 6, 8);
        IntervalSimulation sim(false);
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
        for (int i = 0; i < 24 && second < 0; ++i)
            for (int j = 0; j < 24; ++j)
                if (suit->pairs().at(i)->partId() == suit->pairs().at(j)->partId() && suit->isFirstMuscle(i)
                    && !suit->isFirstMuscle(j)) {
                    first = i;
                    second = j;
                    break;
                }
        if (second < 0)
            QSKIP("no upper part with pairs on both muscles in the catalogue");
        addRecord(true, first, 40, 0, 10);
        addRecord(true, second, 45, 5, 15);
        const int part = suit->pairs().at(first)->partId();
        IntervalSimulation sim(true);
        runToStep(sim, 0);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::FirstEnabled));
        runToStep(sim, 5);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::BothEnabled));
        runToStep(sim, 10);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::SecondEnabled));
        runToStep(sim, 15);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::BothDisabled));
    }

    void emptyHalfShowsTheBaseOnly()
    {
        const int base = pickPair(false, true);
        suit->pairs().at(base)->setValue(55);
        addRecord(true, pickPair(true, true), 60, 0, 20);
        IntervalSimulation sim(false);
        QListWidget *list = listOf(sim);
        QCOMPARE(list->count(), 0);
        QCOMPARE(axisOf(sim)->barCount(), 1);
        for (int step = 0; step <= 20; ++step) {
            runToStep(sim, step);
            for (int id = 0; id < 40; ++id)
                QCOMPARE(shownValue(id), id == base ? 55 : 0);
        }
    }

    void playPausesResumesAndEnds()
    {
        addRecord(true, pickPair(true, true), 60, 0, 1);
        IntervalSimulation sim(true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        TimeAxis *axis = axisOf(sim);
        QToolButton *play = sim.findChild<QToolButton *>("toolButton");
        QSignalSpy times(axis, &TimeAxis::simulationTimeChanged);
        QSignalSpy ended(axis, &TimeAxis::simulationEnded);
        QProgressBar *cursor = axis->barAt(axis->barCount() - 1);

        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(sim.isPlaying());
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
        QTest::qWait(150);
        QCOMPARE(cursor->width(), after);

        // Play runs it again from the start.
        times.clear();
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(sim.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!times.isEmpty(), 2000);
        QCOMPARE(times.at(0).at(0).toInt(), 0);
    }

    void listIgnoresTheMouse()
    {
        addRecord(true, pickPair(true, true), 60, 0, 5);
        addRecord(true, pickPair(true, false), 60, 10, 15);
        IntervalSimulation sim(true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        runToStep(sim, 2);
        QListWidget *list = listOf(sim);
        QCOMPARE(selectedRows(list), QList<int>{0});
        const QRect secondRow = list->visualItemRect(list->item(1));
        QTest::mouseClick(sim.windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(&sim, secondRow.center()));
        QTest::mouseClick(sim.windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(&sim, list->visualItemRect(list->item(0)).center()));
        QCOMPARE(selectedRows(list), QList<int>{0});
    }

    void okAcceptsTheDialog()
    {
        IntervalSimulation sim(true);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        QTest::mouseClick(sim.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(sim.result(), int(QDialog::Accepted));
        QVERIFY(!sim.isVisible());
    }
};

QTEST_MAIN(TestIntervalSimulation)
#include "tst_intervalsimulation.moc"
