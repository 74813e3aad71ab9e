#include "device/devicelink.h"
#include "device/framecodec.h"

#include <QtTest>

// The frames the program writes, byte for byte.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void checksumRule_data();
    void checksumRule();
    void commandFrames_data();
    void commandFrames();
    void pairCode_data();
    void pairCode();
    void receivedWidths_data();
    void receivedWidths();
    void allOffFrame();
    void pairFrameLayout();
    void pairFramesCarryPairsInOrder();
    void segmentFrame_data();
    void segmentFrame();
    void packetTypes();
};

static QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

void TestFrames::checksumRule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QByteArray() << 0x0F;
    QTest::newRow("three bytes") << hex("41 48 03") << 0x0F;
    QTest::newRow("tick without checksum") << hex("56 48 03 25 A5") << 0x8F;
    QTest::newRow("status answer") << hex("41 48 09 24 00 00 00 01 00 00 00") << (0x0F ^ 0x24 ^ 0x01);
}

void TestFrames::checksumRule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QCOMPARE(int(FrameCodec::checksum(bytes.constData(), int(bytes.size()))), expected);
}

void TestFrames::commandFrames_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("STATUS_TICK") << 0xA5 << hex("56 48 03 25 A5 8F 41 48 03 25 A5 8F");
    QTest::newRow("GET_STATUS") << 0x84 << hex("56 48 03 25 84 AE 41 48 03 25 84 AE");
    QTest::newRow("STATUS_STOP") << 0x96 << hex("56 48 03 25 96 BC 41 48 03 25 96 BC");
}

void TestFrames::commandFrames()
{
    QFETCH(int, command);
    QFETCH(QByteArray, expected);
    QCOMPARE(FrameCodec::commandFrames(quint8(command)).toHex(' '), expected.toHex(' '));
    // The byte is the one the protocol's name stands for.
    QCOMPARE(QMetaEnum::fromType<DeviceLink::Command>().keyToValue(QTest::currentDataTag()), command);
}

void TestFrames::pairCode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("code");
    QTest::newRow("off") << 0 << 0x00;
    QTest::newRow("25 us") << 25 << 0x81;
    QTest::newRow("100 us") << 100 << 0x90;
    QTest::newRow("170 us, slider top") << 170 << 0x9E;
    QTest::newRow("175 us, largest code") << 175 << 0x9F;
    QTest::newRow("176 us truncates") << 176 << 0x9F;
    QTest::newRow("180 us held to largest code") << 180 << 0x9F;
    QTest::newRow("10000 us held to largest code") << 10000 << 0x9F;
    QTest::newRow("27 us truncates") << 27 << 0x81;
}

void TestFrames::pairCode()
{
    QFETCH(int, width);
    QFETCH(int, code);
    QCOMPARE(int(FrameCodec::pairCode(width)), code);
}

void TestFrames::receivedWidths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fullProgram");
    QTest::addColumn<int>("singleState");
    QTest::newRow("0x00 off") << 0x00 << 0 << 0;
    QTest::newRow("0x80 20 us reads as off") << 0x80 << 0 << 0;
    QTest::newRow("0x81 25 us") << 0x81 << 25 << 25;
    QTest::newRow("0x01 off bit, code 1") << 0x01 << 0 << 25;
    QTest::newRow("0x9E 170 us") << 0x9E << 170 << 170;
    QTest::newRow("0x9F 175 us") << 0x9F << 175 << 175;
    QTest::newRow("0xE1 stray bits ignored") << 0xE1 << 25 << 25;
}

void TestFrames::receivedWidths()
{
    QFETCH(int, code);
    QFETCH(int, fullProgram);
    QFETCH(int, singleState);
    QCOMPARE(FrameCodec::fullProgramWidth(quint8(code)), fullProgram);
    QCOMPARE(FrameCodec::singleStateWidth(quint8(code)), singleState);
}

void TestFrames::allOffFrame()
{
    char frame[FrameCodec::MaxDataFrameLength];
    const int length = FrameCodec::writePairFrame(frame, 'A', 0, QList<int>(40, 0));
    QCOMPARE(QByteArray(frame, length).toHex(' '),
             hex("41 48 0E 20 00 00 00 00 00 00 00 00 00 00 00 00 2F").toHex(' '));
}

