#include "model/intervaldraft.h"
#include "model/programmodel.h"
#include "recordsupport.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// The dialog's draft without a dialog: choosing and dragging change nothing
// in the program; a release, a confirmed number or a delete is one step.
class TestIntervalDraft : public QObject
{
    Q_OBJECT

private:
    ProgramModel *model = nullptr;
    IntervalDraft *draft = nullptr;

    // Upper records of pairs 0, 1 and 2 over 1-5, 11-14 and 14-17; a
    // lower one of pair 30 over 4-6; half-hour 1 of halfhour mode holds
    // one upper record over 0-4.
    void load()
    {
        Program program;
        program.halfhourMode = true;
        program.records[Program::Upper][0].append(TestSupport::catalogueRecord(0, 40, 1, 5));
        program.records[Program::Upper][0].append(TestSupport::catalogueRecord(1, 45, 11, 14));
        program.records[Program::Upper][0].append(TestSupport::catalogueRecord(2, 50, 14, 17));
        program.records[Program::Lower][0].append(TestSupport::catalogueRecord(30, 55, 4, 6));
        program.records[Program::Upper][1].append(TestSupport::catalogueRecord(3, 60, 0, 4));
        model->newProgram(program);
    }
    int steps() const { return model->undoStack()->count(); }
    QPair<int, int> span(Program::BodyHalf half, int index) const
    {
        const IntervalDotsPair *record = model->record(half, index);
        return record ? qMakePair(record->start(), record->end()) : qMakePair(-1, -1);
    }

private slots:
    void init()
    {
        model = new ProgramModel;
        draft = new IntervalDraft(model);
        load();
    }

    void cleanup()
    {
        delete draft;
        delete model;
    }

    // Each list starts with its last record chosen, and choosing any
    // record, however often, edits nothing.
    void choosingChangesNothing()
    {
        QCOMPARE(draft->chosen(Program::Upper), 2);
        QCOMPARE(draft->chosen(Program::Lower), 0);
        QCOMPARE(draft->start(Program::Upper), 14);
        QCOMPARE(draft->end(Program::Upper), 17);
        const bool modified = model->isModified();
        QSignalSpy chosen(draft, &IntervalDraft::chosenChanged);
        for (int index : {0, 1, 2, 1, 0, 2, 1})
            draft->choose(Program::Upper, index);
        QCOMPARE(chosen.size(), 7);
        QCOMPARE(chosen.last().at(1).toInt(), 1);
        QCOMPARE(draft->start(Program::Upper), 11);
        QCOMPARE(draft->end(Program::Upper), 14);
        // Outside the list, or the record already chosen: nothing.
        for (int index : {-1, 3, 1})
            draft->choose(Program::Upper, index);
        QCOMPARE(chosen.size(), 7);
        QCOMPARE(steps(), 0);
        QCOMPARE(model->isModified(), modified);
        QCOMPARE(span(Program::Upper, 1), qMakePair(11, 14));
        QCOMPARE(span(Program::Upper, 2), qMakePair(14, 17));
    }

    // A drag moves the draft's span only; the release is one step, a
    // cancel none.
    void dragIsOneStepWhenReleased_data()
    {
        QTest::addColumn<int>("marker");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<bool>("released");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("expectedSteps");
        QTest::newRow("start over steps")
            << int(IntervalDraft::StartMarker) << QList<int>{10, 9, 8} << true << 8 << 14 << 1;
        QTest::newRow("start held before the end")
            << int(IntervalDraft::StartMarker) << QList<int>{13, 19} << true << 13 << 14 << 1;
        QTest::newRow("end held to the axis")
            << int(IntervalDraft::EndMarker) << QList<int>{16, 25} << true << 11 << 20 << 1;
        QTest::newRow("end held after the start")
            << int(IntervalDraft::EndMarker) << QList<int>{3} << true << 11 << 12 << 1;
        QTest::newRow("back where it was")
            << int(IntervalDraft::EndMarker) << QList<int>{18, 14} << true << 11 << 14 << 0;
        QTest::newRow("cancelled") << int(IntervalDraft::StartMarker) << QList<int>{2} << false << 2 << 14
                                   << 0;
    }

    void dragIsOneStepWhenReleased()
    {
        QFETCH(int, marker);
        QFETCH(QList<int>, moves);
        QFETCH(bool, released);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, expectedSteps);
        draft->choose(Program::Upper, 1);
        draft->press(Program::Upper, IntervalDraft::Marker(marker));
        QCOMPARE(draft->held(), IntervalDraft::Marker(marker));
        QSignalSpy moved(draft, &IntervalDraft::spanChanged);
        for (int step : moves)
            draft->dragTo(step);
        QCOMPARE(draft->start(Program::Upper), start);
        QCOMPARE(draft->end(Program::Upper), end);
        // While it is held, the program is as it was.
        QCOMPARE(steps(), 0);
        QCOMPARE(span(Program::Upper, 1), qMakePair(11, 14));
        QVERIFY(moved.size() <= moves.size());

