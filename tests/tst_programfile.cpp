/*
 * Pins down the byte layout that ProgramFile writes and reads, and which damaged or odd input it
 * refuses or lets through. Expected bytes come from two sources: fixed hex strings for the
 * offsets, and a small field-by-field stream writer that can produce files a real program value
 * could not. Data functions fill rows with such bytes, and the matching test functions pass them
 * to check, and in some tests also to parse and serialize, comparing the result or the refusal's
 * text. The tests share no state, so they can run in any order.
 */
#include "model/programfile.h"

#include <QDataStream>
#include <QtTest>

namespace {

// Writes a binary program field by field, so that a test can put any value
// (also a faulty one) at any place.
class Writer
{
public:
    // The stream gets the same settings as ProgramFile's own streams, so the bytes built here
    // differ from a real file in the chosen values and not in number or string encoding.
    Writer()
        : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        ProgramFile::prepare(m_stream);
    }
    // Writes 4 bytes per value. Statuses come first (2 x 18), then the base widths (2 x 40), so 36
    // + 80 ints fill the first 464 bytes of a file.
    Writer &ints(int count, qint32 value = 0)
    {
        for (int i = 0; i < count; ++i)
            m_stream << value;
        return *this;
    }
    // One byte per value, as the 14 heater flags take in the file. They are the reason why the
    // record lists start at 478 and not at a multiple of four.
    Writer &bytes(int count, quint8 value = 0)
    {
        for (int i = 0; i < count; ++i)
            m_stream << value;
        return *this;
    }
    // A list's length is a 64-bit number, 8 bytes, unlike the 4-byte fields around it. It is not
    // tied to the records written after it, which lets a test claim more records than follow.
    Writer &count(qint64 n)
    {
        m_stream << n;
        return *this;
    }
    // The arguments stand in file order: id, start, end, value, part, name. The free function
    // record() below takes part, id, name, value, start, end, so numbers cannot be moved from one
    // call to the other unchanged.
    Writer &record(qint32 id, qint32 start, qint32 end, qint32 value, qint32 part, const QString &name)
    {
        m_stream << id << start << end << value << part << name;
        return *this;
    }
    // Puts the bytes in as they are. Streaming a QByteArray with << would add a length in front
    // and shift what follows.
    Writer &raw(const QByteArray &data)
    {
        m_stream.writeRawData(data.constData(), int(data.size()));
        return *this;
    }
    // Statuses, impulses and heaters of a program without anything set.
    Writer &emptyHead() { return ints(36).ints(80).bytes(14); }
    // Returns the array by value, so the result outlives the temporary Writer that a chain of
    // calls is made on.
    QByteArray data() const { return m_bytes; }

private:
    // Must stay declared before m_stream: members are constructed in this order, and the stream
    // opens its device on this array. Destruction runs the other way, so the array also outlives
    // the stream.
    QByteArray m_bytes;
    QDataStream m_stream;
};

// Gives the lists their full lengths, because the tests assign single entries by index and QList's
// operator[] needs the entry to exist.
ProgramFile::Program emptyProgram()
{
    ProgramFile::Program program;
    program.statuses[0] = program.statuses[1] = QList<int>(ProgramFile::PartCount, 0);
    program.section.impulses[0] = program.section.impulses[1] = QList<int>(ProgramFile::PairCount, 0);
    program.section.heaters = QList<bool>(ProgramFile::HeaterCount, false);
    return program;
}

IntervalDotsPair record(int partId, int id, const QString &name, int value, int start, int end)
{
    IntervalDotsPair r(partId, id, name);
    r.setValue(value);
    r.setStart(start);
    r.setEnd(end);
    return r;
}

} // namespace

// Qt Test runs the private slots as tests, and fills the rows of a test from the slot of the same
// name with _data at its end. A new test therefore needs its declaration here, and a data function
// must keep the matching name.
class TestProgramFile : public QObject
{
    Q_OBJECT
private slots:
    void emptyProgramIs510ZeroBytes();
    void recordOfPair27();
    void layoutOffsets();
    void cyrillicName();
    void roundTrip();
    void fewerEntriesArePadded();
    void statusesOnTheirOwn();
    void decodeOldCode_data();
    void decodeOldCode();
    void oldLayoutExample();
    void oldLayoutEdges_data();
    void oldLayoutEdges();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void oddValuesOpen_data();
    void oddValuesOpen();
    void everyPrefixRefused();
    void fullListsAccepted();
    void storableWidths_data();
    void storableWidths();
};

