/*
 * Keeps answers that agree with each other and searches them for a set that yields a whole table.
 * add() compares a new answer with the kept ones, clears those on a conflict, and then calls
 * complete(), which rebuilds the table from nothing.
 */
#include "device/receiveassembly.h"

ReceiveAssembly::ReceiveAssembly(int steps)
    : m_steps(steps)
    // Three quarters of the steps: 30 of 40. Two answers on a line that
    // loses one frame in a hundred share about 37.
    , m_minimumCommon(steps * 3 / 4)
{}

ReceiveAssembly::Taken ReceiveAssembly::add(const QList<QList<int>> &widths)
{
    QList<QList<int>> answer = widths;
    // Gives each kept answer m_steps entries, so the at() calls here and in complete() stay in
    // range; steps missing at the end count as lost.
    answer.resize(m_steps);
    m_differingStep = -1;
    m_commonSteps = 0;
    Taken taken = Added;
    for (const QList<QList<int>> &kept : std::as_const(m_answers)) {
        int common = 0;
        for (int step = 0; step < m_steps; ++step) {
            if (answer.at(step).isEmpty() || kept.at(step).isEmpty())
                continue;
            if (answer.at(step) != kept.at(step)) {
                m_differingStep = step;
                taken = FreshStart;
                break;
            }
            ++common;
        }
        if (taken == FreshStart)
            break;
        if (common < m_minimumCommon) {
            m_commonSteps = common;
            taken = TooFewCommon;
            break;
        }
    }
    if (taken != Added)
        m_answers.clear();
    m_answers.append(answer);
    complete();
    return taken;
}

void ReceiveAssembly::complete()
{
    m_table.clear();
    const int count = int(m_answers.size());
    // Every set of kept answers, as a bit mask; there are a handful at most.
    for (unsigned set = 1; set < (1u << count); ++set) {
        int members = 0;
        for (int i = 0; i < count; ++i)
            members += (set >> i) & 1u;
        QList<QList<int>> table(m_steps);
        bool majority = true;
        for (int step = 0; step < m_steps && majority; ++step) {
            int holding = 0;
            for (int i = 0; i < count; ++i) {
                if (((set >> i) & 1u) && !m_answers.at(i).at(step).isEmpty()) {
                    ++holding;
                    // Whichever holder comes last will do, since kept answers agree on the steps
                    // they share.
                    table[step] = m_answers.at(i).at(step);
                }
            }
            // A step nobody holds fails here (0 > members), so an accepted table has no such gap.
            // Of three answers two must hold the step; of two, both.
            majority = 2 * holding > members;
        }
        if (majority) {
            m_table = table;
            return;
        }
    }
}
