#pragma once

#include "device/steptable.h"
#include "model/programfile.h"
#include "model/recordlist.h"

#include <QList>
#include <QStringList>

struct ContactRow;

// A stimulation program as one plain value: base impulses per half-hour,
// interval records per body half and half-hour, heater states, part statuses
// per half-hour and halfhour mode. It can be copied and compared; the
// editor's model holds one, the file, the upload and a receive read and
// write it. Which half-hour a screen shows is not part of the program.
//
// Outside halfhour mode the program has one half-hour, the first: the
// second mirrors it (mirrorFirstHalfhour) and nothing reads it apart.
class Program
{
public:
    static constexpr int PartCount = ProgramFile::PartCount;
    static constexpr int PairCount = ProgramFile::PairCount;
    static constexpr int HeaterCount = ProgramFile::HeaterCount;
    static constexpr int FirstLowerPair = ProgramFile::FirstLowerPair;
    static constexpr int Steps = 20;

    enum BodyHalf { Upper = 0, Lower = 1 };

    // An empty program: every pair and heater off, no records.
    Program();

    QList<int> impulses[2];   // [half-hour][pair id]
    RecordList records[2][2]; // [Upper/Lower][half-hour]
    QList<bool> heaters;      // [heater]
    QList<int> statuses[2];   // [half-hour][part]
    bool halfhourMode = false;

    bool operator==(const Program &other) const;
    bool operator!=(const Program &other) const { return !(*this == other); }

    // The half-hour that a file and an upload take as the second one.
    int secondHalfhour() const { return halfhourMode ? 1 : 0; }

    // The records of half-hour h as the unit takes them: the upper-body
    // list, then the lower-body list, in list order, each record's times
    // held to the axis (a file may hold times beyond it; they stay in the
    // records as read).
    QList<IntervalSpan> spans(int h) const;
    // What every pair gives at every step of half-hour h (StepTable has the
    // rule). The upload, the simulation, the program sheet and mevolta-cli
    // all read the program through this table.
    StepTable steps(int h) const;
    // The width pair id gives where no record covers it in half-hour h: its
    // base width, or 0 where no pair can hold that width.
    int givenBaseWidth(int h, int id) const;

    // Halfhour mode follows from whether the half-hours' impulses or records
    // differ.
    bool detectHalfhourMode();
    // Outside halfhour mode the second half-hour becomes a copy of the first.
    void mirrorFirstHalfhour();
    // True when no pair is on, no heater and no part is used and there are
    // no records: what a new program holds.
    bool isEmpty() const;

    // Sets the statuses of half-hour h from what it holds: a part with an
    // interval record is Intervals, otherwise bit 0 marks a first muscle
    // with a pair on, bit 1 a second one. Pair parts come from `pairs`.
    void colourHalfhour(int h, const QList<ContactRow> &pairs);

    // Rebuilds both half-hours from the control unit's table of 40 pairs x 40
    // steps (entry 40 * id + step): the base impulse and interval runs of
    // each pair, halfhour mode, and the statuses of both half-hours.
    void importTable(const int *table, const QList<ContactRow> &pairs);

    // A single-state unit's set of widths (index = pair id) becomes the base
    // impulses of half-hour h (of the program, outside halfhour mode); its
    // records, the heaters and the other half-hour stay.
    void applySingleStateWidths(const QList<int> &widths, const QList<ContactRow> &pairs, int h = 0);

    // The program as a binary program file holds it.
    ProgramFile::Program fileLayout() const;
    static Program fromFileLayout(const ProgramFile::Program &file);
    // The base impulses of an old-layout file: pairs it does not name are
    // off, and so are the heaters.
    static Program fromOldImpulses(const QList<int> &impulses, const QList<ContactRow> &pairs);
};
