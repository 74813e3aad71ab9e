/*
 * Checks graphics scene items, and the view that shows them, by building small scenes, sending
 * synthetic mouse events and comparing the resulting signals, rectangles and pixels. Test pictures
 * are painted in memory with one opaque block, so a test knows beforehand which points should
 * react; the tests of loading save such a picture to a temporary folder first. A mouse test
 * typically fills a scene, shows a view, waits until it is exposed and only then maps a scene
 * point into the viewport, because the mapping depends on the final size of the view. The test
 * object keeps no data of its own, so no test relies on another having run.
 */
#include <QtTest>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/dot.h"
#include "view/hoverpixmapitem.h"
#include "view/picturecache.h"
#include "view/resizablegraphicsview.h"
#include "view/textrect.h"

namespace {

// A transparent picture with one opaque rectangle.
QImage pictureWithBlock(const QSize &size, const QRect &block, const QColor &color)
{
    // The format needs an alpha channel, since the tests tell hits from misses by transparency. A
    // new QImage has undefined pixels, so the fill must come before the block is painted.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(block, color);
    return image;
}

// Counts the presses the scene receives.
class PressCounter : public QObject
{
public:
    // Grows by one for a press on whatever object the filter is installed on; it is not reset, so
    // a counter serves one test run.
    int presses = 0;
    // Has to be installed on the scene itself, because the view turns a viewport press into a
    // GraphicsSceneMousePress sent there.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::GraphicsSceneMousePress)
            ++presses;
        // Returning false lets the event go on to the scene, so counting does not change what the
        // test observes.
        return false;
    }
};

} // namespace

class TestGraphicsItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs its namesake once for each row;
    // QFETCH looks a column up by name and type, so both must agree with addColumn.
    void pressFallsThroughStackedPictures_data();
    void pressFallsThroughStackedPictures();
    void pressStopsAtDot();
    void hiddenPictureTakesNoPart();
    void hoverSignals();
    void dotGeometry_data();
    void dotGeometry();
    void dotMoveBy();
    void textRectLayout_data();
    void textRectLayout();
    void textRectLooksAndVisibility();
    void textRectRelayout();
    void textRectSceneMembership();
    void textRectChangedWhileHidden();
    void alignmentRegistered();
    void viewMarginClicks_data();
    void viewMarginClicks();
    void viewFitsScene();
    void croppedPictureMatchesFullPicture();
    void lazyPictureDecodesWhenShownOnScene();
    void opaqueBounds_data();
    void opaqueBounds();
};

// Two stacked 100 x 100 pictures: the lower one opaque on its left half, the
// upper one opaque on its top half. Presses at various points reach the
// pictures whose opaque pixels lie under the cursor, the upper one first.
void TestGraphicsItems::pressFallsThroughStackedPictures_data()
{
    QTest::addColumn<QPoint>("scenePoint");
    QTest::addColumn<QString>("expected");

    // The lower block covers x below 50 and the upper one y below 50. So (20, 20) hits both, (20,
    // 80) misses the upper one, (80, 20) misses the lower one, and (80, 80) misses both.
    QTest::newRow("both opaque") << QPoint(20, 20) << QStringLiteral("upper,lower");
    QTest::newRow("upper transparent") << QPoint(20, 80) << QStringLiteral("lower");
    QTest::newRow("lower transparent") << QPoint(80, 20) << QStringLiteral("upper");
    QTest::newRow("neither") << QPoint(80, 80) << QString();
}

void TestGraphicsItems::pressFallsThroughStackedPictures()
{
    QFETCH(QPoint, scenePoint);
    QFETCH(QString, expected);

    QGraphicsScene scene(0, 0, 100, 100);
    auto *lower =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 50, 100}, Qt::red)));
    auto *upper =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 50}, Qt::blue)));
    // Siblings with equal z values stack in the order they are added, so swapping these two lines
    // would turn the expected order round. The scene also takes ownership of the items.
    scene.addItem(lower);
    scene.addItem(upper);

    // Both handlers append to one list, so the comparison covers the order of delivery as well as
    // who was reached. Two separate spies would give only the counts.
    QStringList order;
    connect(lower, &HoverPixmapItem::mouseClicked, this, [&] { order << QStringLiteral("lower"); });
    connect(upper, &HoverPixmapItem::mouseClicked, this, [&] { order << QStringLiteral("upper"); });

    QGraphicsView view(&scene);
    // Larger than the 100 x 100 scene, so all points are visible without scrolling; mapFromScene
    // allows for the centring.
    view.setFixedSize(160, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(scenePoint));
    QCOMPARE(order.join(QLatin1Char(',')), expected);
}