// The size is the sum of the fixed fields: 36 statuses and 80 widths of 4 bytes (144 + 320), 14
// heater bytes and four list lengths of 8 bytes (32), which makes 510. This one length of zero
// bytes is a valid file; other lengths are refused below.
void TestProgramFile::emptyProgramIs510ZeroBytes()
{
    const QByteArray bytes = ProgramFile::serialize(emptyProgram());
    QCOMPARE(bytes.size(), 510);
    QCOMPARE(bytes, QByteArray(510, '\0'));
    QVERIFY(ProgramFile::check(bytes));
}

void TestProgramFile::recordOfPair27()
{
    ProgramFile::Program program = emptyProgram();
    const IntervalDotsPair r = record(1, 27, "m.tibialis anterior", 30, 0, 20);
    // The first index chooses the upper (0) or lower (1) list, the second the half-hour. In the
    // file the half-hour is the outer order: upper and lower of the first, then upper and lower of
    // the second.
    program.section.records[1][0] = {r};

    const QByteArray bytes = ProgramFile::serialize(program);
    const QByteArray expectedRecord = QByteArray::fromHex("0000001b"
                                                          "00000000"
                                                          "00000014"
                                                          "0000001e"
                                                          "00000001" // 27, 0, 20, 30, 1
                                                          "00000026" // 38 bytes of name
                                                          "006d002e0074006900620069006100"
                                                          "6c0069007300200061006e0074006500720069006f0072");
    // A record is five 4-byte numbers and a 4-byte name length, 24 bytes, then two bytes per
    // UTF-16 unit: the 19 characters of this name take 38, which is the 0x26 in the hex above.
    QCOMPARE(expectedRecord.size(), 24 + 38);
    QCOMPARE(bytes.size(), 510 + 62);
    // Upper list of half-hour 1: empty; lower list: one record.
    QCOMPARE(bytes.mid(478, 8), QByteArray(8, '\0'));
    QCOMPARE(bytes.mid(486, 8), QByteArray::fromHex("0000000000000001"));
    QCOMPARE(bytes.mid(494, 62), expectedRecord);
    // The record ends at 494 + 62 = 556. What is left are the two 8-byte lengths of the second
    // half-hour's empty lists.
    QCOMPARE(bytes.mid(556), QByteArray(16, '\0'));
}

// Marks the first and last entry of the fixed blocks, so a wrong count or order in one block shows
// as a shifted value. For example the last width of the first half-hour is at 144 + 39 x 4 = 300,
// and the second half-hour's widths begin at 304.
void TestProgramFile::layoutOffsets()
{
    ProgramFile::Program program = emptyProgram();
    program.statuses[0][0] = 1;
    program.statuses[0][17] = 2;
    program.statuses[1][0] = 3;
    program.statuses[1][17] = 4;
    program.section.impulses[0][0] = 25;
    program.section.impulses[0][39] = 170;
    program.section.impulses[1][0] = 30;
    // Four different bytes make the byte order visible: they must come out as 01 02 03 04, most
    // significant first. It also shows that serialize writes a width far outside the usual range
    // without changing it.
    program.section.impulses[1][39] = 0x01020304;
    program.section.heaters[0] = true;
    program.section.heaters[13] = true;
    program.section.records[0][1] = {record(13, 3, "", 45, 2, 7)};

    const QByteArray b = ProgramFile::serialize(program);
    QCOMPARE(b.mid(0, 4), QByteArray::fromHex("00000001"));
    QCOMPARE(b.mid(68, 4), QByteArray::fromHex("00000002"));
    QCOMPARE(b.mid(72, 4), QByteArray::fromHex("00000003"));
    QCOMPARE(b.mid(140, 4), QByteArray::fromHex("00000004"));
    QCOMPARE(b.mid(144, 4), QByteArray::fromHex("00000019"));
    QCOMPARE(b.mid(300, 4), QByteArray::fromHex("000000aa"));
    QCOMPARE(b.mid(304, 4), QByteArray::fromHex("0000001e"));
    QCOMPARE(b.mid(460, 4), QByteArray::fromHex("01020304"));
    QCOMPARE(b.mid(464, 14), QByteArray::fromHex("0100000000000000000000000001"));
    // Half-hour 1 lists empty, then the upper list of half-hour 2.
    QCOMPARE(b.mid(478, 16), QByteArray(16, '\0'));
    QCOMPARE(b.mid(494, 8), QByteArray::fromHex("0000000000000001"));
    // An empty name is written as an empty, not a null, string.
    QCOMPARE(b.mid(502, 24), QByteArray::fromHex("00000003"
                                                 "00000002"
                                                 "00000007"
                                                 "0000002d"
                                                 "0000000d"
                                                 "00000000"));
    QCOMPARE(b.size(), 510 + 24);
}

