#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "model/intervaldotspair.h"
#include "view/miosuit.h"
#include "view/popdotspair.h"
#include "model/programfile.h"
#include "view/textrect.h"

#include <QDataStream>
#include <QGraphicsScene>
#include <QtTest>

#include <memory>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(MEVOLTA_TEST_DATA "/model/") + QLatin1String(name);
}

IntervalDotsPair *newRecord(int partId, int id, int value, int start, int end, const QString &name = "r")
{
    auto *record = new IntervalDotsPair(partId, id, name);
    record->setValue(value);
    record->setStart(start);
    record->setEnd(end);
    return record;
}

// The widths pair id delivers in the 40 steps of a received table.
void setSteps(QList<int> &table, int id, int firstStep, const QList<int> &widths)
{
    for (int i = 0; i < widths.size(); ++i)
        table[40 * id + firstStep + i] = widths.at(i);
}

bool shown(const DotsPair *pair)
{
    return pair->dot1()->isVisible() && pair->dot2()->isVisible();
}

} // namespace

class TestMioSuit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void constructionFromCatalogue();
    void constructionFromFixtureTables();
    void missingTables();
    void singletonAfterDelete();

    void setCurrentHalfhourRefuses_data();
    void setCurrentHalfhourRefuses();
    void storeAndApplyImpulses();
    void detectHalfhourMode_data();
    void detectHalfhourMode();
    void enableHalfhourModeTwice();
    void disableHalfhourMode();
    void clearOutsideHalfhourMode();
    void clearInHalfhourMode();
    void copyHalfhour();
    void intervalAccess();

    void importTable_data();
    void importTable();
    void importTableHalves();

    void openPart13();
    void openPartWithoutPairs();
    void editAndCommit();
    void clearActivePairsOfOneMuscle();
    void addIntervals();
    void addIntervalsWithNothingSet();
    void pairDisplay();
    void heatersAndLanguage();

    void roundTrip_data();
    void roundTrip();
    void savingWhileSecondHalfhourIsCurrent();
    void cyrillicRecordName();
    void writeWithoutCatalogue();
    void refusedSectionLeavesProgram();
    void oldFile();
    void refusedOldFileLeavesProgram();

private:
    QByteArray save();
    bool load(const QByteArray &bytes);

    MioSuit *suit = nullptr;
    QGraphicsScene *m_scene = nullptr;
};

void TestMioSuit::init()
{
    m_scene = new QGraphicsScene;
    suit = MioSuit::instance();
}

void TestMioSuit::cleanup()
{
    // The main window deletes the model before the scene that shows it.
    delete suit;
    suit = nullptr;
    delete m_scene;
    m_scene = nullptr;
}

QByteArray TestMioSuit::save()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    ProgramFile::prepare(out);
    ProgramFile::writeStatuses(out, QList<int>(18, 0), QList<int>(18, 0));
    suit->storeImpulses();
    suit->write(out);
    return bytes;
}

bool TestMioSuit::load(const QByteArray &bytes)
{
    [&] { QVERIFY(ProgramFile::check(bytes)); }();
    QDataStream in(bytes);
    ProgramFile::prepare(in);
    QList<int> first, second;
    ProgramFile::readStatuses(in, &first, &second);
    const bool mode = suit->read(in);
    suit->applyImpulses();
    return mode;
}

void TestMioSuit::constructionFromCatalogue()
{
    QCOMPARE(suit->pairs().size(), 40);
    QCOMPARE(suit->popPairs().size(), 40);
    QCOMPARE(suit->heaterList().size(), 14);
    QCOMPARE(suit->pairNames().size(), 40);
    QCOMPARE(suit->pairNames().at(27), QStringLiteral("m.tibialis anterior"));
    QCOMPARE(suit->baseImpulses(0), QList<int>(40, 0));
    QCOMPARE(suit->baseImpulses(1), QList<int>(40, 0));
    QVERIFY(!suit->isHalfhourMode());
    QCOMPARE(suit->currentHalfhour(), 0);
    QVERIFY(suit->activePairs().isEmpty());

    for (int id = 0; id < 40; ++id) {
        const DotsPair *pair = suit->pairs().at(id);
        const PopDotsPair *pop = suit->popPairs().at(id);
        QCOMPARE(pair->id(), id);
        QCOMPARE(pop->id(), id);
        QCOMPARE(pop->partId(), pair->partId());
        QCOMPARE(pop->isFirst(), pair->isFirst());
        QCOMPARE(pair->radius(), 5);
        QCOMPARE(pop->radius(), 15);
        QCOMPARE(pair->value(), 0);
        QVERIFY(!pair->dot1()->isVisible());
        QCOMPARE(pop->offset(), QPoint(0, 200));
    }
    QCOMPARE(suit->pairs().at(3)->partId(), 13);
    QVERIFY(!suit->pairs().at(3)->isFirst());
    QVERIFY(suit->pairs().at(7)->isFirst());
    // Slider positions from the catalogue, else centred on the pair.
    QCOMPARE(suit->popPairs().at(3)->slider()->pos(), QPoint(608, 457));
    QCOMPARE(suit->popPairs().at(19)->slider()->pos(), QPoint(113, 268));

    const QList<int> points = {2, 2, 2, 2, 2, 1, 1, 3, 3, 2, 2, 2, 2, 5};
    for (int i = 0; i < 14; ++i) {
        const Heater *heater = suit->heaterList().at(i);
        QCOMPARE(heater->id(), i);
        QCOMPARE(heater->points().size(), points.at(i));
        QCOMPARE(heater->hints().size(), points.at(i));
        QVERIFY(!heater->isOn());
    }
    QCOMPARE(suit->heaterList().at(7)->pictures().size(), 3);
    QCOMPARE(suit->heaterList().at(13)->pictures().size(), 1);
}

