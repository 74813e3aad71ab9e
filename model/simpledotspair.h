#pragma once

// An electrode pair's identity and impulse width in microseconds.
// A pair holds 0 (off) or a width above 24; other widths are ignored.
class SimpleDotsPair
{
public:
    SimpleDotsPair(int partId, int id);
    SimpleDotsPair(const SimpleDotsPair &other);
    SimpleDotsPair &operator=(const SimpleDotsPair &other) = default;
    virtual ~SimpleDotsPair();

    int value() const { return m_value; }
    int partId() const { return m_partId; }
    int id() const { return m_id; }

    virtual void setValue(int v);

    // True for the widths a pair can hold: 0 or above 24.
    static bool isHoldable(int v) { return v == 0 || v > 24; }

private:
    int m_value = 0;
    int m_partId;
    int m_id;
};
