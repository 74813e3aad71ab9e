/*
 * Checks how 40 base widths and a list of interval records become widths per step, then segments,
 * then bytes. StepTable gives a pair's width at each of 20 steps, UploadBuilder::segments cuts a
 * half-hour at the records' ends, and fullProgram and singleState write groups of 68 bytes.
 * stepTable() ties the first two together by comparing each segment with the table at the step
 * where it begins, while the byte tests compare with fixed bytes and with FrameCodec::pairFrames.
 * Each case builds its own base list and records, so the order of the tests doesn't matter.
 */
#include "device/framecodec.h"
#include "device/steptable.h"
#include "device/uploadbuilder.h"

#include <QtTest>

// Cutting half-hours into segments and the bytes of both uploads.
class TestUpload : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row of the slot with the same name plus _data, so the two
    // have to be renamed together.
    void stepTable_data();
    void stepTable();
    void stepTableBeyondTheAxis();
    void segments_data();
    void segments();
    void laterRecordWins();
    void valuesNoPairCanHoldAreIgnored();
    void recordOutsideThePairsIsIgnored();
    void programWithoutIntervals();
    void halfhoursCarryTheirOwnPrograms();
    void singleStateUpload();
};

using Spans = QList<IntervalSpan>;
// Test columns are stored and fetched by metatype, which is what lets addColumn and QFETCH carry a
// list of records.
Q_DECLARE_METATYPE(Spans)