void TestFrames::pairFrameLayout()
{
    const QByteArray bytes = FrameCodec::pairFrames('V', QList<int>(40, 50));
    QCOMPARE(bytes.size(), 17 + 17 + 13 + 13);
    const int lengths[4] = {17, 17, 13, 13};
    int offset = 0;
    for (int i = 0; i < 4; ++i) {
        const char *frame = bytes.constData() + offset;
        QCOMPARE(frame[0], 'V');
        QCOMPARE(frame[1], 'H');
        QCOMPARE(int(quint8(frame[2])), lengths[i] - 3);
        QCOMPARE(int(quint8(frame[3])), 0x20 + i);
        for (int k = 4; k < lengths[i] - 1; ++k)
            QCOMPARE(int(quint8(frame[k])), 0x86);
        QCOMPARE(quint8(frame[lengths[i] - 1]), FrameCodec::checksum(frame, lengths[i] - 1));
        offset += lengths[i];
    }
}

void TestFrames::pairFramesCarryPairsInOrder()
{
    QList<int> widths(40, 0);
    for (int i = 0; i < 40; ++i)
        widths[i] = 25 + 5 * (i % 30);
    const QByteArray bytes = FrameCodec::pairFrames('A', widths);
    const int payloadStart[4] = {4, 17 + 4, 34 + 4, 47 + 4};
    for (int frame = 0; frame < 4; ++frame) {
        for (int k = 0; k < FrameCodec::pairsInFrame(frame); ++k) {
            const int pair = FrameCodec::firstPair(frame) + k;
            QCOMPARE(int(quint8(bytes.at(payloadStart[frame] + k))), 0x80 | (1 + pair % 30));
        }
    }
}

void TestFrames::segmentFrame_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("b4");
    QTest::addColumn<int>("b5");
    QTest::addColumn<int>("b6");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("end frame A") << 'A' << 0x3B << 0x3B << 0x01 << hex("41 48 05 24 3B 3B 01 2A");
    QTest::newRow("end frame V") << 'V' << 0x3B << 0x3B << 0x01 << hex("56 48 05 24 3B 3B 01 2A");
    QTest::newRow("whole first half-hour") << 'A' << 20 << 0 << 1 << hex("41 48 05 24 14 00 01 3E");
    QTest::newRow("whole second half-hour") << 'A' << 20 << 1 << 1 << hex("41 48 05 24 14 01 01 3F");
    QTest::newRow("first of three") << 'V' << 5 << 0 << 3 << hex("56 48 05 24 05 00 03 2D");
}

void TestFrames::segmentFrame()
{
    QFETCH(char, letter);
    QFETCH(int, b4);
    QFETCH(int, b5);
    QFETCH(int, b6);
    QFETCH(QByteArray, expected);
    QCOMPARE(FrameCodec::segmentFrame(letter, quint8(b4), quint8(b5), quint8(b6)).toHex(' '),
             expected.toHex(' '));
}

// Byte 3 of each frame the program writes, by the protocol's names.
void TestFrames::packetTypes()
{
    const QMetaEnum packet = QMetaEnum::fromType<FrameCodec::Packet>();
    const auto typeOf = [&packet](const QByteArray &frame) {
        return QByteArray(packet.valueToKey(quint8(frame.at(3))));
    };
    const QByteArray pairs = FrameCodec::pairFrames('A', QList<int>(40, 0));
    QCOMPARE(typeOf(FrameCodec::commandFrames(0xA5)), QByteArray("AH_COMMAND_PACKET"));
    QCOMPARE(typeOf(FrameCodec::segmentFrame('A', 0, 0, 0)), QByteArray("AH_PACKET_DATA_4"));
    QCOMPARE(typeOf(pairs.mid(0)), QByteArray("AH_PACKET_DATA_0"));
    QCOMPARE(typeOf(pairs.mid(17)), QByteArray("AH_PACKET_DATA_1"));
    QCOMPARE(typeOf(pairs.mid(34)), QByteArray("AH_PACKET_DATA_2"));
    QCOMPARE(typeOf(pairs.mid(47)), QByteArray("AH_PACKET_DATA_3"));
}

QTEST_APPLESS_MAIN(TestFrames)
#include "tst_frames.moc"
