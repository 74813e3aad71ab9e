/*
 * Drives a ProgramModel through its public calls and compares the resulting program, undo count,
 * signals and file bytes with expected values. Edits act on the half-hour on screen, so a test
 * that needs the second one switches halfhour mode on and then calls showHalfhour(1); outside that
 * mode the second half-hour is expected to mirror the first. Content reaches a model through
 * edits, through a unit's table or widths, or from an opened file. Part statuses read 0 for
 * unused, 1, 2 and 3 for first, second and both muscles, and 4 for interval records.
 */
#include "programfixtures.h"
#include "model/catalogue.h"
#include "model/programdocument.h"
#include "model/programmodel.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <limits>

// The program model's operations as the editor's commands use them: the
// half-hour on screen, halfhour mode, clearing and copying half-hours,
// records, what a unit sends, and opening and saving files.
namespace {

// The constructor takes part, pair and name, so width and bounds follow through setters.
// record(13, 3, 40, 2, 9, "a") is part 13, pair 3, width 40, from step 2 up to but not including
// step 9.
IntervalDotsPair record(int part, int id, int value, int start, int end, const QString &name)
{
    IntervalDotsPair r(part, id, name);
    r.setValue(value);
    r.setStart(start);
    r.setEnd(end);
    return r;
}

// The widths pair id delivers in the steps of a received table, from
// firstStep on.
void setSteps(QList<int> &table, int id, int firstStep, const QList<int> &widths)
{
    // Each pair owns 40 consecutive steps, 0 to 19 for the first half-hour and 20 to 39 for the
    // second. Pair 39 from step 20 starts at 40 * 39 + 20 = 1580. firstStep plus the number of
    // widths must not exceed 40, or the values spill into the next pair.
    for (int i = 0; i < widths.size(); ++i)
        table[40 * id + firstStep + i] = widths.at(i);
}

// Builds the expected start of a saved file: one row of part statuses per half-hour. QDataStream
// writes a qint32 as four big-endian bytes by default, so two rows of 18 parts give the 144 bytes
// that saveAndOpen compares.
QByteArray statusRows(const QList<int> &first, const QList<int> &second)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const QList<int> *row : {&first, &second}) {
        for (int status : *row)
            out << qint32(status);
    }
    return bytes;
}

} // namespace

// Every test function builds its own models, so no program state passes from one test or data row
// to the next.
class TestProgramModelOps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a function with its table by the _data suffix and runs it once per row.
    // Renaming one without the other leaves the test without its rows.
    void showHalfhourRefuses_data();
    void showHalfhourRefuses();
    void halfhourModeFromFile_data();
    void halfhourModeFromFile();
    void setHalfhourMode();
    void clear_data();
    void clear();
    void copyHalfhour();
    void recordsAndDelete();

    void receiveTable_data();
    void receiveTable();
    void receiveTableHalves();
    void receiveWidthsColoursParts_data();
    void receiveWidthsColoursParts();

    void saveAndOpen_data();
    void saveAndOpen();
    void refusedFileLeavesTheModel_data();
    void refusedFileLeavesTheModel();
    void oldFileIsAWholeProgram();

private:
    // An empty result means the bytes were not written in full; callers check for it before they
    // open the path.
    QString write(const QString &name, const QByteArray &bytes);
    // The pair id is the row index in the catalogue and must lie inside it, since at() asserts its
    // range.
    static int partOf(int pair) { return Catalogue::contacts().at(pair).partId; }

    // Shared by all tests and removed with the object. File names are reused between the rows of a
    // test, so each row overwrites the file of the one before.
    QTemporaryDir m_dir;
};

QString TestProgramModelOps::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The local QFile closes when the function returns, so
    // the content is flushed before a model opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestProgramModelOps::showHalfhourRefuses_data()
{
    QTest::addColumn<int>("h");
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
    // The far end of the range, which a check for -1 alone would let through.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
}