void TestMioSuit::constructionFromFixtureTables()
{
    MioSuit other(fixture("contacts.csv"), fixture("heaters.csv"), fixture("suit-heatpoints.csv"));
    QCOMPARE(other.pairs().size(), 7);
    QCOMPARE(other.popPairs().size(), 7);
    QCOMPARE(other.baseImpulses(0), QList<int>(7, 0));
    // Names stay aligned with the pairs, also where the name cell is empty.
    QCOMPARE(other.pairNames(), QStringList({"m.palmaris longus", "m.sternocleidomastoideus dextra", "", "",
                                             "caput longum", "", "name6"}));
    // An empty line: a pair of part -1 at the origin.
    QCOMPARE(other.pairs().at(3)->partId(), -1);
    QCOMPARE(other.pairs().at(3)->id(), 3);
    QCOMPARE(other.popPairs().at(1)->slider()->pos(), QPoint(608, 457));
    // Empty slider x: beside the pair, right of its dots and label (which
    // reach x 35) and centred on them, within the picture.
    QCOMPARE(other.popPairs().at(4)->clearArea(), QRect(-24, 183, 60, 48));
    QCOMPARE(other.popPairs().at(4)->slider()->pos(), QPoint(35 + 1 + 6, 206 - 40));

    QCOMPARE(other.heaterList().size(), 4);
    QCOMPARE(other.heaterList().at(2)->id(), -1);
    QCOMPARE(other.heaterList().at(1)->pictures().size(), 3);
    // Points only for loaded heaters and complete groups.
    QCOMPARE(other.heaterList().at(0)->points().size(), 2);
    QCOMPARE(other.heaterList().at(1)->points().size(), 0);
    QCOMPARE(other.heaterList().at(2)->points().size(), 0);
    QCOMPARE(other.heaterList().at(3)->points().size(), 1);
    QCOMPARE(other.heaterList().at(3)->hints().size(), 1);
    QCOMPARE(other.heaterList().at(0)->points().at(1)->rect().center(), QPointF(120, 220));
}

void TestMioSuit::missingTables()
{
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    MioSuit empty(fixture("none1.csv"), fixture("none2.csv"), fixture("none3.csv"));
    QVERIFY(empty.pairs().isEmpty());
    QVERIFY(empty.heaterList().isEmpty());
    // Every operation runs over the lists as they are.
    empty.storeImpulses();
    empty.applyImpulses();
    QList<int> table(1600, 30);
    QVERIFY(!empty.importTable(table.constData()));
    empty.clear();
    empty.copyHalfhour();
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    empty.openPart(13, &scene);
    QVERIFY(!empty.activePairsChanged());
    QCOMPARE(empty.addIntervals(true), 0);
    empty.showPair(3, 30);
    QVERIFY(!empty.isFirstMuscle(3));

    // Heat points are still read when the heaters table failed.
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    MioSuit noHeaters(fixture("contacts.csv"), fixture("none.csv"), fixture("suit-heatpoints.csv"));
    QCOMPARE(noHeaters.pairs().size(), 7);
    QVERIFY(noHeaters.heaterList().isEmpty());
}

void TestMioSuit::singletonAfterDelete()
{
    QCOMPARE(MioSuit::instance(), suit);
    QCOMPARE(MioSuit::instance(), suit);
    suit->pairs().at(0)->setValue(30);
    delete suit;
    suit = MioSuit::instance();
    QVERIFY(suit);
    QCOMPARE(suit->pairs().size(), 40);
    QCOMPARE(suit->pairs().at(0)->value(), 0);
    QCOMPARE(MioSuit::instance(), suit);

    // A model made directly is not the shared one.
    MioSuit other(fixture("contacts.csv"), fixture("heaters.csv"), fixture("suit-heatpoints.csv"));
    QCOMPARE(MioSuit::instance(), suit);
}

void TestMioSuit::setCurrentHalfhourRefuses_data()
{
    QTest::addColumn<int>("h");
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
}