// Guards the name's length unit. The 19 characters must be given as 38 bytes, not 19. The offsets
// are 478 for the lists, 8 for the list length, 20 for the five numbers and then 4 for the length
// itself.
void TestProgramFile::cyrillicName()
{
    ProgramFile::Program program = emptyProgram();
    const QString name = QString::fromUtf8("прямая мышца живота");
    program.section.records[0][0] = {record(6, 16, name, 60, 0, 10)};
    const QByteArray bytes = ProgramFile::serialize(program);
    // Length in bytes, then UTF-16 big-endian: "п" is U+043F.
    QCOMPARE(bytes.mid(478 + 8 + 20, 4), QByteArray::fromHex("00000026"));
    QCOMPARE(bytes.mid(478 + 8 + 24, 4), QByteArray::fromHex("043f0440"));

    ProgramFile::Program read;
    QVERIFY(ProgramFile::parse(bytes, &read));
    QCOMPARE(read.section.records[0][0].size(), 1);
    QCOMPARE(read.section.records[0][0].at(0).name(), name);
}

void TestProgramFile::roundTrip()
{
    ProgramFile::Program program = emptyProgram();
    // Statuses cycle through 0 to 4, the values a file may hold; a 5 would make check refuse the
    // file.
    for (int i = 0; i < 18; ++i) {
        program.statuses[0][i] = i % 5;
        program.statuses[1][i] = (i + 2) % 5;
    }
    for (int i = 0; i < 40; ++i) {
        // Every third pair is off and the others get a multiple of 5: pair 1 gets 30, pair 29 gets
        // 170 and pair 31 wraps round to 25. The values stay within the widths a pair can hold, so
        // nothing is changed on reading.
        program.section.impulses[0][i] = i % 3 ? 25 + 5 * (i % 31) : 0;
        program.section.impulses[1][i] = i % 4 ? 0 : 170;
    }
    for (int i = 0; i < 14; ++i)
        program.section.heaters[i] = i % 2;
    program.section.records[0][0] = {record(13, 3, "a", 45, 2, 7), record(13, 7, "b", 50, 0, 20)};
    program.section.records[1][0] = {record(1, 27, "c", 30, 0, 20)};
    program.section.records[0][1] = {record(15, 9, "d", 170, 19, 20)};
    // This list holds the unusual but valid records: width 0 with the start (20) after the end
    // (3), and width 175 with start and end both 7. Neither may be reordered or dropped on the way
    // through the file.
    program.section.records[1][1] = {record(0, 35, QString::fromUtf8("ё"), 0, 20, 3),
                                     record(0, 36, "e", 175, 7, 7)};

    const QByteArray bytes = ProgramFile::serialize(program);
    QVERIFY(ProgramFile::check(bytes));
    ProgramFile::Program read;
    QVERIFY(ProgramFile::parse(bytes, &read));
    QCOMPARE(read.statuses[0], program.statuses[0]);
    QCOMPARE(read.statuses[1], program.statuses[1]);
    QCOMPARE(read.section.impulses[0], program.section.impulses[0]);
    QCOMPARE(read.section.impulses[1], program.section.impulses[1]);
    QCOMPARE(read.section.heaters, program.section.heaters);
    for (int b = 0; b < 2; ++b) {
        for (int h = 0; h < 2; ++h) {
            const QList<IntervalDotsPair> &expected = program.section.records[b][h];
            const QList<IntervalDotsPair> &actual = read.section.records[b][h];
            QCOMPARE(actual.size(), expected.size());
            for (int i = 0; i < actual.size(); ++i) {
                // Part and name are compared separately as well, so the test does not depend on
                // which fields operator== looks at, and a mismatch in them is printed with both
                // values.
                QVERIFY(actual.at(i) == expected.at(i));
                QCOMPARE(actual.at(i).partId(), expected.at(i).partId());
                QCOMPARE(actual.at(i).name(), expected.at(i).name());
            }
        }
    }
    // Comparing the bytes again catches a field that is read into the wrong place but that the
    // comparisons above do not look at.
    QCOMPARE(ProgramFile::serialize(read), bytes);
}

void TestProgramFile::fewerEntriesArePadded()
{
    // A model with shorter lists still writes the full layout.
    ProgramFile::Program program;
    program.section.impulses[0] = {30};
    const QByteArray bytes = ProgramFile::serialize(program);
    // One width given instead of 40 must not shorten the file: the size stays 510, so the heaters
    // and lists after the widths keep their offsets.
    QCOMPARE(bytes.size(), 510);
    QCOMPARE(bytes.mid(144, 4), QByteArray::fromHex("0000001e"));
    QVERIFY(ProgramFile::check(bytes));
}

