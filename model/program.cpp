/*
 * Holds two half-hours side by side and keeps the second a copy of the first unless their impulses
 * or records differ. A table import or a file read fills the arrays, then detectHalfhourMode
 * settles the mode, and mirrorFirstHalfhour acts on it, so that order matters. Readers such as
 * spans, steps and fileLayout fall back to the first half-hour outside halfhour mode and do not
 * rely on the mirror.
 */
#include "model/program.h"

#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/stepruns.h"

namespace {

// Entries per pair in the unit's table; the table has as many pairs as steps, so this bounds the
// pairs as well.
constexpr int TableSteps = 40;

} // namespace

Program::Program()
{
    for (int h = 0; h < 2; ++h) {
        impulses[h] = QList<int>(PairCount, 0);
        statuses[h] = QList<int>(PartCount, 0);
    }
    heaters = QList<bool>(HeaterCount, false);
}

bool Program::operator==(const Program &other) const
{
    for (int h = 0; h < 2; ++h) {
        if (impulses[h] != other.impulses[h] || statuses[h] != other.statuses[h])
            return false;
        for (int body = 0; body < 2; ++body) {
            if (records[body][h] != other.records[body][h])
                return false;
        }
    }
    return heaters == other.heaters && halfhourMode == other.halfhourMode;
}

bool Program::isEmpty() const
{
    return *this == Program();
}

bool Program::detectHalfhourMode()
{
    // Statuses take no part: half-hours that differ only there leave the mode off.
    bool equal = impulses[0] == impulses[1];
    for (int body = 0; equal && body < 2; ++body)
        equal = records[body][0] == records[body][1];
    halfhourMode = !equal;
    return halfhourMode;
}

QList<IntervalSpan> Program::spans(int h) const
{
    // Any h other than 1 reads the first half-hour, and so does 1 outside halfhour mode.
    const int source = halfhourMode && h == 1 ? 1 : 0;
    QList<IntervalSpan> out;
    for (const RecordList *list : {&records[Upper][source], &records[Lower][source]}) {
        for (const IntervalDotsPair *record : list->items()) {
            out.append({record->id(), record->value(), StepTable::onAxis(record->start()),
                        StepTable::onAxis(record->end())});
        }
    }
    return out;
}

StepTable Program::steps(int h) const
{
    return StepTable(impulses[halfhourMode && h == 1 ? 1 : 0], spans(h));
}

int Program::givenBaseWidth(int h, int id) const
{
    return StepTable::givenWidth(impulses[halfhourMode && h == 1 ? 1 : 0].value(id, 0));
}

void Program::mirrorFirstHalfhour()
{
    if (halfhourMode)
        return;
    impulses[1] = impulses[0];
    statuses[1] = statuses[0];
    for (auto &body : records)
        body[1] = body[0];
}

void Program::colourHalfhour(int h, const QList<ContactRow> &pairs)
{
    QList<int> &row = statuses[h];
    row.fill(0, PartCount);
    for (int id = 0; id < impulses[h].size() && id < pairs.size(); ++id) {
        const ContactRow &pair = pairs.at(id);
        // Asks givenWidth, so a stored width that no pair can hold does not mark the part.
        if (StepTable::givenWidth(impulses[h].at(id)) == 0 || pair.partId < 0 || pair.partId >= PartCount)
            continue;
        // A part with both muscles on gets 1 | 2 = 3, BothEnabled.
        row[pair.partId] |= pair.first ? 1 : 2;
    }
    // Runs after the pairs because Intervals replaces whatever bits they set. std::cref keeps the
    // braced list from copying both record lists.
    for (const RecordList &list : {std::cref(records[Upper][h]), std::cref(records[Lower][h])}) {
        for (const IntervalDotsPair *record : list.items()) {
            if (record->partId() >= 0 && record->partId() < PartCount)
                row[record->partId()] = PartStatus::Intervals;
        }
    }
}

void Program::importTable(const int *table, const QList<ContactRow> &pairs)
{
    const int pairCount = int(qMin<qsizetype>(pairs.size(), TableSteps));
    for (int h = 0; h < 2; ++h) {
        records[Upper][h].clear();
        records[Lower][h].clear();
        for (int id = 0; id < pairCount; ++id) {
            QList<StepRun> runs;
            // Pair 3's row starts at entry 40 * 3 = 120, and its second half-hour lies
            // StepRuns::Steps entries further on. The base impulse is returned; the interval runs
            // come back in the list.
            impulses[h][id] = StepRuns::split(table + TableSteps * id + StepRuns::Steps * h, &runs);
            for (const StepRun &run : std::as_const(runs)) {
                IntervalDotsPair record(pairs.at(id).partId, id, pairs.at(id).name);
                record.setValue(run.value);
                record.setStart(run.start);
                record.setEnd(run.end);
                records[id < FirstLowerPair ? Upper : Lower][h].append(record);
            }
        }
    }
    // The mode must be settled from the new data before mirroring: with a false left from the
    // previous program, the mirror would overwrite a second half-hour that differs.
    detectHalfhourMode();
    colourHalfhour(0, pairs);
    colourHalfhour(1, pairs);
    mirrorFirstHalfhour();
}

void Program::applySingleStateWidths(const QList<int> &widths, const QList<ContactRow> &pairs, int h)
{
    // Outside halfhour mode even h = 1 writes the first half-hour, since the mirror below would
    // overwrite the second.
    h = halfhourMode && h == 1 ? 1 : 0;
    for (int id = 0; id < PairCount; ++id)
        impulses[h][id] = widths.value(id, 0);
    colourHalfhour(h, pairs);
    mirrorFirstHalfhour();
}

ProgramFile::Program Program::fileLayout() const
{
    // Outside halfhour mode this is 0, so the file gets the first half-hour twice.
    const int second = secondHalfhour();
    ProgramFile::Program file;
    file.statuses[0] = statuses[0];
    file.statuses[1] = statuses[second];
    file.section.impulses[0] = impulses[0];
    file.section.impulses[1] = impulses[second];
    file.section.heaters = heaters;
    for (int body = 0; body < 2; ++body) {
        for (int h = 0; h < 2; ++h) {
            for (const IntervalDotsPair *record : records[body][h ? second : 0].items())
                file.section.records[body][h].append(*record);
        }
    }
    return file;
}

Program Program::fromFileLayout(const ProgramFile::Program &file)
{
    Program program;
    // Lists shorter than expected leave the rest at the constructor's zeros, and surplus entries
    // are dropped.
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < PartCount && i < file.statuses[h].size(); ++i)
            program.statuses[h][i] = file.statuses[h].at(i);
        for (int i = 0; i < PairCount && i < file.section.impulses[h].size(); ++i)
            program.impulses[h][i] = file.section.impulses[h].at(i);
        for (int body = 0; body < 2; ++body) {
            for (const IntervalDotsPair &record : file.section.records[body][h])
                program.records[body][h].append(record);
        }
    }
    for (int i = 0; i < HeaterCount && i < file.section.heaters.size(); ++i)
        program.heaters[i] = file.section.heaters.at(i);
    program.detectHalfhourMode();
    program.mirrorFirstHalfhour();
    return program;
}

Program Program::fromOldImpulses(const QList<int> &widths, const QList<ContactRow> &pairs)
{
    Program program;
    // Both half-hours get the same widths, so the mode can stay false without being detected.
    for (int id = 0; id < PairCount && id < widths.size(); ++id) {
        program.impulses[0][id] = widths.at(id);
        program.impulses[1][id] = widths.at(id);
    }
    program.colourHalfhour(0, pairs);
    program.statuses[1] = program.statuses[0];
    return program;
}
