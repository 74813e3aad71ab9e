/*
 * Builds and copies interval records: the base is constructed from part and pair id alone, so each
 * copying constructor hands the value over afterwards through setValue().
 */
#include "model/intervaldotspair.h"

IntervalDotsPair::IntervalDotsPair(int partId, int id, const QString &name)
    : SimpleDotsPair(partId, id)
    , m_name(name)
{}

// The span stays 0 to 0 until setStart() and setEnd() are called.
IntervalDotsPair::IntervalDotsPair(const SimpleDotsPair &pair, const QString &name)
    : SimpleDotsPair(pair.partId(), pair.id())
    , m_name(name)
{
    setValue(pair.value());
}

IntervalDotsPair::IntervalDotsPair(const IntervalDotsPair &other)
    : SimpleDotsPair(other.partId(), other.id())
    , m_start(other.m_start)
    , m_end(other.m_end)
    , m_name(other.m_name)
{
    setValue(other.value());
}

bool IntervalDotsPair::operator==(const IntervalDotsPair &other) const
{
    return id() == other.id() && value() == other.value() && m_start == other.m_start && m_end == other.m_end;
}