void TestMioSuit::setCurrentHalfhourRefuses()
{
    QFETCH(int, h);
    suit->setCurrentHalfhour(1);
    QTest::ignoreMessage(QtDebugMsg, "\nException: ");
    QVERIFY_THROWS_EXCEPTION(MioSuit::HalfHourException, suit->setCurrentHalfhour(h));
    QCOMPARE(suit->currentHalfhour(), 1);
    suit->setCurrentHalfhour(0);
    QCOMPARE(suit->currentHalfhour(), 0);
}

void TestMioSuit::storeAndApplyImpulses()
{
    DotsPair *pair = suit->pairs().at(5);
    pair->setValue(45);
    suit->storeImpulses();
    QCOMPARE(suit->baseImpulses(0).at(5), 45);
    QCOMPARE(suit->baseImpulses(1).at(5), 45);

    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    pair->setValue(60);
    suit->storeImpulses();
    QCOMPARE(suit->baseImpulses(0).at(5), 45);
    QCOMPARE(suit->baseImpulses(1).at(5), 60);

    suit->setCurrentHalfhour(0);
    suit->applyImpulses();
    QCOMPARE(pair->value(), 45);
    QVERIFY(shown(pair));
    QVERIFY(!shown(suit->pairs().at(6)));
}

void TestMioSuit::detectHalfhourMode_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("mode");
    QTest::newRow("equal halves") << "" << false;
    QTest::newRow("one base impulse") << "impulse" << true;
    QTest::newRow("record value") << "value" << true;
    QTest::newRow("record start") << "start" << true;
    QTest::newRow("record end") << "end" << true;
    QTest::newRow("record pair") << "id" << true;
    QTest::newRow("one more record") << "count" << true;
    QTest::newRow("one more lower record") << "lower" << true;
    QTest::newRow("record part only") << "part" << false;
    QTest::newRow("record name only") << "name" << false;
}

void TestMioSuit::detectHalfhourMode()
{
    QFETCH(QString, change);
    QFETCH(bool, mode);

    suit->pairs().at(2)->setValue(30);
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9, "a"));
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20, "b"));
    suit->storeImpulses();
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);

    IntervalDotsPair *second = suit->intervals(true).at(0);
    if (change == "impulse") {
        suit->pairs().at(39)->setValue(25);
        suit->storeImpulses();
    } else if (change == "value") {
        second->setValue(45);
    } else if (change == "start") {
        second->setStart(3);
    } else if (change == "end") {
        second->setEnd(10);
    } else if (change == "id") {
        suit->intervals(true).replace(0, newRecord(13, 7, 40, 2, 9, "a"));
        delete second;
    } else if (change == "count") {
        suit->intervals(true).append(newRecord(13, 3, 40, 2, 9, "a"));
    } else if (change == "lower") {
        suit->intervals(false).append(newRecord(1, 27, 50, 0, 20, "b"));
    } else if (change == "part") {
        suit->intervals(true).replace(0, newRecord(12, 3, 40, 2, 9, "a"));
        delete second;
    } else if (change == "name") {
        suit->intervals(true).replace(0, newRecord(13, 3, 40, 2, 9, "other"));
        delete second;
    }

    QCOMPARE(suit->detectHalfhourMode(), mode);
    QCOMPARE(suit->isHalfhourMode(), mode);
    QCOMPARE(suit->currentHalfhour(), mode ? 1 : 0);
}

void TestMioSuit::enableHalfhourModeTwice()
{
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20));
    suit->enableHalfhourMode();
    QVERIFY(suit->isHalfhourMode());
    QCOMPARE(suit->intervals(true, 1).size(), 1);
    QCOMPARE(suit->intervals(false, 1).size(), 1);
    QVERIFY(suit->intervals(true, 1).at(0) != suit->intervals(true, 0).at(0));
    QVERIFY(*suit->intervals(true, 1).at(0) == *suit->intervals(true, 0).at(0));

    // Records of the second half-hour are copies: changing or deleting them
    // leaves the first alone.
    suit->setCurrentHalfhour(1);
    suit->interval(0, true)->setStart(5);
    QCOMPARE(suit->intervals(true, 0).at(0)->start(), 2);
    IntervalDotsPair *removed = suit->interval(0, false);
    suit->removeInterval(0, false);
    delete removed;
    QCOMPARE(suit->intervals(false, 0).size(), 1);
    suit->intervals(true).append(newRecord(15, 9, 60, 0, 5));

    suit->enableHalfhourMode();
    QCOMPARE(suit->intervals(true, 1).size(), 1);
    QCOMPARE(suit->intervals(true, 1).at(0)->start(), 2);
    QCOMPARE(suit->intervals(false, 1).size(), 1);
    QVERIFY(*suit->intervals(false, 1).at(0) == *suit->intervals(false, 0).at(0));
    QCOMPARE(suit->intervals(false, 1).at(0)->name(), suit->intervals(false, 0).at(0)->name());
    QCOMPARE(suit->intervals(false, 1).at(0)->partId(), 1);
}

