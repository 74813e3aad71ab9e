#include "device/framecodec.h"
#include "device/framereader.h"

#include <QRandomGenerator>
#include <QtTest>

#include <iterator>

// The reader of the bytes the control unit sends.
class TestFrameReader : public QObject
{
    Q_OBJECT

private slots:
    void completeFrameIsTakenAtOnce_data();
    void completeFrameIsTakenAtOnce();
    void frameBehindAFalseHeadIsNotHeldUp_data();
    void frameBehindAFalseHeadIsNotHeldUp();
    void twoStatusAnswersInOneArrival();
    void fourPairFramesInOnePass();
    void garbageBeforeAFrame();
    void startLetterComesFromFramesTaken_data();
    void startLetterComesFromFramesTaken();
    void wrongChecksumIsDropped();
    void incorrectSecondLetter();
    void frameRunningPastTheBufferWaits();
    void badLengthByteIsDropped_data();
    void badLengthByteIsDropped();
    void unknownTypeIsDropped();
    void serialNumberHoldingALetter_data();
    void serialNumberHoldingALetter();
    void strayBytesBetweenPairFrames_data();
    void strayBytesBetweenPairFrames();
    void corruptedLengthByte_data();
    void corruptedLengthByte();
    void burstIsTakenInOnePass();
    void bufferStaysBounded_data();
    void bufferStaysBounded();
    void byteByByteStream();
    void randomStreamWithGarbage_data();
    void randomStreamWithGarbage();
    void startLetterInsidePayloadDoesNotCutTheFrame();
    void strayVDoesNotHoldUpAnAUnit();
    void noisyBurstDoesNotQueueUp();
};

static QByteArray statusAnswer(char letter, quint32 serial, quint8 b4 = 0)
{
    QByteArray frame(12, '\0');
    frame[0] = letter;
    frame[1] = 'H';
    frame[2] = 0x09;
    frame[3] = 0x24;
    frame[4] = char(b4);
    for (int i = 0; i < 4; ++i)
        frame[7 + i] = char((serial >> (8 * i)) & 0xFF);
    frame[11] = char(FrameCodec::checksum(frame.constData(), 11));
    return frame;
}

static bool sameFrame(const ReceivedFrame &a, const ReceivedFrame &b)
{
    return a.kind == b.kind && a.type == b.type && a.serialNumber == b.serialNumber
           && a.firstPair == b.firstPair && a.codes == b.codes && a.closesSet == b.closesSet;
}

// Keeps the reader's debug lines out of the log while noise is fed.
class QuietLog
{
public:
    QuietLog()
        : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {}))
    {}
    ~QuietLog() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

static QList<int> widthsFrom(int first)
{
    QList<int> widths(40, 0);
    for (int i = 0; i < 40; ++i)
        widths[i] = 25 + 5 * ((first + i) % 30);
    return widths;
}

void TestFrameReader::completeFrameIsTakenAtOnce_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("status answer A") << statusAnswer('A', 1);
    QTest::newRow("status answer V") << statusAnswer('V', 202550098);
    const QByteArray set = FrameCodec::pairFrames('A', widthsFrom(5));
    QTest::newRow("pair frame 0x20") << set.left(17);
    QTest::newRow("pair frame 0x21") << set.mid(17, 17);
    QTest::newRow("pair frame 0x22") << set.mid(34, 13);
    QTest::newRow("pair frame 0x23") << set.mid(47, 13);
}

void TestFrameReader::completeFrameIsTakenAtOnce()
{
    // Split at every point: nothing before the last byte, the frame with it,
    // and nothing left over.
    QFETCH(QByteArray, frame);
    for (int split = 1; split <= frame.size(); ++split) {
        FrameReader reader;
        QVERIFY(reader.pass(frame.left(split - 1)).isEmpty());
        QCOMPARE(reader.bufferedSize(), split - 1);
        const QList<ReceivedFrame> frames = reader.pass(frame.mid(split - 1));
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].type, quint8(frame.at(3)));
        QCOMPARE(reader.bufferedSize(), 0);
        QCOMPARE(reader.peerUsesV(), frame.at(0) == 'V');
    }
}