static QByteArray hex(const char *text)
{
    // Callers turn the result back with toHex(' '), so both sides of a comparison have the same
    // spacing and a failure prints readable bytes.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// What a pair gives at each step: the one rule the upload, the sheet, the
// simulation and the tool read a program through. Pair 3 has a base width
// of 40 us in every case.
void TestUpload::stepTable_data()
{
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<QList<int>>("steps"); // pair 3's 20 steps
    QTest::addColumn<QList<bool>>("fromRecord");

    // Spells out a row of steps as count and width: {5, 40}, {7, 60}, {8, 40} gives 5 + 7 + 8 = 20
    // entries. The counts of a row must add up to 20, or the comparison fails on size alone.
    const auto run = [](std::initializer_list<QPair<int, int>> parts) {
        QList<int> out;
        for (const auto &[count, width] : parts)
            out << QList<int>(count, width);
        return out;
    };
    // The end is exclusive, as in the records: marks(5, 12) sets steps 5 to 11, and marks(0, 0)
    // sets none.
    const auto marks = [](int from, int to) {
        QList<bool> out(20, false);
        for (int t = from; t < to; ++t)
            out[t] = true;
        return out;
    };
    QTest::newRow("base width alone") << Spans() << run({{20, 40}}) << marks(0, 0);
    QTest::newRow("record from 5 to 12")
        << Spans{{3, 60, 5, 12}} << run({{5, 40}, {7, 60}, {8, 40}}) << marks(5, 12);
    // A width of 0 is a value of its own here: the steps count as coming from the record, although
    // the pair gives nothing there.
    QTest::newRow("0 us record switches the pair off")
        << Spans{{3, 0, 5, 12}} << run({{5, 40}, {7, 0}, {8, 40}}) << marks(5, 12);
    QTest::newRow("later record wins, later in time")
        << Spans{{3, 60, 0, 10}, {3, 90, 5, 15}} << run({{5, 60}, {10, 90}, {5, 40}}) << marks(0, 15);
    // The place in the list decides, not the start time: the second record takes steps 0 to 9, and
    // the first keeps only 10 to 14.
    QTest::newRow("later record wins, earlier in time")
        << Spans{{3, 90, 5, 15}, {3, 60, 0, 10}} << run({{10, 60}, {5, 90}, {5, 40}}) << marks(0, 15);
    // The widths 20 and -5 come later in the list, yet neither replaces the 60 nor switches the
    // pair off.
    QTest::newRow("width no pair holds is passed over")
        << Spans{{3, 60, 0, 20}, {3, 20, 5, 10}, {3, -5, 5, 10}} << run({{20, 60}}) << marks(0, 20);
    QTest::newRow("crossed and empty records cover nothing")
        << Spans{{3, 60, 12, 5}, {3, 70, 7, 7}} << run({{20, 40}}) << marks(0, 0);
    QTest::newRow("other pairs' records leave it")
        << Spans{{4, 60, 0, 20}, {40, 60, 0, 20}, {-1, 60, 0, 20}} << run({{20, 40}}) << marks(0, 0);
    QTest::newRow("widths above 175 us stay")
        << Spans{{3, 200, 2, 4}} << run({{2, 40}, {2, 200}, {16, 40}}) << marks(2, 4);
}

void TestUpload::stepTable()
{
    QFETCH(Spans, spans);
    QFETCH(QList<int>, steps);
    QFETCH(QList<bool>, fromRecord);
    QList<int> base(40, 0);
    base[3] = 40;
    const StepTable table(base, spans);
    QList<int> widths;
    QList<bool> marked;
    for (int step = 0; step < StepTable::Steps; ++step) {
        widths << table.width(3, step);
        marked << table.fromRecord(3, step);
        // widthsAt() gives all pairs at one step and width() one pair; the two ways of asking must
        // agree.
        QCOMPARE(table.widthsAt(step).at(3), widths.last());
    }
    QCOMPARE(widths, steps);
    QCOMPARE(marked, fromRecord);
    // The runs are the stretches of equal widths other than 0.
    QList<int> fromRuns(20, 0);
    // Steps that no run covers stay 0 in fromRuns, so a switched-off stretch has to show up as a
    // gap and not as a run of width 0.
    for (const StepTable::Run &r : table.runs(3)) {
        QVERIFY(r.width != 0 && r.start < r.end);
        for (int t = r.start; t < r.end; ++t)
            fromRuns[t] = r.width;
    }
    QCOMPARE(fromRuns, steps);
    // Neighbouring runs differ in width: equal neighbours make one run.
    const QList<StepTable::Run> runs = table.runs(3);
    // Equal widths are allowed on both sides of a gap: the 0 us record leaves 40 in 0..5 and again
    // in 12..20.
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY(runs.at(i - 1).end < runs.at(i).start || runs.at(i - 1).width != runs.at(i).width);
    // Every segment of the upload carries what the table gives at its first
    // step.
    int step = 0;
    // Records that cover nothing may still cut the half-hour, so a segment can carry the same
    // widths as the one before it. The lengths add up to 20 because no record in these rows ends
    // past the axis.
    for (const UploadSegment &segment : UploadBuilder::segments(base, spans, 0)) {
        QCOMPARE(segment.widths, table.widthsAt(step));
        step += segment.length;
    }
    QCOMPARE(step, 20);
}

void TestUpload::stepTableBeyondTheAxis()
{
    // A base width no pair holds gives nothing; steps off the axis follow
    // the same rule, and onAxis holds a time to 0..20.
    QList<int> base(40, 0);
    base[0] = 20;
    base[1] = -5;
    base[2] = 180;
    // The record ends far past the axis, so width() still finds it at step 250, while runs() cuts
    // it off at 20.
    const StepTable table(base, Spans{{2, 50, 18, 300}});
    QCOMPARE(table.width(0, 4), 0);
    QCOMPARE(table.width(1, 4), 0);
    QCOMPARE(table.width(2, 4), 180);
    QCOMPARE(table.width(2, 19), 50);
    QCOMPARE(table.width(2, 250), 50);
    QVERIFY(table.fromRecord(2, 250));
    QCOMPARE(table.width(2, -1), 180);
    QVERIFY(!table.fromRecord(2, -1));
    // The ids end at 39; asking for pair 40 gives 0 instead of reading past the base list.
    QCOMPARE(table.width(40, 4), 0);
    QCOMPARE(table.runs(2), (QList<StepTable::Run>{{2, 180, 0, 18}, {2, 50, 18, 20}}));
    QVERIFY(table.runs(0).isEmpty());
    QCOMPARE(StepTable::onAxis(-3), 0);
    QCOMPARE(StepTable::onAxis(21), 20);
    QCOMPARE(StepTable::onAxis(7), 7);
    QCOMPARE(StepTable::givenWidth(20), 0);
    QCOMPARE(StepTable::givenWidth(25), 25);
    QCOMPARE(StepTable::givenWidth(655), 655);
}

void TestUpload::segments_data()
{
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<QList<int>>("bounds");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("remaining");
    // value the record's pair (id 3) carries in each segment
    QTest::addColumn<QList<int>>("pairThree");

    QTest::newRow("no records") << Spans() << QList<int>{0, 20} << QList<int>{20} << QList<int>{1}
                                << QList<int>{0};
    QTest::newRow("one record 5..12") << Spans{{3, 60, 5, 12}} << QList<int>{0, 5, 12, 20}
                                      << QList<int>{5, 7, 8} << QList<int>{3, 2, 1} << QList<int>{0, 60, 0};
    QTest::newRow("record over the whole half-hour")
        << Spans{{3, 45, 0, 20}} << QList<int>{0, 20} << QList<int>{20} << QList<int>{1} << QList<int>{45};
    // Both ends become boundaries whatever their order, so 12 and 5 cut the half-hour into 5, 7
    // and 8 steps although the record covers none of them.
    QTest::newRow("start not below end adds boundaries only")
        << Spans{{3, 60, 12, 5}} << QList<int>{0, 5, 12, 20} << QList<int>{5, 7, 8} << QList<int>{3, 2, 1}
        << QList<int>{0, 0, 0};
    QTest::newRow("empty record") << Spans{{3, 60, 7, 7}} << QList<int>{0, 7, 20} << QList<int>{7, 13}
                                  << QList<int>{2, 1} << QList<int>{0, 0};
    // The 10 that ends one record and starts the next is listed once, so no segment of length 0
    // arises.
    QTest::newRow("two records, shared boundary")
        << Spans{{3, 30, 0, 10}, {3, 35, 10, 20}} << QList<int>{0, 10, 20} << QList<int>{10, 10}
        << QList<int>{2, 1} << QList<int>{30, 35};
    // The last segment runs from 20 to 300, which is 280 steps; the length keeps 280 - 256 = 24.
    QTest::newRow("boundary past 20 goes modulo 256")
        << Spans{{3, 30, 10, 300}} << QList<int>{0, 10, 20, 300} << QList<int>{10, 10, 280 % 256}
        << QList<int>{3, 2, 1} << QList<int>{0, 30, 30};
}

void TestUpload::segments()
{
    QFETCH(Spans, spans);
    QFETCH(QList<int>, bounds);
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, remaining);
    QFETCH(QList<int>, pairThree);

    QCOMPARE(UploadBuilder::boundaries(spans), bounds);
    QList<int> base(40, 0);
    base[7] = 100;
    const QList<UploadSegment> parts = UploadBuilder::segments(base, spans, 1);
    // A failed QCOMPARE leaves the test, so the loop below can't index past the expected lists.
    QCOMPARE(parts.size(), lengths.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(int(parts[i].length), lengths[i]);
        // Counts down to 1 at the last segment, the segment itself included: three segments give
        // 3, 2, 1.
        QCOMPARE(int(parts[i].remaining), remaining[i]);
        QCOMPARE(int(parts[i].half), 1);
        QCOMPARE(parts[i].widths[3], pairThree[i]);
        QCOMPARE(parts[i].widths[7], 100); // base widths stay
    }
}

