#pragma once

#include "device/framereader.h"

#include <QList>

// One answer of the unit to GET_STATUS, cut into steps.
//
// The unit sends each step as the pair frames 0x20, 0x21, 0x22, 0x23, in
// that order, so within a step the frame types rise: a type 0x23 frame
// closes a step, and a frame whose type does not rise above the last one
// closes the open step and begins the next. A frame lost on the line thus
// costs its own step only, and the steps keep their numbers as long as no
// step is lost whole. A step is complete when it got each of its four frames
// once.
//
// A full-program unit answers 40 steps, a single-state unit one. An answer
// whose step count differs from the expected one has lost its numbering: it
// lends no step at all. A frame after the expected last step shows such an
// answer at once (a step sent twice, or the rest of an earlier answer ahead
// of this one): the answer is never cut at the expected count.
class ReceiveAttempt
{
public:
    enum Outcome {
        Stored,     // codes stored in the open step
        StepClosed, // a step was closed by this frame
        Finished,   // the expected last step was closed by its type 0x23 frame
        Overrun     // a step begins after the expected last one: the answer is too long
    };

    // singleState: the codes are read as a single-state unit means them.
    explicit ReceiveAttempt(int expectedSteps = 40, bool singleState = false);

    Outcome addFrame(const ReceivedFrame &frame);
    // Closes the open step, if any: the answer is over.
    void finish();

    int expectedSteps() const { return m_expected; }
    // Closed steps (and the open one, after finish()).
    int stepCount() const { return m_count; }
    // True while a step has begun and is not closed yet.
    bool hasOpenStep() const { return m_lastType >= 0; }
    int framesTaken() const { return m_frames; }
    // True when the step count is the expected one and nothing came after
    // the last step: the steps can be used.
    bool isNumbered() const { return m_count == m_expected && !m_overrun; }
    // True once a frame came after the expected last step.
    bool overran() const { return m_overrun; }
    bool isComplete(int step) const;
    int completeSteps() const;
    // The 40 widths of a step, index = pair.
    QList<int> stepWidths(int step) const;

private:
    struct Step
    {
        QList<int> widths = QList<int>(40, 0);
        unsigned mask = 0;
        bool twice = false;
    };
    void closeStep();

    int m_expected;
    bool m_singleState;
    QList<Step> m_steps; // the first m_expected + 1 steps
    int m_count = 0;
    int m_frames = 0;
    int m_lastType = -1; // type of the open step's last frame; -1 when none is open
    bool m_overrun = false;
};