void TestFrameReader::frameBehindAFalseHeadIsNotHeldUp_data()
{
    QTest::addColumn<QByteArray>("noise");
    QTest::newRow("head of a pair frame") << QByteArray("AH\x0E\x20", 4);
    QTest::newRow("head of a short pair frame") << QByteArray("VH\x0A\x23\x81", 5);
    QTest::newRow("head of a status answer") << QByteArray("AH\x09\x24\x00", 5);
}

void TestFrameReader::frameBehindAFalseHeadIsNotHeldUp()
{
    // The noise looks like the start of a longer frame that would run past
    // the answer behind it; the answer is whole and must not wait.
    QFETCH(QByteArray, noise);
    FrameReader reader;
    const QList<ReceivedFrame> frames = reader.pass(noise + statusAnswer('A', 31));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 31u);
    QCOMPARE(reader.bufferedSize(), 0);
}

void TestFrameReader::twoStatusAnswersInOneArrival()
{
    FrameReader reader;
    const QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 202550098) + statusAnswer('A', 7));
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].serialNumber, 202550098u);
    QCOMPARE(frames[1].serialNumber, 7u);
    QCOMPARE(reader.bufferedSize(), 0);
}

void TestFrameReader::fourPairFramesInOnePass()
{
    FrameReader reader;
    const QList<int> widths = widthsFrom(3);
    const QList<ReceivedFrame> frames = reader.pass(FrameCodec::pairFrames('A', widths) + "A");
    QCOMPARE(frames.size(), 4);
    const int firsts[4] = {0, 12, 24, 32};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(frames[i].kind, ReceivedFrame::PairCodes);
        QCOMPARE(frames[i].firstPair, firsts[i]);
        QCOMPARE(frames[i].closesSet, i == 3);
        QCOMPARE(frames[i].codes.size(), i < 2 ? 12 : 8);
        for (int k = 0; k < frames[i].codes.size(); ++k)
            QCOMPARE(quint8(frames[i].codes[k]), FrameCodec::pairCode(widths[firsts[i] + k]));
    }
    QCOMPARE(reader.buffered(), QByteArray("A"));
}

void TestFrameReader::garbageBeforeAFrame()
{
    FrameReader reader;
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect first letter");
    const QList<ReceivedFrame> frames = reader.pass(QByteArray("\x01\x02zz", 4) + statusAnswer('A', 5) + "A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 5u);
    QCOMPARE(reader.buffered(), QByteArray("A"));
}

void TestFrameReader::startLetterComesFromFramesTaken_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("usesV");
    QTest::newRow("A unit") << statusAnswer('A', 1) << false;
    QTest::newRow("V unit") << statusAnswer('V', 1) << true;
    // A 0x56 inside a payload or in noise says nothing about the unit.
    QTest::newRow("V inside a payload") << statusAnswer('A', 0x56) << false;
    QTest::newRow("V in noise behind") << statusAnswer('A', 1) + "V" << false;
    QTest::newRow("A unit after a V unit") << statusAnswer('V', 1) + statusAnswer('A', 2) << false;
    QTest::newRow("V unit after an A unit") << statusAnswer('A', 1) + statusAnswer('V', 2) << true;
    QTest::newRow("nothing taken") << QByteArray("VH") << false;
}

void TestFrameReader::startLetterComesFromFramesTaken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, usesV);
    FrameReader reader;
    reader.pass(bytes);
    QCOMPARE(reader.peerUsesV(), usesV);
}

