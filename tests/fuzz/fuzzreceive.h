#pragma once

#include "device/framecodec.h"
#include "device/framereader.h"
#include "device/receiveattempt.h"
#include "fuzzcommon.h"
#include "fuzzframereader.h"

namespace Fuzz {

// The steps of one answer written out plainly: a step is a run of pair
// frames whose types rise; a type 0x23 frame ends it, and so does a frame
// whose type does not rise above the one before. The attempt keeps the codes
// of its first expected + 1 steps.
class ReferenceAttempt
{
public:
    ReferenceAttempt(int expectedSteps, bool singleState)
        : m_expected(expectedSteps)
        , m_singleState(singleState)
    {}

    // True when this frame closes the expected last step with its 0x23.
    bool add(const ReceivedFrame &frame)
    {
        if (frame.kind != ReceivedFrame::PairCodes)
            return false;
        if (!m_open.isEmpty() && frame.type <= m_open.last().type)
            close();
        m_open.append(frame);
        if (frame.type != FrameCodec::TypeData3)
            return false;
        close();
        return m_steps.size() == m_expected;
    }

    void finish()
    {
        if (!m_open.isEmpty())
            close();
    }

    int stepCount() const { return int(m_steps.size()); }
    // Each of the four frames once, in order.
    bool isComplete(int step) const
    {
        const QList<ReceivedFrame> &frames = m_steps.at(step);
        if (frames.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i)
            if (frames.at(i).type != FrameCodec::TypeData0 + i)
                return false;
        return true;
    }
    QList<int> widths(int step) const
    {
        QList<int> result(40, 0);
        for (const ReceivedFrame &frame : m_steps.at(step)) {
            for (int k = 0; k < frame.codes.size(); ++k) {
                const int c = quint8(frame.codes.at(k)) & 0x1F;
                const bool on = m_singleState || (quint8(frame.codes.at(k)) & 0x80);
                result[frame.firstPair + k] = on && c > 0 ? 20 + 5 * c : 0;
            }
        }
        return result;
    }

private:
    void close()
    {
        m_steps.append(m_open);
        m_open.clear();
    }

    int m_expected;
    bool m_singleState;
    QList<QList<ReceivedFrame>> m_steps;
    QList<ReceivedFrame> m_open;
};

// Widths a pair can have: off, or 25..175 us in steps of 5.
inline bool isPairWidth(int width)
{
    return width == 0 || (width >= 25 && width <= 175 && width % 5 == 0);
}

// Compares an attempt that has ended with the plain reading of the same
// frames; returns whether the link would take its steps (all of them
// numbered and complete).
inline bool checkEndedAttempt(const ReceiveAttempt &attempt, const ReferenceAttempt &reference, int expected)
{
    FUZZ_CHECK(attempt.stepCount() == reference.stepCount());
    FUZZ_CHECK(attempt.isNumbered() == (reference.stepCount() == expected));
    bool whole = attempt.isNumbered();
    for (int step = 0; step < qMin(attempt.stepCount(), expected + 1); ++step) {
        FUZZ_CHECK(attempt.isComplete(step) == reference.isComplete(step));
        whole = whole && attempt.isComplete(step);
        const QList<int> widths = attempt.stepWidths(step);
        FUZZ_CHECK(widths.size() == 40);
        FUZZ_CHECK(widths == reference.widths(step));
        for (int width : widths)
            FUZZ_CHECK(isPairWidth(width));
    }
    FUZZ_CHECK(attempt.completeSteps() <= qMin(attempt.stepCount(), expected + 1));
    return whole;
}

// The unit's bytes, in chunks drawn from the input's first byte, through the
// frame reader and the receive attempts the link makes of them: an attempt
// ends when its expected last step is closed, and a new one begins; the
// bytes' end is the silence that ends the last. Every ended attempt must
// match the plain reading of its frames. Calls taken(widths of step 0) for
// every attempt whose steps the link would take.
template <typename Taken>
inline void receiveAttempts(const QByteArray &input, int expected, bool singleState, Taken taken)
{
    if (input.isEmpty())
        return;
    Chunker chunker(quint8(input.at(0)));
    const QByteArray stream = input.mid(1);

    FrameReader reader;
    ReceiveAttempt attempt(expected, singleState);
    ReferenceAttempt reference(expected, singleState);
    qsizetype pos = 0;
    while (pos < stream.size()) {
        const QByteArray arrived = stream.mid(pos, chunker.next());
        pos += arrived.size();
        for (const ReceivedFrame &frame : reader.pass(arrived)) {
            const bool lastStep = reference.add(frame);
            const ReceiveAttempt::Outcome outcome = attempt.addFrame(frame);
            FUZZ_CHECK((outcome == ReceiveAttempt::Finished) == lastStep);
            if (outcome != ReceiveAttempt::Finished)
                continue;
            attempt.finish();
            if (checkEndedAttempt(attempt, reference, expected))
                taken(attempt);
            attempt = ReceiveAttempt(expected, singleState);
            reference = ReferenceAttempt(expected, singleState);
        }
        FUZZ_CHECK(reader.bufferedSize() <= FrameReader::BufferCap);
    }
    attempt.finish();
    reference.finish();
    if (checkEndedAttempt(attempt, reference, expected))
        taken(attempt);
}

// A full-program unit's answers: 40 steps each. A program is taken only when
// all 40 steps came, each of its four pair frames once, and it holds only
// widths a pair can have.
inline void receive(const QByteArray &input)
{
    receiveAttempts(input, 40, false, [](const ReceiveAttempt &attempt) {
        FUZZ_CHECK(attempt.stepCount() == 40 && attempt.completeSteps() == 40);
        FUZZ_CHECK(attempt.framesTaken() == 160);
    });
}

// A single-state unit's answers: one set each. A set is taken only when its
// frames 0x20, 0x21, 0x22 and 0x23 all arrived, once each, and then it holds
// 40 widths a pair can have.
inline void singleStateReceive(const QByteArray &input)
{
    receiveAttempts(input, 1, true, [](const ReceiveAttempt &attempt) {
        FUZZ_CHECK(attempt.stepCount() == 1 && attempt.isComplete(0));
        FUZZ_CHECK(attempt.framesTaken() == 4);
        const QList<int> widths = attempt.stepWidths(0);
        FUZZ_CHECK(widths.size() == 40);
        for (int width : widths)
            FUZZ_CHECK(isPairWidth(width));
    });
}

} // namespace Fuzz
