#pragma once

#include "device/framereader.h"
#include "fuzzcommon.h"

namespace Fuzz {

// The reader's rules written for clarity, not speed: the buffer is cut at
// its head after every step, and each position is tried as a frame head in
// turn. A head is a start letter, 'H', a length byte of one of the unit's
// frames (0x0E, 0x0A, 0x09) and a type of that length (0x20/0x21, 0x22/0x23,
// 0x24); a whole head with a checksum that holds is a frame and is cut at
// its own end. Anything else loses its first byte. A head still missing
// bytes waits, unless a whole frame lies behind it. The program's reader
// must take up the same frames and keep the same bytes.
class ReferenceReader
{
public:
    QList<ReceivedFrame> pass(const QByteArray &arrived)
    {
        QList<ReceivedFrame> frames;
        buffer.append(arrived);
        while (!buffer.isEmpty()) {
            const int length = frameAt(buffer, 0);
            if (length > 0) {
                frames.append(decode(buffer.left(length)));
                peerUsesV = buffer.at(0) == 'V';
                buffer.remove(0, length);
                continue;
            }
            if (length == Waiting) {
                bool frameBehind = false;
                for (qsizetype at = 1; at < buffer.size(); ++at)
                    frameBehind = frameBehind || frameAt(buffer, at) > 0;
                if (!frameBehind)
                    break;
            }
            buffer.remove(0, 1);
        }
        return frames;
    }

    QByteArray buffer;
    bool peerUsesV = false;

private:
    static constexpr int Broken = -1;
    static constexpr int Waiting = 0;

    // The frame's length when a whole frame starts at `at`, Waiting when the
    // bytes there are the start of a head that is not whole yet, else Broken.
    static int frameAt(const QByteArray &bytes, qsizetype at)
    {
        const QByteArray head = bytes.mid(at);
        if (head.at(0) != 'A' && head.at(0) != 'V')
            return Broken;
        if (head.size() >= 2 && head.at(1) != 'H')
            return Broken;
        if (head.size() < 3)
            return Waiting;
        const int n = quint8(head.at(2));
        if (n != 0x0E && n != 0x0A && n != 0x09)
            return Broken;
        const int length = n + 3;
        if (head.size() < 4)
            return Waiting;
        const int type = quint8(head.at(3));
        const bool fits = (n == 0x0E && (type == 0x20 || type == 0x21))
                          || (n == 0x0A && (type == 0x22 || type == 0x23)) || (n == 0x09 && type == 0x24);
        if (!fits)
            return Broken;
        if (head.size() < length)
            return Waiting;
        quint8 sum = 0x0F;
        for (int i = 3; i <= length - 2; ++i)
            sum ^= quint8(head.at(i));
        return quint8(head.at(length - 1)) == sum ? length : Broken;
    }

    static ReceivedFrame decode(const QByteArray &bytes)
    {
        ReceivedFrame frame;
        frame.type = quint8(bytes.at(3));
        if (frame.type == 0x24) {
            frame.kind = ReceivedFrame::StatusAnswer;
            frame.serialNumber = quint32(quint8(bytes.at(7))) | quint32(quint8(bytes.at(8))) << 8
                                 | quint32(quint8(bytes.at(9))) << 16 | quint32(quint8(bytes.at(10))) << 24;
            return frame;
        }
        frame.kind = ReceivedFrame::PairCodes;
        frame.firstPair = frame.type == 0x20 ? 0 : frame.type == 0x21 ? 12 : frame.type == 0x22 ? 24 : 32;
        frame.codes = bytes.mid(4, bytes.size() - 5);
        frame.closesSet = frame.type == 0x23;
        return frame;
    }
};

inline bool sameFrame(const ReceivedFrame &a, const ReceivedFrame &b)
{
    return a.kind == b.kind && a.type == b.type && a.serialNumber == b.serialNumber
           && a.firstPair == b.firstPair && a.codes == b.codes && a.closesSet == b.closesSet;
}

// Chunk sizes drawn from a seed: mostly small chunks, now and then a large one.
class Chunker
{
public:
    explicit Chunker(quint8 seed)
        : m_state(seed * 2654435761u + 1)
    {}
    qsizetype next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 28) == 0 ? qsizetype(m_state >> 8) % 8192 + 1 : qsizetype(m_state >> 16) % 64 + 1;
    }

private:
    quint32 m_state;
};

// The input's first byte seeds the sizes of the chunks the rest arrives in,
// so the fuzzer can change the bytes and the chunking independently.
inline void frameReader(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    Chunker chunker(quint8(input.at(0)));
    const QByteArray stream = input.mid(1);

    FrameReader reader;
    ReferenceReader reference;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        const QByteArray arrived = stream.mid(pos, chunker.next());
        pos += arrived.size();

        const QList<ReceivedFrame> frames = reader.pass(arrived);
        const QList<ReceivedFrame> expected = reference.pass(arrived);
        FUZZ_CHECK(frames.size() == expected.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const ReceivedFrame &frame = frames[i];
            FUZZ_CHECK(sameFrame(frame, expected[i]));
            if (frame.kind == ReceivedFrame::PairCodes)
                FUZZ_CHECK(frame.codes.size() == (frame.firstPair < 24 ? 12 : 8));
        }
        FUZZ_CHECK(reader.peerUsesV() == reference.peerUsesV);
        FUZZ_CHECK(reader.bufferedSize() == reference.buffer.size());
        FUZZ_CHECK(reader.buffered() == reference.buffer);
        FUZZ_CHECK(reader.bufferedSize() <= FrameReader::BufferCap);
    }
}

} // namespace Fuzz