void TestFrameReader::wrongChecksumIsDropped()
{
    FrameReader reader;
    QByteArray bad = FrameCodec::pairFrames('A', widthsFrom(0)).left(17);
    bad[16] = char(bad[16] ^ 0x01);
    QTest::ignoreMessage(QtDebugMsg, "ERROR wrong checksum");
    const QList<ReceivedFrame> frames = reader.pass(bad + statusAnswer('A', 9) + "A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].kind, ReceivedFrame::StatusAnswer);
    QCOMPARE(frames[0].serialNumber, 9u);
}

void TestFrameReader::incorrectSecondLetter()
{
    FrameReader reader;
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect second letter");
    QCOMPARE(reader.pass("AX\x03" + statusAnswer('A', 3) + "A").size(), 1);
}

void TestFrameReader::frameRunningPastTheBufferWaits()
{
    // The serial number holds an 'A', so a start letter lies behind the
    // frame's head before the frame is whole.
    FrameReader reader;
    const QByteArray answer = statusAnswer('A', 0x00410000);
    QVERIFY(reader.pass(answer.left(10)).isEmpty());
    QCOMPARE(reader.bufferedSize(), 10);
    const QList<ReceivedFrame> frames = reader.pass(answer.mid(10));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 0x00410000u);
}

void TestFrameReader::badLengthByteIsDropped_data()
{
    QTest::addColumn<QByteArray>("frame");
    QByteArray negative = statusAnswer('A', 1);
    negative[2] = char(0x85);
    QTest::newRow("length byte 0x85") << negative;
    QByteArray full = QByteArray::fromHex("41 48 FF 20");
    QTest::newRow("length byte 0xFF") << full;
    // A pair frame of type 0x20 that is four bytes short, checksum right.
    QByteArray shortFrame = FrameCodec::pairFrames('A', widthsFrom(0)).left(13);
    shortFrame[2] = 0x0A;
    shortFrame[12] = char(FrameCodec::checksum(shortFrame.constData(), 12));
    QTest::newRow("type 0x20 of 13 bytes") << shortFrame;
    // A status answer of 8 bytes.
    QTest::newRow("type 0x24 of 8 bytes") << FrameCodec::segmentFrame('A', 1, 2, 3);
}

void TestFrameReader::badLengthByteIsDropped()
{
    QFETCH(QByteArray, frame);
    FrameReader reader;
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect length");
    const QList<ReceivedFrame> frames = reader.pass(frame + statusAnswer('A', 77) + "A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 77u);
}

void TestFrameReader::unknownTypeIsDropped()
{
    FrameReader reader;
    QByteArray other = QByteArray::fromHex("41 48 04 30 01 02 00");
    other[6] = char(FrameCodec::checksum(other.constData(), 6));
    const QList<ReceivedFrame> frames = reader.pass(other + statusAnswer('A', 4));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 4u);
    QCOMPARE(reader.bufferedSize(), 0);
}

void TestFrameReader::serialNumberHoldingALetter_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<quint32>("serial");
    // 202550102 is 56 AB 12 0C on the line.
    QTest::newRow("A unit, S/N 202550102") << 'A' << 202550102u;
    QTest::newRow("V unit, S/N 202550102") << 'V' << 202550102u;
    for (int byte = 0; byte < 4; ++byte) {
        QTest::addRow("A unit, 0x56 in byte %d", byte) << 'A' << (0x56u << (8 * byte));
        QTest::addRow("V unit, 0x41 in byte %d", byte) << 'V' << (0x41u << (8 * byte));
    }
    QTest::newRow("A unit, 56 48 0E 20") << 'A' << 0x200E4856u;
    QTest::newRow("A unit, 56 48 09 24") << 'A' << 0x24094856u;
    QTest::newRow("V unit, all bytes 0x56") << 'V' << 0x56565656u;
}

void TestFrameReader::serialNumberHoldingALetter()
{
    // One answer per status tick, each taken whole in the pass it arrives:
    // the letter inside the serial number neither cuts it nor picks the
    // start letter.
    QFETCH(char, letter);
    QFETCH(quint32, serial);
    FrameReader reader;
    for (int tick = 0; tick < 5; ++tick) {
        const QList<ReceivedFrame> frames = reader.pass(statusAnswer(letter, serial, quint8(tick)));
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].kind, ReceivedFrame::StatusAnswer);
        QCOMPARE(frames[0].serialNumber, serial);
        QCOMPARE(reader.peerUsesV(), letter == 'V');
        QCOMPARE(reader.bufferedSize(), 0);
    }
}

