/*
 * Drives a Heater through its public calls and through simulated mouse events, checking which
 * pads, points and hints can be seen in each state. Pad pictures are painted once into a temporary
 * folder, and every test but the last part of one loads them through a shared factory into a fresh
 * heater. Tests needing a mouse also put the scene in a real window and aim with scene
 * coordinates. Two independent states run through the checks: whether the heat view is shown and
 * whether the heater is on.
 */
#include <QtTest>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/dot.h"
#include "view/heater.h"
#include "view/hoverpixmapitem.h"
#include "view/textrect.h"

// Heaters on a 300 x 300 scene: pads are transparent pictures with one
// opaque block, points lie outside the pads.
class TestHeater : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the pad files exist by the time a test
    // builds a heater.
    void initTestCase();
    void construction();
    void showAndHide();
    void hoverPreview();
    void clickAsksToSwitch();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row.
    void setOnFollowsHeatView_data();
    void setOnFollowsHeatView();
    void hintLanguage();
    void sceneOrder();

private:
    Heater *makeHeater(int id = 4);
    void showView(QGraphicsView &view);

    // Deletes its folder when destroyed, so it is a member that outlives all the tests, not a
    // local of initTestCase().
    QTemporaryDir m_dir;
    QString m_pad1;
    QString m_pad2;
};

void TestHeater::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pad1 = m_dir.filePath(QStringLiteral("pad1.png"));
    m_pad2 = m_dir.filePath(QStringLiteral("pad2.png"));
    for (const auto &[path, block] :
         {std::pair{m_pad1, QRect(20, 20, 60, 60)}, std::pair{m_pad2, QRect(120, 20, 60, 60)}}) {
        QImage image(300, 300, QImage::Format_ARGB32);
        // A new QImage holds uninitialised memory; without this fill the area outside the block
        // could be opaque by chance.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(block, QColor(255, 120, 0));
        // Painting has to be finished before the image is saved.
        painter.end();
        QVERIFY(image.save(path));
    }
}

// The caller owns the result. Points and hints are added in matching order, so point 1 at (150,
// 200) goes with hint 1 at (160, 250); the hover checks rely on that pairing.
Heater *TestHeater::makeHeater(int id)
{
    auto *heater = new Heater(id, {m_pad1, m_pad2});
    heater->addHeatPoint(50, 200, 11);
    heater->addHeatPoint(150, 200, 11);
    heater->addHint(60, 250, QStringLiteral("L:Ia - грелка"), QStringLiteral("L:Ia - heater"));
    heater->addHint(160, 250, QStringLiteral("L:Ib - грелка"), QStringLiteral("L:Ib - heater"));
    return heater;
}