void TestGraphicsItems::pressStopsAtDot()
{
    QGraphicsScene scene(0, 0, 100, 100);
    auto *lower =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 100}, Qt::red)));
    auto *upper =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 100}, Qt::blue)));
    // Centre (30, 30) and radius 10: the dot spans 20 to 40 in both directions, which leaves (70,
    // 70) well clear of it.
    auto *dot = new Dot(30, 30, 10);
    dot->setBrush(Qt::black);
    scene.addItem(lower);
    scene.addItem(upper);
    // Added last, so the dot lies above both pictures and is offered the press first.
    scene.addItem(dot);

    QSignalSpy lowerSpy(lower, &HoverPixmapItem::mouseClicked);
    QSignalSpy upperSpy(upper, &HoverPixmapItem::mouseClicked);
    QSignalSpy dotSpy(dot, &Dot::clicked);

    QGraphicsView view(&scene);
    view.setFixedSize(160, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(30, 30)));
    // Both pictures are opaque under the dot, so zero on their spies means that the dot kept the
    // press and did not pass it down.
    QCOMPARE(dotSpy.count(), 1);
    QCOMPARE(upperSpy.count(), 0);
    QCOMPARE(lowerSpy.count(), 0);

    // Beside the dot both pictures see the press.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(70, 70)));
    QCOMPARE(dotSpy.count(), 1);
    QCOMPARE(upperSpy.count(), 1);
    QCOMPARE(lowerSpy.count(), 1);
}

void TestGraphicsItems::hiddenPictureTakesNoPart()
{
    QGraphicsScene scene(0, 0, 100, 100);
    auto *lower =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 100}, Qt::red)));
    auto *hidden =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 100}, Qt::blue)));
    auto *faint =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 100, 100}, Qt::green)));
    scene.addItem(lower);
    scene.addItem(hidden);
    scene.addItem(faint);
    // Hidden and nearly transparent are different cases. The hidden picture drops out of hit
    // testing, while one at opacity 0.001 can hardly be seen but still counts as present.
    hidden->hide();
    faint->setOpacity(0.001);

    QSignalSpy lowerSpy(lower, &HoverPixmapItem::mouseClicked);
    QSignalSpy hiddenSpy(hidden, &HoverPixmapItem::mouseClicked);
    QSignalSpy faintSpy(faint, &HoverPixmapItem::mouseClicked);

    QGraphicsView view(&scene);
    view.setFixedSize(160, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(50, 50)));

    QCOMPARE(hiddenSpy.count(), 0);
    // The faint picture is on top: it reports the press and lets it fall further. It then reaches
    // the lowest picture although the hidden one lies between them.
    QCOMPARE(faintSpy.count(), 1);
    QCOMPARE(lowerSpy.count(), 1);
}