void TestMioSuit::disableHalfhourMode()
{
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->pairs().at(0)->setValue(50);
    suit->storeImpulses();
    suit->disableHalfhourMode();
    QVERIFY(!suit->isHalfhourMode());
    QVERIFY(suit->intervals(true, 1).isEmpty());
    // Neither the base impulses nor the current half-hour change.
    QCOMPARE(suit->baseImpulses(1).at(0), 50);
    QCOMPARE(suit->currentHalfhour(), 1);
}

void TestMioSuit::clearOutsideHalfhourMode()
{
    for (int id : {0, 20, 30})
        suit->pairs().at(id)->setValue(50);
    suit->storeImpulses();
    suit->heaterList().at(4)->setOn(true);
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20));
    suit->enableHalfhourMode();
    suit->disableHalfhourMode();
    suit->intervals(true, 1); // half-hour 1 lists are empty again
    suit->clear();
    QCOMPARE(suit->baseImpulses(0), QList<int>(40, 0));
    QCOMPARE(suit->baseImpulses(1), QList<int>(40, 0));
    for (int h = 0; h < 2; ++h) {
        QVERIFY(suit->intervals(true, h).isEmpty());
        QVERIFY(suit->intervals(false, h).isEmpty());
    }
    QCOMPARE(suit->pairs().at(20)->value(), 0);
    QVERIFY(!shown(suit->pairs().at(20)));
    QVERIFY(suit->heaterList().at(4)->isOn());
}

void TestMioSuit::clearInHalfhourMode()
{
    suit->pairs().at(0)->setValue(50);
    suit->storeImpulses();
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20));
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    suit->clear();
    // Only the current half-hour is emptied.
    QCOMPARE(suit->baseImpulses(1), QList<int>(40, 0));
    QCOMPARE(suit->baseImpulses(0).at(0), 50);
    QVERIFY(suit->intervals(true, 1).isEmpty());
    QVERIFY(suit->intervals(false, 1).isEmpty());
    QCOMPARE(suit->intervals(true, 0).size(), 1);
    QCOMPARE(suit->intervals(false, 0).size(), 1);
    QVERIFY(suit->isHalfhourMode());
}

void TestMioSuit::copyHalfhour()
{
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    suit->pairs().at(9)->setValue(35);
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->setCurrentHalfhour(0);
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20));
    suit->pairs().at(9)->setValue(70);
    suit->pairs().at(10)->setValue(75);

    suit->copyHalfhour(); // stores the shown values of half-hour 0 first
    QCOMPARE(suit->baseImpulses(0), suit->baseImpulses(1));
    QCOMPARE(suit->baseImpulses(1).at(9), 70);
    QCOMPARE(suit->baseImpulses(1).at(10), 75);
    QVERIFY(suit->intervals(true, 1).isEmpty());
    QCOMPARE(suit->intervals(false, 1).size(), 1);
    QVERIFY(suit->intervals(false, 1).at(0) != suit->intervals(false, 0).at(0));
    QVERIFY(*suit->intervals(false, 1).at(0) == *suit->intervals(false, 0).at(0));
    QVERIFY(!suit->detectHalfhourMode());
}

void TestMioSuit::intervalAccess()
{
    IntervalDotsPair *a = newRecord(13, 3, 40, 2, 9);
    IntervalDotsPair *b = newRecord(12, 15, 45, 0, 20);
    suit->intervals(true) << a << b;
    QCOMPARE(suit->interval(0, true), a);
    QCOMPARE(suit->interval(1, true), b);
    QCOMPARE(suit->interval(2, true), nullptr);
    QCOMPARE(suit->interval(-1, true), nullptr);
    QCOMPARE(suit->interval(0, false), nullptr);
    QVERIFY(suit->hasPartInterval(13, true));
    QVERIFY(!suit->hasPartInterval(13, false));
    QVERIFY(!suit->hasPartInterval(7, true));

    suit->removeInterval(5, true);
    suit->removeInterval(-1, true);
    QCOMPARE(suit->intervals(true).size(), 2);
    suit->removeInterval(0, true);
    QCOMPARE(suit->intervals(true).size(), 1);
    QCOMPARE(suit->interval(0, true), b);
    QVERIFY(!suit->hasPartInterval(13, true));
    delete a; // removeInterval hands the record to the caller
}

