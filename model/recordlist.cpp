/*
 * Keeps interval records as heap objects behind pointers, with each list owning its own. Copying
 * allocates a new record for every source record, moving hands over the pointers, and clearing or
 * destroying deletes them.
 */
#include "model/recordlist.h"

#include <utility>

RecordList::RecordList(const RecordList &other)
{
    m_items.reserve(other.m_items.size());
    for (const IntervalDotsPair *record : other.m_items)
        m_items.append(new IntervalDotsPair(*record));
}

RecordList::RecordList(RecordList &&other) noexcept
    : m_items(std::move(other.m_items))
{
    // The source must end up empty, since two lists with the same pointers would delete each
    // record twice.
    other.m_items.clear();
}

RecordList &RecordList::operator=(const RecordList &other)
{
    if (this != &other) {
        // The copy is complete before the swap; its destructor then deletes the old records.
        RecordList copy(other);
        std::swap(m_items, copy.m_items);
    }
    return *this;
}

RecordList &RecordList::operator=(RecordList &&other) noexcept
{
    if (this != &other) {
        // Assigning over the pointers alone would leak these records.
        qDeleteAll(m_items);
        m_items = std::move(other.m_items);
        other.m_items.clear();
    }
    return *this;
}

RecordList::~RecordList()
{
    qDeleteAll(m_items);
}

void RecordList::append(const IntervalDotsPair &record)
{
    m_items.append(new IntervalDotsPair(record));
}

void RecordList::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

bool RecordList::operator==(const RecordList &other) const
{
    if (m_items.size() != other.m_items.size())
        return false;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!(*m_items.at(i) == *other.m_items.at(i)))
            return false;
    }
    return true;
}
