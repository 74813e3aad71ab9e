/*
 * Counts the values of a program that are used differently from how they are stored, and words the
 * counts for the user. find() walks the base widths and both record lists of each half-hour in use
 * and adds the counts the reader collected itself. text() then turns each kind of count that is
 * not zero into one part of a line.
 */
#include "model/oddvalues.h"

#include "device/steptable.h"
#include "model/program.h"

#include <QStringList>

static_assert(OddValues::WidestCodedWidth == StepTable::WidestCodedWidth,
              "the widest width a pair code carries is one number");

namespace {

int total(const QMap<int, int> &counts)
{
    int sum = 0;
    for (const int count : counts)
        sum += count;
    return sum;
}

bool onAxis(int step)
{
    // Step 20 is included because a record's end may be the end of the axis.
    return step >= 0 && step <= StepTable::Steps;
}

} // namespace

int OddValues::recordWidth(int us)
{
    return StepTable::givenWidth(us);
}

OddValues OddValues::find(const Program &program, const QMap<int, int> *recordsReadAsOff)
{
    OddValues odd;
    // A width lands in one count at most. A record's width is checked only against the upper
    // limit, since widths read as off arrive separately in recordsReadAsOff.
    const auto countWidth = [&odd](int us, bool base) {
        if (base && !StepTable::isHoldable(us))
            ++odd.baseWidthsOff[us];
        else if (us > WidestCodedWidth)
            ++odd.widthsAboveCode;
    };
    for (int h = 0; h < (program.halfhourMode ? 2 : 1); ++h) {
        for (const int us : program.impulses[h])
            countWidth(us, true);
        // std::cref lets the braced list hold references, so the record lists are not copied.
        for (const RecordList &list :
             {std::cref(program.records[Program::Upper][h]), std::cref(program.records[Program::Lower][h])}) {
            for (const IntervalDotsPair *record : list.items()) {
                countWidth(record->value(), false);
                // A record with both times off the axis counts once.
                if (!onAxis(record->start()) || !onAxis(record->end()))
                    ++odd.recordsOffAxis;
            }
        }
        if (recordsReadAsOff) {
            // The pointer is indexed by half-hour, so in halfhour mode the caller must pass an
            // array of two maps.
            for (auto it = recordsReadAsOff[h].cbegin(); it != recordsReadAsOff[h].cend(); ++it)
                odd.recordsReadAsOff[it.key()] += it.value();
        }
    }
    return odd;
}

bool OddValues::isEmpty() const
{
    // A new kind of count has to be added here, in operator==() and in text().
    return recordsReadAsOff.isEmpty() && recordsOffAxis == 0 && baseWidthsOff.isEmpty()
           && widthsAboveCode == 0;
}

bool OddValues::operator==(const OddValues &other) const
{
    return recordsReadAsOff == other.recordsReadAsOff && recordsOffAxis == other.recordsOffAxis
           && baseWidthsOff == other.baseWidthsOff && widthsAboveCode == other.widthsAboveCode;
}

QString OddValues::text() const
{
    // One text for one and one for more, so that neither language needs
    // plural forms (the Russian texts put the number after a colon).
    QStringList parts;
    if (!recordsReadAsOff.isEmpty()) {
        const int n = total(recordsReadAsOff);
        // Several different widths share one general text. {20: 2} gives "2 records of 20 µs",
        // while {10: 1, 20: 2} gives "3 records of widths below 25 µs".
        if (recordsReadAsOff.size() > 1)
            parts << tr("%1 records of widths below 25 µs read as off").arg(n);
        else if (n == 1)
            parts << tr("1 record of %1 µs read as off").arg(recordsReadAsOff.firstKey());
        else
            parts << tr("%1 records of %2 µs read as off").arg(n).arg(recordsReadAsOff.firstKey());
    }
    if (!baseWidthsOff.isEmpty()) {
        const int n = total(baseWidthsOff);
        if (baseWidthsOff.size() > 1)
            parts << tr("%1 pairs set to widths below 25 µs, which no pair gives, shown and sent as off")
                         .arg(n);
        else if (n == 1)
            parts << tr("1 pair set to %1 µs, which no pair gives, shown and sent as off")
                         .arg(baseWidthsOff.firstKey());
        else
            parts << tr("%1 pairs set to %2 µs, which no pair gives, shown and sent as off")
                         .arg(n)
                         .arg(baseWidthsOff.firstKey());
    }
    if (recordsOffAxis == 1)
        parts << tr("1 record reaching beyond steps 0 to 20 used within them");
    else if (recordsOffAxis > 1)
        parts << tr("%1 records reaching beyond steps 0 to 20 used within them").arg(recordsOffAxis);
    // One arg() fills both places of the same number, so the limit is passed once.
    if (widthsAboveCode == 1)
        parts << tr("1 width above %1 µs kept; the unit takes at most %1 µs").arg(WidestCodedWidth);
    else if (widthsAboveCode > 1)
        parts << tr("%1 widths above %2 µs kept; the unit takes at most %2 µs")
                     .arg(widthsAboveCode)
                     .arg(WidestCodedWidth);
    // Joining no parts gives an empty string, which matches isEmpty().
    return parts.join(QStringLiteral("; "));
}