void TestFrameReader::strayBytesBetweenPairFrames_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::newRow("V") << QByteArray("V");
    QTest::newRow("A") << QByteArray("A");
    QTest::newRow("VH") << QByteArray("VH");
    QTest::newRow("AH and a length byte") << QByteArray("AH\x0E");
    QTest::newRow("two V") << QByteArray("VV");
    QTest::newRow("noise") << QByteArray("\x07V\xFF"
                                         "A",
                                         4);
}

void TestFrameReader::strayBytesBetweenPairFrames()
{
    // Stray bytes after the second pair frame of a set cost no frame, neither
    // before them nor behind them, whether the set arrives at once or in
    // pieces.
    QFETCH(QByteArray, stray);
    const QList<int> widths = widthsFrom(2);
    const QByteArray set = FrameCodec::pairFrames('A', widths);
    const QByteArray stream = set.left(34) + stray + set.mid(34) + statusAnswer('A', 5);
    for (const int chunk : {int(stream.size()), 7, 1}) {
        FrameReader reader;
        QList<ReceivedFrame> frames;
        for (int at = 0; at < stream.size(); at += chunk)
            frames += reader.pass(stream.mid(at, chunk));
        QCOMPARE(frames.size(), 5);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(frames[i].firstPair, FrameCodec::firstPair(i));
            QCOMPARE(frames[i].codes, set.mid(i < 2 ? 17 * i + 4 : 34 + 13 * (i - 2) + 4, i < 2 ? 12 : 8));
        }
        QCOMPARE(frames[4].serialNumber, 5u);
        QVERIFY(!reader.peerUsesV());
        QCOMPARE(reader.bufferedSize(), 0);
    }
}

void TestFrameReader::corruptedLengthByte_data()
{
    QTest::addColumn<int>("lengthByte");
    // 0x79 for 0x09 once made the reader wait for 121 bytes.
    for (const int byte : {0x79, 0x00, 0x03, 0x05, 0x08, 0x0A, 0x0E, 0x19, 0x7F, 0x80, 0x89, 0xFF})
        QTest::addRow("0x%02X", byte) << byte;
}

void TestFrameReader::corruptedLengthByte()
{
    // The spoilt answer is lost; every answer behind it is taken in the pass
    // it arrives with, so nothing queues up.
    QFETCH(int, lengthByte);
    QByteArray spoilt = statusAnswer('A', 202550098);
    spoilt[2] = char(lengthByte);
    FrameReader reader;
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect length");
    QList<ReceivedFrame> frames = reader.pass(spoilt);
    QVERIFY(frames.isEmpty());
    QCOMPARE(reader.bufferedSize(), 0);
    for (int tick = 1; tick <= 5; ++tick) {
        frames = reader.pass(statusAnswer('A', 202550098u + tick));
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].serialNumber, 202550098u + tick);
        QCOMPARE(reader.bufferedSize(), 0);
    }
}

void TestFrameReader::burstIsTakenInOnePass()
{
    // Bytes that arrive faster than the line carries them: a pass takes all.
    QByteArray burst;
    for (int i = 0; i < 300; ++i)
        burst += statusAnswer(i % 2 ? 'A' : 'V', quint32(i)) + FrameCodec::pairFrames('A', widthsFrom(i));
    FrameReader reader;
    const QList<ReceivedFrame> frames = reader.pass(burst);
    QCOMPARE(frames.size(), 300 * 5);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(frames[5 * i].serialNumber, quint32(i));
    QCOMPARE(reader.bufferedSize(), 0);
}

