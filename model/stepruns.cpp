/*
 * Turns a row of step widths into one base impulse or a list of runs.
 */
#include "model/stepruns.h"

#include "model/simpledotspair.h"

int StepRuns::split(const int *steps, QList<StepRun> *runs)
{
    runs->clear();
    int v[Steps];
    for (int t = 0; t < Steps; ++t)
        v[t] = SimpleDotsPair::isHoldable(steps[t]) ? steps[t] : 0;

    int start = 0;
    // Going one past the last step closes the final stretch: 30 from step 15 on gives {15, 20,
    // 30}.
    for (int t = 1; t <= Steps; ++t) {
        if (t < Steps && v[t] == v[start])
            continue;
        if (start == 0 && t == Steps)
            return v[0]; // the same width for the whole half-hour
        if (v[start] != 0)
            runs->append(StepRun{start, t, v[start]});
        start = t;
    }
    return 0;
}
