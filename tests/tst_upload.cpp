#include "device/framecodec.h"
#include "device/uploadbuilder.h"

#include <QtTest>

// Cutting half-hours into segments and the bytes of both uploads.
class TestUpload : public QObject
{
    Q_OBJECT

private slots:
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
Q_DECLARE_METATYPE(Spans)

static QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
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
    QTest::newRow("start not below end adds boundaries only")
        << Spans{{3, 60, 12, 5}} << QList<int>{0, 5, 12, 20} << QList<int>{5, 7, 8} << QList<int>{3, 2, 1}
        << QList<int>{0, 0, 0};
    QTest::newRow("empty record") << Spans{{3, 60, 7, 7}} << QList<int>{0, 7, 20} << QList<int>{7, 13}
                                  << QList<int>{2, 1} << QList<int>{0, 0};
    QTest::newRow("two records, shared boundary")
        << Spans{{3, 30, 0, 10}, {3, 35, 10, 20}} << QList<int>{0, 10, 20} << QList<int>{10, 10}
        << QList<int>{2, 1} << QList<int>{30, 35};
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
    QCOMPARE(parts.size(), lengths.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(int(parts[i].length), lengths[i]);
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
    const Spans off{{2, 0, 0, 20}};
    QCOMPARE(UploadBuilder::segments(base, off, 0).at(0).widths[2], 0);
}

void TestUpload::recordOutsideThePairsIsIgnored()
{
    const Spans spans{{40, 50, 0, 10}, {-1, 50, 0, 10}};
    const QList<UploadSegment> parts = UploadBuilder::segments(QList<int>(40, 0), spans, 0);
    QCOMPARE(parts.size(), 2);
    for (const UploadSegment &segment : parts)
        QCOMPARE(segment.widths, QList<int>(40, 0));
}

void TestUpload::programWithoutIntervals()
{
    const QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    const Spans spans[2];
    const QByteArray bytes = UploadBuilder::fullProgram('A', base, spans);
    QCOMPARE(bytes.size(), 2 * (17 + 17 + 13 + 13 + 8));
    QCOMPARE(bytes.mid(0, 17).toHex(' '),
             hex("41 48 0E 20 00 00 00 00 00 00 00 00 00 00 00 00 2F").toHex(' '));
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
    QCOMPARE(bytes.size(), 4 * 68);
    for (int segment = 0; segment < 4; ++segment) {
        const QByteArray frames = bytes.mid(68 * segment, 68);
        QCOMPARE(frames.at(0), 'V');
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
    QCOMPARE(int(quint8(bytes.at(47 + 4 + 7))), 0x90);
    QCOMPARE(bytes.right(8).toHex(' '), hex("41 48 05 24 3B 3B 01 2A").toHex(' '));
}

QTEST_APPLESS_MAIN(TestUpload)
#include "tst_upload.moc"
