/*
 * Turns impulse widths and commands into the bytes of the serial line, and received pair codes
 * back into widths. The write functions fill a caller's buffer, put the checksum in last because
 * it covers the bytes before it, and return the length. The QByteArray forms run them on a local
 * buffer. Nothing is kept between calls.
 */
#include "device/framecodec.h"

quint8 FrameCodec::checksum(const char *bytes, int length)
{
    // The start letter, second letter and length byte stay outside the sum, so the 'V' and 'A'
    // copies of a frame share one checksum: type 0x25 with command 0xA5 gives 0x8F.
    quint8 sum = 0x0F;
    for (int i = 3; i < length; ++i)
        sum ^= quint8(bytes[i]);
    return sum;
}

quint8 FrameCodec::pairCode(int width)
{
    if (width == 0)
        return 0x00;
    // The division drops the remainder, so 27 becomes code 1 and reads back as 25. Widths from 180
    // up are held at 31 (175), and nonzero widths below 25 give 0x80, which reads back as off.
    const int code = qBound(0, (width - 20) / 5, 0x1F);
    return quint8(0x80 | code);
}

int FrameCodec::fullProgramWidth(quint8 code)
{
    const int c = code & 0x1F;
    if (!(code & 0x80) || c == 0)
        return 0;
    return 20 + 5 * c;
}

int FrameCodec::singleStateWidth(quint8 code)
{
    const int c = code & 0x1F;
    return c == 0 ? 0 : 20 + 5 * c;
}

int FrameCodec::firstPair(int frameIndex)
{
    // The caller must keep frameIndex within 0 to 3, as it is not checked here.
    static const int first[PairFrameCount] = {0, 12, 24, 32};
    return first[frameIndex];
}

int FrameCodec::pairsInFrame(int frameIndex)
{
    return frameIndex < 2 ? 12 : 8;
}

quint8 FrameCodec::pairFrameType(int frameIndex)
{
    return quint8(AH_PACKET_DATA_0 + frameIndex);
}

int FrameCodec::requiredLength(quint8 type)
{
    switch (type) {
    case AH_PACKET_DATA_0:
    case AH_PACKET_DATA_1:
        return 17;
    case AH_PACKET_DATA_2:
    case AH_PACKET_DATA_3:
        return 13;
    case AH_PACKET_DATA_4:
        return StatusAnswerLength;
    default:
        return -1;
    }
}

int FrameCodec::writeCommandFrame(char *buffer, char startLetter, quint8 command)
{
    buffer[0] = startLetter;
    buffer[1] = char(SecondLetter);
    buffer[2] = 0x03;
    buffer[3] = char(AH_COMMAND_PACKET);
    buffer[4] = char(command);
    buffer[5] = char(checksum(buffer, 5));
    return CommandFrameLength;
}

int FrameCodec::writePairFrame(char *buffer, char startLetter, int frameIndex, const QList<int> &widths)
{
    const int count = pairsInFrame(frameIndex);
    const int first = firstPair(frameIndex);
    const int length = count + 5;
    buffer[0] = startLetter;
    buffer[1] = char(SecondLetter);
    buffer[2] = char(length - 3);
    buffer[3] = char(pairFrameType(frameIndex));
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        // Pairs beyond the end of a short list are sent as off.
        buffer[4 + k] = char(pairCode(index < widths.size() ? widths.at(index) : 0));
    }
    buffer[length - 1] = char(checksum(buffer, length - 1));
    return length;
}

int FrameCodec::writeSegmentFrame(char *buffer, char startLetter, quint8 b4, quint8 b5, quint8 b6)
{
    buffer[0] = startLetter;
    buffer[1] = char(SecondLetter);
    buffer[2] = 0x05;
    buffer[3] = char(AH_PACKET_DATA_4);
    buffer[4] = char(b4);
    buffer[5] = char(b5);
    buffer[6] = char(b6);
    buffer[7] = char(checksum(buffer, 7));
    return SegmentFrameLength;
}

QByteArray FrameCodec::commandFrames(quint8 command)
{
    char frame[CommandFrameLength];
    QByteArray bytes;
    bytes.reserve(2 * CommandFrameLength);
    // The inner call fills frame before append copies it, so one buffer serves both copies.
    bytes.append(frame, writeCommandFrame(frame, char(StartV), command));
    bytes.append(frame, writeCommandFrame(frame, char(StartA), command));
    return bytes;
}

QByteArray FrameCodec::pairFrames(char startLetter, const QList<int> &widths)
{
    char frame[MaxDataFrameLength];
    QByteArray bytes;
    // Two frames of 17 bytes and two of 13.
    bytes.reserve(60);
    for (int i = 0; i < PairFrameCount; ++i)
        bytes.append(frame, writePairFrame(frame, startLetter, i, widths));
    return bytes;
}

QByteArray FrameCodec::segmentFrame(char startLetter, quint8 b4, quint8 b5, quint8 b6)
{
    char frame[SegmentFrameLength];
    return QByteArray(frame, writeSegmentFrame(frame, startLetter, b4, b5, b6));
}