// Only the two half-hours can be shown, and the second only in halfhour
// mode; showing one is no edit.
void TestProgramModelOps::showHalfhourRefuses()
{
    QFETCH(int, h);
    ProgramModel model;
    // Without the mode, showHalfhour(1) would be refused and the test could not tell a refused
    // value from an ignored call.
    model.setHalfhourMode(true);
    // Attached after the mode switch, so that it counts what the showHalfhour calls emit and
    // nothing earlier.
    QSignalSpy shown(&model, &ProgramModel::shownHalfhourChanged);
    model.showHalfhour(1);
    QCOMPARE(model.shownHalfhour(), 1);
    model.showHalfhour(h);
    QCOMPARE(model.shownHalfhour(), 1);
    model.showHalfhour(0);
    QCOMPARE(model.shownHalfhour(), 0);
    // One signal for 0 to 1 and one for 1 to 0; the refused value in between emits nothing.
    QCOMPARE(shown.count(), 2);
    // The single step is the switch to halfhour mode.
    QCOMPARE(model.undoStack()->count(), 1);

    model.setHalfhourMode(false);
    model.showHalfhour(1);
    QCOMPARE(model.shownHalfhour(), 0);
}

void TestProgramModelOps::halfhourModeFromFile_data()
{
    // Names the one edit made to the second half-hour. The words must match the comparisons in
    // halfhourModeFromFile: a misspelt one would change nothing and leave the halves equal.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("mode");
    QTest::newRow("equal halves") << "" << false;
    QTest::newRow("one base impulse") << "impulse" << true;
    QTest::newRow("record value") << "value" << true;
    QTest::newRow("record start") << "start" << true;
    QTest::newRow("record end") << "end" << true;
    QTest::newRow("record pair") << "id" << true;
    QTest::newRow("one more record") << "count" << true;
    QTest::newRow("one more lower record") << "lower" << true;
    QTest::newRow("record part only") << "part" << false;
    QTest::newRow("record name only") << "name" << false;
}

// A file's program is in halfhour mode when its half-hours differ in base
// impulses or records; records differing only in part or name are equal.
void TestProgramModelOps::halfhourModeFromFile()
{
    QFETCH(QString, change);
    QFETCH(bool, mode);

    Program file;
    file.halfhourMode = true; // both half-hours are written
    // Both half-hours start with the same width and one equal record in each body half, so the
    // edit chosen below is their only difference.
    for (int h = 0; h < 2; ++h) {
        file.impulses[h][2] = 30;
        file.records[Program::Upper][h].append(record(13, 3, 40, 2, 9, "a"));
        file.records[Program::Lower][h].append(record(1, 27, 50, 0, 20, "b"));
    }
    RecordList &second = file.records[Program::Upper][1];
    // Points at the record inside the list. Setters and assignment through it change the file's
    // program in place, while the list keeps the same object.
    IntervalDotsPair *changed = second.items().first();
    if (change == "impulse")
        file.impulses[1][39] = 25;
    else if (change == "value")
        changed->setValue(45);
    else if (change == "start")
        changed->setStart(3);
    else if (change == "end")
        changed->setEnd(10);
    else if (change == "id")
        *changed = record(13, 7, 40, 2, 9, "a");
    else if (change == "count")
        second.append(record(13, 3, 40, 2, 9, "a"));
    else if (change == "lower")
        file.records[Program::Lower][1].append(record(1, 27, 50, 0, 20, "b"));
    else if (change == "part")
        *changed = record(12, 3, 40, 2, 9, "a");
    else if (change == "name")
        *changed = record(13, 3, 40, 2, 9, "other");
    const QString path = m_dir.filePath(QStringLiteral("mode.mio"));
    QVERIFY(TestSupport::writeProgramFile(path, file));

    ProgramModel model;
    // The model starts in halfhour mode with the second half-hour shown, the opposite of what most
    // rows expect, so open() has to reset both.
    model.setHalfhourMode(true);
    model.showHalfhour(1);
    QString reason;
    QVERIFY2(model.open(path, &reason), qPrintable(reason));
    QCOMPARE(model.isHalfhourMode(), mode);
    QCOMPARE(model.shownHalfhour(), 0);
    // Still 2 in the row that moves the second record's start to 3, which shows that the
    // half-hours were not swapped.
    QCOMPARE(model.program().records[Program::Upper][0].at(0).start(), 2);
    if (!mode) {
        // One half-hour: the second is the first.
        QCOMPARE(model.program().records[Program::Upper][1], model.program().records[Program::Upper][0]);
        QCOMPARE(model.program().impulses[1], model.program().impulses[0]);
    }
}

