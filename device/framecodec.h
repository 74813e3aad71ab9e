#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

// The frames of the serial line to the suit's control unit, both ways:
//
//   start letter ('A' or 'V'), 'H', N = length - 3, packet type, payload,
//   checksum = 0x0F XOR every byte from the type byte to the last payload byte.
//
// Widget-free, so the main window, the command-line tool and the benchmarks
// share one encoder.
class FrameCodec
{
    Q_GADGET

public:
    enum : quint8 { StartA = 0x41, StartV = 0x56, SecondLetter = 0x48 };

    // The packet type, byte 3 of every frame.
    enum Packet : quint8 {
        AH_PACKET_DATA_0 = 0x20, // pair codes of pairs 0-11
        AH_PACKET_DATA_1 = 0x21, // pairs 12-23
        AH_PACKET_DATA_2 = 0x22, // pairs 24-31
        AH_PACKET_DATA_3 = 0x23, // pairs 32-39, the frame that closes a set
        AH_PACKET_DATA_4 = 0x24, // to the unit a segment frame, from it the status answer
        AH_COMMAND_PACKET = 0x25 // one command byte
    };
    Q_ENUM(Packet)

    static constexpr int CommandFrameLength = 6;
    static constexpr int SegmentFrameLength = 8;
    static constexpr int StatusAnswerLength = 12;
    static constexpr int MaxDataFrameLength = 17;
    static constexpr int PairCount = 40;
    static constexpr int PairFrameCount = 4;

    // 0x0F when length is below 4; otherwise 0x0F XOR bytes 3 .. length - 1.
    static quint8 checksum(const char *bytes, int length);

    // The one-byte form of an impulse width: 0 is off (0x00); any other width
    // is 0x80 OR (w - 20) / 5, held to the five bits the code has.
    static quint8 pairCode(int width);
    // A received code as the full-program unit means it: on with 20 + 5 c us.
    // Code 0x80 (20 us) is a width no pair can hold and reads as off.
    static int fullProgramWidth(quint8 code);
    // A received code as the single-state unit means it: bit 7 is not looked
    // at; 20 us reads as off.
    static int singleStateWidth(quint8 code);

    // First pair index and number of pairs carried by pair frame 0..3.
    static int firstPair(int frameIndex);
    static int pairsInFrame(int frameIndex);
    static quint8 pairFrameType(int frameIndex);
    // The length a frame of the given type must have when it comes from the
    // unit (type 0x24 is the status answer there); -1 for other types.
    static int requiredLength(quint8 type);

    // Writers: fill buffer and return the frame's length.
    static int writeCommandFrame(char *buffer, char startLetter, quint8 command);
    static int writePairFrame(char *buffer, char startLetter, int frameIndex, const QList<int> &widths);
    static int writeSegmentFrame(char *buffer, char startLetter, quint8 b4, quint8 b5, quint8 b6);

    // Convenience forms returning the bytes.
    static QByteArray commandFrames(quint8 command);                          // 'V' copy, then 'A' copy
    static QByteArray pairFrames(char startLetter, const QList<int> &widths); // all four
    static QByteArray segmentFrame(char startLetter, quint8 b4, quint8 b5, quint8 b6);
};