void TestFrameReader::bufferStaysBounded_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("no letters") << QByteArray("xyz\x01\xFF");
    QTest::newRow("letters only") << QByteArray("AVAV");
    QTest::newRow("heads of pair frames") << QByteArray("AH\x0E\x20\x81\x82");
    QTest::newRow("heads of status answers") << QByteArray("VH\x09\x24\x00\x00\x00");
    QTest::newRow("random") << QByteArray();
}

void TestFrameReader::bufferStaysBounded()
{
    QFETCH(QByteArray, pattern);
    QuietLog quiet;
    QRandomGenerator random(3);
    FrameReader reader;
    for (int i = 0; i < 2000; ++i) {
        QByteArray arrived;
        const int size = 1 + int(random.bounded(200));
        for (int k = 0; k < size; ++k)
            arrived += pattern.isEmpty() ? char(random.bounded(256)) : pattern.at((i + k) % pattern.size());
        reader.pass(arrived);
        QVERIFY(reader.bufferedSize() <= FrameReader::BufferCap);
    }
    // A frame still gets through afterwards.
    const QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 8) + statusAnswer('A', 9));
    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.last().serialNumber, 9u);
}

void TestFrameReader::byteByByteStream()
{
    QByteArray stream;
    for (int set = 0; set < 3; ++set)
        stream += FrameCodec::pairFrames('V', widthsFrom(set)) + statusAnswer('V', 300 + set);
    stream += statusAnswer('V', 999);

    FrameReader reader;
    QList<ReceivedFrame> frames;
    for (char byte : stream)
        frames += reader.pass(QByteArray(1, byte));
    QVERIFY(reader.peerUsesV());
    QCOMPARE(frames.size(), 3 * 5 + 1);
    for (int set = 0; set < 3; ++set) {
        QCOMPARE(frames[5 * set + 3].closesSet, true);
        QCOMPARE(frames[5 * set + 4].serialNumber, quint32(300 + set));
        QCOMPARE(quint8(frames[5 * set].codes[0]), FrameCodec::pairCode(widthsFrom(set)[0]));
    }
    QCOMPARE(frames.last().serialNumber, 999u);
    QCOMPARE(reader.bufferedSize(), 0);
}

void TestFrameReader::randomStreamWithGarbage_data()
{
    QTest::addColumn<bool>("headLikeNoise");
    QTest::newRow("random noise") << false;
    QTest::newRow("noise shaped like frame heads") << true;
}

