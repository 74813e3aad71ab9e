#pragma once

#include "model/simpledotspair.h"

#include <QString>

// An interval record: one pair switched on with its own impulse width for
// the time positions start <= t < end of a half-hour. Which half-hour and
// body half it belongs to is given by the list that holds it.
class IntervalDotsPair : public SimpleDotsPair
{
public:
    IntervalDotsPair(int partId, int id, const QString &name);
    IntervalDotsPair(const SimpleDotsPair &pair, const QString &name);
    IntervalDotsPair(const IntervalDotsPair &other);
    IntervalDotsPair &operator=(const IntervalDotsPair &other) = default;

    int start() const { return m_start; }
    void setStart(int start) { m_start = start; }
    int end() const { return m_end; }
    void setEnd(int end) { m_end = end; }
    QString name() const { return m_name; }

    // Equal pair id, value, start and end; part and name are not compared.
    bool operator==(const IntervalDotsPair &other) const;
    bool operator!=(const IntervalDotsPair &other) const { return !(*this == other); }

private:
    int m_start = 0;
    int m_end = 0;
    QString m_name;
};
