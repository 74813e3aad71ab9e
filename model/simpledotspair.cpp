/*
 * Stores a pair's ids and width, changing the width only when isHoldable accepts it.
 */
#include "model/simpledotspair.h"

SimpleDotsPair::SimpleDotsPair(int partId, int id)
    : m_partId(partId)
    , m_id(id)
{}

SimpleDotsPair::SimpleDotsPair(const SimpleDotsPair &other)
    : m_value(other.m_value)
    , m_partId(other.m_partId)
    , m_id(other.m_id)
{}

SimpleDotsPair::~SimpleDotsPair() = default;

void SimpleDotsPair::setValue(int v)
{
    // A refused 24 leaves the old value.
    if (isHoldable(v))
        m_value = v;
}
