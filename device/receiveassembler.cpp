/*
 * Writes the codes straight into the caller's table, at the column the caller's step counter
 * names, so both pointers must stay valid during a receive.
 */
#include "device/receiveassembler.h"

#include "device/framecodec.h"

void ReceiveAssembler::start()
{
    *m_step = 0;
    m_mask = 0;
    m_broken = false;
    m_active = true;
}

void ReceiveAssembler::stop()
{
    *m_step = 0;
    m_mask = 0;
    m_active = false;
}

ReceiveAssembler::Outcome ReceiveAssembler::addFrame(const ReceivedFrame &frame)
{
    if (!m_active || frame.kind != ReceivedFrame::PairCodes)
        return Ignored;

    const int step = *m_step;
    for (int k = 0; k < frame.codes.size() && frame.firstPair + k < 40; ++k)
        m_table[frame.firstPair + k][step] = FrameCodec::fullProgramWidth(quint8(frame.codes.at(k)));

    const unsigned bit = 1u << (frame.type - FrameCodec::TypeData0);
    // A repeat also shows up when a step's closing 0x23 was lost and the next step's frames land
    // in the same column.
    if (m_mask & bit)
        m_broken = true;
    m_mask |= bit;

    if (!frame.closesSet)
        return Stored;
    if (m_mask != 0xF)
        m_broken = true;
    m_mask = 0;
    if (step < 39) {
        *m_step = step + 1;
        return Stored;
    }
    const bool broken = m_broken;
    stop();
    return broken ? Broken : Completed;
}