void TestMioSuit::importTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("widths"); // the first half-hour
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("records"); // start, end, value ...

    QList<int> alternating, alternatingRecords;
    for (int t = 0; t < 20; ++t) {
        alternating.append(t % 2 ? 0 : 30);
        if (t % 2 == 0)
            alternatingRecords << t << t + 1 << 30;
    }
    QTest::newRow("alternating 30 and off") << 5 << alternating << 0 << alternatingRecords;
    QTest::newRow("30 then 35") << 5 << (QList<int>(10, 30) + QList<int>(10, 35)) << 0
                                << QList<int>{0, 10, 30, 10, 20, 35};
    QTest::newRow("30 then off") << 30 << (QList<int>(10, 30) + QList<int>(10, 0)) << 0
                                 << QList<int>{0, 10, 30};
    QTest::newRow("constant 45") << 5 << QList<int>(20, 45) << 45 << QList<int>{};
    QTest::newRow("constant off") << 5 << QList<int>(20, 0) << 0 << QList<int>{};
    // 20 us is a width no pair holds: it counts as off.
    QTest::newRow("run of 20 us") << 5 << (QList<int>(5, 20) + QList<int>(15, 30)) << 0
                                  << QList<int>{5, 20, 30};
}

void TestMioSuit::importTable()
{
    QFETCH(int, id);
    QFETCH(QList<int>, widths);
    QFETCH(int, base);
    QFETCH(QList<int>, records);

    // Leftovers that the import replaces.
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->pairs().at(id)->setValue(100);

    QList<int> table(1600, 0);
    setSteps(table, id, 0, widths);
    setSteps(table, id, 20, widths);
    QVERIFY(!suit->importTable(table.constData()));
    QVERIFY(!suit->isHalfhourMode());
    QCOMPARE(suit->baseImpulses(0).at(id), base);
    QCOMPARE(suit->baseImpulses(1).at(id), base);

    const bool upper = id < 24;
    for (int h = 0; h < 2; ++h) {
        QVERIFY(suit->intervals(!upper, h).isEmpty());
        const QList<IntervalDotsPair *> &list = suit->intervals(upper, h);
        QCOMPARE(list.size(), records.size() / 3);
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i)->id(), id);
            QCOMPARE(list.at(i)->partId(), suit->pairs().at(id)->partId());
            QCOMPARE(list.at(i)->name(), suit->pairNames().at(id));
            QCOMPARE(list.at(i)->start(), records.at(3 * i));
            QCOMPARE(list.at(i)->end(), records.at(3 * i + 1));
            QCOMPARE(list.at(i)->value(), records.at(3 * i + 2));
        }
    }
}

void TestMioSuit::importTableHalves()
{
    QList<int> table(1600, 0);
    setSteps(table, 0, 0, QList<int>(20, 45));   // pair 0: 45 in the first half-hour only
    setSteps(table, 39, 20, QList<int>(10, 50)); // pair 39: 50 for half of the second
    setSteps(table, 12, 0, QList<int>(40, 170)); // pair 12: 170 throughout
    suit->setCurrentHalfhour(1);
    QVERIFY(suit->importTable(table.constData()));
    QVERIFY(suit->isHalfhourMode());
    QCOMPARE(suit->currentHalfhour(), 1);
    QCOMPARE(suit->baseImpulses(0).at(0), 45);
    QCOMPARE(suit->baseImpulses(1).at(0), 0);
    QCOMPARE(suit->baseImpulses(0).at(12), 170);
    QCOMPARE(suit->baseImpulses(1).at(12), 170);
    QVERIFY(suit->intervals(false, 0).isEmpty());
    QCOMPARE(suit->intervals(false, 1).size(), 1);
    QCOMPARE(suit->intervals(false, 1).at(0)->id(), 39);
    QCOMPARE(suit->intervals(false, 1).at(0)->end(), 10);

    // The same program in both halves switches halfhour mode off.
    setSteps(table, 0, 20, QList<int>(20, 45));
    setSteps(table, 39, 0, QList<int>(10, 50));
    QVERIFY(!suit->importTable(table.constData()));
    QCOMPARE(suit->currentHalfhour(), 0);
    QCOMPARE(suit->baseImpulses(0), suit->baseImpulses(1));
}

void TestMioSuit::openPart13()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->addToScene(&scene);
    suit->pairs().at(7)->setValue(55);
    suit->openPart(13, &scene);
    QCOMPARE(suit->activePairs().size(), 3);
    QCOMPARE(suit->activePairs().at(0)->id(), 3);
    QCOMPARE(suit->activePairs().at(1)->id(), 7);
    QCOMPARE(suit->activePairs().at(2)->id(), 8);
    QCOMPARE(suit->activePairs().at(1)->value(), 55);
    QCOMPARE(suit->activePairs().at(0)->value(), 0);
    QCOMPARE(suit->activePairs().at(0)->dot1()->scene(), &scene);
    QVERIFY(!suit->activePairs().at(0)->dot1()->isVisible());
    QVERIFY(!suit->activePairsChanged());
    QVERIFY(suit->hasActiveValue(true));
    QVERIFY(!suit->hasActiveValue(false));

    suit->removeActivePairs(&scene);
    QCOMPARE(suit->activePairs().size(), 3);
    QCOMPARE(suit->activePairs().at(0)->dot1()->scene(), nullptr);
}

