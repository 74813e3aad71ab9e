/*
 * Checks the value rule, copying and equality of the two dot-pair types: the plain pair and the
 * record that adds a name, a start and an end to it. QtTest runs each private slot as a test and
 * feeds the rows of a slot ending in _data to the slot of the same name without that ending. Every
 * test builds its own objects, so no state passes between them and their order does not matter.
 */
#include "model/intervaldotspair.h"
#include "model/simpledotspair.h"

#include <QtTest>

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void newPairIsOff();
    void valueRule_data();
    void valueRule();
    void pairCopy();
    void recordConstruction();
    void recordFromPair();
    void recordCopyIsEqualAndIndependent();
    void equality_data();
    void equality();
    void recordValueRuleThroughBase();
};

void TestRecords::newPairIsOff()
{
    // The part comes first and the pair id second; two different numbers make a swap show up.
    SimpleDotsPair pair(13, 7);
    QCOMPARE(pair.value(), 0);
    QCOMPARE(pair.partId(), 13);
    QCOMPARE(pair.id(), 7);
}

void TestRecords::valueRule_data()
{
    // QFETCH looks columns up by name and type, so these must match the variables fetched in
    // valueRule().
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("expected"); // starting from 45

    QTest::newRow("25 stored") << 25 << 25;
    QTest::newRow("170 stored") << 170 << 170;
    QTest::newRow("above the slider stored") << 173 << 173;
    QTest::newRow("0 stored") << 0 << 0;
    // 24 and 25 pin the lower limit: 25 replaces the 45, while 24 leaves it standing. Zero is the
    // exception below the limit and is stored.
    QTest::newRow("24 ignored") << 24 << 45;
    QTest::newRow("20 ignored") << 20 << 45;
    QTest::newRow("1 ignored") << 1 << 45;
    QTest::newRow("-5 ignored") << -5 << 45;
    QTest::newRow("INT_MIN ignored") << std::numeric_limits<int>::min() << 45;
}

void TestRecords::valueRule()
{
    QFETCH(int, v);
    QFETCH(int, expected);
    SimpleDotsPair pair(0, 0);
    // Starting from a nonzero value tells an ignored call from one that resets: after -5 the pair
    // must still hold 45, not 0.
    pair.setValue(45);
    pair.setValue(v);
    QCOMPARE(pair.value(), expected);

    IntervalDotsPair record(0, 0, "x");
    record.setValue(45);
    record.setValue(v);
    QCOMPARE(record.value(), expected);
}

void TestRecords::pairCopy()
{
    SimpleDotsPair pair(4, 29);
    pair.setValue(60);
    const SimpleDotsPair copy(pair);
    QCOMPARE(copy.value(), 60);
    QCOMPARE(copy.partId(), 4);
    QCOMPARE(copy.id(), 29);
    // Zero is an accepted value, so the original really changes here and a copy sharing its state
    // would show 0.
    pair.setValue(0);
    QCOMPARE(copy.value(), 60);
}

void TestRecords::recordConstruction()
{
    const IntervalDotsPair record(1, 27, QStringLiteral("m.tibialis anterior"));
    QCOMPARE(record.partId(), 1);
    QCOMPARE(record.id(), 27);
    QCOMPARE(record.value(), 0);
    QCOMPARE(record.start(), 0);
    QCOMPARE(record.end(), 0);
    QCOMPARE(record.name(), QStringLiteral("m.tibialis anterior"));
}

void TestRecords::recordFromPair()
{
    SimpleDotsPair pair(13, 3);
    pair.setValue(35);
    // The value must come over from the pair, while start and end begin at 0 as in a record built
    // from numbers.
    IntervalDotsPair record(pair, QStringLiteral("m.sternocleidomastoideus dextra"));
    QCOMPARE(record.partId(), 13);
    QCOMPARE(record.id(), 3);
    QCOMPARE(record.value(), 35);
    QCOMPARE(record.start(), 0);
    QCOMPARE(record.end(), 0);
    QCOMPARE(record.name(), QStringLiteral("m.sternocleidomastoideus dextra"));

    // Setters store any time, also outside the axis or reversed.
    record.setStart(25);
    record.setEnd(-3);
    QCOMPARE(record.start(), 25);
    QCOMPARE(record.end(), -3);
}

void TestRecords::recordCopyIsEqualAndIndependent()
{
    IntervalDotsPair record(6, 16, QString::fromUtf8("прямая мышца"));
    record.setValue(90);
    record.setStart(3);
    record.setEnd(11);

    IntervalDotsPair copy(record);
    QVERIFY(copy == record);
    QCOMPARE(copy.partId(), 6);
    QCOMPARE(copy.name(), record.name());
    QCOMPARE(copy.value(), 90);
    QCOMPARE(copy.start(), 3);
    QCOMPARE(copy.end(), 11);

    copy.setStart(4);
    QVERIFY(!(copy == record));
    // Both operators are checked, so that they cannot drift apart.
    QVERIFY(copy != record);
    QCOMPARE(record.start(), 3);
}

void TestRecords::equality_data()
{
    QTest::addColumn<int>("partId");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("equal");

    // Compared with: part 2, pair 32, "a", 50 us, 5..15.
    QTest::newRow("same") << 2 << 32 << "a" << 50 << 5 << 15 << true;
    // Part and name do not count in the comparison: part 16 against 2 is still equal, whereas pair
    // 33 against 32 is not.
    QTest::newRow("other part") << 16 << 32 << "a" << 50 << 5 << 15 << true;
    QTest::newRow("other name") << 2 << 32 << "b" << 50 << 5 << 15 << true;
    QTest::newRow("other pair") << 2 << 33 << "a" << 50 << 5 << 15 << false;
    QTest::newRow("other value") << 2 << 32 << "a" << 55 << 5 << 15 << false;
    QTest::newRow("other start") << 2 << 32 << "a" << 50 << 6 << 15 << false;
    QTest::newRow("other end") << 2 << 32 << "a" << 50 << 5 << 14 << false;
}

void TestRecords::equality()
{
    QFETCH(int, partId);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, equal);

    IntervalDotsPair a(2, 32, "a");
    a.setValue(50);
    a.setStart(5);
    a.setEnd(15);
    IntervalDotsPair b(partId, id, name);
    b.setValue(value);
    b.setStart(start);
    b.setEnd(end);
    QCOMPARE(a == b, equal);
    // Swapping the operands checks that equality is symmetric.
    QCOMPARE(b == a, equal);
}

void TestRecords::recordValueRuleThroughBase()
{
    // The record is used through its base in the model and the send path.
    IntervalDotsPair record(0, 0, "x");
    SimpleDotsPair &base = record;
    base.setValue(30);
    // 20 is below the limit, so the 30 must survive a call made through the base reference too.
    base.setValue(20);
    QCOMPARE(record.value(), 30);
    // Copying into the base type keeps only the base part, so the value has to live there.
    const SimpleDotsPair sliced(record);
    QCOMPARE(sliced.value(), 30);
}

QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