void TestHeater::showView(QGraphicsView &view)
{
    // Larger than the 300 x 300 scene, so the whole scene fits without scrolling and each mapped
    // position falls inside the viewport.
    view.setFixedSize(340, 340);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void TestHeater::construction()
{
    std::unique_ptr<Heater> heater(makeHeater(7));
    QCOMPARE(heater->id(), 7);
    QVERIFY(!heater->isOn());
    QCOMPARE(heater->pictures().size(), 2);
    for (HoverPixmapItem *picture : heater->pictures()) {
        // Half opacity is the look of a preview; a heater that is on shows its pads at 1.0.
        QCOMPARE(picture->opacity(), 0.5);
        QVERIFY(picture->acceptHoverEvents());
        QVERIFY(!picture->isVisible());
    }
    QCOMPARE(heater->points().size(), 2);
    for (Dot *point : heater->points()) {
        QVERIFY(!point->isVisible());
        QVERIFY(point->acceptHoverEvents());
        QCOMPARE(point->brush().color(), QColor(200, 200, 200));
        QCOMPARE(point->pen().color(), QColor(70, 108, 128));
        QCOMPARE(point->pen().widthF(), 2.0);
        QCOMPARE(point->pen().capStyle(), Qt::SquareCap);
        QCOMPARE(point->pen().joinStyle(), Qt::BevelJoin);
        QCOMPARE(point->opacity(), 0.8);
    }
    // The rectangle is centred on the given point: 50 - 11 = 39, 200 - 11 = 189, and each side is
    // 2 * 11 = 22.
    QCOMPARE(heater->points().at(0)->rect(), QRectF(39, 189, 22, 22));
    QCOMPARE(heater->hints().size(), 2);
    TextRect *hint = heater->hints().at(0);
    QVERIFY(!hint->isVisible());
    QCOMPARE(hint->alignment(), TextRect::Center);
    QCOMPARE(hint->textWidth(), 600);
    QCOMPARE(hint->textItem()->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    QCOMPARE(hint->textItem()->font().pointSize(), 11);
    QCOMPARE(hint->textItem()->font().weight(), QFont::Weight(500));
    QCOMPARE(hint->text(), QStringLiteral("L:Ia - грелка"));
}

void TestHeater::showAndHide()
{
    QGraphicsScene scene(0, 0, 300, 300);
    std::unique_ptr<Heater> heater(makeHeater());
    heater->addToScene(&scene);

    heater->show();
    for (Dot *point : heater->points())
        QVERIFY(point->isVisible());
    for (HoverPixmapItem *picture : heater->pictures())
        QVERIFY(!picture->isVisible());

    heater->hide();
    for (Dot *point : heater->points())
        QVERIFY(!point->isVisible());

    // Switched on while hidden, so the following show() must pick pads instead of points from the
    // stored state.
    heater->setOn(true);
    heater->show();
    for (HoverPixmapItem *picture : heater->pictures()) {
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->opacity(), 1.0);
    }
    for (Dot *point : heater->points())
        QVERIFY(!point->isVisible());
    heater->hide();
    for (HoverPixmapItem *picture : heater->pictures())
        QVERIFY(!picture->isVisible());
}

void TestHeater::hoverPreview()
{
    QGraphicsScene scene(0, 0, 300, 300);
    std::unique_ptr<Heater> heater(makeHeater());
    heater->addToScene(&scene);
    heater->show();

    QGraphicsView view(&scene);
    showView(view);

    // Starts on an empty spot, so the next move really enters the point and sets off its hover.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(250, 280)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(150, 200)));
    QVERIFY(heater->hints().at(1)->isVisible());
    QVERIFY(!heater->hints().at(0)->isVisible());
    // Hovering one point previews both pads, while only that point's own hint appears.
    for (HoverPixmapItem *picture : heater->pictures()) {
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->opacity(), 0.5);
    }

    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(250, 280)));
    QVERIFY(!heater->hints().at(1)->isVisible());
    for (HoverPixmapItem *picture : heater->pictures())
        QVERIFY(!picture->isVisible());
    QVERIFY(!heater->isOn());

    // Leaving the heat view while a point is hovered takes its hint along.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(150, 200)));
    QVERIFY(heater->hints().at(1)->isVisible());
    heater->hide();
    QVERIFY(!heater->hints().at(1)->isVisible());
    for (HoverPixmapItem *picture : heater->pictures())
        QVERIFY(!picture->isVisible());
}

void TestHeater::clickAsksToSwitch()
{
    QGraphicsScene scene(0, 0, 300, 300);
    QPixmap bodyPicture(300, 300);
    bodyPicture.fill(Qt::gray);
    auto *body = new HoverPixmapItem(bodyPicture);
    // The scene takes ownership of the body. It is added before the heater because, among siblings
    // of equal z value, the later item lies on top and gets the press first.
    scene.addItem(body);
    std::unique_ptr<Heater> heater(makeHeater(9));
    heater->addToScene(&scene);
    heater->show();

    QGraphicsView view(&scene);
    showView(view);
    QSignalSpy clicked(heater.get(), &Heater::clicked);
    QSignalSpy bodyClicks(body, &HoverPixmapItem::mouseClicked);

    // A click only asks: the heater stays as it is until its owner answers.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(50, 200)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(50, 200)));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 9);
    QVERIFY(!heater->isOn());
    for (Dot *point : heater->points())
        QVERIFY(point->isVisible());

    // The owner switches the heater (the suit does so through the program).
    Heater *h = heater.get();
    // Runs directly inside the emission, so the heater has already switched when mouseClick()
    // returns and the checks can follow at once.
    connect(h, &Heater::clicked, this, [h] { h->setOn(!h->isOn()); });

    // A click on a point switches on; the point keeps the press.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(50, 200)));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 9);
    QVERIFY(heater->isOn());
    // The spy was set up before both clicks on the point, so zero means that neither reached the
    // body.
    QCOMPARE(bodyClicks.count(), 0);
    for (HoverPixmapItem *picture : heater->pictures()) {
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->opacity(), 1.0);
    }
    for (Dot *point : heater->points())
        QVERIFY(!point->isVisible());
    for (TextRect *hint : heater->hints())
        QVERIFY(!hint->isVisible());

    // A click on a pad switches off; the press goes on to the body picture.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(150, 50)));
    // (150, 50) lies in the second pad's block, which spans 120 to 179 across and 20 to 79 down.
    QCOMPARE(clicked.count(), 3);
    QVERIFY(!heater->isOn());
    QCOMPARE(bodyClicks.count(), 1);
    // The pointer now rests on a pad, not on a point, so no preview keeps the pictures visible.
    for (HoverPixmapItem *picture : heater->pictures()) {
        QVERIFY(!picture->isVisible());
        QCOMPARE(picture->opacity(), 0.5);
    }
    for (Dot *point : heater->points())
        QVERIFY(point->isVisible());

    // Beside the pads (transparent pixels) a press reaches only the body.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(250, 100)));
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(bodyClicks.count(), 2);
}

