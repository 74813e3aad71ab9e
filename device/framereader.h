#pragma once

#include "device/framecodec.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// A frame the reader took up from the control unit.
struct ReceivedFrame
{
    enum Kind { StatusAnswer, PairCodes };
    Kind kind = StatusAnswer;
    quint8 type = 0;
    quint32 serialNumber = 0; // status answer: bytes 7..10, least significant first
    int firstPair = 0;        // pair frame: 0, 12, 24 or 32
    QByteArray codes;         // pair frame: the 12 or 8 pair codes
    bool closesSet = false;   // pair frame of type 0x23
};

// Collects the bytes the control unit sends and finds its frames in them.
//
// A frame can start only at a head the unit sends: a start letter ('A' or
// 'V'), 'H', a length byte that one of the unit's frame types has (0x0E,
// 0x0A or 0x09) and a type byte of that length. Bytes that cannot begin such
// a head are dropped at once, and a head that fails (wrong second letter,
// length or type, wrong checksum) is dropped by its first byte only, so the
// search goes on right behind it: a frame that follows a broken one is still
// found. A frame is taken as soon as all its bytes are there and its checksum
// holds, and is then consumed up to its own end, never cut at a letter inside
// it; so a serial number holding 0x56 or 0x41 costs nothing.
//
// Each pass takes every frame the bytes allow. What it leaves is at most the
// start of one frame that is not whole yet (fewer than BufferCap + 1 bytes),
// so the buffer stays bounded whatever arrives. While such a start waits, a
// whole frame found behind it shows that it was not a frame: it is dropped
// and the frame behind it taken, so no frame waits for a later arrival.
//
// The start letter the unit uses is the one of the last frame taken: bytes
// inside frames or noise never choose it.
class FrameReader
{
public:
    // The most bytes a pass leaves waiting: a frame that is one byte short.
    static constexpr qsizetype BufferCap = FrameCodec::MaxDataFrameLength - 1;

    // Runs one pass over the buffer with the newly arrived bytes appended and
    // returns the frames it took up, in order.
    QList<ReceivedFrame> pass(const QByteArray &arrived);

    // True when the last frame taken began with 'V'; false before any.
    bool peerUsesV() const { return m_peerUsesV; }
    // The bytes not consumed yet.
    QByteArray buffered() const { return m_buffer; }
    qsizetype bufferedSize() const { return m_buffer.size(); }

    // The length of a frame from the unit with this length byte, or -1 when
    // no frame type of the unit has it.
    static int frameLengthFor(quint8 lengthByte);

    // Heads dropped for a wrong checksum since the reader was made: frames
    // the line damaged.
    int badChecksums() const { return m_badChecksums; }

private:
    QByteArray m_buffer;
    int m_badChecksums = 0;
    bool m_peerUsesV = false;
};
