#pragma once

#include "device/framecodec.h"
#include "device/framereader.h"
#include "device/receiveassembly.h"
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

    enum Result { Nothing, LastStep, BeyondLast };

    // LastStep when this frame closes the expected last step with its 0x23,
    // BeyondLast when it begins a step after it.
    Result add(const ReceivedFrame &frame)
    {
        if (frame.kind != ReceivedFrame::PairCodes)
            return Nothing;
        if (!m_open.isEmpty() && frame.type <= m_open.last().type)
            close();
        const bool beyond = m_open.isEmpty() && m_steps.size() >= m_expected;
        m_overrun = m_overrun || beyond;
        m_open.append(frame);
        if (beyond)
            return BeyondLast;
        if (frame.type != FrameCodec::AH_PACKET_DATA_3)
            return Nothing;
        close();
        return m_steps.size() == m_expected && !m_overrun ? LastStep : Nothing;
    }
    bool overran() const { return m_overrun; }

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
            if (frames.at(i).type != FrameCodec::AH_PACKET_DATA_0 + i)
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
    bool m_overrun = false;
    QList<QList<ReceivedFrame>> m_steps;
    QList<ReceivedFrame> m_open;
};

// The combining rule of ReceiveAssembly written out plainly: answers are
// kept while each agrees with every kept one on the steps both hold and
// shares at least three quarters of the steps with it; otherwise only the
// newest is kept. A table is made when some set of kept answers holds every
// step in more than half of its answers.
class ReferenceAssembly
{
public:
    explicit ReferenceAssembly(int steps)
        : m_steps(steps)
    {}

    void add(const QList<QList<int>> &answer)
    {
        bool fits = true;
        for (const QList<QList<int>> &kept : std::as_const(m_kept)) {
            int common = 0;
            for (int step = 0; step < m_steps; ++step) {
                if (kept.at(step).isEmpty() || answer.at(step).isEmpty())
                    continue;
                ++common;
                fits = fits && kept.at(step) == answer.at(step);
            }
            fits = fits && common >= 3 * m_steps / 4;
        }
        if (!fits)
            m_kept.clear();
        m_kept.append(answer);
    }

    // Every set, by trying each answer in or out.
    bool complete(QList<QList<int>> *table) const { return tryFrom(0, {}, table); }

private:
    bool tryFrom(int next, QList<int> chosen, QList<QList<int>> *table) const
    {
        if (next == m_kept.size()) {
            if (chosen.isEmpty())
                return false;
            QList<QList<int>> made(m_steps);
            for (int step = 0; step < m_steps; ++step) {
                int holding = 0;
                for (int i : chosen) {
                    if (!m_kept.at(i).at(step).isEmpty()) {
                        ++holding;
                        made[step] = m_kept.at(i).at(step);
                    }
                }
                if (2 * holding <= chosen.size())
                    return false;
            }
            *table = made;
            return true;
        }
        if (tryFrom(next + 1, chosen, table))
            return true;
        chosen.append(next);
        return tryFrom(next + 1, chosen, table);
    }

    int m_steps;
    QList<QList<QList<int>>> m_kept;
};

// Widths a pair can have: off, or 25..175 us in steps of 5.
inline bool isPairWidth(int width)
{
    return width == 0 || (width >= 25 && width <= 175 && width % 5 == 0);
}

// Compares an attempt that has ended with the plain reading of the same
// frames; returns whether its steps are numbered (the assembly takes them).
inline bool checkEndedAttempt(const ReceiveAttempt &attempt, const ReferenceAttempt &reference, int expected)
{
    FUZZ_CHECK(attempt.stepCount() == reference.stepCount());
    FUZZ_CHECK(attempt.overran() == reference.overran());
    FUZZ_CHECK(attempt.isNumbered() == (reference.stepCount() == expected && !reference.overran()));
    for (int step = 0; step < qMin(attempt.stepCount(), expected + 1); ++step) {
        FUZZ_CHECK(attempt.isComplete(step) == reference.isComplete(step));
        const QList<int> widths = attempt.stepWidths(step);
        FUZZ_CHECK(widths.size() == 40);
        FUZZ_CHECK(widths == reference.widths(step));
        for (int width : widths)
            FUZZ_CHECK(isPairWidth(width));
    }
    FUZZ_CHECK(attempt.completeSteps() <= qMin(attempt.stepCount(), expected + 1));
    return attempt.isNumbered();
}