void TestFrameReader::randomStreamWithGarbage()
{
    // A long stream of valid frames with noise between them, arriving in
    // chunks of random size. Random noise costs no frame. Noise shaped like
    // frame heads forms, now and then, a whole frame whose checksum holds by
    // chance (one in 256); such a frame swallows the start of the frames it
    // overlaps, at most two. Every other frame comes out, in order.
    QFETCH(bool, headLikeNoise);
    QuietLog quiet;
    QRandomGenerator random(17);
    QByteArray stream;
    QList<ReceivedFrame> sent;
    char lastLetter = 'A';
    static const QByteArray heads[] = {QByteArray("V"),          QByteArray("A"),
                                       QByteArray("AH"),         QByteArray("VH\x0E"),
                                       QByteArray("AH\x0A\x22"), QByteArray("AH\x09\x24\x00\x01", 6)};
    for (int i = 0; i < 6000; ++i) {
        const int kind = int(random.bounded(3));
        if (kind == 0) {
            if (headLikeNoise && random.bounded(2)) {
                stream += heads[random.bounded(int(std::size(heads)))];
            } else {
                const int n = 1 + int(random.bounded(8));
                for (int k = 0; k < n; ++k)
                    stream += char(random.bounded(256));
            }
            continue;
        }
        lastLetter = random.bounded(2) ? 'A' : 'V';
        QByteArray frame;
        if (kind == 1) {
            frame = statusAnswer(lastLetter, random.generate(), quint8(random.bounded(256)));
        } else {
            QList<int> widths(40, 0);
            for (int &w : widths)
                w = random.bounded(4) ? 25 + 5 * int(random.bounded(30)) : 0;
            const int index = int(random.bounded(4));
            char buffer[FrameCodec::MaxDataFrameLength];
            frame = QByteArray(buffer, FrameCodec::writePairFrame(buffer, lastLetter, index, widths));
        }
        stream += frame;
        FrameReader single;
        const QList<ReceivedFrame> one = single.pass(frame);
        QCOMPARE(one.size(), 1);
        sent += one;
    }

    FrameReader reader;
    QList<ReceivedFrame> frames;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype chunk = 1 + random.bounded(random.bounded(8) ? 40 : 2000);
        frames += reader.pass(stream.mid(at, chunk));
        at += chunk;
        QVERIFY(reader.bufferedSize() <= FrameReader::BufferCap);
    }

    // Line up what came out with what was sent: a frame that matches none
    // of the next three sent frames came from the noise.
    qsizetype matched = 0, lost = 0, fromNoise = 0;
    for (const ReceivedFrame &frame : std::as_const(frames)) {
        int skip = 0;
        while (skip < 3 && !(matched + skip < sent.size() && sameFrame(frame, sent[matched + skip])))
            ++skip;
        if (skip == 3) {
            ++fromNoise;
            continue;
        }
        lost += skip;
        matched += skip + 1;
    }
    lost += sent.size() - matched;
    const QByteArray counts = QByteArray::number(sent.size()) + " sent, " + QByteArray::number(lost)
                              + " lost, " + QByteArray::number(fromNoise) + " from noise";
    QVERIFY2(lost <= 2 * fromNoise, counts.constData());
    QVERIFY2(fromNoise <= (headLikeNoise ? sent.size() / 100 : 0), counts.constData());
    if (lost == 0)
        QCOMPARE(reader.peerUsesV(), lastLetter == 'V');
}

void TestFrameReader::startLetterInsidePayloadDoesNotCutTheFrame()
{
    FrameReader reader;
    const QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 0x41) + statusAnswer('A', 2));
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].serialNumber, 0x41u);
    QCOMPARE(frames[1].serialNumber, 2u);
}

void TestFrameReader::strayVDoesNotHoldUpAnAUnit()
{
    // A noise byte 'V' between the answers of an 'A' unit costs nothing and
    // does not turn the unit into a 'V' unit.
    FrameReader reader;
    QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 1) + "V" + statusAnswer('A', 2));
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].serialNumber, 1u);
    QCOMPARE(frames[1].serialNumber, 2u);
    QVERIFY(!reader.peerUsesV());
    frames = reader.pass(statusAnswer('A', 3));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 3u);
    QVERIFY(!reader.peerUsesV());
}

void TestFrameReader::noisyBurstDoesNotQueueUp()
{
    // One arrival holding many broken frames between good ones: everything
    // good in it is taken up in that one pass.
    QByteArray burst;
    for (int i = 0; i < 20; ++i) {
        QByteArray bad = FrameCodec::pairFrames('A', widthsFrom(i)).left(17);
        bad[16] = char(bad[16] ^ 0x10);
        burst += QByteArray("\x07\x08", 2) + bad + FrameCodec::pairFrames('A', widthsFrom(i));
    }
    burst += statusAnswer('A', 42) + "A";
    FrameReader reader;
    QList<ReceivedFrame> frames;
    // The noise at the head and every spoilt checksum are reported.
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect first letter");
    for (int i = 0; i < 20; ++i)
        QTest::ignoreMessage(QtDebugMsg, "ERROR wrong checksum");
    frames = reader.pass(burst);
    QCOMPARE(frames.size(), 20 * 4 + 1);
    QCOMPARE(frames.last().serialNumber, 42u);
    QCOMPARE(reader.buffered(), QByteArray("A"));
}

QTEST_APPLESS_MAIN(TestFrameReader)
#include "tst_framereader.moc"
