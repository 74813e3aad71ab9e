#pragma once

#include "device/framereader.h"

// Fills the 40 x 40 table of a full-program receive from the unit's pair
// frames: row = pair, column = step. The unit answers GET_STATUS with its 40
// steps in order, each as the four pair frames 0x20 .. 0x23; a type 0x23
// frame closes a step. Frames count only while a receive runs, and every
// receive starts at step 0.
//
// A step that did not get each of its four frames exactly once (a frame was
// lost or spoilt on the line) makes the whole receive broken: the table is
// then never handed on as a program.
class ReceiveAssembler
{
public:
    enum Outcome {
        Ignored,   // no receive running
        Stored,    // codes stored, more steps to come
        Completed, // the 40th step is in; the table is whole
        Broken     // the 40th step is in, but some step was incomplete
    };

    ReceiveAssembler(int (*table)[40], int *step)
        : m_table(table)
        , m_step(step)
    {}

    void start();
    void stop();
    bool isActive() const { return m_active; }

    Outcome addFrame(const ReceivedFrame &frame);

private:
    int (*m_table)[40];
    int *m_step;
    unsigned m_mask = 0;
    bool m_broken = false;
    bool m_active = false;
};
