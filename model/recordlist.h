#pragma once

#include "model/intervaldotspair.h"

#include <QList>

// The interval records of one body half and half-hour. It owns its records
// and copies them when it is copied, so a program holding such lists is a
// plain value: a copy never shares a record with the original, and the
// records' addresses stay put while the list lives, which lets the editors
// hold a record while it is being edited.
class RecordList
{
public:
    RecordList() = default;
    RecordList(const RecordList &other);
    RecordList(RecordList &&other) noexcept;
    RecordList &operator=(const RecordList &other);
    RecordList &operator=(RecordList &&other) noexcept;
    ~RecordList();

    // The records in order. The list owns what it holds: a pointer appended
    // here is deleted with the list.
    QList<IntervalDotsPair *> &items() { return m_items; }
    const QList<IntervalDotsPair *> &items() const { return m_items; }

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const IntervalDotsPair &at(qsizetype i) const { return *m_items.at(i); }
    void append(const IntervalDotsPair &record);
    void clear();

    // Equal when the records are equal one by one (pair, value, start, end).
    bool operator==(const RecordList &other) const;
    bool operator!=(const RecordList &other) const { return !(*this == other); }

private:
    QList<IntervalDotsPair *> m_items;
};