void TestGraphicsItems::hoverSignals()
{
    QGraphicsScene scene(0, 0, 100, 100);
    auto *picture =
        new HoverPixmapItem(QPixmap::fromImage(pictureWithBlock({100, 100}, {0, 0, 50, 100}, Qt::red)));
    // The dot spans 70 to 90, over the transparent right half of the picture, so the pointer is
    // never on the dot and on opaque picture pixels at once.
    auto *dot = new Dot(80, 80, 10);
    scene.addItem(picture);
    scene.addItem(dot);

    QSignalSpy pictureEntered(picture, &HoverPixmapItem::hoverEntered);
    QSignalSpy pictureLeft(picture, &HoverPixmapItem::hoverLeft);
    QSignalSpy dotEntered(dot, &Dot::hoverEntered);
    QSignalSpy dotLeft(dot, &Dot::hoverLeft);

    QGraphicsView view(&scene);
    view.setFixedSize(160, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Without hover acceptance nothing is reported.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(20, 20)));
    QCOMPARE(pictureEntered.count(), 0);

    picture->setAcceptHoverEvents(true);
    dot->setAcceptHoverEvents(true);
    // The pointer has to move again, here by five units, because accepting hover events does not
    // by itself report a pointer that is already over the item.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(25, 20)));
    QCOMPARE(pictureEntered.count(), 1);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(80, 80)));
    // The point (80, 80) is still inside the picture's 100 x 100 square but outside its opaque
    // half. The leave signal therefore shows that hovering follows the opaque pixels, and the same
    // move enters the dot.
    QCOMPARE(pictureLeft.count(), 1);
    QCOMPARE(dotEntered.count(), 1);
    // Neither on the block, which ends at x = 50, nor on the dot, so the dot is left without
    // anything else being entered.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(60, 20)));
    QCOMPARE(dotLeft.count(), 1);
}

void TestGraphicsItems::dotGeometry_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("radius");
    // Radii set one after the other following construction; an empty list checks the constructor
    // alone.
    QTest::addColumn<QList<int>>("radii");
    QTest::addColumn<QRectF>("expected");

    // The expected rectangle starts at centre minus radius and is two radii wide: 10 - 15 = -5
    // with side 30. Growing to 23 gives 10 - 23 = -13 with side 46.
    QTest::newRow("constructed") << 10 << 10 << 15 << QList<int>{} << QRectF(-5, -5, 30, 30);
    QTest::newRow("grown") << 10 << 10 << 15 << QList<int>{23} << QRectF(-13, -13, 46, 46);
    QTest::newRow("grown and back") << 10 << 10 << 15 << QList<int>{23, 15} << QRectF(-5, -5, 30, 30);
    QTest::newRow("body pair") << 570 << 330 << 5 << QList<int>{13, 5} << QRectF(565, 325, 10, 10);
    QTest::newRow("heat point") << 100 << 200 << 11 << QList<int>{} << QRectF(89, 189, 22, 22);
}

void TestGraphicsItems::dotGeometry()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, radius);
    QFETCH(QList<int>, radii);
    QFETCH(QRectF, expected);

    Dot dot(x, y, radius);
    for (int r : radii)
        dot.setRadius(r);
    // Changing the radius must keep the centre, also after growing and shrinking again; a drift
    // would show up in the rows with two radii.
    QCOMPARE(dot.rect(), expected);
    // The place of a dot is held in its rectangle and not in the item position. Moving the item as
    // well would shift it twice.
    QCOMPARE(dot.pos(), QPointF(0, 0));
}

void TestGraphicsItems::dotMoveBy()
{
    Dot dot(10, 10, 15);
    // The shift goes into the rectangle: the centre moves from (10, 10) to (10, 210), so the top
    // becomes 210 - 15 = 195.
    dot.moveBy(QPoint(0, 200));
    QCOMPARE(dot.rect(), QRectF(-5, 195, 30, 30));
    // Resizing after a move must start from the moved centre: 210 - 23 = 187. A dot that
    // remembered its first centre would jump back to -13.
    dot.setRadius(23);
    QCOMPARE(dot.rect(), QRectF(-13, 187, 46, 46));
    QCOMPARE(dot.pos(), QPointF(0, 0));
}

void TestGraphicsItems::textRectLayout_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The meaning of x and y depends on the alignment: the middle of the hint for Center, its top
    // left corner for Corner.
    QTest::newRow("center") << int(TextRect::Center) << 330 << 270;
    QTest::newRow("corner") << int(TextRect::Corner) << 304 << 380;
}