void TestHeater::setOnFollowsHeatView_data()
{
    QTest::addColumn<bool>("heatView");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("picturesShown");
    QTest::addColumn<bool>("pointsShown");

    // Pads are expected only with view and heater both on, points only with the view on and the
    // heater off.
    QTest::newRow("view off, on") << false << true << false << false;
    QTest::newRow("view off, off") << false << false << false << false;
    QTest::newRow("view on, on") << true << true << true << false;
    QTest::newRow("view on, off") << true << false << false << true;
}

void TestHeater::setOnFollowsHeatView()
{
    QFETCH(bool, heatView);
    QFETCH(bool, on);
    QFETCH(bool, picturesShown);
    QFETCH(bool, pointsShown);

    QGraphicsScene scene(0, 0, 300, 300);
    std::unique_ptr<Heater> heater(makeHeater());
    heater->addToScene(&scene);
    if (heatView)
        heater->show();
    // Sets the opposite first, so the second call is a real change even for the "off" rows, as a
    // new heater starts off.
    heater->setOn(!on);
    heater->setOn(on);

    QCOMPARE(heater->isOn(), on);
    for (HoverPixmapItem *picture : heater->pictures()) {
        QCOMPARE(picture->isVisible(), picturesShown);
        if (picturesShown)
            QCOMPARE(picture->opacity(), 1.0);
    }
    for (Dot *point : heater->points())
        QCOMPARE(point->isVisible(), pointsShown);

    // A later show() follows the state, pads opaque when on.
    heater->show();
    for (HoverPixmapItem *picture : heater->pictures()) {
        QCOMPARE(picture->isVisible(), on);
        QCOMPARE(picture->opacity(), on ? 1.0 : 0.5);
    }
    for (Dot *point : heater->points())
        QCOMPARE(point->isVisible(), !on);
}

void TestHeater::hintLanguage()
{
    std::unique_ptr<Heater> heater(makeHeater());
    // Applies to hints added earlier; switching back below needs both texts to be kept.
    heater->setHintLanguage(true);
    QCOMPARE(heater->hints().at(0)->text(), QStringLiteral("L:Ia - heater"));
    QCOMPARE(heater->hints().at(1)->text(), QStringLiteral("L:Ib - heater"));
    heater->setHintLanguage(false);
    QCOMPARE(heater->hints().at(0)->text(), QStringLiteral("L:Ia - грелка"));
}

void TestHeater::sceneOrder()
{
    QGraphicsScene scene;
    std::unique_ptr<Heater> heater(makeHeater());
    heater->addToScene(&scene);
    // Ascending order lists the bottom item first, so a higher index means nearer the viewer.
    const QList<QGraphicsItem *> items = scene.items(Qt::AscendingOrder);
    // Pictures, then points, then the hint boxes (frame and text) on top.
    QCOMPARE(items.size(), 2 + 2 + 4);
    // QCOMPARE needs both sides to have the same type, hence the cast to the base item.
    QCOMPARE(items.at(0), static_cast<QGraphicsItem *>(heater->pictures().at(0)));
    QCOMPARE(items.at(1), static_cast<QGraphicsItem *>(heater->pictures().at(1)));
    QCOMPARE(items.at(2), static_cast<QGraphicsItem *>(heater->points().at(0)));
    QCOMPARE(items.at(3), static_cast<QGraphicsItem *>(heater->points().at(1)));
    QCOMPARE(items.at(4)->zValue(), 1000.0);

    // A heater without points or hints is harmless.
    Heater bare(13, {});
    bare.addToScene(&scene);
    bare.show();
    bare.setOn(true);
    bare.hide();
    bare.setHintLanguage(true);
    // hide() affects only the display; the on state survives it.
    QVERIFY(bare.isOn());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, and it must come after that class.
QTEST_MAIN(TestHeater)
#include "tst_heater.moc"
