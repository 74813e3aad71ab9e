#pragma once

// Interval records as the program makes them: a pair of the catalogue, with
// the part and the name the catalogue gives it.

#include "model/catalogue.h"
#include "model/intervaldotspair.h"

namespace TestSupport {

// A record of pair `pair` at `value` us over start <= step < end.
inline IntervalDotsPair catalogueRecord(int pair, int value, int start, int end)
{
    const ContactRow &row = Catalogue::contacts().at(pair);
    IntervalDotsPair record(row.partId, pair, row.name);
    record.setValue(value);
    record.setStart(start);
    record.setEnd(end);
    return record;
}

} // namespace TestSupport
