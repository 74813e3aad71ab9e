#pragma once

#include "model/programfile.h"
#include "model/recordlist.h"

#include <QList>
#include <QStringList>

struct ContactRow;

// The program being edited, as one plain value: base impulses per half-hour,
// interval records per body half and half-hour, heater states, part statuses
// per half-hour, halfhour mode and the half-hour on screen. It can be copied
// and compared; the body picture and the pairs on screen show it, the file,
// the upload and a receive read and write it.
//
// Outside halfhour mode both half-hours hold the same impulses and statuses,
// and the records of the first half-hour are the program's records.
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
    int currentHalfhour = 0;

    bool operator==(const Program &other) const;
    bool operator!=(const Program &other) const { return !(*this == other); }

    // The half-hour that a file and an upload take as the second one.
    int secondHalfhour() const { return halfhourMode ? 1 : 0; }

    // Halfhour mode follows from whether the half-hours' impulses or records
    // differ; outside it the first half-hour is shown.
    bool detectHalfhourMode();

    // Sets the statuses of half-hour h from what it holds: a part with an
    // interval record is Intervals, otherwise bit 0 marks a first muscle
    // with a pair on, bit 1 a second one. Pair parts come from `pairs`.
    void colourHalfhour(int h, const QList<ContactRow> &pairs);

    // Rebuilds both half-hours from the control unit's table of 40 pairs x 40
    // steps (entry 40 * id + step): the base impulse and interval runs of
    // each pair, halfhour mode, and the statuses of both half-hours. The
    // half-hour on screen stays in halfhour mode, else it is the first.
    void importTable(const int *table, const QList<ContactRow> &pairs);

    // A single-state unit's set of widths (index = pair id) becomes the
    // program: one half-hour, the first half-hour's records kept.
    void applySingleStateWidths(const QList<int> &widths, const QList<ContactRow> &pairs);

    // The program as a binary program file holds it.
    ProgramFile::Program fileLayout() const;
    static Program fromFileLayout(const ProgramFile::Program &file);
    // The base impulses of an old-layout file: pairs it does not name are
    // off, and so are the heaters.
    static Program fromOldImpulses(const QList<int> &impulses, const QList<ContactRow> &pairs);
};
