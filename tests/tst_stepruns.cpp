/*
 * Checks how a row of step widths is split into a base width and a list of runs that differ from
 * it. A row with one usable width throughout gives that width as base and no runs; the mixed rows
 * give base 0 and a run for each stretch that is on.
 */
#include "model/stepruns.h"

#include <QtTest>

Q_DECLARE_METATYPE(StepRun)

namespace {
// Spells out a row from its stretches: {{10, 30}, {10, 0}} becomes ten times 30 followed by ten
// times 0.
QList<int> steps(std::initializer_list<std::pair<int, int>> stretches) // (count, width)
{
    QList<int> v;
    for (const auto &[count, width] : stretches)
        v += QList<int>(count, width);
    return v;
}
} // namespace

class TestStepRuns : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
};

void TestStepRuns::split_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<StepRun>>("runs");

    using Runs = QList<StepRun>;
    QTest::newRow("constant 45") << steps({{20, 45}}) << 45 << Runs{};
    QTest::newRow("constant off") << steps({{20, 0}}) << 0 << Runs{};
    QTest::newRow("30 then off") << steps({{10, 30}, {10, 0}}) << 0 << Runs{{0, 10, 30}};
    // A run's end is exclusive: {1, 20, 30} covers steps 1 to 19.
    QTest::newRow("off then 30") << steps({{1, 0}, {19, 30}}) << 0 << Runs{{1, 20, 30}};
    QTest::newRow("30 then 35") << steps({{10, 30}, {10, 35}}) << 0 << Runs{{0, 10, 30}, {10, 20, 35}};
    QTest::newRow("last step differs") << steps({{19, 45}, {1, 50}}) << 0 << Runs{{0, 19, 45}, {19, 20, 50}};
    QList<int> alternating;
    Runs alternatingRuns;
    for (int t = 0; t < 20; ++t) {
        alternating.append(t % 2 ? 0 : 30);
        if (t % 2 == 0)
            alternatingRuns.append({t, t + 1, 30});
    }
    QTest::newRow("alternating 30 and off") << alternating << 0 << alternatingRuns;
    QTest::newRow("same width again after a gap")
        << steps({{5, 40}, {5, 0}, {10, 40}}) << 0 << Runs{{0, 5, 40}, {10, 20, 40}};
    // Widths a pair cannot hold are off.
    QTest::newRow("run of 20 us") << steps({{5, 20}, {15, 30}}) << 0 << Runs{{5, 20, 30}};
    QTest::newRow("constant 20 us") << steps({{20, 20}}) << 0 << Runs{};
    QTest::newRow("20 us between off") << steps({{3, 0}, {4, 20}, {13, 0}}) << 0 << Runs{};
    QTest::newRow("negative") << steps({{10, -5}, {10, 25}}) << 0 << Runs{{10, 20, 25}};
}

void TestStepRuns::split()
{
    QFETCH(QList<int>, values);
    QFETCH(int, base);
    QFETCH(QList<StepRun>, runs);
    // split() gets a bare pointer without a length, so the row must have exactly this many
    // entries.
    QCOMPARE(values.size(), StepRuns::Steps);
    // Starts with a junk run, so a split() that appended to the list instead of replacing its
    // contents would fail.
    QList<StepRun> actual{{7, 7, 7}};
    QCOMPARE(StepRuns::split(values.constData(), &actual), base);
    QCOMPARE(actual.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        QCOMPARE(actual.at(i).start, runs.at(i).start);
        QCOMPARE(actual.at(i).end, runs.at(i).end);
        QCOMPARE(actual.at(i).value, runs.at(i).value);
    }
}

QTEST_APPLESS_MAIN(TestStepRuns)
#include "tst_stepruns.moc"