void TestGraphicsItems::textRectLayout()
{
    QFETCH(int, alignment);
    QFETCH(int, x);
    QFETCH(int, y);

    TextRect rect(QStringLiteral("3a - a hint"), x, y, TextRect::Alignment(alignment));
    const QRectF bounds = rect.textItem()->boundingRect();
    // Cut to whole numbers as the expected layout is, so that the integer halves below match
    // exactly. With a width of 600, a centred hint at x = 330 starts at 330 - 300 = 30.
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    QCOMPARE(rect.textWidth(), 600);
    // The text item reports its set wrapping width even when the text is far shorter, so this
    // short hint still gets a frame 600 wide.
    QCOMPARE(w, 600);

    if (alignment == TextRect::Center) {
        QCOMPARE(rect.frameItem()->rect(), QRectF(x - w / 2, y - h / 2, w, h));
        QCOMPARE(rect.textItem()->pos(), QPointF(x - w / 2, y - h / 2));
    } else {
        QCOMPARE(rect.frameItem()->rect(), QRectF(x, y, w, h));
        // With Corner the text stands two units to the right of the frame's left edge, while the
        // frame itself starts exactly at x.
        QCOMPARE(rect.textItem()->pos(), QPointF(x + 2, y));
    }
}

void TestGraphicsItems::textRectLooksAndVisibility()
{
    TextRect rect(QStringLiteral("hint"), 10, 10, TextRect::Center);
    // QFont::family gives the family that was asked for, not the one the system found, so this
    // holds on machines without that font.
    QCOMPARE(rect.textItem()->font().family(), QStringLiteral("Segoe UI Bold"));
    QCOMPARE(rect.textItem()->font().pointSize(), 13);
    QCOMPARE(rect.textItem()->zValue(), 1000.0);
    QCOMPARE(rect.frameItem()->zValue(), 1000.0);
    QCOMPARE(rect.frameItem()->brush().color(), QColor(255, 255, 255, 200));
    QCOMPARE(rect.frameItem()->pen().color(), QColor(0, 0, 0, 200));
    QCOMPARE(rect.frameItem()->pen().widthF(), 2.0);
    QCOMPARE(rect.frameItem()->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(rect.frameItem()->pen().joinStyle(), Qt::BevelJoin);

    QVERIFY(rect.textItem()->isVisible());
    QVERIFY(rect.frameItem()->isVisible());
    rect.hide();
    QVERIFY(!rect.textItem()->isVisible());
    QVERIFY(!rect.frameItem()->isVisible());
    rect.show();
    QVERIFY(rect.textItem()->isVisible());
    QVERIFY(rect.frameItem()->isVisible());
}

void TestGraphicsItems::textRectRelayout()
{
    TextRect rect(QStringLiteral("short"), 400, 300, TextRect::Center);
    const qreal oneLine = rect.frameItem()->rect().height();

    // Twenty repeats of 17 characters make 340, enough to wrap at the default width and so to
    // change the height.
    rect.setText(QString(QStringLiteral("a long hint text ")).repeated(20));
    const qreal severalLines = rect.frameItem()->rect().height();
    QVERIFY(severalLines > oneLine);
    // A taller hint grows up and down alike around y = 300. The height is cut to an integer before
    // it is halved, and the expected value must do the same.
    QCOMPARE(rect.frameItem()->rect().top(), qreal(300 - int(severalLines) / 2));

    rect.setTextWidth(500);
    QCOMPARE(rect.textWidth(), 500);
    QCOMPARE(rect.frameItem()->rect().width(), 500.0);
    // The middle stays at x = 400 when the width changes: 400 - 500 / 2 = 150.
    QCOMPARE(rect.frameItem()->rect().left(), 150.0);

    // A new font keeps the stored width.
    rect.setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 12, 500));
    QCOMPARE(rect.textItem()->font().pointSize(), 12);
    QCOMPARE(rect.frameItem()->rect().width(), 500.0);
    QCOMPARE(rect.textItem()->textWidth(), 500.0);
}

