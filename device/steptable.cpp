/*
 * Works out, once at construction, what each pair gives at each of the 20 steps and whether a
 * record decides it; queries on the axis just index these two flat tables. Steps off the axis are
 * not tabled, so decidingSpan() searches the records for them, by the same rule as the
 * constructor. Runs are read from the table alone.
 */
#include "device/steptable.h"

StepTable::StepTable(const QList<int> &base, const QList<IntervalSpan> &spans)
    : m_base(base)
    , m_spans(spans)
{
    const int pairs = pairCount();
    m_steps.resize(qsizetype(pairs) * Steps);
    m_fromRecord.fill(false, qsizetype(pairs) * Steps);
    for (int pair = 0; pair < pairs; ++pair) {
        const int held = givenWidth(m_base.at(pair));
        for (int step = 0; step < Steps; ++step)
            m_steps[Steps * pair + step] = held;
    }
    // In list order, so that a later record overwrites an earlier one.
    for (const IntervalSpan &span : m_spans) {
        // A record of 10 us is passed over and leaves what was there; one of 0 us is holdable and
        // switches the pair off.
        if (span.id < 0 || span.id >= pairs || !isHoldable(span.value))
            continue;
        // A span of -3..5 fills steps 0..4; an empty or reversed one fills none.
        for (int step = qMax(0, span.start); step < qMin(int(Steps), span.end); ++step) {
            m_steps[Steps * span.id + step] = span.value;
            m_fromRecord[Steps * span.id + step] = true;
        }
    }
}

int StepTable::decidingSpan(int pair, int step) const
{
    // Searching backwards finds the record that would have overwritten the others.
    for (qsizetype i = m_spans.size() - 1; i >= 0; --i) {
        const IntervalSpan &span = m_spans.at(i);
        if (span.id == pair && span.start <= step && step < span.end && isHoldable(span.value))
            return int(i);
    }
    return -1;
}

int StepTable::width(int pair, int step) const
{
    if (pair < 0 || pair >= pairCount())
        return 0;
    if (step >= 0 && step < Steps)
        return m_steps.at(Steps * pair + step);
    const int span = decidingSpan(pair, step);
    return span < 0 ? givenWidth(m_base.at(pair)) : m_spans.at(span).value;
}

bool StepTable::fromRecord(int pair, int step) const
{
    if (pair < 0 || pair >= pairCount())
        return false;
    if (step >= 0 && step < Steps)
        return m_fromRecord.at(Steps * pair + step);
    return decidingSpan(pair, step) >= 0;
}

QList<int> StepTable::widthsAt(int step) const
{
    QList<int> widths;
    widths.reserve(pairCount());
    for (int pair = 0; pair < pairCount(); ++pair)
        widths.append(width(pair, step));
    return widths;
}

QList<StepTable::Run> StepTable::runs(int pair) const
{
    QList<Run> out;
    if (pair < 0 || pair >= pairCount())
        return out;
    int start = 0;
    // Runs one past the last step so that the final stretch is closed too. With 50 us at steps
    // 0..9 and 0 after, step 10 yields the run 0..10, and step 20 closes the off stretch, which is
    // dropped.
    for (int step = 1; step <= Steps; ++step) {
        const int value = m_steps.at(Steps * pair + start);
        if (step < Steps && m_steps.at(Steps * pair + step) == value)
            continue;
        if (value != 0)
            out.append(Run{pair, value, start, step});
        start = step;
    }
    return out;
}

QList<StepTable::Run> StepTable::runs() const
{
    QList<Run> out;
    for (int pair = 0; pair < pairCount(); ++pair)
        out.append(runs(pair));
    return out;
}
