/*
 * Cuts the frames of one answer into steps by the rise of their types and records which frames
 * each step got. A negative m_lastType means that no step is open; m_count is the number of closed
 * steps and also the index of the open one. Once the answer is over, finish() has to be called, or
 * a last step that lost its 0x23 frame stays uncounted.
 */
#include "device/receiveattempt.h"

#include "device/framecodec.h"

ReceiveAttempt::ReceiveAttempt(int expectedSteps, bool singleState)
    : m_expected(expectedSteps)
    , m_singleState(singleState)
{}

ReceiveAttempt::Outcome ReceiveAttempt::addFrame(const ReceivedFrame &frame)
{
    if (frame.kind != ReceivedFrame::PairCodes || frame.type < FrameCodec::AH_PACKET_DATA_0
        || frame.type > FrameCodec::AH_PACKET_DATA_3)
        return Stored;
    ++m_frames;
    Outcome outcome = Stored;
    // With 0x22 stored last, a 0x20 does not rise: the open step is closed and this frame begins
    // the next.
    if (m_lastType >= 0 && frame.type <= m_lastType) {
        closeStep();
        outcome = StepClosed;
    }
    if (m_lastType < 0 && m_count >= m_expected) {
        m_overrun = true;
        outcome = Overrun;
    }
    // Storage ends at m_expected + 1 steps (41 for 40) while m_count goes on, so an overlong
    // answer cannot grow the list without bound.
    if (m_lastType < 0 && m_steps.size() <= m_count && m_steps.size() <= m_expected)
        m_steps.append(Step());
    if (m_count < m_steps.size()) {
        Step &step = m_steps[m_count];
        for (int k = 0; k < frame.codes.size() && frame.firstPair + k < 40; ++k) {
            const quint8 code = quint8(frame.codes.at(k));
            step.widths[frame.firstPair + k] =
                m_singleState ? FrameCodec::singleStateWidth(code) : FrameCodec::fullProgramWidth(code);
        }
        const unsigned bit = 1u << (frame.type - FrameCodec::AH_PACKET_DATA_0);
        step.twice = step.twice || (step.mask & bit);
        step.mask |= bit;
    }
    m_lastType = frame.type;
    if (frame.type == FrameCodec::AH_PACKET_DATA_3) {
        closeStep();
        // A lone 0x23 can begin a surplus step and close it at once; the overrun must still be
        // reported.
        if (outcome == Overrun)
            return Overrun;
        return m_count == m_expected && !m_overrun ? Finished : StepClosed;
    }
    return outcome;
}

void ReceiveAttempt::closeStep()
{
    if (m_lastType < 0)
        return;
    ++m_count;
    m_lastType = -1;
}

void ReceiveAttempt::finish()
{
    closeStep();
}

bool ReceiveAttempt::isComplete(int step) const
{
    if (step < 0 || step >= m_steps.size() || step >= m_count)
        return false;
    return m_steps.at(step).mask == 0xF && !m_steps.at(step).twice;
}

int ReceiveAttempt::completeSteps() const
{
    int complete = 0;
    for (int step = 0; step < m_steps.size(); ++step)
        complete += isComplete(step) ? 1 : 0;
    return complete;
}

QList<int> ReceiveAttempt::stepWidths(int step) const
{
    if (step < 0 || step >= m_steps.size())
        return QList<int>(40, 0);
    return m_steps.at(step).widths;
}
