#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/abstractbodypart.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/popdotspair.h"
#include "view/textrect.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QUndoStack>
#include <QtTest>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(MEVOLTA_TEST_DATA "/model/") + QLatin1String(name);
}

bool shown(const DotsPair *pair)
{
    return pair->dot1()->isVisible() && pair->dot2()->isVisible();
}

} // namespace

// The suit's pairs and heaters drawing a program model.
class TestMioSuit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void constructionFromCatalogue();
    void constructionFromFixtureTables();
    void missingTables();

    void pairsShowTheModel();
    void labelsKeepClearOfEachOther_data();
    void labelsKeepClearOfEachOther();
    void heatersShowTheModel();
    void heaterClickSwitchesInTheModel();
    void previewAndHeatView();
    void hintLanguage();

private:
    // Pair id's width in the half-hour on screen, as an edit of its part
    // that keeps the part's status.
    void setWidth(int id, int width);

    ProgramModel *model = nullptr;
    MioSuit *suit = nullptr;
    QGraphicsScene *m_scene = nullptr;
};

void TestMioSuit::init()
{
    m_scene = new QGraphicsScene;
    model = new ProgramModel;
    suit = new MioSuit(model);
}

void TestMioSuit::cleanup()
{
    // The suit's items leave the scene with the suit.
    delete suit;
    suit = nullptr;
    delete model;
    model = nullptr;
    delete m_scene;
    m_scene = nullptr;
}

void TestMioSuit::setWidth(int id, int width)
{
    const int part = model->pairs().at(id).partId;
    model->applyPart(part, {{id, width}}, model->partStatus(part));
}

void TestMioSuit::constructionFromCatalogue()
{
    QCOMPARE(suit->pairs().size(), 40);
    QCOMPARE(suit->popPairs().size(), 40);
    QCOMPARE(suit->heaterList().size(), 14);
    QCOMPARE(suit->pairNames().size(), 40);
    QCOMPARE(suit->pairNames().at(27), QStringLiteral("m.tibialis anterior"));
    QVERIFY(!suit->isHeatView());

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
    MioSuit other(model, fixture("contacts.csv"), fixture("heaters.csv"), fixture("suit-heatpoints.csv"));
    QCOMPARE(other.pairs().size(), 7);
    QCOMPARE(other.popPairs().size(), 7);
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
    // A heater shows the program's heater of its place in the table,
    // whatever id its row gives.
    model->switchHeater(2, true);
    QVERIFY(other.heaterList().at(2)->isOn());
    QVERIFY(!other.heaterList().at(1)->isOn());
}

void TestMioSuit::missingTables()
{
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    MioSuit empty(model, fixture("none1.csv"), fixture("none2.csv"), fixture("none3.csv"));
    QVERIFY(empty.pairs().isEmpty());
    QVERIFY(empty.heaterList().isEmpty());
    // The program's changes reach no pair and no heater; every operation
    // runs over the lists as they are.
    model->applyPart(13, {{3, 30}, {7, 45}}, PartStatus::BothEnabled);
    model->switchHeater(4, true);
    model->receiveTable(QList<int>(1600, 30), 7);
    model->undoStack()->undo();
    model->newProgram();
    empty.setHeatView(true);
    empty.showPair(3, 30);
    empty.endPreview();
    QVERIFY(!empty.isFirstMuscle(3));

    // Heat points are still read when the heaters table failed.
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    MioSuit noHeaters(model, fixture("contacts.csv"), fixture("none.csv"), fixture("suit-heatpoints.csv"));
    QCOMPARE(noHeaters.pairs().size(), 7);
    QVERIFY(noHeaters.heaterList().isEmpty());
    // A suit of fewer pairs than the program shows those it has.
    model->applyPart(13, {{3, 30}, {8, 45}}, PartStatus::BothEnabled);
    QCOMPARE(noHeaters.pairs().at(3)->value(), 30);
}

// The body pairs show the widths of the half-hour on screen and follow
// every change: edits, the other half-hour, undo, clear, another program.
void TestMioSuit::labelsKeepClearOfEachOther_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("step");
    QTest::newRow("all 170 us") << 170 << 0;
    QTest::newRow("all 100 us") << 100 << 0;
    QTest::newRow("100 to 170 us") << 100 << 5;
}