// The mark between two answers in a fuzz input: the quiet line on which the
// link asks again. 'Q' is no start letter, so the reader never sees it as a
// frame.
inline const QByteArray &quietMark()
{
    static const QByteArray mark("QQQQ");
    return mark;
}

// The unit's bytes, in chunks drawn from the input's first byte, through the
// frame reader and the receive attempts the link makes of them: the input
// holds up to ReceiveAttempts answers separated by quietMark(). Within an
// answer a frame after the expected last step ends it as too long. Every
// ended attempt must match the plain reading of its frames, and the steps of
// the numbered ones must combine exactly as the plain rule says. Calls
// taken(table) when the answers make a program.
template <typename Taken>
inline void receiveAttempts(const QByteArray &input, int expected, bool singleState, Taken taken)
{
    if (input.isEmpty())
        return;
    Chunker chunker(quint8(input.at(0)));
    const QByteArray stream = input.mid(1);

    FrameReader reader;
    ReceiveAssembly assembly(expected);
    ReferenceAssembly referenceAssembly(expected);
    qsizetype begin = 0;
    for (int answer = 0; answer < 5 && begin <= stream.size(); ++answer) {
        qsizetype end = stream.indexOf(quietMark(), begin);
        if (end < 0)
            end = stream.size();
        const QByteArray bytes = stream.mid(begin, end - begin);
        begin = end + quietMark().size();

        ReceiveAttempt attempt(expected, singleState);
        ReferenceAttempt reference(expected, singleState);
        bool over = false;
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            const QByteArray arrived = bytes.mid(pos, chunker.next());
            pos += arrived.size();
            for (const ReceivedFrame &frame : reader.pass(arrived)) {
                if (over)
                    continue; // the attempt has ended; the link drops the rest
                const ReferenceAttempt::Result result = reference.add(frame);
                const ReceiveAttempt::Outcome outcome = attempt.addFrame(frame);
                FUZZ_CHECK((outcome == ReceiveAttempt::Finished) == (result == ReferenceAttempt::LastStep));
                FUZZ_CHECK((outcome == ReceiveAttempt::Overrun) == (result == ReferenceAttempt::BeyondLast));
                over = outcome == ReceiveAttempt::Overrun;
            }
            FUZZ_CHECK(reader.bufferedSize() <= FrameReader::BufferCap);
        }
        attempt.finish();
        reference.finish();
        if (!checkEndedAttempt(attempt, reference, expected))
            continue;
        QList<QList<int>> whole(expected);
        for (int step = 0; step < expected; ++step)
            if (attempt.isComplete(step))
                whole[step] = attempt.stepWidths(step);
        assembly.add(whole);
        referenceAssembly.add(whole);
        QList<QList<int>> referenceTable;
        const bool made = referenceAssembly.complete(&referenceTable);
        FUZZ_CHECK(assembly.isComplete() == made);
        if (!made)
            continue;
        FUZZ_CHECK(assembly.table() == referenceTable);
        taken(assembly.table());
        return;
    }
}

// A full-program unit's answers: a program is made only of 40 steps, each
// of them whole in the answers that hold it, with widths a pair can have.
inline void receive(const QByteArray &input)
{
    receiveAttempts(input, 40, false, [](const QList<QList<int>> &table) {
        FUZZ_CHECK(table.size() == 40);
        for (const QList<int> &step : table) {
            FUZZ_CHECK(step.size() == 40);
            for (int width : step)
                FUZZ_CHECK(isPairWidth(width));
        }
    });
}

// A single-state unit's answers: one set each. A set is taken only when its
// frames 0x20, 0x21, 0x22 and 0x23 all arrived, once each, and then it holds
// 40 widths a pair can have.
inline void singleStateReceive(const QByteArray &input)
{
    receiveAttempts(input, 1, true, [](const QList<QList<int>> &table) {
        FUZZ_CHECK(table.size() == 1 && table.first().size() == 40);
        for (int width : table.first())
            FUZZ_CHECK(isPairWidth(width));
    });
}

} // namespace Fuzz
