#pragma once

#include "device/framereader.h"
#include "device/receiveassembler.h"
#include "fuzzcommon.h"
#include "fuzzframereader.h"

#include <cstring>

namespace Fuzz {

// The way from the bytes a full-program unit sends to a program table: the
// frame reader, the receive assembler and the 40 x 40 table. A receive runs
// from the start and starts again after each one that ends. Whatever the
// bytes, nothing reads or writes outside the table, the step stays within
// 0..39, and a table handed on as Completed holds only widths a pair can
// have (0, or 25..175 us) and exactly the codes of the frames that filled
// it, each step made of the four pair frames once each.
inline void receive(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    Chunker chunker(quint8(input.at(0)));
    const QByteArray stream = input.mid(1);

    int table[40][40];
    std::memset(table, 0, sizeof table);
    int step = 0;
    ReceiveAssembler assembler(table, &step);
    assembler.start();

    // The same receive kept apart from the assembler.
    int expected[40][40];
    std::memset(expected, 0, sizeof expected);
    int expectedStep = 0;
    unsigned mask = 0;
    bool broken = false;

    FrameReader reader;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        const QByteArray arrived = stream.mid(pos, chunker.next());
        pos += arrived.size();
        const QList<ReceivedFrame> frames = reader.pass(arrived);
        for (const ReceivedFrame &frame : frames) {
            const ReceiveAssembler::Outcome outcome = assembler.addFrame(frame);
            FUZZ_CHECK(step >= 0 && step < 40);
            if (frame.kind != ReceivedFrame::PairCodes) {
                FUZZ_CHECK(outcome == ReceiveAssembler::Ignored);
                continue;
            }
            FUZZ_CHECK(outcome != ReceiveAssembler::Ignored);
            const int index = frame.type - 0x20;
            FUZZ_CHECK(index >= 0 && index < 4);
            FUZZ_CHECK(frame.codes.size() == (index < 2 ? 12 : 8));
            for (int k = 0; k < frame.codes.size(); ++k) {
                const quint8 code = quint8(frame.codes.at(k));
                expected[frame.firstPair + k][expectedStep] =
                    (code & 0x80) && (code & 0x1F) ? 20 + 5 * (code & 0x1F) : 0;
            }
            broken = broken || (mask & (1u << index));
            mask |= 1u << index;
            if (!frame.closesSet) {
                FUZZ_CHECK(outcome == ReceiveAssembler::Stored);
                continue;
            }
            broken = broken || mask != 0xF;
            mask = 0;
            if (expectedStep < 39) {
                ++expectedStep;
                FUZZ_CHECK(outcome == ReceiveAssembler::Stored);
                FUZZ_CHECK(step == expectedStep);
                continue;
            }
            FUZZ_CHECK(outcome == (broken ? ReceiveAssembler::Broken : ReceiveAssembler::Completed));
            if (outcome == ReceiveAssembler::Completed) {
                for (int pair = 0; pair < 40; ++pair) {
                    for (int s = 0; s < 40; ++s) {
                        const int width = table[pair][s];
                        FUZZ_CHECK(width == 0 || (width >= 25 && width <= 175));
                        FUZZ_CHECK(width == expected[pair][s]);
                    }
                }
            }
            // The next receive begins afresh.
            assembler.start();
            expectedStep = 0;
            broken = false;
        }
        FUZZ_CHECK(reader.bufferedSize() <= FrameReader::BufferCap);
    }
}

} // namespace Fuzz