        if (released)
            draft->release();
        else
            draft->cancel();
        QCOMPARE(draft->held(), IntervalDraft::NoMarker);
        QCOMPARE(steps(), expectedSteps);
        const QPair<int, int> now = released ? qMakePair(start, end) : qMakePair(11, 14);
        QCOMPARE(span(Program::Upper, 1), now);
        QCOMPARE(draft->start(Program::Upper), now.first);
        QCOMPARE(draft->end(Program::Upper), now.second);
        QCOMPARE(draft->chosen(Program::Upper), 1);
        // The other records are untouched.
        QCOMPARE(span(Program::Upper, 0), qMakePair(1, 5));
        QCOMPARE(span(Program::Upper, 2), qMakePair(14, 17));
    }

    void confirmedNumbersAndDelete()
    {
        draft->choose(Program::Upper, 0);
        QVERIFY(draft->setStart(Program::Upper, 3));
        QCOMPARE(span(Program::Upper, 0), qMakePair(3, 5));
        QVERIFY(draft->setEnd(Program::Upper, 9));
        QCOMPARE(span(Program::Upper, 0), qMakePair(3, 9));
        QCOMPARE(steps(), 2);
        // The span shown is no edit; a span the record cannot have is
        // refused and changes nothing.
        QVERIFY(draft->setEnd(Program::Upper, 9));
        QVERIFY(!draft->setStart(Program::Upper, 9));
        QVERIFY(!draft->setEnd(Program::Upper, 21));
        QCOMPARE(steps(), 2);
        QCOMPARE(span(Program::Lower, 0), qMakePair(4, 6));

        // Delete: one step, and the last record is chosen afterwards.
        QVERIFY(draft->deleteChosen(Program::Upper));
        QCOMPARE(steps(), 3);
        QCOMPARE(model->records(Program::Upper).size(), 2);
        QCOMPARE(draft->chosen(Program::Upper), 1);
        QCOMPARE(model->record(Program::Upper, 1)->id(), 2);
        model->undoStack()->undo();
        QCOMPARE(model->records(Program::Upper).size(), 3);
        QCOMPARE(draft->chosen(Program::Upper), 1);
    }

    // The draft follows the model: an edit elsewhere keeps the choice,
    // another half-hour or program chooses each list's last record, and a
    // list that empties has none.
    void followsTheModel()
    {
        draft->choose(Program::Upper, 0);
        draft->press(Program::Upper, IntervalDraft::EndMarker);
        draft->dragTo(9);
        QVERIFY(model->changeRecord(Program::Upper, 2, 15, 16));
        // An edit of the list lets the held marker go without an edit.
        QCOMPARE(draft->held(), IntervalDraft::NoMarker);
        QCOMPARE(draft->chosen(Program::Upper), 0);
        QCOMPARE(draft->end(Program::Upper), 5);
        draft->release();
        QCOMPARE(steps(), 1);

        QSignalSpy lists(draft, &IntervalDraft::recordsChanged);
        model->showHalfhour(1);
        QCOMPARE(draft->chosen(Program::Upper), 0);
        QCOMPARE(draft->chosen(Program::Lower), -1);
        QCOMPARE(draft->start(Program::Upper), 0);
        QCOMPARE(draft->end(Program::Upper), 4);
        QVERIFY(!draft->setStart(Program::Lower, 1));
        QVERIFY(!draft->deleteChosen(Program::Lower));
        model->showHalfhour(0);
        QCOMPARE(draft->chosen(Program::Upper), 2);
        QCOMPARE(lists.size(), 4);

        model->clear();
        QCOMPARE(draft->chosen(Program::Upper), -1);
        QCOMPARE(draft->chosen(Program::Lower), -1);
        QCOMPARE(draft->start(Program::Upper), 0);
        QCOMPARE(draft->end(Program::Upper), 0);
        draft->press(Program::Upper, IntervalDraft::StartMarker);
        QCOMPARE(draft->held(), IntervalDraft::NoMarker);
    }

    // A record whose times lie beyond the axis is shown held to it, and a
    // drag that ends where it began does not rewrite its times.
    void timesBeyondTheAxisStayUntilEdited()
    {
        Program program;
        IntervalDotsPair record = TestSupport::catalogueRecord(0, 40, -3, 26);
        program.records[Program::Upper][0].append(record);
        model->newProgram(program);
        QCOMPARE(draft->start(Program::Upper), 0);
        QCOMPARE(draft->end(Program::Upper), 20);
        draft->press(Program::Upper, IntervalDraft::StartMarker);
        draft->release();
        QVERIFY(draft->setEnd(Program::Upper, 20));
        QCOMPARE(steps(), 0);
        QCOMPARE(span(Program::Upper, 0), qMakePair(-3, 26));
        QVERIFY(draft->setEnd(Program::Upper, 12));
        QCOMPARE(span(Program::Upper, 0), qMakePair(0, 12));
    }
};

QTEST_GUILESS_MAIN(TestIntervalDraft)
#include "tst_intervaldraft.moc"
