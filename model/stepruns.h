#pragma once

#include <QList>

// A stretch of equal impulse widths on a half-hour's time axis: the steps
// start <= t < end.
struct StepRun
{
    int start = 0;
    int end = 0;
    int value = 0;
    bool operator==(const StepRun &other) const
    {
        return start == other.start && end == other.end && value == other.value;
    }
};

// Splits the 20 step widths one pair delivers in a half-hour (as the control
// unit keeps them) into a base impulse and interval runs: a width that holds
// for the whole half-hour is the base impulse and makes no run; otherwise the
// base impulse is 0 and every stretch of equal widths other than 0 is a run.
// A width no pair can hold (1..24 or negative) counts as off.
class StepRuns
{
public:
    static constexpr int Steps = 20;

    // Returns the base impulse; `runs` receives the runs in time order.
    static int split(const int *steps, QList<StepRun> *runs);
};