void TestMioSuit::openPartWithoutPairs()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->openPart(13, &scene);
    suit->removeActivePairs(&scene);
    suit->openPart(18, &scene);
    QVERIFY(suit->activePairs().isEmpty());
    QVERIFY(!suit->activePairsChanged());
    QVERIFY(!suit->hasActiveValue(true));
    QVERIFY(!suit->hasActiveValue(false));
}

void TestMioSuit::editAndCommit()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->addToScene(&scene);
    suit->pairs().at(3)->setValue(40);
    suit->pairs().at(3)->redraw();
    suit->openPart(13, &scene);
    PopDotsPair *pop3 = suit->activePairs().at(0);
    PopDotsPair *pop8 = suit->activePairs().at(2);

    // A width no pair holds leaves the previous value.
    pop3->setValue(20);
    QCOMPARE(pop3->value(), 40);
    QVERIFY(!suit->activePairsChanged());
    pop8->setValue(90);
    QVERIFY(suit->activePairsChanged());
    pop3->setValue(0);

    suit->commitActivePairs();
    QVERIFY(!suit->activePairsChanged());
    QCOMPARE(suit->pairs().at(8)->value(), 90);
    QVERIFY(shown(suit->pairs().at(8)));
    QCOMPARE(suit->pairs().at(3)->value(), 0);
    QVERIFY(!shown(suit->pairs().at(3)));
    // Committing touches the pairs, not the base impulses.
    QCOMPARE(suit->baseImpulses(0).at(8), 0);
    suit->removeActivePairs(&scene);
}

void TestMioSuit::clearActivePairsOfOneMuscle()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    for (int id : {3, 7, 8})
        suit->pairs().at(id)->setValue(50);
    suit->openPart(13, &scene);
    suit->clearActivePairs(true); // pairs 7 and 8 lie on the first muscle
    QCOMPARE(suit->activePairs().at(0)->value(), 50);
    QCOMPARE(suit->activePairs().at(1)->value(), 0);
    QCOMPARE(suit->activePairs().at(2)->value(), 0);
    QVERIFY(!suit->hasActiveValue(true));
    QVERIFY(suit->hasActiveValue(false));
    QCOMPARE(suit->pairs().at(7)->value(), 50);
    QVERIFY(suit->activePairsChanged());

    suit->refreshActivePairs(false);
    QVERIFY(shown(suit->activePairs().at(0)));
    suit->clearActivePairs();
    QVERIFY(!suit->hasActiveValue(false));
    QVERIFY(!suit->activePairs().at(0)->dot1()->isVisible());
    suit->commitActivePairs();
    QCOMPARE(suit->pairs().at(3)->value(), 0);
    suit->removeActivePairs(&scene);
}

void TestMioSuit::addIntervals()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->openPart(13, &scene);
    suit->activePairs().at(1)->setValue(50); // pair 7
    suit->activePairs().at(2)->setValue(65); // pair 8
    suit->intervals(false).append(newRecord(1, 27, 50, 0, 20));

    QCOMPARE(suit->addIntervals(true), 2);
    QCOMPARE(suit->intervals(true).size(), 2);
    QCOMPARE(suit->intervals(false).size(), 1);
    const IntervalDotsPair *record = suit->interval(1, true);
    QCOMPARE(record->id(), 8);
    QCOMPARE(record->partId(), 13);
    QCOMPARE(record->value(), 65);
    QCOMPARE(record->start(), 0);
    QCOMPARE(record->end(), 20);
    QCOMPARE(record->name(), suit->pairNames().at(8));
    QVERIFY(suit->hasPartInterval(13, true));
    suit->removeActivePairs(&scene);
}

void TestMioSuit::addIntervalsWithNothingSet()
{
    QGraphicsScene &scene = *m_scene;      // outlives the model, as in the program
    QCOMPARE(suit->addIntervals(true), 0); // no part opened yet
    suit->openPart(13, &scene);
    QCOMPARE(suit->addIntervals(true), 0);
    QCOMPARE(suit->addIntervals(false), 0);
    QVERIFY(suit->intervals(true).isEmpty());
    QVERIFY(suit->intervals(false).isEmpty());
    suit->removeActivePairs(&scene);
}