// On: the second half-hour starts as a copy of the first, records copied
// one by one. Off: the second half-hour goes, and the first is shown.
void TestProgramModelOps::setHalfhourMode()
{
    ProgramModel model;
    model.addRecords(13, Program::Upper, {{3, 40}});
    // Gives the record bounds of its own, so that a copy which lost them would show up below.
    QVERIFY(model.changeRecord(Program::Upper, 0, 2, 9));
    model.addRecords(partOf(27), Program::Lower, {{27, 50}});
    model.applyPart(partOf(0), {{0, 25}}, 2);
    // Outside halfhour mode the second half-hour holds nothing of its own to lose.
    QVERIFY(!model.halfhourModeLosesSecond());

    model.setHalfhourMode(true);
    // A reference to the model's live program, not a snapshot: the checks after each later call,
    // including undo, read the new state through it.
    const Program &p = model.program();
    QVERIFY(model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 0);
    QCOMPARE(p.impulses[1], p.impulses[0]);
    QCOMPARE(p.statuses[1], p.statuses[0]);
    for (int body = 0; body < 2; ++body) {
        QCOMPARE(p.records[body][1].size(), 1);
        QCOMPARE(p.records[body][1], p.records[body][0]);
        // Equal content at different addresses. If the half-hours shared a record, editing one
        // would change the other.
        QVERIFY(&p.records[body][1].at(0) != &p.records[body][0].at(0));
    }
    QVERIFY(!model.halfhourModeLosesSecond());

    // Records of the second half-hour are copies: changing or deleting them
    // leaves the first alone.
    model.showHalfhour(1);
    QVERIFY(model.changeRecord(Program::Upper, 0, 5, 9));
    model.deleteRecord(Program::Lower, 0);
    QCOMPARE(p.records[Program::Upper][0].at(0).start(), 2);
    QCOMPARE(p.records[Program::Lower][0].size(), 1);
    QVERIFY(p.records[Program::Lower][1].isEmpty());
    // The moved start and the missing lower record now exist in the second half-hour alone, so
    // leaving the mode would drop them.
    QVERIFY(model.halfhourModeLosesSecond());

    // Switching it on again changes nothing.
    const int steps = model.undoStack()->count();
    model.setHalfhourMode(true);
    // A redundant switch must not push a step, or the user would have to undo something that had
    // no effect.
    QCOMPARE(model.undoStack()->count(), steps);
    QCOMPARE(p.records[Program::Upper][1].at(0).start(), 5);

    model.setHalfhourMode(false);
    QVERIFY(!model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 0);
    QCOMPARE(model.undoStack()->count(), steps + 1);
    // The second half-hour's own start of 5 is gone; 2 is the first half-hour's value.
    QCOMPARE(p.records[Program::Upper][1].at(0).start(), 2);
    QCOMPARE(p.records[Program::Lower][1].size(), 1);
    QCOMPARE(p.impulses[1], p.impulses[0]);
    QVERIFY(!model.halfhourModeLosesSecond());

    // Undo brings the second half-hour back, on screen.
    model.undoStack()->undo();
    QVERIFY(model.isHalfhourMode());
    // The undo step restores the view as well as the data: the second half-hour was shown when the
    // mode was switched off.
    QCOMPARE(model.shownHalfhour(), 1);
    QCOMPARE(p.records[Program::Upper][1].at(0).start(), 5);
    QVERIFY(p.records[Program::Lower][1].isEmpty());
}

void TestProgramModelOps::clear_data()
{
    QTest::addColumn<bool>("halfhourMode");
    QTest::addColumn<int>("shown");
    QTest::newRow("outside halfhour mode") << false << 0;
    QTest::newRow("halfhour mode, first shown") << true << 0;
    QTest::newRow("halfhour mode, second shown") << true << 1;
}

// Outside halfhour mode everything goes, in it the half-hour on screen;
// the heaters stay either way.
void TestProgramModelOps::clear()
{
    QFETCH(bool, halfhourMode);
    QFETCH(int, shown);

    ProgramModel model;
    // One record in each body half, widths on pairs 0 and 20 and a heater give each kind of
    // content something to lose or keep.
    model.addRecords(13, Program::Upper, {{3, 40}});
    model.addRecords(partOf(27), Program::Lower, {{27, 50}});
    model.applyPart(partOf(0), {{0, 50}}, 2);
    model.applyPart(partOf(20), {{20, 50}}, 1);
    model.switchHeater(4, true);
    if (halfhourMode)
        model.setHalfhourMode(true);
    model.showHalfhour(shown);
    // A copy by value, so it keeps the old widths and statuses for comparison after clear() has
    // changed the model.
    const Program before = model.program();
    const int steps = model.undoStack()->count();

    model.clear();
    const Program &p = model.program();
    // However much is cleared, it is one step on the undo stack.
    QCOMPARE(model.undoStack()->count(), steps + 1);
    QCOMPARE(model.isHalfhourMode(), halfhourMode);
    QCOMPARE(model.shownHalfhour(), shown);
    QVERIFY(p.heaters.at(4));
    for (int h = 0; h < 2; ++h) {
        // Halfhour mode with the second shown gives false for h = 0 and true for h = 1; outside
        // the mode both are true, because the second mirrors the first.
        const bool cleared = !halfhourMode || h == shown;
        QCOMPARE(p.impulses[h], cleared ? QList<int>(Program::PairCount, 0) : before.impulses[h]);
        QCOMPARE(p.statuses[h], cleared ? QList<int>(Program::PartCount, 0) : before.statuses[h]);
        for (int body = 0; body < 2; ++body)
            QCOMPARE(p.records[body][h].size(), cleared ? 0 : 1);
    }
    // Confirms that the snapshot held a real width and was not changed along with the model;
    // otherwise the comparisons above could match zeros with zeros.
    QVERIFY(before.impulses[0].at(20) == 50);
}