void TestUpload::laterRecordWins()
{
    // Upper-body list first, lower-body list after it: the later one decides.
    const Spans spans{{30, 50, 0, 20}, {30, 90, 4, 8}, {30, 70, 0, 6}};
    const QList<UploadSegment> parts = UploadBuilder::segments(QList<int>(40, 0), spans, 0);
    QCOMPARE(UploadBuilder::boundaries(spans), (QList<int>{0, 4, 6, 8, 20}));
    // Steps 0 to 3 and 4 to 5 get 70 from the last record, steps 6 and 7 get 90 from the second,
    // and the rest falls back to 50 from the first.
    QCOMPARE(parts[0].widths[30], 70);
    QCOMPARE(parts[1].widths[30], 70);
    QCOMPARE(parts[2].widths[30], 90);
    QCOMPARE(parts[3].widths[30], 50);
}

void TestUpload::valuesNoPairCanHoldAreIgnored()
{
    QList<int> base(40, 0);
    base[2] = 40;
    const Spans spans{{2, 24, 0, 20}, {2, -5, 0, 20}, {2, 1, 0, 20}};
    QCOMPARE(UploadBuilder::segments(base, spans, 0).at(0).widths[2], 40);
    // Zero is a width a pair can hold, so this record replaces the base 40 where 24, -5 and 1 did
    // not.
    const Spans off{{2, 0, 0, 20}};
    QCOMPARE(UploadBuilder::segments(base, off, 0).at(0).widths[2], 0);
}