void TestMioSuit::pairDisplay()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->addToScene(&scene);
    QCOMPARE(suit->pairs().at(0)->dot1()->scene(), &scene);

    suit->showPair(4, 30);
    QCOMPARE(suit->pairs().at(4)->value(), 30);
    QVERIFY(shown(suit->pairs().at(4)));
    suit->showPair(40, 30); // no such pair
    suit->showPair(-1, 30);

    suit->hidePairs();
    QVERIFY(!shown(suit->pairs().at(4)));
    suit->showPairs();
    QVERIFY(shown(suit->pairs().at(4)));
    QVERIFY(!shown(suit->pairs().at(5)));

    // Part 7 holds pairs 4, 10 and 11.
    suit->showPair(10, 45);
    suit->showPair(1, 45);
    suit->clearPart(7);
    QCOMPARE(suit->pairs().at(4)->value(), 0);
    QCOMPARE(suit->pairs().at(10)->value(), 0);
    QVERIFY(!shown(suit->pairs().at(10)));
    QCOMPARE(suit->pairs().at(1)->value(), 45);

    QVERIFY(suit->isFirstMuscle(7));
    QVERIFY(!suit->isFirstMuscle(3));
    QVERIFY(!suit->isFirstMuscle(40));
}

void TestMioSuit::heatersAndLanguage()
{
    QGraphicsScene &scene = *m_scene; // outlives the model, as in the program
    suit->addToScene(&scene);
    const Heater *heater = suit->heaterList().at(13);
    QCOMPARE(heater->points().at(0)->scene(), &scene);
    suit->showHeaters();
    QVERIFY(heater->points().at(0)->isVisible());
    suit->hideHeaters();
    QVERIFY(!heater->points().at(0)->isVisible());

    // Pop-up and heater hints follow the language; Russian comes first.
    PopDotsPair *pop = suit->popPairs().at(27);
    const TextRect *heaterHint = heater->hints().at(0);
    const QString russian = pop->hint1()->text();
    const QString heaterRussian = heaterHint->text();
    suit->setHintLanguage(true);
    QVERIFY(pop->hint1()->text() != russian);
    QVERIFY(!heaterHint->text().isEmpty());
    QVERIFY(heaterHint->text() != heaterRussian);
    suit->setHintLanguage(false);
    QCOMPARE(pop->hint1()->text(), russian);
    QCOMPARE(heaterHint->text(), heaterRussian);
}

void TestMioSuit::roundTrip_data()
{
    QTest::addColumn<bool>("halfhour");
    QTest::addColumn<bool>("differ");
    QTest::newRow("outside halfhour mode") << false << false;
    QTest::newRow("halfhour mode, halves differ") << true << true;
    QTest::newRow("halfhour mode, halves equal") << true << false;
}

void TestMioSuit::roundTrip()
{
    QFETCH(bool, halfhour);
    QFETCH(bool, differ);

    suit->pairs().at(0)->setValue(25);
    suit->pairs().at(39)->setValue(170);
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9, "m.sternocleidomastoideus dextra"));
    suit->intervals(false).append(newRecord(1, 27, 30, 0, 20, "m.tibialis anterior"));
    suit->heaterList().at(0)->setOn(true);
    suit->heaterList().at(13)->setOn(true);
    suit->storeImpulses();
    if (halfhour) {
        suit->enableHalfhourMode();
        if (differ) {
            suit->setCurrentHalfhour(1);
            suit->pairs().at(0)->setValue(0);
            suit->intervals(false).append(newRecord(0, 35, 80, 5, 6, "m.tibialis anterior"));
            suit->storeImpulses();
            suit->setCurrentHalfhour(0);
            suit->applyImpulses();
        }
    }
    const QByteArray bytes = save();
    QCOMPARE(bytes.size(), 510 + 2 * (24 + 2 * 31) + 2 * (24 + 2 * 19) + (differ ? 24 + 2 * 19 : 0));

    delete suit;
    suit = MioSuit::instance();
    suit->setCurrentHalfhour(1);
    QCOMPARE(load(bytes), differ);
    QCOMPARE(suit->isHalfhourMode(), differ);
    QCOMPARE(suit->currentHalfhour(), differ ? 1 : 0);
    if (differ)
        suit->setCurrentHalfhour(0);
    suit->applyImpulses();
    QCOMPARE(suit->pairs().at(0)->value(), 25);
    QCOMPARE(suit->pairs().at(39)->value(), 170);
    QCOMPARE(suit->baseImpulses(1).at(0), differ ? 0 : 25);
    QVERIFY(suit->heaterList().at(0)->isOn());
    QVERIFY(!suit->heaterList().at(1)->isOn());
    QVERIFY(suit->heaterList().at(13)->isOn());
    QCOMPARE(suit->intervals(true, 0).size(), 1);
    QCOMPARE(suit->intervals(true, 0).at(0)->partId(), 13);
    QCOMPARE(suit->intervals(true, 0).at(0)->name(), QStringLiteral("m.sternocleidomastoideus dextra"));
    QCOMPARE(suit->intervals(true, 0).at(0)->start(), 2);
    QCOMPARE(suit->intervals(true, 0).at(0)->end(), 9);
    QCOMPARE(suit->intervals(true, 0).at(0)->value(), 40);
    QCOMPARE(suit->intervals(false, 1).size(), differ ? 2 : 1);

    // Written again, the same bytes.
    QCOMPARE(save(), bytes);
}