// The half-hour on screen is copied to the other one: widths, records
// (copies of their own) and part statuses.
void TestProgramModelOps::copyHalfhour()
{
    ProgramModel model;
    model.setHalfhourMode(true);
    model.showHalfhour(1);
    // The half-hours get conflicting content: pair 9 is 35 here and 70 in the first, and each has
    // a record in a different body half.
    model.applyPart(partOf(9), {{9, 35}}, 1);
    model.addRecords(13, Program::Upper, {{3, 40}});
    model.showHalfhour(0);
    model.addRecords(partOf(27), Program::Lower, {{27, 50}});
    model.applyPart(partOf(9), {{9, 70}}, 1);
    model.applyPart(partOf(10), {{10, 75}}, 1);
    QVERIFY(model.halfhourModeLosesSecond());

    model.copyHalfhour();
    const Program &p = model.program();
    QCOMPARE(model.shownHalfhour(), 0);
    QCOMPARE(p.impulses[1], p.impulses[0]);
    QCOMPARE(p.impulses[1].at(9), 70);
    QCOMPARE(p.impulses[1].at(10), 75);
    QCOMPARE(p.statuses[1], p.statuses[0]);
    // The second half-hour's own record is gone, so copying replaces its content and does not
    // merge into it.
    QVERIFY(p.records[Program::Upper][1].isEmpty());
    QCOMPARE(p.records[Program::Lower][1].size(), 1);
    QCOMPARE(p.records[Program::Lower][1], p.records[Program::Lower][0]);
    QVERIFY(&p.records[Program::Lower][1].at(0) != &p.records[Program::Lower][0].at(0));
    QVERIFY(!model.halfhourModeLosesSecond());

    // Outside halfhour mode there is nothing to copy to.
    model.setHalfhourMode(false);
    // Taken after the mode is switched off, since that switch is a step of its own.
    const int steps = model.undoStack()->count();
    model.copyHalfhour();
    QCOMPARE(model.undoStack()->count(), steps);
}

// Records by index in the half-hour on screen; a part loses its interval
// mark with its last record.
void TestProgramModelOps::recordsAndDelete()
{
    ProgramModel model;
    // The result is the number of records added. They are appended in the given order, and later
    // calls address them by that position.
    QCOMPARE(model.addRecords(13, Program::Upper, {{3, 40}, {8, 50}}), 2);
    QCOMPARE(model.addRecords(partOf(15), Program::Upper, {{15, 45}}), 1);
    QCOMPARE(model.record(Program::Upper, 0)->id(), 3);
    QCOMPARE(model.record(Program::Upper, 1)->id(), 8);
    QCOMPARE(model.record(Program::Upper, 2)->id(), 15);
    // An index past the end, a negative one or an empty list gives a null pointer, so callers must
    // test the result before using it.
    QCOMPARE(model.record(Program::Upper, 3), nullptr);
    QCOMPARE(model.record(Program::Upper, -1), nullptr);
    QCOMPARE(model.record(Program::Lower, 0), nullptr);
    QCOMPARE(model.partStatus(13), 4);
    QCOMPARE(model.partStatus(partOf(15)), 4);

    const int steps = model.undoStack()->count();
    model.deleteRecord(Program::Upper, 3);
    model.deleteRecord(Program::Upper, -1);
    model.deleteRecord(Program::Lower, 0);
    // Deleting at an index that holds no record pushes no step.
    QCOMPARE(model.undoStack()->count(), steps);
    QCOMPARE(model.records(Program::Upper).size(), 3);

    model.deleteRecord(Program::Upper, 0);
    // Later records move down by one: pair 8 was at index 1 and is now at 0, so the next call
    // deletes index 0 again.
    QCOMPARE(model.record(Program::Upper, 0)->id(), 8);
    QCOMPARE(model.partStatus(13), 4); // pair 8 still has one
    model.deleteRecord(Program::Upper, 0);
    QCOMPARE(model.record(Program::Upper, 0)->id(), 15);
    QCOMPARE(model.partStatus(13), 0);
    QCOMPARE(model.partStatus(partOf(15)), 4);
    // One step for each record actually deleted.
    QCOMPARE(model.undoStack()->count(), steps + 2);
}

