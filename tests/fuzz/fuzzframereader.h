#ifndef FUZZFRAMEREADER_H
#define FUZZFRAMEREADER_H

#include "device/framereader.h"
#include "fuzzcommon.h"

namespace Fuzz {

// The reader pass as the protocol describes it, with the program's rules for
// dropped bytes (the pass goes on), a stray letter at the head and the cap
// on a buffer without start letters; written for clarity, not speed: the
// buffer is cut at its head after every step. The program's
// reader skips consumed bytes by an offset and counts start letters as they
// arrive; both must take up the same frames and keep the same bytes.
class ReferenceReader
{
public:
    QList<ReceivedFrame> pass(const QByteArray &arrived)
    {
        QList<ReceivedFrame> frames;
        buffer.append(arrived);
        const char passLetter = buffer.contains('V') ? 'V' : 'A';
        const char otherLetter = passLetter == 'V' ? 'A' : 'V';
        peerUsesV = passLetter == 'V';
        // Without any start letter behind the head, only the tail is kept.
        if (buffer.size() > FrameReader::BufferCap && buffer.indexOf(passLetter, 1) < 0
            && buffer.indexOf(otherLetter, 1) < 0)
            buffer = buffer.right(FrameReader::BufferCap);

        while (!buffer.isEmpty()) {
            // The pass's letter cuts; when none of it lies behind the head,
            // the other letter does, so a stray letter cannot hold things up.
            char letter = passLetter;
            if (buffer.indexOf(passLetter, 1) < 0) {
                if (buffer.indexOf(otherLetter, 1) < 0)
                    break;
                letter = otherLetter;
            }
            const char first = buffer.at(0);
            if (first != 'A' && first != 'V') {
                buffer.remove(0, buffer.indexOf(letter));
                continue;
            }
            if (buffer.at(1) != 'H') {
                cutAtNextLetter(letter);
                continue;
            }
            if (buffer.size() < 3)
                break;
            const int lengthByte = qint8(buffer.at(2));
            if (lengthByte < 0) {
                cutAtNextLetter(letter);
                continue;
            }
            const int length = lengthByte + 3;
            if (buffer.size() < length)
                break; // waits for the rest of the frame
            quint8 sum = 0x0F;
            for (int i = 3; i <= length - 2; ++i)
                sum ^= quint8(buffer.at(i));
            if (quint8(buffer.at(length - 1)) != sum) {
                cutAtNextLetter(letter);
                continue;
            }
            const quint8 type = length >= 5 ? quint8(buffer.at(3)) : 0;
            const int required = type == 0x20 || type == 0x21 ? 17
                : type == 0x22 || type == 0x23                ? 13
                : type == 0x24                                ? 12
                                                              : -1;
            if (required < 0) {
                // Unknown packet type: dropped, and the pass ends.
                cutAtNextLetter(letter);
                break;
            }
            if (length != required) {
                cutAtNextLetter(letter);
                continue;
            }
            ReceivedFrame frame;
            frame.type = type;
            if (type == 0x24) {
                frame.kind = ReceivedFrame::StatusAnswer;
                frame.serialNumber = quint32(quint8(buffer.at(7))) | quint32(quint8(buffer.at(8))) << 8
                    | quint32(quint8(buffer.at(9))) << 16 | quint32(quint8(buffer.at(10))) << 24;
                frames.append(frame);
                cutAtNextLetter(letter);
                break;
            }
            frame.kind = ReceivedFrame::PairCodes;
            frame.firstPair = type == 0x20 ? 0 : type == 0x21 ? 12 : type == 0x22 ? 24 : 32;
            frame.codes = buffer.mid(4, length - 5);
            frame.closesSet = type == 0x23;
            frames.append(frame);
            cutAtNextLetter(letter);
        }
        return frames;
    }

    QByteArray buffer;
    bool peerUsesV = false;

private:
    void cutAtNextLetter(char letter)
    {
        const qsizetype next = buffer.indexOf(letter, 1);
        buffer.remove(0, next < 0 ? buffer.size() : next);
    }
};

inline bool sameFrame(const ReceivedFrame &a, const ReceivedFrame &b)
{
    return a.kind == b.kind && a.type == b.type && a.serialNumber == b.serialNumber
        && a.firstPair == b.firstPair && a.codes == b.codes && a.closesSet == b.closesSet;
}

// The input's first byte seeds the sizes of the chunks the rest arrives in,
// so the fuzzer can change the bytes and the chunking independently.
inline void frameReader(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    quint32 state = quint8(input.at(0)) * 2654435761u + 1;
    const QByteArray stream = input.mid(1);

    FrameReader reader;
    ReferenceReader reference;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        state = state * 1664525u + 1013904223u;
        // Mostly small chunks, now and then a large one.
        const qsizetype chunk = (state >> 28) == 0 ? qsizetype(state >> 8) % 8192 + 1
                                                  : qsizetype(state >> 16) % 64 + 1;
        const QByteArray arrived = stream.mid(pos, chunk);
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
    }
}

} // namespace Fuzz

#endif // FUZZFRAMEREADER_H
