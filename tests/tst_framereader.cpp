#include "device/framecodec.h"
#include "device/framereader.h"

#include <QtTest>

// The reader of the bytes the control unit sends.
class TestFrameReader : public QObject
{
    Q_OBJECT

private slots:
    void lastFrameWaitsForAFurtherStartLetter();
    void twoStatusAnswersInOneArrival();
    void fourPairFramesInOnePass();
    void garbageBeforeAFrame();
    void vAnywhereSelectsV_data();
    void vAnywhereSelectsV();
    void wrongChecksumIsDropped();
    void incorrectSecondLetter();
    void frameRunningPastTheBufferWaits();
    void badLengthByteIsDropped_data();
    void badLengthByteIsDropped();
    void unknownTypeIsConsumedQuietly();
    void startLetterInsidePayloadCutsTheFrame();
    void bufferWithoutStartLetterIsCapped();
    void byteByByteStream();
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

static QList<int> widthsFrom(int first)
{
    QList<int> widths(40, 0);
    for (int i = 0; i < 40; ++i)
        widths[i] = 25 + 5 * ((first + i) % 30);
    return widths;
}

void TestFrameReader::lastFrameWaitsForAFurtherStartLetter()
{
    FrameReader reader;
    const QByteArray answer = statusAnswer('A', 1);
    QVERIFY(reader.pass(answer).isEmpty());
    QCOMPARE(reader.buffered(), answer);
    QVERIFY(reader.pass(QByteArray()).isEmpty());
    QCOMPARE(reader.buffered(), answer);

    const QList<ReceivedFrame> frames = reader.pass("A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].kind, ReceivedFrame::StatusAnswer);
    QCOMPARE(frames[0].serialNumber, 1u);
    QCOMPARE(reader.buffered(), QByteArray("A"));
}

void TestFrameReader::twoStatusAnswersInOneArrival()
{
    FrameReader reader;
    QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 202550098) + statusAnswer('A', 7));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 202550098u);
    QCOMPARE(reader.bufferedSize(), 12);

    frames = reader.pass("A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 7u);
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

void TestFrameReader::vAnywhereSelectsV_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("usesV");
    QTest::newRow("A unit") << statusAnswer('A', 1) << false;
    QTest::newRow("V unit") << statusAnswer('V', 1) << true;
    QTest::newRow("V inside a payload") << statusAnswer('A', 0x56) << true;
}

void TestFrameReader::vAnywhereSelectsV()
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

void TestFrameReader::unknownTypeIsConsumedQuietly()
{
    FrameReader reader;
    QByteArray other = QByteArray::fromHex("41 48 04 30 01 02 00");
    other[6] = char(FrameCodec::checksum(other.constData(), 6));
    QVERIFY(reader.pass(other + statusAnswer('A', 4) + "A").isEmpty());
    QCOMPARE(reader.bufferedSize(), 13);
    QCOMPARE(reader.pass(QByteArray()).size(), 1);
}

void TestFrameReader::startLetterInsidePayloadCutsTheFrame()
{
    FrameReader reader;
    const QByteArray answer = statusAnswer('A', 0x41);
    QList<ReceivedFrame> frames = reader.pass(answer + statusAnswer('A', 2) + "A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 0x41u);
    // The rest of the first answer behind its inner 'A' is dropped next.
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect second letter");
    frames = reader.pass(QByteArray());
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 2u);
}

void TestFrameReader::bufferWithoutStartLetterIsCapped()
{
    FrameReader reader;
    QTest::ignoreMessage(QtDebugMsg, "ERROR: receive buffer overflow");
    reader.pass(QByteArray(3000, 'x'));
    reader.pass(QByteArray(3000, 'y'));
    QCOMPARE(reader.bufferedSize(), FrameReader::BufferCap);
    QCOMPARE(reader.buffered().right(3000), QByteArray(3000, 'y'));
    // A frame still gets through afterwards.
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect first letter");
    QCOMPARE(reader.pass(statusAnswer('A', 8) + "A").size(), 1);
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
    QCOMPARE(frames.size(), 3 * 5);
    for (int set = 0; set < 3; ++set) {
        QCOMPARE(frames[5 * set + 3].closesSet, true);
        QCOMPARE(frames[5 * set + 4].serialNumber, quint32(300 + set));
        QCOMPARE(quint8(frames[5 * set].codes[0]), FrameCodec::pairCode(widthsFrom(set)[0]));
    }
    QCOMPARE(reader.buffered(), statusAnswer('V', 999));
}

void TestFrameReader::strayVDoesNotHoldUpAnAUnit()
{
    // A noise byte 'V' between the frames of an 'A' unit: while it is in the
    // buffer the pass letter is 'V', but the 'A' frames behind it still come
    // through, one status answer per arrival.
    FrameReader reader;
    QList<ReceivedFrame> frames = reader.pass(statusAnswer('A', 1) + "V" + statusAnswer('A', 2));
    QVERIFY(reader.peerUsesV());
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 1u);
    QTest::ignoreMessage(QtDebugMsg, "ERROR: Incorrect second letter");
    frames = reader.pass(statusAnswer('A', 3));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 2u);
    QVERIFY(reader.peerUsesV()); // the 'V' was in the buffer when the pass began
    frames = reader.pass(QByteArray());
    QVERIFY(frames.isEmpty());
    QVERIFY(!reader.peerUsesV());
    frames = reader.pass("A");
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames[0].serialNumber, 3u);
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
    // Noise behind a consumed frame goes with it (the cut is at the next
    // start letter), so only the noise at the very head is reported.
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