void TestProgramModelOps::receiveTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("widths"); // each half-hour
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("records"); // start, end, value ...

    QList<int> alternating, alternatingRecords;
    // Thirty on even steps and zero on odd ones gives ten records, each one step long: 0 to 1, 2
    // to 3 and so on up to 18 to 19.
    for (int t = 0; t < 20; ++t) {
        alternating.append(t % 2 ? 0 : 30);
        if (t % 2 == 0)
            alternatingRecords << t << t + 1 << 30;
    }
    QTest::newRow("alternating 30 and off") << 5 << alternating << 0 << alternatingRecords;
    // Two adjoining runs with different widths stay two records. The end is one past the last
    // step, so the first run's 10 is also the second's start.
    QTest::newRow("30 then 35") << 5 << (QList<int>(10, 30) + QList<int>(10, 35)) << 0
                                << QList<int>{0, 10, 30, 10, 20, 35};
    QTest::newRow("30 then off") << 30 << (QList<int>(10, 30) + QList<int>(10, 0)) << 0
                                 << QList<int>{0, 10, 30};
    // A width that holds for the whole half-hour is stored as the base width and makes no record.
    QTest::newRow("constant 45") << 5 << QList<int>(20, 45) << 45 << QList<int>{};
    QTest::newRow("constant off") << 5 << QList<int>(20, 0) << 0 << QList<int>{};
    // 20 us is a width no pair holds: it counts as off.
    QTest::newRow("run of 20 us") << 5 << (QList<int>(5, 20) + QList<int>(15, 30)) << 0
                                  << QList<int>{5, 20, 30};
}

// A full-program unit's table: each pair's constant width is its base
// width, its runs become records of its body half.
void TestProgramModelOps::receiveTable()
{
    QFETCH(int, id);
    QFETCH(QList<int>, widths);
    QFETCH(int, base);
    QFETCH(QList<int>, records);

    // Leftovers that the table replaces.
    ProgramModel model;
    // A record on another pair and a width on the pair under test; if either survived the table,
    // the checks on list sizes or base width would fail.
    model.addRecords(13, Program::Upper, {{3, 40}});
    model.applyPart(partOf(id), {{id, 100}}, 1);

    // 40 pairs times 40 steps, all off.
    QList<int> table(1600, 0);
    setSteps(table, id, 0, widths);
    // The same widths in both halves of the hour, so that the result is expected outside halfhour
    // mode.
    setSteps(table, id, 20, widths);
    model.receiveTable(table, 1);
    QVERIFY(!model.isHalfhourMode());
    const Program &p = model.program();
    QCOMPARE(p.impulses[0].at(id), base);
    QCOMPARE(p.impulses[1].at(id), base);

    // The pair id alone decides the list: ids below FirstLowerPair go to the upper body. Pair 5
    // tests one side and pair 30 the other.
    const Program::BodyHalf half = id < Program::FirstLowerPair ? Program::Upper : Program::Lower;
    const ContactRow &pair = Catalogue::contacts().at(id);
    for (int h = 0; h < 2; ++h) {
        QVERIFY(p.records[1 - half][h].isEmpty());
        const RecordList &list = p.records[half][h];
        // Three expected numbers describe one record, so record i reads entries 3 * i to 3 * i +
        // 2.
        QCOMPARE(list.size(), records.size() / 3);
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i).id(), id);
            QCOMPARE(list.at(i).partId(), pair.partId);
            QCOMPARE(list.at(i).name(), pair.name);
            QCOMPARE(list.at(i).start(), records.at(3 * i));
            QCOMPARE(list.at(i).end(), records.at(3 * i + 1));
            QCOMPARE(list.at(i).value(), records.at(3 * i + 2));
        }
    }
    // Records give 4. Otherwise a base width gives 1 or 2 by the pair's muscle, and no width gives
    // 0. For a constant 45 there are no records, so the pair's first flag decides.
    QCOMPARE(model.partStatus(pair.partId), records.isEmpty() ? (base ? (pair.first ? 1 : 2) : 0) : 4);
}

