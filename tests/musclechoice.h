#pragma once

// What a click on a muscle of a part's pop-up does, from every status the
// part can have: one table that the session alone (tst_partsession) and the
// pop-up on the body picture (tst_impulseadder) both check.

#include <QtTest>

namespace TestSupport {

// Part 13 of the delivered catalogue: pair 3 on its second muscle, pairs 7
// and 8 on its first.
constexpr int ChoicePart = 13;
constexpr int ChoiceSecondPair = 3;
constexpr int ChoiceFirstPairA = 7;
constexpr int ChoiceFirstPairB = 8;

// The columns and rows of a data function: the part's status before, which
// muscle's pairs have a width (pair 7 45 us, pair 3 60 us), the muscle
// clicked, the status after, which pairs are shown and whose widths are
// cleared.
inline void addMuscleChoiceRows()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("firstHasValue");
    QTest::addColumn<bool>("secondHasValue");
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("firstShown");  // pair 7 (has the value when there is one)
    QTest::addColumn<bool>("firstBShown"); // pair 8 (never has a value)
    QTest::addColumn<bool>("secondShown");
    QTest::addColumn<bool>("firstCleared");
    QTest::addColumn<bool>("secondCleared");

    QTest::newRow("0, first") << 0 << false << false << true << 2 << false << false << true << true << false;
    QTest::newRow("0, second") << 0 << false << false << false << 1 << true << true << false << false << true;
    QTest::newRow("1 with value, first")
        << 1 << true << false << true << 3 << true << false << true << false << false;
    QTest::newRow("1 without value, first")
        << 1 << false << false << true << 2 << false << false << true << true << false;
    QTest::newRow("1, second") << 1 << true << false << false << 0 << false << false << false << true << true;
    QTest::newRow("2, first") << 2 << false << true << true << 0 << false << false << false << true << true;
    QTest::newRow("2 with value, second")
        << 2 << false << true << false << 3 << true << true << true << false << false;
    QTest::newRow("2 without value, second")
        << 2 << false << false << false << 1 << true << true << false << false << true;
    QTest::newRow("3, first") << 3 << true << true << true << 1 << true << true << false << false << true;
    QTest::newRow("3, second") << 3 << true << true << false << 2 << false << false << true << true << false;
}

} // namespace TestSupport
