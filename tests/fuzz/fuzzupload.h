#pragma once

#include "device/framecodec.h"
#include "device/uploadbuilder.h"
#include "fuzzcommon.h"
#include "fuzzreceive.h"
#include "model/programdocument.h"

#include <utility>

namespace Fuzz {

// Reads the frames of an upload back as the unit takes them; every frame
// must be whole, carry the start letter and a checksum that holds.
class UploadReader
{
public:
    UploadReader(const QByteArray &bytes, char letter)
        : m_bytes(bytes)
        , m_letter(letter)
    {}

    bool atEnd() const { return m_pos == m_bytes.size(); }

    // The raw codes of four pair frames 0x20..0x23, index = pair.
    QList<quint8> pairCodes()
    {
        QList<quint8> codes(40, 0);
        for (int i = 0; i < FrameCodec::PairFrameCount; ++i) {
            const int pairs = FrameCodec::pairsInFrame(i);
            const QByteArray frame = take(pairs + 5, FrameCodec::pairFrameType(i));
            for (int k = 0; k < pairs; ++k)
                codes[FrameCodec::firstPair(i) + k] = quint8(frame.at(4 + k));
        }
        return codes;
    }

    // The three payload bytes of a segment frame.
    QByteArray segment()
    {
        return take(FrameCodec::SegmentFrameLength, FrameCodec::AH_PACKET_DATA_4).mid(4, 3);
    }

private:
    QByteArray take(int length, quint8 type)
    {
        FUZZ_CHECK(m_pos + length <= m_bytes.size());
        const QByteArray frame = m_bytes.mid(m_pos, length);
        m_pos += length;
        FUZZ_CHECK(frame.at(0) == m_letter && frame.at(1) == 'H');
        FUZZ_CHECK(quint8(frame.at(2)) == length - 3 && quint8(frame.at(3)) == type);
        quint8 sum = 0x0F;
        for (int i = 3; i < length - 1; ++i)
            sum ^= quint8(frame.at(i));
        FUZZ_CHECK(quint8(frame.at(length - 1)) == sum);
        return frame;
    }

    QByteArray m_bytes;
    char m_letter;
    qsizetype m_pos = 0;
};

// The code a width is sent as, read back: off stays off, any other width is
// rounded down to the 5 us grid from 25 us.
inline int roundedWidth(int width)
{
    return width == 0 ? 0 : 20 + 5 * qBound(1, (width - 20) / 5, 31);
}

// What a sent code sets on a pair: the slider's widths only, so a code is
// either 0 or on (bit 7) with a width code of 1 or more.
inline int checkedCodeWidth(quint8 code)
{
    FUZZ_CHECK(code == 0 || ((code & 0x80) && (code & 0x1F) != 0 && (code & 0x60) == 0));
    const int width = FrameCodec::fullProgramWidth(code);
    FUZZ_CHECK(isPairWidth(width));
    FUZZ_CHECK(FrameCodec::singleStateWidth(code) == width);
    return width;
}

// The full-program upload of a program: per half-hour, segments of four pair
// frames and a segment frame whose lengths add up to 20 steps and whose
// remaining counts run down to 1; in each segment every pair carries its
// base width, or the width of the last record covering the segment's first
// step. The table the frames leave in the unit is the one the read-back
// compares with.
inline void checkFullUpload(const ProgramDocument &document, char letter)
{
    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    document.uploadParts(base, spans);

    UploadReader reader(document.uploadBytes(false, letter), letter);
    QList<int> table(40 * 40, 0);
    for (int h = 0; h < 2; ++h) {
        FUZZ_CHECK(base[h].size() == 40);
        int step = 0;
        int lastRemaining = -1;
        while (step < 20) {
            const QList<quint8> codes = reader.pairCodes();
            const QByteArray segment = reader.segment();
            const int length = quint8(segment.at(0));
            const int remaining = quint8(segment.at(2));
            FUZZ_CHECK(quint8(segment.at(1)) == h);
            FUZZ_CHECK(length >= 1 && step + length <= 20);
            FUZZ_CHECK(remaining >= 1 && (lastRemaining < 0 || remaining == lastRemaining - 1));
            lastRemaining = remaining;
            for (int pair = 0; pair < 40; ++pair) {
                // A base width no pair holds gives nothing; spans keep their
                // times on the axis.
                const int held = base[h].at(pair);
                int intended = held == 0 || held > 24 ? held : 0;
                for (const IntervalSpan &span : std::as_const(spans[h])) {
                    FUZZ_CHECK(span.start >= 0 && span.start <= 20 && span.end >= 0 && span.end <= 20);
                    if (span.id == pair && span.start <= step && step < span.end)
                        intended = span.value;
                }
                const int width = checkedCodeWidth(codes.at(pair));
                FUZZ_CHECK(width == roundedWidth(intended));
                for (int t = step; t < step + length; ++t)
                    table[40 * pair + 20 * h + t] = width;
            }
            step += length;
        }
        FUZZ_CHECK(step == 20);
        FUZZ_CHECK(lastRemaining == 1);
    }
    FUZZ_CHECK(reader.atEnd());
    FUZZ_CHECK(table == document.unitContents(false));
}

// The single-state upload: the widths on screen as four pair frames, then
// the end frame 3B 3B 01.
inline void checkSingleStateUpload(const ProgramDocument &document, char letter, int shown)
{
    const Program &program = document.program();
    UploadReader reader(document.uploadBytes(true, letter, shown), letter);
    const QList<quint8> codes = reader.pairCodes();
    FUZZ_CHECK(reader.segment() == QByteArray("\x3B\x3B\x01", 3));
    FUZZ_CHECK(reader.atEnd());
    QList<int> widths;
    for (int pair = 0; pair < 40; ++pair) {
        widths.append(checkedCodeWidth(codes.at(pair)));
        const int held = program.impulses[shown].value(pair);
        FUZZ_CHECK(widths.last() == roundedWidth(held == 0 || held > 24 ? held : 0));
    }
    FUZZ_CHECK(widths == document.unitContents(true, shown));
}

// The bytes of a program file, opened as the editor opens one, and sent to
// both kinds of unit with either start letter (in halfhour mode from either
// half-hour on screen).
inline void upload(const QByteArray &bytes)
{
    ProgramDocument document;
    Program program;
    if (!document.parse(bytes, &program))
        return;
    document.setProgram(program);
    for (int shown = 0; shown < (program.halfhourMode ? 2 : 1); ++shown) {
        for (char letter : {'A', 'V'}) {
            checkFullUpload(document, letter);
            checkSingleStateUpload(document, letter, shown);
        }
    }
}

} // namespace Fuzz
