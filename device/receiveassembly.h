#pragma once

#include <QList>

// The steps of the unit's program gathered from the answers of one receive,
// and the rule that decides when they make a program the unit held; below
// it, the rule that decides which frames are an answer at all.
//
// The line loses frames, and a step that lost one is missing from that
// answer; a later answer may bring it. But the unit's program may also
// change between two answers (another client stores one), and steps of two
// programs put together make a program the unit never held. The rule below
// combines whole steps of several answers only where that cannot happen.
//
// What is combined. Only answers with exactly the expected number of steps
// lend steps (an answer with more or fewer has lost its numbering), and of
// them only the whole steps (each of the four pair frames once). All the
// answers kept agree on every step that two of them hold; and every two of
// them hold at least minimumCommonSteps() steps (30 of 40) in common, so
// that each pair of answers is compared on most of the program. An answer
// that disagrees with a kept one on any step it shares, or shares too few
// steps with one, sets all earlier answers aside: the next answers build on
// it alone (the newest answer is the unit's program as it is now).
//
// When it is a program. The table is taken when some set S of the kept
// answers holds every step in more than half of its answers. A single whole
// answer is such a set; so are three answers each missing a step the other
// two have.
//
// Why that cannot be a mix. Within one answer the unit sends one table, and
// answers follow each other in time, so the answers of S saw the unit's
// programs in order. Say the program changed once while S was read: S splits
// into earlier answers (program A) and later ones (program B). Each step of
// the table is the value every answer of S holding it agrees on. If the
// table differs from A in step t, no answer of A holds t (it would agree on
// A's value), so t is held by answers of B alone, and by more than half of
// S: B's answers are the majority. If the table also differs from B in some
// step u, the same argument makes A's answers the majority. Both cannot be,
// so the table is A or B: a program the unit held. With no change it is the
// one program.
//
// Where the argument ends. It needs at most one change of the unit's
// program while the answers of S were read. Two changes within one receive
// (a few seconds; each change is an upload taking most of a second on the
// line) could make a mix only if, besides, every two answers shared at least
// minimumCommonSteps() steps without one difference between them: two
// programs that differ in more than steps - minimumCommonSteps() of the
// steps (10 of 40) are always told apart by any two answers.
//
// What it costs. A step is lost with each of its four frames, about 4 % of
// the steps at 1 % of the frames lost: one answer is whole only about one
// time in five, and most receives on such a line need three answers. The
// soak (scripts/soak.sh, 1 % garbage and 1 % dropped frames) counts 2.59
// answers a receive, and 200 of 200 receives complete.
//
// Which frames are an answer. Before an answer reaches the combining rule,
// the link (DeviceLink) decides which frames answer which request, by the
// rule below. It rests on two facts. The line: at 38400 baud a byte takes
// 0.26 ms and a frame of the unit 3.4 to 4.4 ms, and the unit sends the
// frames of an answer back to back. The unit: it answers a request at once,
// and one request after another.
//
// 1. An answer belongs to the request it follows: it is taken only when its
//    first frame is in within AnswerStartMs of the request having crossed
//    the line (whatever the link wrote before the request, an upload of up
//    to 0.71 s, crosses first). An answer that begins later is followed to
//    its end like any other, and then dropped: it is late, or the rest of
//    an answer the unit owed before.
// 2. An answer is over once its last step has come (or begun, should its
//    last frame be lost) and FrameGapMs passed without a frame; a frame
//    within that makes the answer too long.
// 3. A request goes out only on a quiet line, where no frame came for
//    FrameGapMs, and only while the unit owes no answer. An answer that
//    stopped (no step for the link's silence interval) is owed: its
//    remaining steps are dropped as they come, and the next request waits
//    until the last of them has begun and the line fell quiet. When they do
//    not come within another silence interval while the unit answers its
//    status ticks, the receive ends: the unit stops in the middle of its
//    answers (a unit that answers nothing at all is lost after the
//    disconnect interval). No request is sent to a unit that may still go
//    on with an answer. Only an answer whose steps were all whole shows a
//    stop for sure: where frames were lost, four in a row could have run
//    two steps into one, so that the answer only looks short, and after the
//    wait for its rest the next request goes out.
//
// Why no answer is taken for another's. The unit answers one request after
// another, so frames of an earlier answer can follow request R only when
// the unit still owed that answer when R went out. Every answer the link
// asked for was followed to its end (rule 2), to its stop (then it is owed,
// and R waits for its rest: rule 3), or is still flowing (then the line is
// not quiet and R waits). So R's attempt sees R's answer alone, or nothing
// in time and drops what comes (rule 1); a unit that pauses in every answer
// ends the receive in an error, whatever the length of its pause.
//
// The bounds. AnswerStartMs = 250: the first frame of a prompt answer
// crosses in 4.4 ms, behind at most two status answers of 3.1 ms the unit
// may be sending; a USB serial adapter holds what it received for up to
// 16 ms in each direction; the rest is room for the unit and for the
// program to be scheduled on a busy machine. An answer that is held up
// longer than that comes from a unit that was not answering this request.
// FrameGapMs = 50: three times an adapter's hold, about ten frames of the
// line (the emulator's pseudo-terminal passes 32 bytes every 8.3 ms). Both
// bounds cost a receive nothing unless the unit misbehaves, but for the
// one wait of FrameGapMs after its last step.
//
// Where the argument ends. It knows of the answers the link asked for.
// Frames nobody here asked for (the unit's answer to another program that
// had the port before, frames it sends unasked) are dropped while the link
// waits for a quiet line; were such an answer to stop for longer than
// FrameGapMs, and go on within AnswerStartMs of the next request, its rest
// would be read as that request's answer. So would the rest of an answer
// that lost frames and stopped, should it come after the wait for it and
// within AnswerStartMs of the next request. The attempt would then hold
// more steps than a program has, unless the unit stopped in its answer to
// the request too, after just as many steps as the first answer had sent
// before its stop.
class ReceiveAssembly
{
public:
    // The bounds of the rule above, in milliseconds.
    static constexpr int AnswerStartMs = 250;
    static constexpr int FrameGapMs = 50;

    explicit ReceiveAssembly(int steps = 40);

    // How an answer was taken.
    enum Taken {
        Added,        // kept with the earlier answers
        FreshStart,   // it disagrees with an earlier answer: those are set aside
        TooFewCommon, // it shares too few steps with an earlier answer: those are set aside
    };

    // Takes one numbered answer: widths[step] for the steps that came whole,
    // an empty list for the others. Returns how it was taken.
    Taken add(const QList<QList<int>> &widths);

    // True once the kept answers make the table, by the rule above.
    bool isComplete() const { return !m_table.isEmpty(); }
    // The table, [step][pair]; empty until complete.
    QList<QList<int>> table() const { return m_table; }

    int steps() const { return m_steps; }
    int minimumCommonSteps() const { return m_minimumCommon; }
    int keptAnswers() const { return int(m_answers.size()); }
    // For a FreshStart: the first step where the new answer differed.
    int differingStep() const { return m_differingStep; }
    // For TooFewCommon: the steps it shared with the kept answer.
    int commonSteps() const { return m_commonSteps; }

private:
    void complete();

    int m_steps;
    int m_minimumCommon;
    QList<QList<QList<int>>> m_answers; // kept answers, oldest first
    QList<QList<int>> m_table;
    int m_differingStep = -1;
    int m_commonSteps = 0;
};