void TestUpload::recordOutsideThePairsIsIgnored()
{
    const Spans spans{{40, 50, 0, 10}, {-1, 50, 0, 10}};
    const QList<UploadSegment> parts = UploadBuilder::segments(QList<int>(40, 0), spans, 0);
    // The end at 10 still cuts the half-hour in two, although neither record has a pair to act on.
    QCOMPARE(parts.size(), 2);
    for (const UploadSegment &segment : parts)
        QCOMPARE(segment.widths, QList<int>(40, 0));
}

void TestUpload::programWithoutIntervals()
{
    const QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    const Spans spans[2];
    const QByteArray bytes = UploadBuilder::fullProgram('A', base, spans);
    // Each half-hour without records is one segment: four frames for the 40 pairs, 60 bytes
    // together, then 8 bytes for the segment.
    QCOMPARE(bytes.size(), 2 * (17 + 17 + 13 + 13 + 8));
    QCOMPARE(bytes.mid(0, 17).toHex(' '),
             hex("41 48 0E 20 00 00 00 00 00 00 00 00 00 00 00 00 2F").toHex(' '));
    // Hex 14 is the length of 20 steps, followed by the half-hour's index and the segments
    // remaining. Only the index, and with it the last byte, differs in the second half-hour.
    QCOMPARE(bytes.mid(60, 8).toHex(' '), hex("41 48 05 24 14 00 01 3E").toHex(' '));
    QCOMPARE(bytes.mid(68 + 60, 8).toHex(' '), hex("41 48 05 24 14 01 01 3F").toHex(' '));
}

void TestUpload::halfhoursCarryTheirOwnPrograms()
{
    QList<int> first(40, 0), second(40, 0);
    first[0] = 25;
    second[0] = 170;
    const QList<int> base[2] = {first, second};
    const Spans spans[2] = {Spans{{5, 30, 5, 12}}, Spans()};
    const QByteArray bytes = UploadBuilder::fullProgram('V', base, spans);
    // The record 5..12 cuts the first half-hour into three segments and the second stays whole: 3
    // + 1 groups of 68 bytes.
    QCOMPARE(bytes.size(), 4 * 68);
    for (int segment = 0; segment < 4; ++segment) {
        const QByteArray frames = bytes.mid(68 * segment, 68);
        QCOMPARE(frames.at(0), 'V');
        // Pair 0 sits at byte 4, after the frame's head. The expected values equal 0x80 + (width -
        // 20) / 5: 25 gives 0x81, 170 gives 0x9E, and the record's 30 gives 0x82.
        QCOMPARE(int(quint8(frames.at(4))), segment < 3 ? 0x81 : 0x9E);
        QCOMPARE(int(quint8(frames.at(4 + 5))), segment == 1 ? 0x82 : 0x00);
        QCOMPARE(int(quint8(frames.at(60 + 5))), segment < 3 ? 0 : 1);
    }
    QCOMPARE(bytes.mid(3 * 68 + 60, 8).toHex(' '), hex("56 48 05 24 14 01 01 3F").toHex(' '));
}

void TestUpload::singleStateUpload()
{
    QList<int> widths(40, 0);
    widths[39] = 100;
    const QByteArray bytes = UploadBuilder::singleState('A', widths);
    QCOMPARE(bytes.size(), 68);
    QCOMPARE(bytes.left(60), FrameCodec::pairFrames('A', widths));
    // The first three frames take 17 + 17 + 13 = 47 bytes and hold pairs 0 to 31, so pair 39 is
    // entry 7 behind the 4-byte head of the fourth.
    QCOMPARE(int(quint8(bytes.at(47 + 4 + 7))), 0x90);
    QCOMPARE(bytes.right(8).toHex(' '), hex("41 48 05 24 3B 3B 01 2A").toHex(' '));
}

// No application object is created, so nothing tested here may need an event loop or widgets.
QTEST_APPLESS_MAIN(TestUpload)
#include "tst_upload.moc"