void TestMioSuit::savingWhileSecondHalfhourIsCurrent()
{
    suit->pairs().at(2)->setValue(30);
    suit->storeImpulses();
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    suit->applyImpulses();
    suit->pairs().at(2)->setValue(60);
    suit->intervals(true).append(newRecord(15, 9, 90, 1, 4));

    const QByteArray bytes = save();
    // Half-hour 1 first: pair 2 at 30, then half-hour 2 with 60.
    QCOMPARE(bytes.mid(144 + 2 * 4, 4), QByteArray::fromHex("0000001e"));
    QCOMPARE(bytes.mid(304 + 2 * 4, 4), QByteArray::fromHex("0000003c"));
    QCOMPARE(bytes.mid(478, 16), QByteArray(16, '\0'));
    QCOMPARE(bytes.mid(494, 8), QByteArray::fromHex("0000000000000001"));

    delete suit;
    suit = MioSuit::instance();
    QVERIFY(load(bytes));
    QCOMPARE(suit->baseImpulses(0).at(2), 30);
    QCOMPARE(suit->baseImpulses(1).at(2), 60);
    QCOMPARE(suit->intervals(true, 1).size(), 1);
    QVERIFY(suit->intervals(true, 0).isEmpty());
}

void TestMioSuit::cyrillicRecordName()
{
    const QString name = QString::fromUtf8("передняя большеберцовая мышца");
    suit->intervals(false).append(newRecord(1, 27, 30, 0, 20, name));
    const QByteArray bytes = save();
    delete suit;
    suit = MioSuit::instance();
    load(bytes);
    QCOMPARE(suit->intervals(false, 0).size(), 1);
    QCOMPARE(suit->intervals(false, 0).at(0)->name(), name);
}

void TestMioSuit::writeWithoutCatalogue()
{
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    MioSuit empty(fixture("none1.csv"), fixture("none2.csv"), fixture("none3.csv"));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    ProgramFile::prepare(out);
    empty.write(out);
    // The layout does not depend on the tables that were read.
    QCOMPARE(bytes, QByteArray(510 - 144, '\0'));
}

void TestMioSuit::refusedSectionLeavesProgram()
{
    suit->pairs().at(1)->setValue(45);
    suit->storeImpulses();
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));

    ProgramFile::Section section;
    section.impulses[0] = section.impulses[1] = QList<int>(40, 30);
    section.heaters = QList<bool>(14, true);
    const std::unique_ptr<IntervalDotsPair> record(newRecord(13, 3, 40, 2, 9));
    section.records[0][0] = {*record};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ProgramFile::prepare(out);
        ProgramFile::writeSection(out, section);
    }
    bytes.chop(1); // the last count is cut short

    QDataStream in(bytes);
    ProgramFile::prepare(in);
    QTest::ignoreMessage(QtDebugMsg, "Program section not loaded");
    QVERIFY(!suit->read(in));
    QCOMPARE(suit->baseImpulses(0).at(1), 45);
    QCOMPARE(suit->baseImpulses(0).at(2), 0);
    QVERIFY(!suit->heaterList().at(0)->isOn());
    QCOMPARE(suit->intervals(true, 0).size(), 1);
}

void TestMioSuit::oldFile()
{
    suit->pairs().at(10)->setValue(95);
    suit->storeImpulses();
    suit->intervals(true).append(newRecord(13, 3, 40, 2, 9));
    suit->heaterList().at(2)->setOn(true);
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);

    suit->readOldFile("<0:8186/\r\n<1:8A00/\r\n<2:/\r\n<3:/\r\n");
    QVERIFY(!suit->isHalfhourMode());
    QCOMPARE(suit->currentHalfhour(), 0);
    for (int h = 0; h < 2; ++h) {
        QCOMPARE(suit->baseImpulses(h).mid(0, 4), QList<int>({25, 50, 70, 0}));
        // Pairs the old file does not name are off, not left from the
        // program that was open.
        QCOMPARE(suit->baseImpulses(h).at(10), 0);
        QVERIFY(suit->intervals(true, h).isEmpty());
    }
    // An old file carries no heaters: they are off.
    QVERIFY(!suit->heaterList().at(2)->isOn());
    suit->applyImpulses();
    QCOMPARE(suit->pairs().at(1)->value(), 50);
}

void TestMioSuit::refusedOldFileLeavesProgram()
{
    suit->pairs().at(0)->setValue(95);
    suit->storeImpulses();
    suit->enableHalfhourMode();
    suit->setCurrentHalfhour(1);
    QTest::ignoreMessage(QtDebugMsg, "Old program not loaded");
    suit->readOldFile("<0:81x6/");
    QVERIFY(suit->isHalfhourMode());
    QCOMPARE(suit->currentHalfhour(), 1);
    QCOMPARE(suit->baseImpulses(0).at(0), 95);
}

QTEST_MAIN(TestMioSuit)
#include "tst_miosuit.moc"