void TestGraphicsItems::textRectSceneMembership()
{
    QGraphicsScene scene;
    {
        // The inner block ends the hint's life while the scene still exists, so the scene can be
        // examined after the destructor has run.
        TextRect rect(QStringLiteral("hint"), 10, 10, TextRect::Corner);
        rect.addToScene(&scene);
        // A hint puts two separate items on the scene, the frame and the text; both must come and
        // go together.
        QCOMPARE(scene.items().size(), 2);
        QCOMPARE(rect.frameItem()->scene(), &scene);
        QCOMPARE(rect.textItem()->scene(), &scene);
        rect.removeFromScene(&scene);
        QVERIFY(scene.items().isEmpty());
        // Added once more so that the destructor has something to remove; without this the last
        // check would pass trivially.
        rect.addToScene(&scene);
    }
    // The destructor takes both items away.
    QVERIFY(scene.items().isEmpty());
}

// A hidden hint may be changed many times; once shown it looks exactly like
// a hint built with the final text, width and font from the start.
void TestGraphicsItems::textRectChangedWhileHidden()
{
    // Declared before the hints, so it is destroyed after them and is still there when the hidden
    // hint takes its items away.
    QGraphicsScene scene;
    TextRect hidden(QStringLiteral("first"), 200, 100, TextRect::Center);
    hidden.hide();
    hidden.addToScene(&scene);
    hidden.setText(QStringLiteral("a longer hint that wraps ").repeated(6));
    hidden.setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 11, 500));
    hidden.setTextWidth(300);
    hidden.show();

    // The same final text, font and width, but never hidden. Comparing with a second hint avoids
    // fixed pixel heights, which depend on the installed fonts.
    TextRect reference(QStringLiteral("a longer hint that wraps ").repeated(6), 200, 100, TextRect::Center);
    reference.setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 11, 500));
    reference.setTextWidth(300);

    QVERIFY(hidden.isVisible());
    QCOMPARE(hidden.textItem()->toPlainText(), reference.textItem()->toPlainText());
    QCOMPARE(hidden.textItem()->font(), reference.textItem()->font());
    QCOMPARE(hidden.textItem()->textWidth(), 300.0);
    QCOMPARE(hidden.frameItem()->rect(), reference.frameItem()->rect());
    QCOMPARE(hidden.textItem()->pos(), reference.textItem()->pos());
    QCOMPARE(hidden.frameItem()->scene(), &scene);

    // Changes while shown take effect at once.
    hidden.setText(QStringLiteral("short"));
    QCOMPARE(hidden.textItem()->toPlainText(), QStringLiteral("short"));
    // The short text needs fewer lines than the repeated one, so a lower frame proves that the
    // layout was redone and not only the text replaced.
    QVERIFY(hidden.frameItem()->rect().height() < reference.frameItem()->rect().height());
}

void TestGraphicsItems::alignmentRegistered()
{
    // The lookup works only for an enum registered with the meta-object system. keyToValue gives
    // -1 for an unknown key, so a renamed entry fails here too.
    const QMetaEnum alignment = QMetaEnum::fromType<TextRect::Alignment>();
    QCOMPARE(QString::fromLatin1(alignment.name()), QStringLiteral("Alignment"));
    QCOMPARE(alignment.keyToValue("Center"), 0);
    QCOMPARE(alignment.keyToValue("Corner"), 1);
}

void TestGraphicsItems::viewMarginClicks_data()
{
    // A 100 x 100 scene fitted into a 300 x 100 view lies in the middle;
    // the points are given relative to the view points of the scene's
    // top-left (TL) and bottom-right (BR) corners.
    QTest::addColumn<QString>("reference");
    // Offsets in viewport pixels from a corner measured at run time, so the one-pixel rows stay
    // exact even if the fitting is off by a pixel or two.
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("margin");

    // With a scale of about 1 the scene covers roughly x = 100 to 200 of the view. Both edge
    // points still belong to the scene; one pixel further out is margin.
    QTest::newRow("inside") << QStringLiteral("TL") << QPoint(50, 50) << false;
    QTest::newRow("on the left edge") << QStringLiteral("TL") << QPoint(0, 10) << false;
    QTest::newRow("just left of it") << QStringLiteral("TL") << QPoint(-1, 10) << true;
    QTest::newRow("left margin") << QStringLiteral("TL") << QPoint(-40, 10) << true;
    QTest::newRow("on the right edge") << QStringLiteral("BR") << QPoint(0, -10) << false;
    QTest::newRow("just right of it") << QStringLiteral("BR") << QPoint(1, -10) << true;
    QTest::newRow("right margin") << QStringLiteral("BR") << QPoint(40, -10) << true;
}