// Half-hours that differ make a halfhour-mode program, with the second
// half-hour still on screen; equal ones a one-half-hour program. The
// program then comes from the unit.
void TestProgramModelOps::receiveTableHalves()
{
    QList<int> table(1600, 0);
    setSteps(table, 0, 0, QList<int>(20, 45));   // pair 0: 45 in the first half-hour only
    // The other half of these 20 steps stays 0, so in the second half-hour this pair has a record
    // and no base width.
    setSteps(table, 39, 20, QList<int>(10, 50)); // pair 39: 50 for half of the second
    setSteps(table, 12, 0, QList<int>(40, 170)); // pair 12: 170 throughout
    ProgramModel model;
    model.setHalfhourMode(true);
    model.showHalfhour(1);
    model.receiveTable(table, 77);
    const Program &p = model.program();
    QVERIFY(model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 1);
    QCOMPARE(p.impulses[0].at(0), 45);
    // Constancy is judged within each half-hour: 45 then 0 across the hour is two base widths, not
    // a record.
    QCOMPARE(p.impulses[1].at(0), 0);
    QCOMPARE(p.impulses[0].at(12), 170);
    QCOMPARE(p.impulses[1].at(12), 170);
    QVERIFY(p.records[Program::Lower][0].isEmpty());
    QCOMPARE(p.records[Program::Lower][1].size(), 1);
    QCOMPARE(p.records[Program::Lower][1].at(0).id(), 39);
    // Record times count from the start of their own half-hour: table steps 20 to 29 become 0 to
    // 10, not 20 to 30.
    QCOMPARE(p.records[Program::Lower][1].at(0).end(), 10);
    QCOMPARE(model.document().unitSerialNumber(), 77u);
    QVERIFY(model.document().fileName().isEmpty());
    QVERIFY(model.isModified());
    // Switching the mode on is one step and the whole received table another.
    QCOMPARE(model.undoStack()->count(), 2);

    // Fills in the missing halves of pairs 0 and 39, which makes both half-hours equal. The next
    // table then has to leave the mode and go back to the first half-hour.
    setSteps(table, 0, 20, QList<int>(20, 45));
    setSteps(table, 39, 0, QList<int>(10, 50));
    model.receiveTable(table, 77);
    QVERIFY(!model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 0);
    QCOMPARE(p.impulses[0], p.impulses[1]);
}

void TestProgramModelOps::receiveWidthsColoursParts_data()
{
    // Part 13: pair 3 on its second muscle, pairs 7 and 8 on its first.
    QTest::addColumn<QList<int>>("pairs"); // given 45
    QTest::addColumn<bool>("record");      // part 13 has an interval record
    QTest::addColumn<int>("status");

    QTest::newRow("no pair") << QList<int>{} << false << 0;
    QTest::newRow("first muscle") << QList<int>{7} << false << 1;
    QTest::newRow("first muscle, both pairs") << QList<int>{7, 8} << false << 1;
    QTest::newRow("second muscle") << QList<int>{3} << false << 2;
    QTest::newRow("both muscles") << QList<int>{3, 8} << false << 3;
    QTest::newRow("records win") << QList<int>{3, 7} << true << 4;
    QTest::newRow("records alone") << QList<int>{} << true << 4;
}

// A single-state unit's widths become the widths of the half-hour on
// screen, and its parts show which muscles they use; a part with interval
// records keeps showing them.
void TestProgramModelOps::receiveWidthsColoursParts()
{
    QFETCH(QList<int>, pairs);
    QFETCH(bool, record);
    QFETCH(int, status);

    ProgramModel model;
    // With the second half-hour on screen, the untouched first one can be checked at the end.
    model.setHalfhourMode(true);
    model.showHalfhour(1);
    if (record)
        model.addRecords(13, Program::Upper, {{8, 60}});
    model.applyPart(partOf(20), {{20, 50}}, 3); // replaced by what the unit sends
    QList<int> widths(40, 0);
    for (int id : pairs)
        widths[id] = 45;
    widths[27] = 30;
    model.receiveWidths(widths);

    const Program &p = model.program();
    // All 40 widths are taken over, so pair 20's earlier 50 becomes 0.
    QCOMPARE(p.impulses[1], widths);
    QCOMPARE(model.partStatus(13), status);
    // Gives 1 when the pair is on its part's first muscle and 2 when it is on the second.
    QCOMPARE(model.partStatus(partOf(27)), 1 + !Catalogue::contacts().at(27).first);
    QCOMPARE(model.partStatus(partOf(20)), 0);
    // Received widths replace base widths only; a record already there is kept.
    QCOMPARE(model.records(Program::Upper).size(), record ? 1 : 0);
    // The other half-hour stays as it was.
    QCOMPARE(p.impulses[0], QList<int>(Program::PairCount, 0));
    QCOMPARE(p.statuses[0], QList<int>(Program::PartCount, 0));
}

