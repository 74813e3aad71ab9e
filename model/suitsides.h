#pragma once

#include <QList>

struct ContactRow;

// The two sides of the suit: every electrode pair has a partner on the same
// muscle of the other body side (the right biceps' pair and the left
// biceps' pair). The partner is the pair that lies where the pair's mirror
// image lies, across the middle of its figure on the body picture, on the
// same muscle of a part of its own.
class SuitSides
{
public:
    // The partner of each pair of `pairs`, index = pair id; -1 for a pair
    // without one.
    static QList<int> partners(const QList<ContactRow> &pairs);
    // The partners of the suit's own pairs.
    static const QList<int> &partners();
};