// Every pair of every part shows a width of three digits at once: no
// label's frame touches another's, and every label stays on the picture.
// The window, the print, the PDF and the sheet all draw these labels.
void TestMioSuit::labelsKeepClearOfEachOther()
{
    QFETCH(int, first);
    QFETCH(int, step);
    suit->addToScene(m_scene);
    QList<int> widths;
    for (int id = 0; id < 40; ++id)
        widths.append(first + step * (id % 15));
    model->receiveWidths(widths);

    QList<QRectF> frames;
    for (const DotsPair *pair : suit->pairs()) {
        QVERIFY(shown(pair));
        QCOMPARE(pair->labelText()->toPlainText(), QString::number(widths.at(pair->id())));
        QVERIFY(pair->labelFrame()->isVisible());
        const QRectF frame = pair->labelFrame()->rect() | pair->labelText()->sceneBoundingRect();
        QVERIFY(QRectF(PopDotsPair::PictureRect).contains(frame));
        frames.append(frame);
    }
    for (int a = 0; a < frames.size(); ++a) {
        for (int b = a + 1; b < frames.size(); ++b) {
            QVERIFY2(!frames.at(a).intersects(frames.at(b)),
                     qPrintable(QStringLiteral("labels of pairs %1 and %2 overlap").arg(a).arg(b)));
        }
    }
}

void TestMioSuit::pairsShowTheModel()
{
    suit->addToScene(m_scene);
    DotsPair *pair = suit->pairs().at(5);
    setWidth(5, 45);
    QCOMPARE(pair->value(), 45);
    QVERIFY(shown(pair));
    QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("45"));
    QVERIFY(!shown(suit->pairs().at(6)));

    model->setHalfhourMode(true);
    model->showHalfhour(1);
    QCOMPARE(pair->value(), 45); // a copy of the first
    setWidth(5, 60);
    QCOMPARE(pair->value(), 60);
    QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("60"));
    model->showHalfhour(0);
    QCOMPARE(pair->value(), 45);
    QVERIFY(shown(pair));

    // Undo shows the half-hour the edit was made in, as it was.
    model->undoStack()->undo();
    QCOMPARE(model->shownHalfhour(), 1);
    QCOMPARE(pair->value(), 45);
    model->undoStack()->redo();
    QCOMPARE(pair->value(), 60);
    setWidth(5, 0);
    QVERIFY(!shown(pair));
    model->showHalfhour(0);
    QVERIFY(shown(pair));
    model->clear();
    QCOMPARE(pair->value(), 0);
    QVERIFY(!shown(pair));

    Program other;
    other.impulses[0][20] = 170;
    model->newProgram(other);
    QCOMPARE(suit->pairs().at(20)->value(), 170);
    QVERIFY(shown(suit->pairs().at(20)));
    QCOMPARE(suit->pairs().at(20)->labelText()->toPlainText(), QStringLiteral("170"));

    // A received program: the base widths, not the interval runs.
    QList<int> table(1600, 0);
    for (int step = 0; step < 40; ++step)
        table[40 * 12 + step] = 95;
    for (int step = 0; step < 5; ++step)
        table[40 * 30 + step] = 50;
    model->receiveTable(table, 1234);
    QCOMPARE(suit->pairs().at(12)->value(), 95);
    QVERIFY(shown(suit->pairs().at(12)));
    QVERIFY(!shown(suit->pairs().at(20)));
    QVERIFY(!shown(suit->pairs().at(30)));
}