void TestProgramModelOps::saveAndOpen_data()
{
    QTest::addColumn<bool>("halfhour");
    QTest::addColumn<bool>("differ");
    QTest::newRow("outside halfhour mode") << false << false;
    QTest::newRow("halfhour mode, halves differ") << true << true;
    QTest::newRow("halfhour mode, halves equal") << true << false;
}

// The file holds both half-hours, the first first, whichever is on
// screen; outside halfhour mode the first twice. Opened again, the program
// is the same and so are its bytes.
void TestProgramModelOps::saveAndOpen()
{
    QFETCH(bool, halfhour);
    QFETCH(bool, differ);

    ProgramModel model;
    model.addRecords(13, Program::Upper, {{3, 40}});
    QVERIFY(model.changeRecord(Program::Upper, 0, 2, 9));
    model.addRecords(partOf(27), Program::Lower, {{27, 30}});
    model.applyPart(partOf(0), {{0, 25}}, 2);
    model.applyPart(partOf(39), {{39, 170}}, 1);
    model.switchHeater(0, true);
    model.switchHeater(13, true);
    if (halfhour) {
        model.setHalfhourMode(true);
        if (differ) {
            model.showHalfhour(1);
            // Clears pair 0 in the second half-hour alone; the byte check at offset 304 relies on
            // this 0 against the first's 25.
            model.applyPart(partOf(0), {{0, 0}}, 0);
            model.addRecords(partOf(35), Program::Lower, {{35, 80}});
            // Index 1, because the lower list already holds the copy of pair 27's record from the
            // switch to halfhour mode.
            QVERIFY(model.changeRecord(Program::Lower, 1, 5, 6));
        }
    }
    const Program saved = model.program();
    QString reason;
    const QString path = m_dir.filePath(QStringLiteral("saved.mio"));
    QVERIFY2(model.save(path, &reason), qPrintable(reason));
    QVERIFY(!model.isModified());
    QCOMPARE(model.document().fileName(), path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Where the halves do not differ, the first half-hour stands for both in the expected bytes.
    const int second = differ ? 1 : 0;
    // The fixed part of the file; each record adds 24 bytes plus two for every UTF-16 unit of its
    // name. With equal halves two records are counted twice: 510 + 4 * 24 = 606 bytes plus the
    // names.
    int size = 510;
    for (int h : {0, second}) {
        for (int body = 0; body < 2; ++body) {
            for (const IntervalDotsPair *r : saved.records[body][h].items())
                size += 24 + 2 * int(r->name().size());
        }
    }
    QCOMPARE(bytes.size(), size);
    QCOMPARE(bytes.left(144), statusRows(saved.statuses[0], saved.statuses[second]));
    // The widths follow the 144 status bytes. Forty of them at four bytes each take 160, so the
    // second half-hour's begin at 144 + 160 = 304.
    QCOMPARE(bytes.mid(144, 4), QByteArray::fromHex("00000019"));                       // pair 0, first: 25
    QCOMPARE(bytes.mid(304, 4), QByteArray::fromHex(differ ? "00000000" : "00000019")); // second

    ProgramModel opened;
    QVERIFY2(opened.open(path, &reason), qPrintable(reason));
    // The mode follows from whether the halves differ, so a program saved in halfhour mode with
    // equal halves opens outside it.
    QCOMPARE(opened.isHalfhourMode(), differ);
    QCOMPARE(opened.shownHalfhour(), 0);
    QVERIFY(!opened.isModified());
    QCOMPARE(opened.undoStack()->count(), 0);
    Program expected = saved;
    // Set before mirrorFirstHalfhour(), because the case with differing halves must still expect
    // its own second half-hour afterwards.
    expected.halfhourMode = differ;
    expected.mirrorFirstHalfhour();
    QCOMPARE(opened.program(), expected);
    const IntervalDotsPair *upper = opened.record(Program::Upper, 0);
    QVERIFY(upper);
    QCOMPARE(upper->partId(), 13);
    QCOMPARE(upper->name(), Catalogue::contacts().at(3).name);
    QVERIFY(opened.isHeaterOn(13));
    QVERIFY(!opened.isHeaterOn(1));

    // Written again, the same bytes.
    const QString again = m_dir.filePath(QStringLiteral("again.mio"));
    QVERIFY2(opened.save(again, &reason), qPrintable(reason));
    QFile copy(again);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // Opening and saving must lose and reorder nothing, so the second file has to match byte for
    // byte.
    QCOMPARE(copy.readAll(), bytes);
}

void TestProgramModelOps::refusedFileLeavesTheModel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    Program program;
    program.impulses[0] = program.impulses[1] = QList<int>(40, 30);
    program.heaters = QList<bool>(14, true);
    program.records[Program::Upper][0].append(record(13, 3, 40, 2, 9, "a"));
    // Dropping only the last byte leaves everything before it valid, so the file must be refused
    // even though nearly all of it can be read.
    QTest::newRow("binary, cut short") << ProgramDocument::serialize(program).chopped(1);
    QTest::newRow("old layout, bad code") << QByteArray("<0:81x6/");
}

