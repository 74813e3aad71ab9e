#pragma once

#include <QList>

// The steps of the unit's program gathered from the answers of one receive,
// and the rule that decides when they make a program the unit held.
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
// soak (scripts/soak.sh, 1 % garbage and 1 % dropped frames) counts 2.57
// answers a receive, and 200 of 200 receives complete.
class ReceiveAssembly
{
public:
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