void TestGraphicsItems::viewMarginClicks()
{
    QFETCH(QString, reference);
    QFETCH(QPoint, delta);
    QFETCH(bool, margin);

    QGraphicsScene scene(0, 0, 100, 100);
    PressCounter counter;
    scene.installEventFilter(&counter);

    ResizableGraphicsView view(&scene);
    // Without a frame and scroll bars the viewport has the full 300 x 100 pixels on which the
    // expected corners rest.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(300, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The picture is fitted: scaled to the height, centred horizontally.
    const QPoint topLeft = view.mapFromScene(QPointF(0, 0));
    const QPoint bottomRight = view.mapFromScene(QPointF(100, 100));
    // Three pixels of tolerance leave room for a small border and rounding in the fitting.
    QVERIFY(qAbs(topLeft.x() - 100) <= 3);
    QVERIFY(qAbs(bottomRight.x() - 200) <= 3);

    QSignalSpy clicked(&view, &ResizableGraphicsView::clicked);
    const QPoint point = (reference == QLatin1String("TL") ? topLeft : bottomRight) + delta;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    // The view's own signal is for the margin alone: one for a press outside the scene's picture,
    // none for a press on it.
    QCOMPARE(clicked.count(), margin ? 1 : 0);
    // The scene receives the press in every case.
    QCOMPARE(counter.presses, 1);
}

void TestGraphicsItems::viewFitsScene()
{
    QGraphicsScene scene(0, 0, 904, 919);
    ResizableGraphicsView view;
    view.setScene(&scene);
    view.resize(452, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // At 452 x 600 the width limits the scale to about 0.5, a scene height near 460; at 700 x 400
    // the height limits it to about 0.44. The next check can therefore pass only once the view has
    // been fitted again.
    view.resize(700, 400);
    QTRY_VERIFY(qAbs(view.transform().m22() * 919 - view.viewport()->height()) <= 6);
    // Equal factors in both directions mean that the picture is not distorted, although the view
    // is much wider than the scene.
    QCOMPARE(view.transform().m11(), view.transform().m22());

    // A view without a scene does nothing special.
    ResizableGraphicsView empty;
    QSignalSpy clicked(&empty, &ResizableGraphicsView::clicked);
    empty.resize(100, 100);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    QTest::mouseClick(empty.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 0);
}

// A picture made from a file keeps only its opaque part, yet looks, hits
// and lies exactly like the full picture.
void TestGraphicsItems::croppedPictureMatchesFullPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("overlay.png"));
    QImage image = pictureWithBlock({200, 150}, {60, 40, 30, 50}, QColor(250, 100, 0, 255));
    // A soft edge: a few half-transparent pixels must count as opaque bounds.
    image.setPixelColor(59, 40, QColor(250, 100, 0, 10));
    QVERIFY(image.save(path));

    QGraphicsScene croppedScene(0, 0, 300, 400);
    QGraphicsScene fullScene(0, 0, 300, 400);
    auto *cropped = new HoverPixmapItem(path);
    auto *full = new HoverPixmapItem(QPixmap(path));
    // The origin is where the top left corner of the uncropped picture would lie, so it takes the
    // same numbers as the plain pixmap's offset.
    cropped->setOrigin(QPointF(20, 200));
    full->setOffset(20, 200);
    croppedScene.addItem(cropped);
    fullScene.addItem(full);

    QVERIFY(cropped->isLoaded());
    // The block covers x from 60 to 89, and the faint pixel at 59 widens that to 31 columns; the
    // height stays 50. The offset below is the origin plus the cropped corner (59, 40).
    QCOMPARE(cropped->pixmap().size(), QSize(31, 50));
    QCOMPARE(cropped->offset(), QPointF(20 + 59, 200 + 40));
    QCOMPARE(cropped->fullSize(), QSizeF(200, 150));

    // The grid covers the full picture, 20 to 220 by 200 to 350, and a strip around it. The
    // half-unit shift keeps the samples off pixel borders, where rounding could decide the answer.
    for (int y = 190; y < 360; y += 3) {
        for (int x = 10; x < 230; x += 3) {
            const QPointF p(x + 0.5, y + 0.5);
            QCOMPARE(cropped->contains(p), full->contains(p));
        }
    }

    QImage a(300, 400, QImage::Format_ARGB32_Premultiplied);
    QImage b(300, 400, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        // Source and target rectangles are equal, so nothing is scaled and the images can be
        // compared pixel by pixel. The block ends both painters before that.
        QPainter pa(&a);
        croppedScene.render(&pa, QRectF(0, 0, 300, 400), QRectF(0, 0, 300, 400));
        QPainter pb(&b);
        fullScene.render(&pb, QRectF(0, 0, 300, 400), QRectF(0, 0, 300, 400));
    }
    QCOMPARE(a, b);
}