// The heaters show the program's state; the heat view shows them instead
// of the pairs.
void TestMioSuit::heatersShowTheModel()
{
    suit->addToScene(m_scene);
    const Heater *heater = suit->heaterList().at(13);
    QCOMPARE(heater->points().at(0)->scene(), m_scene);
    setWidth(5, 45);

    model->switchHeater(13, true);
    QVERIFY(heater->isOn());
    QVERIFY(!heater->pictures().at(0)->isVisible()); // no heat view
    suit->setHeatView(true);
    QVERIFY(suit->isHeatView());
    QVERIFY(heater->pictures().at(0)->isVisible());
    QVERIFY(!heater->points().at(0)->isVisible());
    QVERIFY(suit->heaterList().at(0)->points().at(0)->isVisible());
    QVERIFY(!shown(suit->pairs().at(5)));

    model->undoStack()->undo();
    QVERIFY(!heater->isOn());
    QVERIFY(heater->points().at(0)->isVisible());
    model->undoStack()->redo();
    QVERIFY(heater->pictures().at(0)->isVisible());

    suit->setHeatView(false);
    QVERIFY(!suit->isHeatView());
    QVERIFY(!heater->pictures().at(0)->isVisible());
    QVERIFY(!suit->heaterList().at(0)->points().at(0)->isVisible());
    QVERIFY(shown(suit->pairs().at(5)));

    // Clearing the pairs leaves the heaters; another program brings its own.
    model->clear();
    QVERIFY(heater->isOn());
    model->newProgram();
    QVERIFY(!heater->isOn());
}

// A click on a heater in the heat view switches it in the program, which
// then shows it: one step of the history.
void TestMioSuit::heaterClickSwitchesInTheModel()
{
    QGraphicsScene &scene = *m_scene; // outlives the suit, as in the program
    scene.setSceneRect(0, 0, 904, 919);
    suit->addToScene(&scene);
    suit->setHeatView(true);
    QGraphicsView view(&scene);
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const Heater *heater = suit->heaterList().at(7);
    const QPoint point = view.mapFromScene(heater->points().at(0)->sceneBoundingRect().center());
    QTest::mouseMove(view.viewport(), point);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QVERIFY(model->isHeaterOn(7));
    QVERIFY(heater->isOn());
    QCOMPARE(model->undoStack()->count(), 1);
    for (const HoverPixmapItem *picture : heater->pictures())
        QVERIFY(picture->isVisible());
    for (int i = 0; i < suit->heaterList().size(); ++i)
        QCOMPARE(model->isHeaterOn(i), i == 7);

    model->undoStack()->undo();
    QVERIFY(!heater->isOn());
    QVERIFY(heater->points().at(0)->isVisible());
}

// The interval simulation shows widths the program does not hold until it
// ends; the program's own changes wait for it.
void TestMioSuit::previewAndHeatView()
{
    QGraphicsScene &scene = *m_scene; // outlives the suit, as in the program
    suit->addToScene(&scene);
    QCOMPARE(suit->pairs().at(0)->dot1()->scene(), &scene);

    suit->showPair(4, 30);
    QCOMPARE(suit->pairs().at(4)->value(), 30);
    QVERIFY(shown(suit->pairs().at(4)));
    suit->showPair(40, 30); // no such pair
    suit->showPair(-1, 30);
    setWidth(10, 45);
    QVERIFY(!shown(suit->pairs().at(10)));
    suit->endPreview();
    QCOMPARE(suit->pairs().at(4)->value(), 0);
    QVERIFY(!shown(suit->pairs().at(4)));
    QCOMPARE(suit->pairs().at(10)->value(), 45);
    QVERIFY(shown(suit->pairs().at(10)));

    // The heat view hides the pairs; leaving it shows those with a width,
    // also one given meanwhile.
    suit->setHeatView(true);
    QVERIFY(!shown(suit->pairs().at(10)));
    setWidth(11, 50);
    QVERIFY(!shown(suit->pairs().at(11)));
    suit->setHeatView(false);
    QVERIFY(shown(suit->pairs().at(10)));
    QVERIFY(shown(suit->pairs().at(11)));
    QVERIFY(!shown(suit->pairs().at(4)));

    QVERIFY(suit->isFirstMuscle(7));
    QVERIFY(!suit->isFirstMuscle(3));
    QVERIFY(!suit->isFirstMuscle(40));
}

void TestMioSuit::hintLanguage()
{
    // Pop-up and heater hints follow the language; Russian comes first.
    PopDotsPair *pop = suit->popPairs().at(27);
    const TextRect *heaterHint = suit->heaterList().at(13)->hints().at(0);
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

QTEST_MAIN(TestMioSuit)
#include "tst_miosuit.moc"