// Statuses can be streamed without the rest of a program. The writer's stream lives in its own
// block so that it is finished before the bytes are read back.
void TestProgramFile::statusesOnTheirOwn()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ProgramFile::prepare(out);
        ProgramFile::writeStatuses(out, QList<int>(18, 3), QList<int>(18, 4));
    }
    QCOMPARE(bytes.size(), ProgramFile::StatusBytes);
    QDataStream in(bytes);
    ProgramFile::prepare(in);
    QList<int> first, second;
    QVERIFY(ProgramFile::readStatuses(in, &first, &second));
    QCOMPARE(first, QList<int>(18, 3));
    QCOMPARE(second, QList<int>(18, 4));
    // Reading must take exactly the bytes that were written, since a caller that reads more from
    // the same stream continues from here.
    QVERIFY(in.atEnd());
}

// The rows follow from one rule: the low seven bits n give 20 + 5n, so 86 gives 20 + 5 x 6 = 50
// and FF gives 20 + 5 x 127 = 655. The exception is 00, which is off and not 20, while 80 is 20.
// Digits must be 0-9 or upper-case A-F; -1 marks a failure and cannot be mistaken for a width.
void TestProgramFile::decodeOldCode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("width");
    QTest::newRow("00 off") << QByteArray("00") << 0;
    QTest::newRow("81") << QByteArray("81") << 25;
    QTest::newRow("86") << QByteArray("86") << 50;
    QTest::newRow("80") << QByteArray("80") << 20;
    QTest::newRow("01 bit 7 ignored") << QByteArray("01") << 25;
    QTest::newRow("9E") << QByteArray("9E") << 170;
    QTest::newRow("FF") << QByteArray("FF") << 655;
    QTest::newRow("lower case") << QByteArray("8a") << -1;
    QTest::newRow("not hexadecimal") << QByteArray("G0") << -1;
    QTest::newRow("space") << QByteArray(" 1") << -1;
    QTest::newRow("slash") << QByteArray("8/") << -1;
}

void TestProgramFile::decodeOldCode()
{
    QFETCH(QByteArray, code);
    QFETCH(int, width);
    QCOMPARE(ProgramFile::decodeOldCode(code.at(0), code.at(1)), width);
}

void TestProgramFile::oldLayoutExample()
{
    // Widths are collected in the order of their codes, whatever group they stand in: the one in
    // group 3 follows the four before it and becomes entry 4, though group 2 is empty. Text after
    // the fourth group's slash is not looked at. A valid binary file begins with a status of 0 to
    // 4, hence with a zero byte, so a leading "<" cannot be confused with one.
    const QByteArray bytes("<0:8186/\r\n<1:8A00/\r\n<2:/\r\n<3:01/\r\nanything");
    QVERIFY(ProgramFile::isOldLayout(bytes));
    QVERIFY(ProgramFile::check(bytes));
    QList<int> impulses;
    QVERIFY(ProgramFile::parseOld(bytes, &impulses));
    QCOMPARE(impulses, QList<int>({25, 50, 70, 0, 25}));
}

void TestProgramFile::oldLayoutEdges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("impulses");

    QTest::newRow("just the marker") << QByteArray("<") << QList<int>{};
    // Data may end between two codes without a closing slash. Ending in the middle of a code is
    // refused, as the "cut-off code" row further down shows.
    QTest::newRow("no slash: ends with the data") << QByteArray("<0:8182") << QList<int>{25, 30};
    QTest::newRow("ends after a slash") << QByteArray("<0:81/") << QList<int>{25};
    QTest::newRow("garbage after the fourth group")
        << QByteArray("<0:/\r\n<1:/\r\n<2:/\r\n<3:81/zz") << QList<int>{25};
    QByteArray forty("<0:");
    QList<int> fortyWidths;
    for (int i = 0; i < 40; ++i) {
        forty += "82";
        fortyWidths.append(30);
    }
    // Code 82 is 20 + 5 x 2 = 30. The letters after the fortieth code are not hexadecimal digits,
    // so the row passes only if reading stops once there is a width for each of the 40 pairs.
    QTest::newRow("stops after 40 codes") << forty + "xyz/" << fortyWidths;
    // Codes that give widths no pair holds or no pair code carries are read
    // as they stand; what the program makes of them is the model's.
    QTest::newRow("code 80 is 20 us") << QByteArray("<0:8180/") << QList<int>{25, 20};
    QTest::newRow("code 7F is 655 us") << QByteArray("<0:817F/") << QList<int>{25, 655};
    QTest::newRow("code A0 is 180 us") << QByteArray("<0:A0/") << QList<int>{180};
}