void TestGraphicsItems::lazyPictureDecodesWhenShownOnScene()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pad.png"));
    QVERIFY(pictureWithBlock({100, 100}, {10, 10, 20, 20}, Qt::red).save(path));

    QGraphicsScene scene;
    auto *hidden = new HoverPixmapItem(path);
    hidden->hide();
    scene.addItem(hidden);
    // Being on the scene is not enough: the file is decoded only when the picture is both on a
    // scene and visible. The two halves of this test meet these conditions in opposite order.
    QVERIFY(!hidden->isLoaded());
    hidden->show();
    QVERIFY(hidden->isLoaded());
    QCOMPARE(hidden->sceneBoundingRect(), QRectF(10, 10, 20, 20));

    // Visible but off the scene: decoded when it joins the scene.
    auto *later = new HoverPixmapItem(path, 50);
    QVERIFY(!later->isLoaded());
    scene.addItem(later);
    QVERIFY(later->isLoaded());
    // The second argument sets the width of the full picture. At 50 instead of 100 everything
    // halves, so the block at 10 with side 20 ends up at 5 with side 10.
    QCOMPARE(later->fullSize(), QSizeF(50, 50));
    QCOMPARE(later->sceneBoundingRect(), QRectF(5, 5, 10, 10));

    // A missing file gives an empty picture, not a crash.
    auto *missing = new HoverPixmapItem(dir.filePath(QStringLiteral("none.png")));
    scene.addItem(missing);
    QVERIFY(missing->pixmap().isNull());
    QVERIFY(!missing->contains(QPointF(0, 0)));
}

void TestGraphicsItems::opaqueBounds_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("block") << pictureWithBlock({50, 40}, {3, 4, 5, 6}, Qt::red) << QRect(3, 4, 5, 6);
    // An empty block paints nothing, and a picture without opaque pixels must give a null
    // rectangle.
    QTest::newRow("empty") << pictureWithBlock({50, 40}, {}, Qt::red) << QRect();
    QTest::newRow("full") << pictureWithBlock({50, 40}, {0, 0, 50, 40}, Qt::red) << QRect(0, 0, 50, 40);
    // This format has no alpha channel, so the whole picture counts as opaque even though it is
    // black.
    QImage opaque(20, 10, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QTest::newRow("no alpha") << opaque << QRect(0, 0, 20, 10);
    QImage corners = pictureWithBlock({50, 40}, {0, 0, 1, 1}, Qt::red);
    // Alpha 1 is the least that is not fully transparent, and it still counts. With the first
    // pixel at the opposite corner, the bounds stretch over the whole picture.
    corners.setPixelColor(49, 39, QColor(0, 0, 0, 1));
    QTest::newRow("corners") << corners << QRect(0, 0, 50, 40);
}

void TestGraphicsItems::opaqueBounds()
{
    QFETCH(QImage, image);
    QFETCH(QRect, expected);
    QCOMPARE(PictureCache::opaqueBounds(image), expected);
}

// The views are widgets and need a QApplication, which this macro creates before it runs the
// tests.
QTEST_MAIN(TestGraphicsItems)
#include "tst_graphicsitems.moc"
