#pragma once

#include <QList>

// One interval record as the unit takes it: the pair, its width in
// microseconds and the steps start <= t < end it covers.
struct IntervalSpan
{
    int id = 0;
    int value = 0;
    int start = 0;
    int end = 0;
};

// What every pair gives at every step of a half-hour: the one rule that the
// upload, the simulation, the program sheet and mevolta-cli share, so that
// none of them can tell of another program than the one the unit runs.
//
// At a step a pair gives its base width, unless records cover the step:
// then the last of those records in list order decides (the upper-body
// list comes before the lower-body list). A record of 0 us switches the
// pair off for its span. A width no pair can hold (1..24 us, or negative)
// gives nothing: as a base width the pair is off, as a record's width the
// record is passed over, as the pair records refuse such a width. Widths
// above the widest pair code (175 us) stay as they are here: the table is
// the program; what a pair code carries of it is the encoder's business,
// and Send asks before it sends less.
//
// Spans are taken as given, also beyond the axis (the upload's segment
// arithmetic is defined for any boundary); a program hands over its
// records with their times held to the axis (onAxis).
class StepTable
{
public:
    static constexpr int Steps = 20;
    // The widest impulse a pair code carries: 20 + 5 * 31 us.
    static constexpr int WidestCodedWidth = 175;

    // A stretch of steps start <= t < end in which a pair gives one width
    // other than 0.
    struct Run
    {
        int pair = -1;
        int width = 0;
        int start = 0;
        int end = 0;
        bool operator==(const Run &other) const
        {
            return pair == other.pair && width == other.width && start == other.start && end == other.end;
        }
        bool operator!=(const Run &other) const { return !(*this == other); }
    };

    StepTable() = default;
    // base: the base width of every pair (index = pair id); spans: the
    // records in list order. Spans of pairs outside base are passed over.
    StepTable(const QList<int> &base, const QList<IntervalSpan> &spans);

    int pairCount() const { return int(m_base.size()); }
    // The width the pair gives at the step; 0 for a pair outside the table.
    // Any step may be asked for, also one off the axis.
    int width(int pair, int step) const;
    // Whether a record decides the pair's width at the step.
    bool fromRecord(int pair, int step) const;
    // The widths of every pair at the step (index = pair id).
    QList<int> widthsAt(int step) const;
    // The runs of steps 0..19 in which a pair is on, pair by pair in id
    // order, each pair's in time order; neighbouring steps of equal width
    // make one run whichever record or base width they come from.
    QList<Run> runs() const;
    // The runs of one pair.
    QList<Run> runs(int pair) const;

    bool operator==(const StepTable &other) const { return m_steps == other.m_steps; }
    bool operator!=(const StepTable &other) const { return !(*this == other); }

    // True for the widths a pair can hold: 0 (off) or above 24 us.
    static bool isHoldable(int us) { return us == 0 || us > 24; }
    // The width a pair gives when it is set to `us`: `us` where it can hold
    // it, otherwise 0 (off).
    static int givenWidth(int us) { return isHoldable(us) ? us : 0; }
    // A time position held to the axis, 0..20.
    static int onAxis(int step) { return step < 0 ? 0 : (step > Steps ? Steps : step); }

private:
    // The span that decides the pair at the step, -1 for the base width.
    int decidingSpan(int pair, int step) const;

    QList<int> m_base;
    QList<IntervalSpan> m_spans;
    // Steps 0..19 worked out once: [Steps * pair + step], and whether a
    // record decides there.
    QList<int> m_steps;
    QList<bool> m_fromRecord;
};