void TestProgramFile::oldLayoutEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, impulses);
    // Starts with a wrong entry so that parseOld has to replace the list. With an empty one, the
    // row that expects no widths would pass even if nothing were written to it.
    QList<int> read{-1};
    QVERIFY(ProgramFile::check(bytes));
    QVERIFY(ProgramFile::parseOld(bytes, &read));
    QCOMPARE(read, impulses);
}

void TestProgramFile::accepted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The interval editor can save start = end (dragging the start marker
    // onto the end marker) and a start beyond the end (the spin boxes do not
    // keep them in order); such records cover no step, and files hold them.
    QTest::newRow("start equals end")
        << Writer().emptyHead().count(1).record(3, 5, 5, 25, 13, "x").count(0).count(0).count(0).data();
    QTest::newRow("start beyond end")
        << Writer().emptyHead().count(1).record(3, 12, 3, 25, 13, "x").count(0).count(0).count(0).data();
    QTest::newRow("times at the axis ends") << Writer()
                                                   .emptyHead()
                                                   .count(2)
                                                   .record(3, 0, 20, 25, 13, "x")
                                                   .record(3, 20, 0, 25, 13, "x")
                                                   .count(0)
                                                   .count(0)
                                                   .count(0)
                                                   .data();
    // 175 us is the widest a pair code carries: a program received from the
    // unit can hold it, though the slider stops at 170.
    QTest::newRow("widths 25 and 175") << Writer()
                                              .ints(36)
                                              .ints(1, 25)
                                              .ints(78)
                                              .ints(1, 175)
                                              .bytes(14)
                                              .count(1)
                                              .record(3, 0, 20, 175, 13, "x")
                                              .count(0)
                                              .count(0)
                                              .count(0)
                                              .data();
    // The longest name allowed. One character more is refused in refused_data, so the two rows
    // together fix the limit.
    QTest::newRow("name of 255 characters") << Writer()
                                                   .emptyHead()
                                                   .count(1)
                                                   .record(3, 0, 20, 30, 13, QString(255, QLatin1Char('n')))
                                                   .count(0)
                                                   .count(0)
                                                   .count(0)
                                                   .data();
    QTest::newRow("record value 0")
        << Writer().emptyHead().count(1).record(3, 0, 20, 0, 13, "x").count(0).count(0).count(0).data();
    // QDataStream writes a null string as the length 0xffffffff with no characters. The reader has
    // to take that as a name without text, not as a length beyond the limit.
    QTest::newRow("null name") << Writer()
                                      .emptyHead()
                                      .count(1)
                                      .record(3, 0, 20, 30, 13, QString())
                                      .count(0)
                                      .count(0)
                                      .count(0)
                                      .data();
    // The upper ends of the index ranges: status 4, pair 39 of 40 and part 17 of 18. The next
    // values up are the refused rows "status 5", "pair 40" and "part 18".
    QTest::newRow("largest ids") << Writer()
                                        .ints(36, 4)
                                        .ints(80)
                                        .bytes(14)
                                        .count(1)
                                        .record(39, 0, 20, 30, 17, "x")
                                        .count(0)
                                        .count(0)
                                        .count(0)
                                        .data();
}

void TestProgramFile::accepted()
{
    QFETCH(QByteArray, bytes);
    QString reason;
    QVERIFY2(ProgramFile::check(bytes, &reason), qPrintable(reason));
}

void TestProgramFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reasonPart");

    QTest::newRow("empty file") << QByteArray() << "The file is empty.";
    // A file is the program and nothing more: any byte after its last
    // record list is refused, zero or not.
    const QByteArray withRecord =
        Writer().emptyHead().count(1).record(3, 0, 20, 30, 13, "x").count(0).count(0).count(0).data();
    QTest::newRow("one byte short") << withRecord.left(withRecord.size() - 1) << "ends before";
    // The statuses are 1 and not 0 so that the bytes are not all zero. Zero bytes of a wrong
    // length are refused with a different text, and the row would then test that case instead.
    QTest::newRow("statuses only") << Writer().ints(36, 1).data() << "ends before";
    QTest::newRow("one zero byte after the program") << withRecord + QByteArray(1, '\0') << "after the end";
    QTest::newRow("1000 zero bytes after the program")
        << withRecord + QByteArray(1000, '\0') << "after the end";
    QTest::newRow("text after the program")
        << Writer().emptyHead().count(0).count(0).count(0).count(0).raw("trailing bytes").data()
        << "after the end";
    // Zero bytes alone, as a crash can leave a file: any length but that
    // of an empty program.
    QTest::newRow("2 MiB of zero bytes") << QByteArray(2 * 1024 * 1024, '\0') << "only zero bytes";
    // One byte more and one byte less than the 510 of an empty program.
    QTest::newRow("511 zero bytes") << QByteArray(511, '\0') << "only zero bytes";
    QTest::newRow("509 zero bytes") << QByteArray(509, '\0') << "only zero bytes";
    // A file of another kind says so without the numbers its bytes make.
    QTest::newRow("text file") << QByteArray("Hello, this is a text file\n").repeated(40)
                               << "It does not begin as a program file does.";
    QTest::newRow("status 5")
        << Writer().ints(3).ints(1, 5).ints(32).ints(80).bytes(14).count(0).count(0).count(0).count(0).data()
        << "status";
    // Index 20 lies in the second half-hour's statuses (20 - 18 = 2), so the range check is
    // exercised beyond the first block.
    QTest::newRow("status -1") << Writer()
                                      .ints(20)
                                      .ints(1, -1)
                                      .ints(15)
                                      .ints(80)
                                      .bytes(14)
                                      .count(0)
                                      .count(0)
                                      .count(0)
                                      .count(0)
                                      .data()
                               << "status";
    QTest::newRow("negative count") << Writer().emptyHead().count(0).count(-1).count(0).count(0).data()
                                    << "negative";
    // A record takes at least 24 bytes, so two need 48. After the count there are 26, and the list
    // is refused before its records are read.
    QTest::newRow("count past the data")
        << Writer().emptyHead().count(2).record(3, 0, 20, 30, 13, "x").data() << "past the end";
    // Here 26 + 24 = 50 bytes follow the count, enough for two short records, so the early check
    // lets it pass. The 24 zero bytes of the three remaining counts are then read as a second
    // record with an empty name, and the file runs out at the next list's count.
    QTest::newRow("count one too many")
        << Writer().emptyHead().count(2).record(3, 0, 20, 30, 13, "x").count(0).count(0).count(0).data()
        << "ends before";
    // Multiplying this count by the size of a record would overflow 64 bits, so the comparison
    // with the remaining data has to work without that product. The text also shows that the
    // remaining data is checked before the limit of 800 records.
    QTest::newRow("huge count") << Writer().emptyHead().count(Q_INT64_C(0x7fffffffffffffff)).data()
                                << "past the end";
    QTest::newRow("last count missing")
        << Writer().ints(36, 1).ints(80).bytes(14).count(0).count(0).count(0).data() << "ends before";
    QTest::newRow("pair 40")
        << Writer().emptyHead().count(1).record(40, 0, 20, 30, 13, "x").count(0).count(0).count(0).data()
        << "pair 40";
    // The bad ids are spread over the lists: this one is in the third, "part -1" is in the fourth.
    // Checks made for the first list alone would miss them.
    QTest::newRow("pair -1")
        << Writer().emptyHead().count(0).count(0).count(1).record(-1, 0, 20, 30, 13, "x").count(0).data()
        << "pair -1";
    QTest::newRow("part 18")
        << Writer().emptyHead().count(1).record(3, 0, 20, 30, 18, "x").count(0).count(0).count(0).data()
        << "part 18";
    QTest::newRow("part -1")
        << Writer().emptyHead().count(0).count(0).count(0).count(1).record(30, 0, 20, 30, -1, "x").data()
        << "part -1";
    // The three bytes of the name are present, so the data does not run out. What is wrong is the
    // length itself, as UTF-16 text takes an even number of bytes.
    QTest::newRow("name of odd length")
        << Writer().emptyHead().count(1).ints(5, 1).ints(1, 3).raw("abc").count(0).count(0).count(0).data()
        << "damaged";
    // A length of 100 bytes is 50 characters and within the limit, so the refusal comes from the
    // two bytes that follow being too few.
    QTest::newRow("name past the data")
        << Writer().emptyHead().count(1).ints(1, 3).ints(4, 1).ints(1, 100).raw("ab").data() << "ends before";
    QTest::newRow("old: lower-case digit") << QByteArray("<0:8a/\r\n") << "hexadecimal";
    // The position in the message counts from 0: "<0:81" takes bytes 0 to 4 and the G is byte 5.
    QTest::newRow("old: letter G") << QByteArray("<0:81G0/") << "at byte 5";
    QTest::newRow("old: line break in a group") << QByteArray("<0:81\r\n") << "hexadecimal";
    QTest::newRow("old: cut-off code") << QByteArray("<0:818") << "ends inside";

    // Bounds that no program reaches, refused before anything is made for them.
    QTest::newRow("name of 256 characters") << Writer()
                                                   .emptyHead()
                                                   .count(1)
                                                   .record(3, 0, 20, 30, 13, QString(256, QLatin1Char('n')))
                                                   .count(0)
                                                   .count(0)
                                                   .count(0)
                                                   .data()
                                            << "256 characters";
    // 0x7ffffffe bytes are about a thousand million characters, of which two bytes exist. The
    // expected text is the one about the name's length, so the limit must be tested before the
    // remaining data and before memory is set aside for the name.
    QTest::newRow("name of 1 G characters") << Writer()
                                                   .emptyHead()
                                                   .count(1)
                                                   .ints(1, 3)
                                                   .ints(1, 0)
                                                   .ints(1, 20)
                                                   .ints(1, 30)
                                                   .ints(1, 13)
                                                   .ints(1, 0x7ffffffe)
                                                   .raw("ab")
                                                   .data()
                                            << "characters long";
    // The 801 records have to be really present. With the count alone, the row would be refused
    // for reaching past the end of the data, as "huge count" is, and the limit would go untested.
    Writer many;
    many.emptyHead().count(ProgramFile::MaximumRecordsPerList + 1);
    for (int i = 0; i <= ProgramFile::MaximumRecordsPerList; ++i)
        many.record(3, 0, 20, 30, 13, "x");
    QTest::newRow("801 records in a list") << many.count(0).count(0).count(0).data() << "at most 800";
}

void TestProgramFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reasonPart);
    QString reason;
    QVERIFY(!ProgramFile::check(bytes, &reason));
    // Tests look for a part of the message, so its wording can change around that part. The full
    // stop is required because the text is shown to the user as a sentence of its own.
    QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
    QVERIFY(reason.endsWith(QLatin1Char('.')));
}

void TestProgramFile::oddValuesOpen_data()
{
    // Files of earlier versions hold widths and times that no pair or axis
    // takes. They open; written again, a file holds what it held, but for
    // record widths no pair holds, which read (and are written) as 0.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("readAsOff");

    // Here pair counts through both half-hours' widths, 0 to 79, so 40 is the first pair of the
    // second half-hour. The zeros before and after it add up to 79, which keeps the block at 80
    // numbers.
    const auto base = [](int pair, int value) {
        return Writer()
            .ints(36)
            .ints(pair)
            .ints(1, value)
            .ints(79 - pair)
            .bytes(14)
            .count(0)
            .count(0)
            .count(0)
            .count(0)
            .data();
    };
    // Base widths come back as they were read, even a negative one, and are not counted as read as
    // off. That treatment is for records alone.
    for (const int value : {20, 1, -5, 180, 100000}) {
        const QByteArray bytes = base(value == 20 ? 7 : 40, value);
        QTest::addRow("base impulse %d", value) << bytes << bytes << 0;
    }
    const auto recordOf = [](int value, int start, int end) {
        return Writer()
            .emptyHead()
            .count(1)
            .record(3, start, end, value, 13, "x")
            .count(0)
            .count(0)
            .count(0)
            .data();
    };
    // Widths below 25 other than 0 become 0 in a record, so the expected bytes differ from the
    // input in that one field and the count is 1. The next loop shows that widths above 175 are
    // kept and not counted.
    for (const int value : {20, 24, -1}) {
        QTest::addRow("record value %d", value) << recordOf(value, 0, 20) << recordOf(0, 0, 20) << 1;
    }
    for (const int value : {176, 100000}) {
        const QByteArray bytes = recordOf(value, 0, 20);
        QTest::addRow("record value %d", value) << bytes << bytes << 0;
    }
    const QList<QPair<int, int>> times = {{-5, 300}, {-1, 10}, {21, 4}};
    for (const auto &[start, end] : times) {
        const QByteArray bytes = recordOf(30, start, end);
        QTest::addRow("times %d to %d", start, end) << bytes << bytes << 0;
    }
    const QByteArray endsAt21 =
        Writer().emptyHead().count(0).count(0).count(0).count(1).record(30, 0, 21, 30, 2, "x").data();
    QTest::newRow("end 21, second half-hour") << endsAt21 << endsAt21 << 0;
    // Two records of 20 us in both half-hours' lists: each list counts.
    const QByteArray twice = Writer()
                                 .emptyHead()
                                 .count(2)
                                 .record(3, 0, 5, 20, 13, "x")
                                 .record(4, 5, 9, 20, 13, "y")
                                 .count(0)
                                 .count(1)
                                 .record(3, 0, 5, 20, 13, "x")
                                 .count(0)
                                 .data();
    // The times, ids and names must survive when a width is turned into 0; the three widths are
    // the sole difference from the input.
    const QByteArray twiceWritten = Writer()
                                        .emptyHead()
                                        .count(2)
                                        .record(3, 0, 5, 0, 13, "x")
                                        .record(4, 5, 9, 0, 13, "y")
                                        .count(0)
                                        .count(1)
                                        .record(3, 0, 5, 0, 13, "x")
                                        .count(0)
                                        .data();
    QTest::newRow("three records of 20 us") << twice << twiceWritten << 3;
}