// A file that is not taken changes nothing: not the program, not the
// half-hour on screen, not the history.
void TestProgramModelOps::refusedFileLeavesTheModel()
{
    QFETCH(QByteArray, bytes);
    const QString path = write(QStringLiteral("refused.mio"), bytes);
    QVERIFY(!path.isEmpty());

    ProgramModel model;
    model.applyPart(partOf(1), {{1, 45}}, 2);
    model.setHalfhourMode(true);
    // Puts the model in a state that a partial load or reset would visibly disturb.
    model.showHalfhour(1);
    const Program before = model.program();
    // The spies start after the setup, so any signal they count comes from the refused open().
    QSignalSpy changed(&model, &ProgramModel::documentChanged);
    QSignalSpy reset(&model, &ProgramModel::programReset);

    QString reason;
    // Starts as NoFailure, so the Refused checked below can only have been set by open().
    ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
    QVERIFY(!model.open(path, &reason, &failure));
    QCOMPARE(failure, ProgramDocument::Refused);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(model.program(), before);
    QVERIFY(model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 1);
    // The width and the mode switch from the setup; showing a half-hour is no step.
    QCOMPARE(model.undoStack()->count(), 2);
    QVERIFY(model.document().fileName().isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 0);
}

// An old-layout file replaces the whole program: one half-hour, the first
// on screen, its widths only, the heaters off, a fresh history.
void TestProgramModelOps::oldFileIsAWholeProgram()
{
    const QString path = write(QStringLiteral("old.mio"), "<0:8186/\r\n<1:8A00/\r\n<2:/\r\n<3:/\r\n");
    QVERIFY(!path.isEmpty());
    ProgramModel model;
    // The width, record, heater, mode and shown half-hour set here are each something the opened
    // file must replace or reset.
    model.applyPart(partOf(10), {{10, 95}}, 1);
    model.addRecords(13, Program::Upper, {{3, 40}});
    model.switchHeater(2, true);
    model.setHalfhourMode(true);
    model.showHalfhour(1);

    QString reason;
    QVERIFY2(model.open(path, &reason), qPrintable(reason));
    QVERIFY(!model.isHalfhourMode());
    QCOMPARE(model.shownHalfhour(), 0);
    // The earlier edits must not be undoable into the newly opened program.
    QCOMPARE(model.undoStack()->count(), 0);
    QVERIFY(!model.isModified());
    for (int h = 0; h < 2; ++h) {
        // Checked for both half-hours, since the second has to mirror the first. Pair 10, which
        // the file gives no width, must drop from 95 to 0.
        QCOMPARE(model.program().impulses[h].mid(0, 4), QList<int>({25, 50, 70, 0}));
        QCOMPARE(model.program().impulses[h].at(10), 0);
        QVERIFY(model.program().records[Program::Upper][h].isEmpty());
    }
    QVERIFY(!model.isHeaterOn(2));
    QCOMPARE(model.width(1), 50);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProgramModelOps)
#include "tst_programmodelops.moc"
