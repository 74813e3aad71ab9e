#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>

class Program;

// Values a program file can hold that no pair or time axis of this program
// takes, as trainers' files from earlier versions of the editor hold them,
// and what this program makes of each. This is the one place that says so:
//
// - A record width that no pair can hold (1..24 us or negative; 20 us in
//   the files seen) reads as 0 us, as the pair records take such a width:
//   the record switches its pair off for its span. A save writes 0.
// - A record's start or end outside the steps 0..20 stays as read, and a
//   save writes it back unchanged. Wherever the program uses the record
//   (the upload, the sheet, the simulation, the interval editor) its times
//   are held to the axis: 21 counts as 20, -3 as 0.
// - A base width that no pair can hold (1..24 us or negative; the old
//   layout's code "80" is 20 us) stays as read, and a save writes it back.
//   The pair gives nothing with it: it is shown off, the sheet leaves it
//   out and the upload sends it as off (code 0x00), just as the unit reads
//   a 20 us code back as off.
// - A width above 175 us (a base width or a record's; the old layout's
//   codes from "A0" on, and "20" to "7F") stays and is shown as read, and a
//   save writes it back. No pair code carries it: Send asks first and then
//   sends it as 175 us, the widest a code carries.
//
// What no file of this program or of the earlier one holds (a pair, part or
// status that does not exist, a count or name beyond the bounds, bytes
// after the program) is refused with its reason; ProgramFile says which.
//
// Opening a file counts the odd values of the program it holds, so that it
// can say once what was read differently.
class OddValues
{
    Q_DECLARE_TR_FUNCTIONS(OddValues)

public:
    // The widest width a pair code carries.
    static constexpr int WidestCodedWidth = 175;

    // The width a record read from a file holds: `us`, or 0 where no pair
    // can hold it.
    static int recordWidth(int us);

    // The odd values of a program just read: the widths and times it keeps
    // as read, and the record widths the reader read as off (width ->
    // records, per half-hour; none when null). Outside halfhour mode the
    // first half-hour is the program, and only it is counted.
    static OddValues find(const Program &program, const QMap<int, int> *recordsReadAsOff = nullptr);

    bool isEmpty() const;
    bool operator==(const OddValues &other) const;
    bool operator!=(const OddValues &other) const { return !(*this == other); }

    // One line saying what was read differently, for the status bar:
    // "2 records of 20 µs read as off; ..."; empty when nothing was.
    QString text() const;

    // Record widths read as off: width -> records.
    QMap<int, int> recordsReadAsOff;
    // Records with a time outside 0..20, used held to the axis.
    int recordsOffAxis = 0;
    // Base widths the pairs give nothing with: width -> base widths.
    QMap<int, int> baseWidthsOff;
    // Widths above 175 us, base widths and records.
    int widthsAboveCode = 0;
};