void TestProgramFile::oddValuesOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    QFETCH(int, readAsOff);
    QString reason;
    QVERIFY2(ProgramFile::check(bytes, &reason), qPrintable(reason));
    ProgramFile::Program program;
    QVERIFY(ProgramFile::parse(bytes, &program));
    QCOMPARE(ProgramFile::serialize(program), written);
    int counted = 0;
    // Going through a QMap with a range-based for gives its values, so the sum is the number of
    // records read as off, whatever the keys are.
    for (const QMap<int, int> &half : program.section.recordsReadAsOff)
        for (const int n : half)
            counted += n;
    QCOMPARE(counted, readAsOff);
}

void TestProgramFile::everyPrefixRefused()
{
    // Every file cut short before its last field is refused, none is read
    // past its end.
    ProgramFile::Program program = emptyProgram();
    program.section.records[1][0] = {record(1, 27, "m.tibialis anterior", 30, 0, 20)};
    program.section.records[0][1] = {record(13, 3, QString::fromUtf8("ё"), 45, 2, 7)};
    const QByteArray bytes = ProgramFile::serialize(program);
    QVERIFY(ProgramFile::check(bytes));
    // The loop stops one short of the full size, which is the valid file. The first list with a
    // record is the second one, whose count ends with a 1 at byte 493. The prefix of 510 bytes is
    // therefore not all zero and cannot pass as an empty program.
    for (int n = 0; n < bytes.size(); ++n)
        QVERIFY2(!ProgramFile::check(bytes.left(n)), qPrintable(QString::number(n)));
}

void TestProgramFile::fullListsAccepted()
{
    // The largest program within the bounds: four lists of 800 records with
    // names of 255 characters. It is accepted and no longer than the bound a
    // reader puts on a file.
    ProgramFile::Program program = emptyProgram();
    const QString name(ProgramFile::MaximumNameLength, QChar(0x0451));
    QList<IntervalDotsPair> list;
    // Steps through the full valid ranges: parts 0 to 17, pairs 0 to 39, widths 25 to 175 in steps
    // of 5 and times 0 to 20. The end is 20 minus the start, so the list also holds records whose
    // start equals or exceeds their end.
    for (int i = 0; i < ProgramFile::MaximumRecordsPerList; ++i)
        list.append(record(i % 18, i % 40, name, 25 + 5 * (i % 31), i % 21, 20 - i % 21));
    for (auto &lists : program.section.records)
        for (auto &records : lists)
            records = list;
    const QByteArray bytes = ProgramFile::serialize(program);
    // A record here is 24 + 255 x 2 = 534 bytes. Four lists of 800 make 1,708,800, and the fixed
    // 510 bytes bring it to 1,709,310. Raising the limit on names or records changes this figure,
    // and MaximumFileBytes must still be no smaller.
    QCOMPARE(bytes.size(), ProgramFile::LargestProgramBytes);
    QCOMPARE(ProgramFile::LargestProgramBytes, 1709310);
    QVERIFY(bytes.size() <= ProgramFile::MaximumFileBytes);
    QString reason;
    QVERIFY2(ProgramFile::check(bytes, &reason), qPrintable(reason));
    ProgramFile::Program read;
    QVERIFY(ProgramFile::parse(bytes, &read));
    QCOMPARE(read.section.records[1][1].size(), ProgramFile::MaximumRecordsPerList);
    QCOMPARE(read.section.records[1][1].last().name(), name);
    QCOMPARE(ProgramFile::serialize(read), bytes);
}

// A width is storable if it is 0 or lies from 25 to 175. This is stricter than opening a file,
// where base widths such as 20 or 180 are read and kept, so the two rules must not be merged.
void TestProgramFile::storableWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("storable");
    QTest::newRow("off") << 0 << true;
    QTest::newRow("-5") << -5 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("20") << 20 << false;
    QTest::newRow("24") << 24 << false;
    QTest::newRow("25") << 25 << true;
    QTest::newRow("170, the slider's top") << 170 << true;
    QTest::newRow("175, the widest code") << 175 << true;
    QTest::newRow("176") << 176 << false;
    QTest::newRow("655, old code 7F") << 655 << false;
}

void TestProgramFile::storableWidths()
{
    QFETCH(int, width);
    QFETCH(bool, storable);
    QCOMPARE(ProgramFile::isStorableWidth(width), storable);
}

// This main creates no application object, so the tests here must not rely on one or on an event
// loop. The include after it brings in the moc code that Q_OBJECT needs for a class defined in a
// .cpp file.
QTEST_APPLESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"
